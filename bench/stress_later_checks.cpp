#include "stress_later_checks.h"

#include "stress_checks.h"

#include "academic/room_record.h"
#include "kitchen/kitchen_stock.h"
#include "library/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "stores/stock_quantities.h"
#include "students/admission_numbers.h"

namespace stress {

namespace {

// Before any movement of the run's school.
const QDate kBeginning(2000, 1, 1);

QVector<int> numbers(db::Database& database, const QString& sql)
{
    QVector<int> values;
    QSqlQuery rows = database.exec(sql);
    while (rows.next())
        values << rows.value(0).toInt();
    return values;
}

// Items whose stock falls below zero on some date: the program's own reading
// of the stock, counting every kind of movement, from before the first one.
void checkStocks(db::Database& database, Findings& findings)
{
    qint64 below = 0;
    for (int item : numbers(database, QStringLiteral("SELECT Itemcode FROM Items")))
        if (stock::StockQuantities::lowestFrom(database, kBeginning, item) < stores::Decimal())
            ++below;
    addFaults(findings, findings.brokenRows, below, QStringLiteral("store items whose stock falls below zero"));
    below = 0;
    for (int item : numbers(database, QStringLiteral("SELECT ItemCode FROM ShopItems")))
        if (kitchen::KitchenStock::lowestFrom(database, kBeginning, item) < stores::Decimal())
            ++below;
    addFaults(findings, findings.brokenRows, below, QStringLiteral("kitchen items whose stock falls below zero"));
}

// Moves of particulars out of a place where the particular did not stand (its
// home, or where its moves before left it, by date and note number): moved
// twice out of one place, or out of a place it had left.
void checkParticulars(db::Database& database, Findings& findings)
{
    QSqlQuery moves = database.exec(
        QStringLiteral("SELECT v.ParticularId, v.fromLoc, v.toLoc, p.locationcode FROM vw_ItemLocations v "
                       "LEFT JOIN ItemDesc p ON p.particularid = v.ParticularId ORDER BY v.ParticularId, v.ddate, v.STNNo"));
    qint64 misplaced = 0;
    int particular = -1;
    QVariant place;
    while (moves.next()) {
        if (moves.value(0).toInt() != particular) {
            particular = moves.value(0).toInt();
            place = moves.value(3);
        }
        if (!place.isNull() && place.toInt() != moves.value(1).toInt())
            ++misplaced;
        place = moves.value(2);
    }
    addFaults(findings, findings.brokenRows, misplaced, QStringLiteral("moves of particulars out of a place where they did not stand"));
}

// Rows beyond the first of each key: the same thing saved twice.
const FaultCount kTwice[] = {
    // A purchase voucher no invoice names: the invoice was posted again and keeps only the last.
    {"SELECT count(*) FROM fac_postedmast m WHERE m.vnarration LIKE 'Being charges for Items Purchased%'"
     " AND NOT EXISTS (SELECT 1 FROM Purchase p WHERE p.sVoucherNo = m.pvtransno)",
     "purchase vouchers beyond one per invoice"},
    {"SELECT COALESCE(sum(n - 1), 0) FROM (SELECT count(*) AS n FROM Purchase WHERE sVoucherNo IS NOT NULL"
     " AND sVoucherNo <> '' GROUP BY sVoucherNo HAVING count(*) > 1) d",
     "purchase invoices sharing a voucher"},
    {"SELECT COALESCE(sum(n - 1), 0) FROM (SELECT count(*) AS n FROM facParentFeeDetails"
     " GROUP BY nYearID, nfkAccCode, upper(rtrim(vForMonth)) HAVING count(*) > 1) d",
     "invoices beyond one per parent and term"},
    {"SELECT COALESCE(sum(n - 1), 0) FROM (SELECT count(*) AS n FROM TimeTableHdr"
     " GROUP BY nclassid, cdivisionid, id HAVING count(*) > 1) d",
     "timetable day rows stored twice"},
    {"SELECT COALESCE(sum(n - 1), 0) FROM (SELECT count(*) AS n FROM StudentAbsent"
     " GROUP BY sadmnno, dateabsent HAVING count(*) > 1) d",
     "attendance days stored twice"},
    {"SELECT COALESCE(sum(n - 1), 0) FROM (SELECT count(*) AS n FROM StockTransferDetails WHERE ParticularId IS NOT NULL"
     " GROUP BY STNNO, ParticularId HAVING count(*) > 1) d",
     "particulars moved twice on one note"},
};

// Rows that lack what must go with them.
const FaultCount kBroken[] = {
    {"SELECT count(*) FROM IssueBook i WHERE i.cstatus IN ('I', 'M')"
     " AND NOT EXISTS (SELECT 1 FROM BooksInfo b WHERE b.naceno = i.naceno)",
     "open loans of copies that are gone"},
    {"SELECT count(*) FROM BooksInfo b WHERE NOT EXISTS (SELECT 1 FROM Titles t WHERE t.ntitleid = b.ntitleid)",
     "copies of titles that are gone"},
    // The book limit: 5 copies on loan at a time.
    {"SELECT count(*) FROM (SELECT sadmnno FROM IssueBook WHERE cstatus = 'I' GROUP BY sadmnno"
     " HAVING count(*) > 5) d",
     "students holding more than 5 books"},
    {"SELECT (SELECT count(*) FROM Classes c WHERE c.nLevelID IS NOT NULL AND c.nLevelID <> 0"
     " AND NOT EXISTS (SELECT 1 FROM Levels l WHERE l.nLevelID = c.nLevelID))"
     " + (SELECT count(*) FROM ExamGrade g WHERE NOT EXISTS (SELECT 1 FROM Levels l WHERE l.nLevelID = g.nLevelID))"
     " + (SELECT count(*) FROM DirectorOfStudies d WHERE NOT EXISTS"
     " (SELECT 1 FROM Levels l WHERE l.nLevelID = d.nLevelID))",
     "classes, grade bands and directors of studies naming a level that is gone"},
};

void checkNames(db::Database& database, Findings& findings)
{
    const records::CodeTableColumns tables[] = {library::authorSettings().columns, library::publisherSettings().columns,
                                           library::bookCategorySettings().columns, academic::Rooms().columns()};
    for (const records::CodeTableColumns& table : tables) {
        const qint64 extra =
            rowsBeyondTheFirst(database, db::checkedIdentifier(table.table),
                               QStringLiteral("upper(trim(%1))").arg(db::checkedIdentifier(table.nameColumn)));
        addFaults(findings, findings.duplicates, extra, QStringLiteral("names stored twice in %1").arg(table.table));
    }
}

// Rows naming a row that is gone, through any reference the program keeps or
// the schema declares, and rows naming an admission number no student holds.
void checkNothingDangles(db::Database& database, Findings& findings)
{
    addFaults(findings, findings.brokenRows, db::scanOrphanRows(database),
              QStringLiteral("rows naming a row that is gone"));
    addFaults(findings, findings.brokenRows, students::rowsNamingNoStudent(database),
              QStringLiteral("rows naming an admission number no student holds"));
}

} // namespace

void checkLaterSubsystems(db::Database& database, Findings& findings)
{
    checkNothingDangles(database, findings);
    checkStocks(database, findings);
    checkParticulars(database, findings);
    addFaultCounts(database, findings, findings.duplicates, kTwice);
    addFaultCounts(database, findings, findings.brokenRows, kBroken);
    checkNames(database, findings);
}

} // namespace stress
