#include "medical/windows.h"

#include "platform/ui/window_registry.h"

namespace medical {

void registerWindows()
{
}

} // namespace medical
