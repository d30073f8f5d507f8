#include "attendance/windows.h"

#include "platform/ui/window_registry.h"

namespace attendance {

void registerWindows()
{
}

} // namespace attendance
