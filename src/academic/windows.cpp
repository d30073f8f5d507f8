#include "academic/windows.h"

#include "platform/ui/window_registry.h"

namespace academic {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    (void)registry;
}

} // namespace academic
