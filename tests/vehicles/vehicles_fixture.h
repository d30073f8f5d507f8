#pragma once

#include "platform/clock.h"
#include "shell/mod_main.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace vehiclestest {

using platform::Money;

// conn, exec, scalar and refuse on the program's connection.
using namespace programdb;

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

inline void prepare()
{
    testsupport::resetDatabase();
    platform::pinToday(kToday());
}

} // namespace vehiclestest
