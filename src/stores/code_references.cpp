#include "stores/code_references.h"

#include "platform/db/code_references.h"

namespace stores {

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
    // go with the item, so only the location's are a reason to keep it.
    db::registerCodeReference("LocationwiseStock", "LocationCode", "Location", "stock records");
}

} // namespace stores
