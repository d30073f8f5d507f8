#include "purchasing/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "stores/code_references.h"

namespace purchasing {

namespace {

// How orders and invoices naming a gone entry are mended, from the list: an
// order's line is given another item or department, or taken out; an order
// or invoice of a gone vendor is given another; an invoice's line of a gone
// item is given another (what it brought in then counts for that item),
// never taken out, which would change the invoice's amount after its
// voucher; the lines of a gone order or invoice, which no stock counts, go.
void registerPurchasingMends()
{
    db::registerOrphanMend("PurchaseOrderHdr", "VendorId", db::givenOnly(db::kNeededRowsRank));
    db::registerOrphanMend("PurchaseOrderDet", "ItemCode", db::givenOrDeleted());
    db::registerOrphanMend("PurchaseOrderDet", "DeptID", db::givenOrCleared());
    db::registerOrphanMend("PurchaseOrderDet", "POrderID", db::deletedOnly());
    db::registerOrphanMend("Purchase", "VendorID", db::givenOnly(db::kNeededRowsRank));
    db::registerOrphanMend("Purchase", "POrderID", db::givenOrCleared(db::kNeededRowsRank));
    db::registerOrphanMend("PurchaseDetails", "ItemCode", db::givenOnly());
    db::registerOrphanMend("PurchaseDetails", "InvoiceNo", db::deletedOnly());
}

} // namespace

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
    registerPurchasingMends();
}

} // namespace purchasing
