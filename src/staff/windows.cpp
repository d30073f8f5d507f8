#include "staff/windows.h"

#include "platform/ui/window_registry.h"

namespace staff {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    (void)registry;
}

} // namespace staff
