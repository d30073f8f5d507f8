#include "student_reports/windows.h"

#include "platform/ui/window_registry.h"

namespace student_reports {

void registerWindows()
{
}

} // namespace student_reports
