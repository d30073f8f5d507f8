#include "purchasing/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "purchasing/accounted_invoice_mends.h"
#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_order.h"
#include "shell/code_references.h"
#include "stores/code_references.h"

namespace purchasing {

namespace {

// How orders and invoices naming a gone entry are mended, from the list: an
// order's line is given another item or department, or taken out as the
// order's window takes a line out, its order's total with it; an order or
// invoice of a gone vendor is given another; an invoice made from a gone
// order is given another open order, which it marks supplied, or none. An
// invoice's lines hold what it brought in and its amount: a line of a gone
// item or invoice is given another (what it brought in then counts for that
// item), never taken out. An accounted invoice (its voucher posted, or
// marked accounted), whose voucher the list does not post again, is given
// only what keeps that voucher true: a vendor of the ledger account the
// voucher credited, an item posting to the account it posted the line to,
// and never another invoice's lines; an accounted invoice of a gone vendor
// is otherwise kept naming none, with the vendor's number, and marked
// accounted. The lines of a gone order go, as the order's Delete takes them.
void registerPurchasingMends()
{
    db::registerOrphanMend("PurchaseOrderHdr", "VendorId", db::givenOnly(db::kNeededRowsRank));
    db::OrphanMend orderLineItem = db::givenOrDeleted();
    orderLineItem.deletedIn = QStringLiteral("Item Details, Purchase Order: type the Purchase Order No and press Enter, "
                                             "Edit, select the line, the Delete key (or a right-click), then Save");
    orderLineItem.check = checkOrderLineMend;
    db::registerOrphanMend("PurchaseOrderDet", "ItemCode", orderLineItem);
    db::registerOrphanMend("PurchaseOrderDet", "DeptID", db::givenOrCleared());
    db::OrphanMend linesOfOrder = db::deletedOnly();
    linesOfOrder.deletedIn = QStringLiteral("Item Details, Purchase Order: type the Purchase Order No and press Enter, "
                                            "Delete, then Yes");
    db::registerOrphanMend("PurchaseOrderDet", "POrderID", linesOfOrder);
    db::OrphanMend invoice = db::givenOrCleared(db::kNeededRowsRank);
    invoice.check = checkInvoiceVendorMend;
    invoice.takesOutRowsWhere = invoiceAccountedSql();
    invoice.takesOutWhich = QStringLiteral("the accounted ones");
    invoice.keptWordsColumn = QStringLiteral("sGoneVendor");
    invoice.takeOutAlso = QStringLiteral("They keep the vendor's number, their amounts, lines and voucher, and are "
                                         "marked accounted: Purchase Invoice shows and prints them, and no longer "
                                         "changes or deletes them.");
    db::registerOrphanMend("Purchase", "VendorID", invoice);
    db::OrphanMend invoiceOrder = db::givenOrCleared(db::kNeededRowsRank);
    invoiceOrder.check = checkInvoiceOrderMend;
    db::registerOrphanMend("Purchase", "POrderID", invoiceOrder);
    db::OrphanMend lineItem = db::givenOnly();
    lineItem.check = checkInvoiceLineItemMend;
    db::registerOrphanMend("PurchaseDetails", "ItemCode", lineItem);
    db::OrphanMend linesOfInvoice = db::givenOnly();
    linesOfInvoice.check = checkLinesInvoiceMend;
    linesOfInvoice.offered = invoicesNotAccounted;
    db::registerOrphanMend("PurchaseDetails", "InvoiceNo", linesOfInvoice);
    db::registerKeptRows("PurchaseDetails", "purchase invoices' lines");
    db::registerKeptRows("Purchase", "purchase invoices");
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
