#include "stock/windows.h"

#include "platform/ui/window_registry.h"

namespace stock {

void registerWindows()
{
}

} // namespace stock
