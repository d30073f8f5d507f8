#include "library/windows.h"

#include "platform/ui/window_registry.h"

namespace library {

void registerWindows()
{
}

} // namespace library
