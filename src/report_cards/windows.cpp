#include "report_cards/windows.h"

#include "platform/ui/window_registry.h"
#include "report_cards/exam_mark_window.h"

namespace report_cards {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmExamMarkII"), [] { return new frmExamMarkII; });
}

} // namespace report_cards
