#include "kitchen/code_references.h"

#include "kitchen/kitchen_consumption.h"
#include "kitchen/kitchen_purchase.h"
#include "kitchen/named_kitchen_items.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"

#include <QString>

namespace kitchen {

namespace {

// A kitchen item named by its number, as the lines name it: by its name,
// or the name its deletion noted, else by the number.
QByteArray kitchenItemInWords(const QByteArray& number)
{
    return QStringLiteral("COALESCE((SELECT NULLIF(trim(k.ItemName), '') FROM ShopItems k "
                          "WHERE CAST(k.ItemCode AS INTEGER) = %1), %2, 'kitchen item ' || CAST(%1 AS VARCHAR(20)))")
        .arg(QString::fromLatin1(number), notedKitchenItemNameSql(QString::fromLatin1(number)))
        .toLatin1();
}

// A purchase and a consumption note by their number and date, their lines by
// them, and the lines of one gone by their item.
void registerKitchenRowWords()
{
    using db::RowWordsForm;
    shell::registerRowWords("ShopItems", "COALESCE(NULLIF(trim(r.ItemName), ''), 'kitchen item ' || trim(r.ItemCode))",
                            RowWordsForm::Colon, "mnuShopItems");
    shell::registerDocumentWords("ShopPurchase", "InvoiceNo", "InvoiceDate", "ShopPurchaseDetails", "InvoiceNo",
                                 kitchenItemInWords("r.nItemNo"), "mnuKitchenPurchase");
    shell::registerDocumentWords("Consumption", "CNO", "dDate", "ConsumptionDetails", "CNO",
                                 kitchenItemInWords("r.ItemCode"), "mnuCon");
}

// A kitchen item of a gone group or unit, and a kitchen purchase of a gone
// vendor, are given another. The purchases' and consumption notes' lines are
// the kitchen's stock moved, kept whatever they name: a line of a gone item
// or of a gone purchase or note is given another, never taken out; a purchase
// line given another item takes its code with its number, and a consumption
// line keeps the kitchen's stock floor.
void registerKitchenMends()
{
    db::registerOrphanMend("ShopItems", "*", db::givenOnly(db::kNeededRowsRank));
    db::registerOrphanMend("ShopPurchase", "VendorId", db::givenOnly(db::kNeededRowsRank));
    db::OrphanMend purchaseLineItem = db::givenOnly();
    purchaseLineItem.check = writePurchaseLineItemMend;
    db::registerOrphanMend("ShopPurchaseDetails", "nItemNo", purchaseLineItem);
    db::OrphanMend purchaseLineInvoice = db::givenOnly();
    purchaseLineInvoice.check = lockPurchaseLinesStock;
    db::registerOrphanMend("ShopPurchaseDetails", "InvoiceNo", purchaseLineInvoice);
    db::OrphanMend consumptionLine = db::givenOnly();
    consumptionLine.check = checkConsumptionLineMend;
    db::registerOrphanMend("ConsumptionDetails", "*", consumptionLine);
    db::registerKeptRows("ShopPurchaseDetails", "kitchen purchases' lines");
    db::registerKeptRows("ConsumptionDetails", "kitchen stock used");
    db::registerKeptRows("ShopPurchase", "kitchen purchase invoices");
}

} // namespace

void registerCodeReferences()
{
    // A kitchen item's code is text; the lines name it by its number, which
    // compares with the code on both databases.
    db::registerCodeTable("ShopItems", "ItemCode", "ItemName", "kitchen item", QString());
    db::registerCodeReference("ShopItems", "GroupCode", "CategoryGroup", "kitchen items");
    db::registerCodeReference("ShopItems", "UnitCode", "Unit", "kitchen items");
    db::registerCodeReference("ShopPurchase", "VendorId", "Vendor", "kitchen purchases");
    db::registerCodeReference("ShopPurchaseDetails", "nItemNo", "ShopItems", "kitchen purchases");
    db::registerCodeReference("ConsumptionDetails", "ItemCode", "ShopItems", "consumption notes");
    // A purchase's and a consumption note's lines go with them.
    db::registerCodeTable("ShopPurchase", "InvoiceNo", "InvoiceNo", "kitchen purchase");
    db::registerCodeTable("Consumption", "CNO", "CNO", "consumption note");
    db::registerSchemaReference("ShopPurchaseDetails", "InvoiceNo", "ShopPurchase", "kitchen purchases");
    db::registerSchemaReference("ConsumptionDetails", "CNO", "Consumption", "consumption notes");
    registerKitchenRowWords();
    registerKitchenMends();
}

} // namespace kitchen
