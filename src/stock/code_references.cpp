#include "stock/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "stores/code_references.h"

namespace stock {

namespace {

// An issue's gone member of staff is given another or none; the issue and
// transfer lines of a gone item or particular go (only that item's stock
// counted them); a transfer's gone place is given another; the lines of a
// gone issue or transfer note, which no stock counts, go.
void registerStockMends()
{
    db::registerOrphanMend("StockIssueHDR", "tEmpID", db::givenOrCleared(db::kNeededRowsRank));
    db::registerOrphanMend("StockIssueDet", "*", db::deletedOnly());
    db::registerOrphanMend("StockTransfer", "LocationCode", db::givenOnly(db::kNeededRowsRank));
    db::registerOrphanMend("StockTransferDetails", "*", db::deletedOnly());
    db::registerOrphanMend("StockTransferDetails", "ToLoc", db::givenOnly());
}

} // namespace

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
    db::registerReferenceRole("StockTransfer", "LocationCode", "note");
    db::registerReferenceRole("StockTransferDetails", "ToLoc", "lines");
    // An issue's and a note's lines go with them.
    db::registerCodeTable("StockIssueHDR", "STIid", "STIid", "stock issue");
    db::registerCodeTable("StockTransfer", "STNNo", "STNNo", "transfer note");
    db::registerSchemaReference("StockIssueDet", "STIid", "StockIssueHDR", "stock issues");
    db::registerSchemaReference("StockTransferDetails", "STNNO", "StockTransfer", "transfer notes");

    // An issue and a note by their number and date, their lines by them, and
    // the lines of one gone by their item.
    const QByteArray item = stores::itemInWords("r.ItemCode");
    shell::registerDocumentWords("StockIssueHDR", "STIid", "stDate", "StockIssueDet", "STIid", item, "mnuII");
    shell::registerDocumentWords("StockTransfer", "STNNo", "dDate", "StockTransferDetails", "STNNO", item, "mnuTrnItm");
    registerStockMends();
}

} // namespace stock
