#include "stock/code_references.h"

#include "platform/db/code_references.h"
#include "platform/db/orphan_mends.h"
#include "shell/code_references.h"
#include "stock/particular_notes.h"
#include "stock/stock_issue.h"
#include "stores/code_references.h"

namespace stock {

namespace {

// An issue is given another member of staff, never none: its window refuses
// an issue without one. The issue and transfer lines are stock moved, kept
// whatever they name: a line of a gone item, particular, place or note is
// given another, under the checks of its note's save (the stock floor of an
// issue, the moves of a particular), never taken out; a transfer's gone place
// is given another.
void registerStockMends()
{
    db::registerOrphanMend("StockIssueHDR", "tEmpID", db::givenOnly(db::kNeededRowsRank));
    db::OrphanMend issueLine = db::givenOnly();
    issueLine.check = checkIssueLineMend;
    db::registerOrphanMend("StockIssueDet", "*", issueLine);
    db::registerOrphanMend("StockTransfer", "LocationCode", db::givenOnly(db::kNeededRowsRank));
    db::OrphanMend transferLine = db::givenOnly();
    transferLine.check = checkTransferLineMend;
    db::registerOrphanMend("StockTransferDetails", "*", transferLine);
    db::registerOrphanMend("StockTransferDetails", "ToLoc", transferLine);
    db::registerKeptRows("StockIssueDet", "stock issued");
    db::registerKeptRows("StockTransferDetails", "stock moved between places");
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
