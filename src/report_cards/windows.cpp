#include "report_cards/windows.h"

#include "platform/ui/window_registry.h"

namespace report_cards {

void registerWindows()
{
}

} // namespace report_cards
