#pragma once

#include "platform/db/database_fwd.h"
#include "platform/money.h"
#include "transport/routes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace transport {

// One station of a daily trip, with the times of that trip.
struct TripStation {
    int locId = 0;
    QString name;        // the words of a boarding point gone under an earlier release
    QTime arrival{0, 0};
    QTime departure{0, 0};
};

// One trip sheet: a daily trip on a route, or another trip with its reason.
struct TripSheet {
    int id = 0;
    bool daily = true;
    int routeId = 0;            // daily trips only
    QString routeName;          // or the words of a route gone under an earlier release
    int vehicleId = 0;
    QString regNo;
    QDate date;
    std::optional<platform::Money> odoStart;
    std::optional<platform::Money> odoEnd;
    QString driverId;
    QString driverName;
    QString staffId;            // the coordinator of a daily trip
    QString staffName;
    QString reason;             // another trip's
    QList<TripStation> stations;
};

// Every statement on TripSheetHDR and TripSheetDet.
namespace trip_sheets {

// The routes a daily trip can run (route 0 left out), by id.
QList<Route> routes(db::Database& database);
// The vehicle that runs the route; nothing when it has none or it is not registered.
std::optional<Vehicle> vehicleOfRoute(db::Database& database, int routeId);
// The largest end reading of the vehicle's sheets; nothing when it has none.
std::optional<platform::Money> lastEndReading(db::Database& database, int vehicleId);
// The route's stations with their scheduled times, as a new daily trip starts.
QList<TripStation> routeStops(db::Database& database, int routeId);

// In one transaction: a new sheet (id 0) takes the largest id plus one,
// written into sheet.id; the sheet's rows are replaced as a whole. The driver
// and the coordinator are stored as staff::storedTeacherCode gives their
// codes ("007" is "7"), and so written back into the sheet.
void saveSheet(db::Database& database, TripSheet& sheet);
// The sheet with its names; a route or a station's point gone under an
// earlier release is named by its words.
std::optional<TripSheet> loadSheet(db::Database& database, int id);
// The sheet and its stations, in one transaction.
void deleteSheet(db::Database& database, int id);

} // namespace trip_sheets
} // namespace transport
