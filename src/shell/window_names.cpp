/*
 * Goes through the known window names and declares each of them to the window registry.
 */
#include "shell/window_names.h"

#include "platform/ui/window_registry.h"
#include "shell/menu_tree.h"

namespace shell {

void declareWindows()
{
    for (const QString& name : knownWindowNames())
        ui::WindowRegistry::instance().declare(name);
}

} // namespace shell
