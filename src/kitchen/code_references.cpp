#include "kitchen/code_references.h"

#include "platform/db/code_references.h"

namespace kitchen {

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
}

} // namespace kitchen
