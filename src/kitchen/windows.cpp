/*
 * Maps window names to factories in the shared registry. A window is built when its factory is
 * called, not at registration, and is created without a parent.
 */
#include "kitchen/windows.h"

#include "kitchen/kitchen_consumption_window.h"
#include "kitchen/kitchen_item_window.h"
#include "kitchen/kitchen_production_window.h"
#include "kitchen/kitchen_purchase_window.h"
#include "kitchen/kitchen_stock_report_window.h"

#include "platform/ui/window_registry.h"

namespace kitchen {

void registerWindows()
{
    auto& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmShopItems"), [] { return new frmShopItems; });
    registry.registerWindow(QStringLiteral("frmShopPurchase"), [] { return new frmShopPurchase; });
    registry.registerWindow(QStringLiteral("frmKitchenProduction"), [] { return new frmKitchenProduction; });
    // Consumption has no class of its own here: the general issue window is built with the
    // consumption settings.
    registry.registerWindow(QStringLiteral("frmKitchenConsumption"), [] { return new stock::IssueWindow(consumptionIssue); });
    registry.registerWindow(QStringLiteral("frmShopStockReport"), [] { return new frmShopStockReport; });
}

} // namespace kitchen
