#include "fees/windows.h"

#include "fees/control_window.h"
#include "fees/fee_setup_window.h"
#include "fees/invoice_generate_window.h"

#include "platform/ui/window_registry.h"

namespace fees {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmInvoiceGenerate"), [] { return new frmInvoiceGenerate; });
    registry.registerWindow(QStringLiteral("frmFeeSet"), [] { return new frmFeeSet; });
    registry.registerWindow(QStringLiteral("frmFeeInst"), [] { return new frmFeeInst; });
    registry.registerWindow(QStringLiteral("frmControl"), [] { return new frmControl; });
}

} // namespace fees
