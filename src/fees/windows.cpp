#include "fees/windows.h"

#include "platform/ui/window_registry.h"

namespace fees {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    (void)registry;
}

} // namespace fees
