#include "purchasing/code_references.h"

#include "platform/db/code_references.h"
#include "shell/code_references.h"
#include "stores/code_references.h"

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
    // An order's and an invoice's lines go with them.
    db::registerCodeTable("Purchase", "InvoiceNo", "InvoiceNo", "purchase invoice");
    db::registerSchemaReference("PurchaseOrderDet", "POrderID", "PurchaseOrderHdr", "purchase orders");
    db::registerSchemaReference("PurchaseDetails", "InvoiceNo", "Purchase", "purchase invoices");

    // An order and an invoice by their number and date, their lines by them,
    // and the lines of one gone by their item.
    const QByteArray item = stores::itemInWords("r.ItemCode");
    shell::registerDocumentWords("PurchaseOrderHdr", "POrderID", "POrderDate", "PurchaseOrderDet", "POrderID", item,
                                 "mnuPurOrder");
    shell::registerDocumentWords("Purchase", "InvoiceNo", "InvoiceDate", "PurchaseDetails", "InvoiceNo", item,
                                 "mnuPurchase");
}

} // namespace purchasing
