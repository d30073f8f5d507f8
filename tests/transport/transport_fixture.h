#pragma once

#include "../vehicles/vehicles_fixture.h"

#include "shell/mod_main.h"
#include "support/program_database.h"
#include "support/test_support.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace transporttest {

// conn, exec, scalar and refuse on the program's connection.
using namespace programdb;

// The fleet's day, fresh start and printed report text.
using vehiclestest::kToday;
using vehiclestest::prepare;
using vehiclestest::printed;

inline void vehicle(int id, const QString& regNo)
{
    exec(QStringLiteral("INSERT INTO VehicleDetails (VehicleId, RegNo) VALUES (?, ?)"), {id, regNo});
}

inline void employee(int code, const QVariant& otherNames, const QVariant& surname)
{
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (?, ?, ?)"), {code, otherNames, surname});
}

// A fresh start with two vehicles, KA 01 (1) and KA 02 (2).
inline void prepareTwoVehicles()
{
    prepare();
    vehicle(1, QStringLiteral("KA 01"));
    vehicle(2, QStringLiteral("KA 02"));
}

} // namespace transporttest
