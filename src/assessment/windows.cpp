#include "assessment/windows.h"

#include "platform/ui/window_registry.h"

namespace assessment {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    (void)registry;
}

} // namespace assessment
