#pragma once

#include "../stores/stores_fixture.h"

#include "platform/clock.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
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

// The vehicles' suppliers are the stores'.
using storestest::supplier;

// A vehicle with its three renewal dates.
inline void vehicle(int id, const QString& regNo, const QDate& tax = QDate(2030, 1, 1),
                    const QDate& insurance = QDate(2030, 1, 1), const QDate& fitness = QDate(2030, 1, 1))
{
    // Supplier 1 sold every vehicle of the tests.
    exec(QStringLiteral("INSERT INTO Supplier (SupplierID, SupplierName) SELECT 1, 'CITY MOTORS' "
                        "WHERE NOT EXISTS (SELECT 1 FROM Supplier WHERE SupplierID = 1)"));
    exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo, Make, SupplierID, RRenewal, IRenewalDate, CFRenewal) "
                        "VALUES (?, ?, 'TATA', 1, ?, ?, ?)"),
         {id, regNo, tax, insurance, fitness});
}

// The masters a maintenance job names: vehicles KA 01 (1) and KA 02 (2),
// staff member 7 (ANN LEE), the routine work 1 (OIL CHANGE), workshop 1
// (CITY GARAGE) and the spare parts FILTER (1) and PLUG (2).
inline void maintenanceMasters()
{
    vehicle(1, QStringLiteral("KA 01"));
    vehicle(2, QStringLiteral("KA 02"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (7, 'ANN', 'LEE')"));
    exec(QStringLiteral("INSERT INTO VehicleWorks VALUES (1, 'OIL CHANGE', 1)"));
    exec(QStringLiteral("INSERT INTO Workshop (nWorkshopId, tName) VALUES (1, 'CITY GARAGE')"));
    exec(QStringLiteral("INSERT INTO SpareParts VALUES (1, 'FILTER'), (2, 'PLUG')"));
}

// The body of the report the control last previewed, a line a row; empty
// when it previewed none.
inline QString printed(report::ReportControl& control)
{
    report::ReportPreview* preview = control.lastPreview();
    return preview ? testsupport::bodyLines(report::documentText(preview->document())).join(QLatin1Char('\n')) : QString();
}

inline void prepare()
{
    testsupport::resetDatabase();
    platform::pinToday(kToday());
}

} // namespace vehiclestest
