#include "code_tables/windows.h"

#include "platform/ui/window_registry.h"

namespace code_tables {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    (void)registry;
}

} // namespace code_tables
