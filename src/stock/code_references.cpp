#include "stock/code_references.h"

#include "platform/db/code_references.h"

namespace stock {

void registerCodeReferences()
{
    db::registerCodeReference("StockIssueHDR", "tEmpID", "Employee", "stock issues");
    db::registerCodeReference("StockIssueDet", "ItemCode", "Items", "stock issues");
    db::registerCodeReference("StockTransfer", "LocationCode", "Location", "transfer notes");
    db::registerCodeReference("StockTransferDetails", "ItemCode", "Items", "transfer notes");
    db::registerCodeReference("StockTransferDetails", "ParticularId", "ItemDesc", "transfer notes");
    // A particular leaves a location only where a move or its first place
    // brought it (ToLoc, ItemDesc), so the schema alone keeps fromLoc.
    db::registerCodeReference("StockTransferDetails", "ToLoc", "Location", "transfer notes");
}

} // namespace stock
