#include "admission/windows.h"

#include "platform/ui/window_registry.h"

namespace admission {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    (void)registry;
}

} // namespace admission
