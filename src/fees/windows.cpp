/*
 * Ties window names to the code that creates the windows, so that a fee window can be opened by
 * its name through the shared registry. Each entry pairs a string key with a lambda that returns a
 * pointer to a window.
 */
#include "fees/windows.h"

#include "fees/account_type_window.h"
#include "fees/control_window.h"
#include "fees/fee_accounts_window.h"
#include "fees/fee_setup_window.h"
#include "fees/fee_type_master_window.h"
#include "fees/fee_types_window.h"
#include "fees/invoice_generate_window.h"
#include "fees/invoice_print_window.h"
#include "fees/token_report_window.h"

#include "platform/ui/window_registry.h"

namespace fees {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The lambda passes no parent, so whoever calls it receives a raw pointer to a window that no
    // parent will delete.
    registry.registerWindow(QStringLiteral("frmInvoiceGenerate"), [] { return new frmInvoiceGenerate; });
    registry.registerWindow(QStringLiteral("frmFeeTypeMaster"), [] { return new frmFeeTypeMaster; });
    registry.registerWindow(QStringLiteral("frmReductionTypes"), [] { return new frmReductionTypes; });
    // This window and frmFeeInst come from functions, not from classes named like their keys; the
    // key string is what a lookup must match.
    registry.registerWindow(QStringLiteral("frmFeeSet"), [] { return newFeeSetWindow(); });
    registry.registerWindow(QStringLiteral("frmFeeInst"), [] { return newFeeInstWindow(); });
    registry.registerWindow(QStringLiteral("frmControl"), [] { return new frmControl; });
    registry.registerWindow(QStringLiteral("frmFeeAccounts"), [] { return new frmFeeAccounts; });
    registry.registerWindow(QStringLiteral("frmFeeTypes"), [] { return new frmFeeTypes; });
    // Shown by no window yet: the chooser of an account kind and nature.
    registry.registerWindow(QStringLiteral("frmType"), [] { return new frmType; });
    registry.registerWindow(QStringLiteral("frmPrintInvoice"), [] { return new frmPrintInvoice; });
    // Opened by no menu item: the fee token report.
    registry.registerWindow(QStringLiteral("frmRptToken"), [] { return new frmRptToken; });
}

} // namespace fees
