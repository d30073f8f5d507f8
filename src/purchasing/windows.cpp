#include "purchasing/windows.h"

#include "platform/ui/window_registry.h"

namespace purchasing {

void registerWindows()
{
}

} // namespace purchasing
