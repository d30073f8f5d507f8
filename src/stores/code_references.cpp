#include "stores/code_references.h"

#include "platform/db/code_references.h"

namespace stores {

void registerCodeReferences()
{
    db::registerCodeTable("Unit", "UnitCode", "Description", "unit");
    db::registerCodeTable("Category", "CategoryCode", "Description", "item category");
    db::registerCodeTable("CategoryGroup", "GroupCode", "Description", "item group");
    db::registerCodeReference("CategoryGroup", "CategoryCode", "Category", "item groups");
    db::registerCodeReference("Items", "GroupCode", "CategoryGroup", "items");
    db::registerCodeReference("Items", "UnitCode", "Unit", "items");
}

} // namespace stores
