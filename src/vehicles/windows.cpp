#include "vehicles/windows.h"

#include "platform/ui/window_registry.h"

namespace vehicles {

void registerWindows()
{
}

} // namespace vehicles
