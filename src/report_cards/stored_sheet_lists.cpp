#include "report_cards/stored_sheet_lists.h"

#include "platform/db/database.h"
#include "platform/db/kept_rows.h"

namespace report_cards {

namespace {

QString divisionExistsSql(const QString& division)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Division dv WHERE dv.divname = %1)").arg(division);
}

// " UNION ALL SELECT <columns> FROM <heads> h WHERE <condition>": the rows
// the stored sheets add, to a table whose reader filters it by its key (both
// databases then look each part up by its index; the reader drops repeated
// rows); nothing for a window that keeps no sheets.
QString storedSheetRows(const QString& heads, const QString& columns, const QString& condition)
{
    if (heads.isEmpty())
        return QString();
    return QStringLiteral(" UNION ALL SELECT %1 FROM %2 h WHERE %3").arg(columns, db::checkedIdentifier(heads), condition);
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
    return {QStringLiteral("SELECT DISTINCT k.divisionid, CASE WHEN k.gone = 0 THEN k.divisionid ELSE %1 END FROM ("
                           "SELECT cd.nyearid, cd.classid, cd.divisionid, 0 AS gone FROM ClassDivision cd WHERE %2%3) k "
                           "WHERE k.nyearid = ? AND k.classid = ? ORDER BY k.divisionid")
                .arg(db::goneCodeNameSql(QStringLiteral("Division"), QStringLiteral("k.divisionid")),
                     divisionExistsSql(QStringLiteral("cd.divisionid")),
                     storedSheetRows(heads, QStringLiteral("h.nYearID, h.nClassID, h.nDivisionID, 1"),
                                     QStringLiteral("NOT ") + divisionExistsSql(QStringLiteral("h.nDivisionID")))),
            {0, 0}};
}

db::BoundQuery sheetExamTypesQuery(const QString& heads)
{
    // The class's key is read once, the list of assessment types whole.
    QString goneTypes;
    if (!heads.isEmpty())
        goneTypes = QStringLiteral(" UNION ALL SELECT DISTINCT h.nExamTypeID, %1, 1 FROM k JOIN %2 h "
                                   "ON h.nYearID = k.y AND h.nClassID = k.c "
                                   "WHERE NOT EXISTS (SELECT 1 FROM ExamTypes et WHERE et.nExamTypeid = h.nExamTypeID)")
                        .arg(db::goneCodeNameSql(QStringLiteral("ExamTypes"), QStringLiteral("h.nExamTypeID")),
                             db::checkedIdentifier(heads));
    return {QStringLiteral("WITH k (y, c) AS (SELECT CAST(? AS INTEGER), CAST(? AS INTEGER)) "
                           "SELECT e.nexamtypeid, e.sexamtypename, 0 FROM ExamTypes e%1 ORDER BY 3, 1")
                .arg(goneTypes),
            {0, 0}};
}

QString sheetPupilPlacementsSql(const QString& heads)
{
    return QStringLiteral("(SELECT pc.sadmnno, pc.nYearID, pc.nclassid, pc.cdivisionid FROM StudentClass pc WHERE %1%2)")
        .arg(divisionExistsSql(QStringLiteral("pc.cdivisionid")),
             storedSheetRows(heads, QStringLiteral("h.sAdmnno, h.nYearID, h.nClassID, h.nDivisionID"),
                             headNamesGoneCodeSql(QStringLiteral("h"))));
}

QString sheetClassDivisionsSql(const QString& heads)
{
    return QStringLiteral("(SELECT cd.nyearid, cd.classid, cd.divisionid FROM ClassDivision cd WHERE %1%2)")
        .arg(divisionExistsSql(QStringLiteral("cd.divisionid")),
             storedSheetRows(heads, QStringLiteral("h.nYearID, h.nClassID, h.nDivisionID"),
                             headNamesGoneCodeSql(QStringLiteral("h"))));
}

} // namespace report_cards
