#include "students/windows.h"

#include "platform/ui/window_registry.h"

namespace students {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    (void)registry;
}

} // namespace students
