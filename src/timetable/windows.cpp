#include "timetable/windows.h"

#include "platform/ui/window_registry.h"

namespace timetable {

void registerWindows()
{
}

} // namespace timetable
