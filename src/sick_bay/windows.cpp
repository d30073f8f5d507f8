#include "sick_bay/windows.h"

#include "platform/ui/window_registry.h"

namespace sick_bay {

void registerWindows()
{
}

} // namespace sick_bay
