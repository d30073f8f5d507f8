/*
 * Reads the papers due for renewal and writes their next dates, both in VehicleDetails, which has
 * one date column per kind of paper. renewalRows turns a table row into three list rows, and
 * renewPapers turns a kind back into its column, so the kind names must match in both.
 */
#include "vehicles/renewals.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>

namespace vehicles {

QVector<RenewalRow> renewalRows(db::Database& database, const QDate& today)
{
    // An empty (NULL) date does not satisfy <=, so it does not bring its vehicle into the list by
    // itself.
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT VehicleId, RegNo, RRenewal, IRenewalDate, CFRenewal FROM VehicleDetails "
                       "WHERE RRenewal <= ? OR IRenewalDate <= ? OR CFRenewal <= ? ORDER BY VehicleId"),
        {today, today, today});
    QVector<RenewalRow> list;
    // The order must follow the date columns of the query: kind 1, Insurance, reads column 2 + 1 =
    // 3, IRenewalDate.
    static const char* const kinds[3] = {"Tax", "Insurance", "Registration"};
    while (rows.next()) {
        const int id = rows.value(0).toInt();
        const QString regNo = rows.value(1).toString();
        for (int kind = 0; kind < 3; ++kind)
            list.append({id, regNo, QString::fromLatin1(kinds[kind]), db::toDate(rows.value(2 + kind))});
    }
    return list;
}

void renewPapers(db::Database& database, const QVector<Renewal>& renewals)
{
    db::runInTransaction(database, [&] {
        bool changed = false;
        for (const Renewal& renewal : renewals) {
            QString column;
            if (renewal.kind == QLatin1String("Tax"))
                column = QStringLiteral("RRenewal");
            else if (renewal.kind == QLatin1String("Insurance"))
                column = QStringLiteral("IRenewalDate");
            else if (renewal.kind == QLatin1String("Registration"))
                column = QStringLiteral("CFRenewal");
            else
                continue;
            // SQL cannot bind a column name, so it comes from the fixed names above; the values
            // are bound.
            database.exec(QStringLiteral("UPDATE VehicleDetails SET %1 = ? WHERE VehicleId = ?").arg(column),
                          {renewal.nextDate, renewal.vehicleId});
            changed = true;
        }
        if (changed)
            database.announceChange(QStringLiteral("VehicleDetails"));
    });
}

} // namespace vehicles
