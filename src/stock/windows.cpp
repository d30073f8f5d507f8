/*
 * Registers a factory for each stock window under a fixed name; no window is built until its
 * factory is called.
 */
#include "stock/windows.h"

#include "stock/issue_window.h"
#include "stock/opening_stock_window.h"
#include "stock/quantity_note_window.h"
#include "stock/stock_report_window.h"
#include "stock/transfer_note_window.h"
#include "platform/ui/window_registry.h"

namespace stock {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The registered name differs from the class: IssueWindow takes its variant as an argument,
    // here staffIssue, while the other windows are registered under their class names.
    registry.registerWindow(QStringLiteral("frmStockTransfer"), [] { return new IssueWindow(staffIssue); });
    registry.registerWindow(QStringLiteral("frmCorrectStock"), [] { return new frmCorrectStock; });
    registry.registerWindow(QStringLiteral("frmStockReport"), [] { return new frmStockReport; });
    registry.registerWindow(QStringLiteral("frmTranItem"), [] { return new frmTranItem; });
    registry.registerWindow(QStringLiteral("frmTranStock"), [] { return new frmTranStock; });
}

} // namespace stock
