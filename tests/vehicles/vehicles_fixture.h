#pragma once

#include "platform/clock.h"
#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace vehiclestest {

using platform::Money;

inline db::Database& conn()
{
    return modMain::gcnMain();
}

inline void exec(const QString& sql, const QVariantList& params = {})
{
    conn().exec(sql, params);
}

inline QVariant scalar(const QString& sql, const QVariantList& params = {})
{
    return conn().scalar(sql, params);
}

// The day every test runs on.
inline QDate kToday()
{
    return QDate(2026, 5, 15);
}

inline void supplier(int id, const QString& name)
{
    exec(QStringLiteral("INSERT INTO Supplier (SupplierID, SupplierName) VALUES (?, ?)"), {id, name});
}

// A vehicle with its three renewal dates.
inline void vehicle(int id, const QString& regNo, const QDate& tax = QDate(2030, 1, 1),
                    const QDate& insurance = QDate(2030, 1, 1), const QDate& fitness = QDate(2030, 1, 1))
{
    exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo, Make, SupplierID, RRenewal, IRenewalDate, CFRenewal) "
                        "VALUES (?, ?, 'TATA', 1, ?, ?, ?)"),
         {id, regNo, tax, insurance, fitness});
}

// Makes the database refuse the statement of the kind ("INSERT" or "UPDATE")
// on the table for the rows that meet the condition on NEW, as a rule of its
// own would, so a save fails halfway.
inline void refuse(const QString& kind, const QString& table, const QString& condition)
{
    if (testsupport::onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS"
                            " $$ BEGIN RAISE EXCEPTION 'refused'; END $$")
                 .arg(table));
        exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE %2 ON %1 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION refuse_%1()")
                 .arg(table, kind, condition));
    } else {
        exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE %2 ON %1 WHEN %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(table, kind, condition));
    }
}

inline void prepare()
{
    testsupport::resetDatabase();
    platform::pinToday(kToday());
}

} // namespace vehiclestest
