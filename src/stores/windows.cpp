#include "stores/windows.h"

#include "platform/ui/window_registry.h"

namespace stores {

void registerWindows()
{
}

} // namespace stores
