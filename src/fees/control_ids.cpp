/*
 * Reads, adds and deletes the rows of tblControlId through the database handed in, holding no
 * state of its own. Reading joins the academic years for their text and returns copies, so a
 * caller reads again after a write to see its result. Each write runs in a transaction of its own
 * and announces the table's change inside it.
 */
#include "fees/control_ids.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace fees {

QVector<ControlIds::Setting> ControlIds::All(db::Database& database)
{
    // The left join keeps a setting whose year is gone: the row still comes back with the year's
    // id, and with an empty period text.
    QSqlQuery query = database.exec(QStringLiteral(
        "SELECT c.nYearID, a.speriod, c.vModuleId, c.vTblName, c.nPrePostFix, c.vPreFixVal, c.vPostFixVal,"
        " c.bDateIncluded, c.nSqStartNo, c.nLastIncreNo"
        " FROM tblControlId c LEFT JOIN AcademicYear a ON a.nyearid = c.nYearID ORDER BY c.nControlId"));
    QVector<Setting> settings;
    while (query.next()) {
        Setting s;
        s.yearId = query.value(0).toInt();
        s.yearText = query.value(1).toString();
        s.moduleId = query.value(2).toString();
        s.tableName = query.value(3).toString();
        s.prePostFix = query.value(4).toInt();
        // Kept as variants so that NULL stays apart from an empty text.
        s.prefix = query.value(5);
        s.postfix = query.value(6);
        s.dateIncluded = query.value(7).toInt();
        s.startNo = query.value(8);
        s.lastIncreNo = query.value(9).toLongLong();
        settings << s;
    }
    return settings;
}

void ControlIds::AddInvoiceSetting(db::Database& database, int yearId, int prePostFix, const QString& prefix,
                                   const QString& postfix, int dateIncluded, const QString& startNo,
                                   qlonglong lastIncreNo)
{
    // A sign and up to 18 digits fit a 64-bit number, so the later toLongLong cannot overflow:
    // '+12' is stored as 12, while '12a', '1.5' and an empty text are refused before the
    // transaction starts.
    static const QRegularExpression wholeNumber(QStringLiteral(R"(^[+-]?\d{1,18}$)"));
    if (!wholeNumber.match(startNo).hasMatch())
        throw db::DbError::other(QStringLiteral("The start number '%1' is not a whole number.").arg(startNo));
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("INSERT INTO tblControlId (nYearID, vModuleId, vTblName, nPrePostFix, vPreFixVal,"
                                     " vPostFixVal, bDateIncluded, nSqStartNo, nLastIncreNo)"
                                     " VALUES (?, 'I', 'INVOICE', ?, ?, ?, ?, ?, ?)"),
                      {yearId, prePostFix, prefix, postfix, dateIncluded, startNo.toLongLong(), lastIncreNo});
        database.announceChange(QStringLiteral("tblControlId"));
    });
}

int ControlIds::DeleteYear(db::Database& database, int yearId)
{
    return db::runInTransaction(database, [&] {
        // The module letter spares the year's rows of other modules. A year without invoicing rows
        // gives 0, not an error.
        const int deleted =
            database.execAffected(QStringLiteral("DELETE FROM tblControlId WHERE nYearID = ? AND vModuleId = 'I'"), {yearId});
        database.announceChange(QStringLiteral("tblControlId"));
        return deleted;
    });
}

} // namespace fees
