/*
 * Pairs each window's name with a lambda that makes a new window every time it is called, instead
 * of handing over a finished one.
 */
#include "purchasing/windows.h"

#include "purchasing/purchase_invoice_window.h"
#include "purchasing/purchase_order_window.h"
#include "platform/ui/window_registry.h"

namespace purchasing {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmPurchaseOrder"), [] { return new frmPurchaseOrder; });
    registry.registerWindow(QStringLiteral("frmPurchase"), [] { return new frmPurchase; });
}

} // namespace purchasing
