/*
 * Makes the stores windows known to the application's window registry, pairing a name with a
 * function that creates the window. Registering builds no window; that happens when the function
 * is called.
 */
#include "stores/windows.h"

#include "stores/item_category_window.h"
#include "stores/item_desc_window.h"
#include "stores/item_group_window.h"
#include "stores/items_window.h"
#include "stores/location_window.h"
#include "stores/supplier_window.h"
#include "stores/unit_window.h"
#include "stores/vendor_window.h"
#include "platform/ui/window_registry.h"

namespace stores {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The text is the key the window is registered under, so it must match the name used to ask
    // for it. The lambda returns a fresh window made without a parent argument.
    registry.registerWindow(QStringLiteral("frmLocation"), [] { return new frmLocation; });
    registry.registerWindow(QStringLiteral("frmUnit"), [] { return new frmUnit; });
    registry.registerWindow(QStringLiteral("frmItems"), [] { return new frmItems; });
    registry.registerWindow(QStringLiteral("frmItemCategory"), [] { return new frmItemCategory; });
    registry.registerWindow(QStringLiteral("frmGroup"), [] { return new frmGroup; });
    registry.registerWindow(QStringLiteral("frmSupplier"), [] { return new frmSupplier; });
    registry.registerWindow(QStringLiteral("frmVendor"), [] { return new frmVendor; });
    registry.registerWindow(QStringLiteral("frmItemDesc"), [] { return new frmItemDesc; });
}

} // namespace stores
