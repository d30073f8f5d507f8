#include "report_cards/stored_sheet_lists.h"

#include "platform/db/database.h"
#include "platform/db/kept_rows.h"

namespace report_cards {

namespace {

QString divisionExistsSql(const QString& division)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Division dv WHERE dv.divname = %1)").arg(division);
}

} // namespace

QString headNamesGoneCodeSql(const QString& alias)
{
    return QStringLiteral("(NOT %1 OR NOT EXISTS (SELECT 1 FROM ExamTypes et WHERE et.nExamTypeid = %2.nExamTypeID))")
        .arg(divisionExistsSql(alias + QStringLiteral(".nDivisionID")), alias);
}

db::BoundQuery sheetDivisionsQuery(const QString& heads)
{
    // The gone divisions come from the sheets alone: a class division kept
    // naming one offers it for no new sheet.
    return {QStringLiteral("SELECT k.divisionid, CASE WHEN k.gone = 0 THEN k.divisionid ELSE %1 END FROM ("
                           "SELECT cd.nyearid, cd.classid, cd.divisionid, 0 AS gone FROM ClassDivision cd WHERE %2 "
                           "UNION SELECT h.nYearID, h.nClassID, h.nDivisionID, 1 FROM %3 h WHERE NOT %4) k "
                           "WHERE k.nyearid = ? AND k.classid = ? ORDER BY k.divisionid")
                .arg(db::goneCodeNameSql(QStringLiteral("Division"), QStringLiteral("k.divisionid")),
                     divisionExistsSql(QStringLiteral("cd.divisionid")), db::checkedIdentifier(heads),
                     divisionExistsSql(QStringLiteral("h.nDivisionID"))),
            {0, 0}};
}

db::BoundQuery sheetExamTypesQuery(const QString& heads)
{
    return {QStringLiteral("SELECT k.id, k.name FROM ("
                           "SELECT e.nexamtypeid AS id, e.sexamtypename AS name, 0 AS gone, 0 AS nYearID, 0 AS nClassID "
                           "FROM ExamTypes e "
                           "UNION SELECT h.nExamTypeID, %1, 1, h.nYearID, h.nClassID FROM %2 h "
                           "WHERE NOT EXISTS (SELECT 1 FROM ExamTypes et WHERE et.nExamTypeid = h.nExamTypeID)) k "
                           "WHERE k.gone = 0 OR (k.nYearID = ? AND k.nClassID = ?) ORDER BY k.gone, k.id")
                .arg(db::goneCodeNameSql(QStringLiteral("ExamTypes"), QStringLiteral("h.nExamTypeID")),
                     db::checkedIdentifier(heads)),
            {0, 0}};
}

QString sheetPupilPlacementsSql(const QString& heads)
{
    return QStringLiteral("(SELECT pc.sadmnno, pc.nYearID, pc.nclassid, pc.cdivisionid FROM StudentClass pc WHERE %1 "
                          "UNION SELECT h.sAdmnno, h.nYearID, h.nClassID, h.nDivisionID FROM %2 h WHERE %3)")
        .arg(divisionExistsSql(QStringLiteral("pc.cdivisionid")), db::checkedIdentifier(heads),
             headNamesGoneCodeSql(QStringLiteral("h")));
}

QString sheetClassDivisionsSql(const QString& heads)
{
    return QStringLiteral("(SELECT cd.nyearid, cd.classid, cd.divisionid FROM ClassDivision cd WHERE %1 "
                          "UNION SELECT h.nYearID, h.nClassID, h.nDivisionID FROM %2 h WHERE %3)")
        .arg(divisionExistsSql(QStringLiteral("cd.divisionid")), db::checkedIdentifier(heads),
             headNamesGoneCodeSql(QStringLiteral("h")));
}

} // namespace report_cards
