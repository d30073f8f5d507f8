#include "achievements/windows.h"

#include "platform/ui/window_registry.h"

namespace achievements {

void registerWindows()
{
}

} // namespace achievements
