#include "kitchen/windows.h"

#include "platform/ui/window_registry.h"

namespace kitchen {

void registerWindows()
{
}

} // namespace kitchen
