#include "transport/windows.h"

#include "platform/ui/window_registry.h"

namespace transport {

void registerWindows()
{
}

} // namespace transport
