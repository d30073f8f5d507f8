#include "purchasing/code_references.h"

#include "platform/db/code_references.h"

namespace purchasing {

void registerCodeReferences()
{
    // A direct invoice names order 0.
    db::registerCodeTable("PurchaseOrderHdr", "POrderID", "POrderID", "purchase order", 0);
    db::registerCodeReference("PurchaseOrderHdr", "VendorId", "Vendor", "purchase orders");
    db::registerCodeReference("PurchaseOrderDet", "ItemCode", "Items", "purchase orders");
    db::registerCodeReference("PurchaseOrderDet", "DeptID", "section", "purchase orders");
    db::registerCodeReference("Purchase", "VendorID", "Vendor", "purchase invoices");
    db::registerCodeReference("Purchase", "POrderID", "PurchaseOrderHdr", "purchase invoices");
    db::registerCodeReference("PurchaseDetails", "ItemCode", "Items", "purchase invoices");
}

} // namespace purchasing
