#include "fees/windows.h"

#include "fees/invoice_generate_window.h"

#include "platform/ui/window_registry.h"

namespace fees {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmInvoiceGenerate"), [] { return new frmInvoiceGenerate; });
}

} // namespace fees
