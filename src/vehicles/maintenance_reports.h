#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vehicles {

// The period of the maintenance reports as their parameter fields:
// "@dd1;<day>;true", "@mm1;", "@yy1;", then the same of the last day.
QStringList periodParameters(const QDate& from, const QDate& to);
// The vehicle of the one-vehicle report: "@id;<id>;true".
QString vehicleParameter(int id);

// An entry ticked for the spare-part reports: a vehicle or a spare part.
struct TickedEntry {
    int id = 0;
    QString name;
};
// Refills this workstation's rows of tempSpare with the ticked entries.
void fillTempSpare(db::Database& database, const QVector<TickedEntry>& entries);
// The parameter that tells the spare-part reports whose rows of tempSpare to read.
QString spareSessionParameter(db::Database& database);

} // namespace vehicles
