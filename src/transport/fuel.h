#pragma once

#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace transport {

using platform::Money;

// A fill as the fuel window reads it back: the reading before it, or the
// vehicle's last fill.
struct EarlierFill {
    QDate date;
    Money meterReading;
    Money quantity;
};

// One fuel fill. Readings and quantities are exact decimals of two places.
struct FuelFill {
    int id = 0;
    int vehicleId = 0;
    QString regNo;
    QDate date;        // the day of the fill
    QDate entryDate;   // the day it was entered
    Money meterReading;
    Money quantity;
    Money amount;
    int pumpId = 0;    // 0: no pump
    QString pumpName;  // empty when the pump is gone
    QString billNo;
    QString type = QStringLiteral("B");
};

struct FuelListRow {
    int id = 0;
    QString regNo;
    QDate date;
    Money quantity;
};

struct Pump {
    int id = 0;
    QString name;
};

// The distance per unit of fuel, "0.00": (present - last) / quantity of the
// last fill, halves rounded away from zero; empty when the quantity is not above 0.
QString mileageText(Money present, Money last, Money lastQuantity);

// Every statement on fuel and tempfuel.
namespace fuel {

// The vehicle's fill with the highest reading (the latest id among equals).
std::optional<EarlierFill> lastFill(db::Database& database, int vehicleId);
// The vehicle's fill with the highest reading below the given one.
std::optional<EarlierFill> fillBefore(db::Database& database, int vehicleId, Money reading);
// A stored fill with its vehicle's registration number and its pump's name;
// a fill whose vehicle is gone is not found, one whose pump is gone is.
std::optional<FuelFill> fillOf(db::Database& database, int id);
// Every fill of a registered vehicle, by day of the fill and registration number.
QList<FuelListRow> fillList(db::Database& database);

enum class InsertOutcome { Saved, LaterFillExists };
// In one transaction: refuses a fill dated before the vehicle's latest fill,
// otherwise stores it under the largest id plus one, written into fill.id.
InsertOutcome insertFill(db::Database& database, FuelFill& fill);
void deleteFill(db::Database& database, int id);

// The pumps in id order.
QList<Pump> pumps(db::Database& database);

// This workstation's row of the entry report's work table.
void fillEntryReport(db::Database& database, int id, const QDate& previousDate, const QString& previousQuantity,
                     const QString& previousReading, const QString& mileage);
// The entry report's parameter naming this workstation's rows.
QString sessionParameter(db::Database& database);

} // namespace fuel
} // namespace transport
