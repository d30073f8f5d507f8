#include "stores/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "stores/item_particulars.h"

namespace stores {

QByteArray itemInWords(const QByteArray& column)
{
    return shell::nameInWords("Items", "Itemcode", "ITEMNAME", "item", column);
}

QByteArray locationInWords(const QByteArray& column)
{
    return shell::nameInWords("Location", "LocationCode", "LocationName", "location", column);
}

namespace {

// An item group of a gone category, and an item of a gone group or unit, are
// given another; the particulars of a gone item go, as the Item Details
// window deletes one, refused while transfer notes name them; a particular's
// gone place is given another, which its moves leaving from the gone place
// then leave from. The stock kept per place outside the program is given another
// place; an item's own rows go, as the item's deletion takes them.
void registerStoresMends()
{
    db::registerOrphanMend("CategoryGroup", "CategoryCode", db::givenOnly(db::kNeededRowsRank));
    db::registerOrphanMend("Items", "*", db::givenOnly(db::kNeededRowsRank));
    db::OrphanMend particularsOfItem = db::deletedOnly(db::kNeededRowsRank);
    particularsOfItem.deletedIn = QStringLiteral("Item Master, Item Details: move to the particular, Delete, then Yes");
    db::registerOrphanMend("ItemDesc", "itemcode", particularsOfItem);
    db::OrphanMend originalLocation = db::givenOnly(db::kNeededRowsRank);
    originalLocation.check = checkOriginalLocationMend;
    db::registerOrphanMend("ItemDesc", "locationcode", originalLocation);
    db::OrphanMend stockOfItem = db::givenOrDeleted();
    stockOfItem.deletedIn = QStringLiteral("Item Master, Items: the item's Delete, answered Yes, takes its stock records "
                                           "with it");
    db::registerOrphanMend("LocationwiseStock", "ItemCode", stockOfItem);
    db::registerOrphanMend("LocationwiseStock", "LocationCode", db::givenOnly());
}

} // namespace

void registerCodeReferences()
{
    db::registerCodeTable("Unit", "UnitCode", "Description", "unit");
    db::registerCodeTable("Category", "CategoryCode", "Description", "item category");
    db::registerCodeTable("CategoryGroup", "GroupCode", "Description", "item group");
    db::registerCodeTable("Items", "Itemcode", "ITEMNAME", "item");
    db::registerCodeTable("Location", "LocationCode", "LocationName", "location");
    db::registerCodeTable("ItemDesc", "particularid", "identifyname", "item particular");
    db::registerCodeTable("Vendor", "VendorID", "VendorName", "vendor");
    db::registerCodeTable("Supplier", "SupplierID", "SupplierName", "supplier");
    db::registerCodeReference("CategoryGroup", "CategoryCode", "Category", "item groups");
    db::registerCodeReference("Items", "GroupCode", "CategoryGroup", "items");
    db::registerCodeReference("Items", "UnitCode", "Unit", "items");
    db::registerCodeReference("ItemDesc", "itemcode", "Items", "item particulars");
    db::registerCodeReference("ItemDesc", "locationcode", "Location", "item particulars");
    // The stock per location is kept outside the program; an item's own rows
    // go with the item (Items::deleteDependents), so only the location's are
    // a reason to keep it; the schema keeps them from outliving the item.
    db::registerCodeReference("LocationwiseStock", "LocationCode", "Location", "stock records");
    db::registerSchemaReference("LocationwiseStock", "ItemCode", "Items", "stock records");

    using db::RowWordsForm;
    shell::registerRowWords("CategoryGroup",
                            shell::nameInWords("CategoryGroup", "GroupCode", "Description", "item group", "r.GroupCode"),
                            RowWordsForm::Colon, "mnuIGroup");
    shell::registerRowWords("Items", itemInWords("r.Itemcode"), RowWordsForm::Colon, "mnuItems");
    shell::registerRowWords("ItemDesc",
                            shell::nameInWords("ItemDesc", "particularid", "identifyname", "item particular",
                                               "r.particularid"),
                            RowWordsForm::Colon, "mnuIDetails");
    shell::registerRowWords("LocationwiseStock", itemInWords("r.ItemCode"), RowWordsForm::Of, nullptr);
    shell::registerRowWordsOf("LocationwiseStock", "ItemCode", locationInWords("r.LocationCode"), RowWordsForm::Of);
    registerStoresMends();
}

} // namespace stores
