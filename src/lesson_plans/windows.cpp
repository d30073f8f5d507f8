#include "lesson_plans/windows.h"

#include "platform/ui/window_registry.h"

namespace lesson_plans {

void registerWindows()
{
}

} // namespace lesson_plans
