#include "kitchen/code_references.h"

#include "platform/db/code_references.h"

namespace kitchen {

void registerCodeReferences()
{
    db::registerCodeReference("ShopItems", "GroupCode", "CategoryGroup", "kitchen items");
    db::registerCodeReference("ShopItems", "UnitCode", "Unit", "kitchen items");
}

} // namespace kitchen
