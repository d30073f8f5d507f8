/*
 * Stores each trip sheet as one TripSheetHDR row plus numbered TripSheetDet rows, and reads the
 * routes, vehicles, stops and last readings a new sheet starts from. A save deletes the sheet's
 * rows and inserts them again under the same id, so saving an existing sheet and deleting one both
 * take a named lock on that id first. Within its transaction a save settles the id, checks the
 * codes the sheet names, checks that the names shown still fit them, and only then touches the
 * rows. Loading undoes the storage rules, turning NULLs and the trip flag back into fields of
 * TripSheet.
 */
#include "transport/trip_sheets.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"
#include "staff/teachers.h"
#include "transport/time_of_day.h"
#include "transport/vehicle_drivers.h"

#include <QSqlQuery>
#include <limits>

namespace transport::trip_sheets {

namespace {

using platform::Money;

// An absent reading is stored as NULL and not as zero, so that readingOf can tell a reading left
// out from a reading of 0.
QVariant readingValue(const std::optional<Money>& reading)
{
    return reading ? reading->toSqlValue() : QVariant();
}

std::optional<Money> readingOf(const QVariant& value)
{
    // NULL stands for an empty column and also for MAX over no rows, which lets lastEndReading
    // pass its result straight in.
    if (value.isNull())
        return std::nullopt;
    return Money::fromValue(value);
}

// Text of nothing but spaces goes in as NULL; other text loses its outer spaces, so " picnic " is
// stored as "picnic".
QVariant textOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

// A stored sheet is rewritten (its rows deleted and written again) or deleted
// by one workstation at a time: the second waits and then replaces the
// first's rows, instead of meeting them half gone.
void lockSheet(db::Database& database, int id)
{
    // The id is part of the lock's name: two saves of sheet 12 queue, while sheet 13 can be saved
    // beside them.
    db::lockName(database, QStringLiteral("TripSheetHDR.sheet.%1").arg(id));
}

} // namespace

QList<Route> routes(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT nrouteid, sroutename, VehicleID FROM Routes WHERE nrouteid <> 0 ORDER BY nrouteid"));
    QList<Route> list;
    // A route without a vehicle keeps a null VehicleID, which a plain toInt() would turn into 0.
    while (query.next())
        list.push_back({query.value(0).toInt(), query.value(1).toString().trimmed(), QString(),
                        query.value(2).isNull() ? QVariant() : QVariant(query.value(2).toInt())});
    return list;
}

// The inner join gives no row either for a route whose VehicleID is NULL or for one whose vehicle
// is missing from VehicleDetails, so the caller cannot tell the two apart.
std::optional<Vehicle> vehicleOfRoute(db::Database& database, int routeId)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT r.VehicleID, v.RegNo FROM Routes r "
                                                   "INNER JOIN VehicleDetails v ON v.VehicleId = r.VehicleID WHERE r.nrouteid = ?"),
                                    {routeId});
    if (!query.next())
        return std::nullopt;
    return Vehicle{query.value(0).toInt(), query.value(1).toString()};
}

std::optional<Money> lastEndReading(db::Database& database, int vehicleId)
{
    // MAX skips NULLs: end readings of 1200, NULL and 1350 give 1350. With no sheets, or none with
    // an end reading, it still returns one row, holding NULL.
    return readingOf(database.scalar(QStringLiteral("SELECT MAX(odoEnd) FROM TripSheetHDR WHERE VehicleID = ?"), {vehicleId}));
}

// The order of the list matters to a later save, since saveSheet numbers the station lines by
// their place in it.
QList<TripStation> routeStops(db::Database& database, int routeId)
{
    QList<TripStation> list;
    for (const BoardPoint& point : routes::boardPoints(database, routeId))
        list.push_back({point.id, point.name, point.arrival, point.departure});
    return list;
}

// Writes the whole sheet from the struct, so a stored station missing from sheet.stations is gone
// afterwards. The order of the steps counts: the checks compare with the rows still stored, so
// they must come before the deletes.
void saveSheet(db::Database& database, TripSheet& sheet)
{
    // The codes take their stored form first, so that the same text is checked, compared and
    // inserted. Unlike the id, this change stays in the sheet even when the transaction fails.
    sheet.driverId = staff::storedTeacherCode(sheet.driverId);
    sheet.staffId = staff::storedTeacherCode(sheet.staffId);
    // The sheet keeps a new id only once it is stored.
    sheet.id = db::runInTransaction(database, [&] {
        int id = sheet.id;
        if (id == 0)
            id = db::nextId(database, QStringLiteral("TripSheetHDR"), QStringLiteral("TripSheetid"),
                            std::numeric_limits<qint32>::max());
        else
            lockSheet(database, id);
        // The route, its points, the driver and the coordinator stay until the
        // sheet is stored: their deletion takes the same locks. A sheet saved
        // again keeps those it names already as they stand, gone under an
        // earlier release or not.
        QVariantList points;
        // For another trip the list stays empty, so no boarding point is checked even if
        // sheet.stations still holds some.
        if (sheet.daily)
            for (const TripStation& station : sheet.stations)
                points << station.locId;
        const QString ofTheSheet = QStringLiteral("TripSheetid = ?");
        // The stored rows are read under the codes' locks, as the list's mend
        // of them left them.
        db::refuseDeletedCodes(
            database,
            {{QStringLiteral("Routes"), {sheet.daily ? QVariant(sheet.routeId) : QVariant()}},
             {QStringLiteral("BoardLocation"), points},
             staff::namedStaff({sheet.driverId, sheet.daily ? sheet.staffId : QString()})},
            QStringLiteral("the trip sheet is not saved."), [&] {
                // The three lists follow the order of the groups above: routes, points, staff.
                // Driver and coordinator are joined into the third because namedStaff puts both
                // codes into one group.
                return QVector<QVariantList>{
                    db::storedCodes(database, QStringLiteral("TripSheetHDR"), QStringLiteral("RouteID"), ofTheSheet,
                                    {id}),
                    db::storedCodes(database, QStringLiteral("TripSheetDet"), QStringLiteral("nLocid"),
                                    QStringLiteral("TripSheetID = ?"), {id}),
                    staff::storedStaff(database, QStringLiteral("TripSheetHDR"), QStringLiteral("DriverID"), ofTheSheet,
                                       {id})
                        + staff::storedStaff(database, QStringLiteral("TripSheetHDR"), QStringLiteral("StaffID"),
                                             ofTheSheet, {id})};
            });
        // The route, the vehicle, the driver and the coordinator are still
        // those the window showed: a number deleted meanwhile may have been
        // given to another.
        db::refuseReplacedEntries(
            database,
            {{QStringLiteral("Routes"), sheet.daily ? QVariant(sheet.routeId) : QVariant(), sheet.routeName},
             {QStringLiteral("VehicleDetails"), sheet.vehicleId, sheet.regNo},
             staff::shownTeacher(sheet.driverId, sheet.driverName),
             staff::shownTeacher(sheet.staffId, sheet.daily ? sheet.staffName : QString())},
            QStringLiteral("the trip sheet is not saved."));
        // For a new id both deletes match nothing, so new and changed sheets can share the
        // statements from here on.
        database.exec(QStringLiteral("DELETE FROM TripSheetDet WHERE TripSheetID = ?"), {id});
        database.exec(QStringLiteral("DELETE FROM TripSheetHDR WHERE TripSheetid = ?"), {id});
        // sFlag is "T" for a daily trip and "O" for another one. Fields the kind does not use are
        // written as NULL whatever the struct holds: an "O" sheet gets no route or coordinator, a
        // "T" sheet no reason.
        database.exec(QStringLiteral("INSERT INTO TripSheetHDR (TripSheetid, RouteID, VehicleID, tripDate, odoStart, odoEnd, "
                                     "DriverID, StaffID, sFlag, TripReason) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, sheet.daily ? QVariant(sheet.routeId) : QVariant(), sheet.vehicleId, sheet.date,
                       readingValue(sheet.odoStart), readingValue(sheet.odoEnd), sheet.driverId,
                       sheet.daily ? textOrNull(sheet.staffId) : QVariant(), sheet.daily ? QStringLiteral("T") : QStringLiteral("O"),
                       sheet.daily ? QVariant() : textOrNull(sheet.reason)});
        if (sheet.daily) {
            // The stations many to a statement: a route's sheets share one.
            db::RowChunks lines(
                database, db::insertStatement(QStringLiteral("INSERT INTO TripSheetDet (TripSheetID, nLocid, TimeArr, TimeDep, nLine)")),
                QStringLiteral("(?, ?, ?, ?, ?)"));
            // Lines count from 1, so three stations get nLine 1, 2 and 3. loadSheet sorts by that
            // number, as a table promises no row order of its own.
            int line = 0;
            for (const TripStation& station : sheet.stations)
                lines.add({id, station.locId, storedTime(station.arrival), storedTime(station.departure), ++line});
            lines.finish();
        }
        database.announceChange(QStringLiteral("TripSheetHDR"));
        return id;
    });
}

// The left joins keep the sheet when its route or vehicle row is gone; with inner joins it would
// look as if the sheet did not exist.
std::optional<TripSheet> loadSheet(db::Database& database, int id)
{
    QSqlQuery header = database.exec(
        QStringLiteral("SELECT h.TripSheetid, h.RouteID, %1, h.VehicleID, v.RegNo, h.tripDate, h.odoStart, h.odoEnd, "
                       "h.DriverID, h.StaffID, h.sFlag, h.TripReason FROM TripSheetHDR h "
                       "LEFT JOIN Routes r ON r.nrouteid = h.RouteID "
                       "LEFT JOIN VehicleDetails v ON v.VehicleId = h.VehicleID WHERE h.TripSheetid = ?")
            .arg(db::codeNameOrGoneSql(QStringLiteral("Routes"), QStringLiteral("r.sroutename"),
                                       QStringLiteral("r.nrouteid"), QStringLiteral("h.RouteID"))),
        {id});
    if (!header.next())
        return std::nullopt;
    TripSheet sheet;
    sheet.id = header.value(0).toInt();
    // A NULL route reads as 0, so a sheet stored with "O" comes back with routeId 0.
    sheet.routeId = header.value(1).toInt();
    sheet.routeName = header.value(2).toString().trimmed();
    sheet.vehicleId = header.value(3).toInt();
    sheet.regNo = header.value(4).toString();
    sheet.date = header.value(5).toDate();
    sheet.odoStart = readingOf(header.value(6));
    sheet.odoEnd = readingOf(header.value(7));
    sheet.driverId = header.value(8).toString().trimmed();
    sheet.staffId = header.value(9).toString().trimmed();
    // Just "O" marks another trip; a NULL, blank or different flag loads as a daily one.
    sheet.daily = header.value(10).toString().trimmed() != QStringLiteral("O");
    sheet.reason = header.value(11).toString();
    sheet.driverName = vehicle_drivers::staffName(database, sheet.driverId);
    if (!sheet.staffId.isEmpty())
        sheet.staffName = vehicle_drivers::staffName(database, sheet.staffId);
    QSqlQuery stations = database.exec(
        QStringLiteral("SELECT t.nLocid, %1, t.TimeArr, t.TimeDep FROM TripSheetDet t "
                       "LEFT JOIN BoardLocation b ON b.nlocid = t.nLocid WHERE t.TripSheetID = ? ORDER BY t.nLine")
            .arg(db::codeNameOrGoneSql(QStringLiteral("BoardLocation"), QStringLiteral("b.slocationname"),
                                       QStringLiteral("b.nlocid"), QStringLiteral("t.nLocid"))),
        {id});
    while (stations.next())
        sheet.stations.push_back({stations.value(0).toInt(), stations.value(1).toString().trimmed(),
                                  timeFromStored(stations.value(2)), timeFromStored(stations.value(3))});
    return sheet;
}

// Takes the same lock as saveSheet, so a delete waits for a running save of that sheet and then
// removes the rows it wrote.
void deleteSheet(db::Database& database, int id)
{
    db::runInTransaction(database, [&] {
        lockSheet(database, id);
        database.exec(QStringLiteral("DELETE FROM TripSheetDet WHERE TripSheetID = ?"), {id});
        database.exec(QStringLiteral("DELETE FROM TripSheetHDR WHERE TripSheetid = ?"), {id});
        database.announceChange(QStringLiteral("TripSheetHDR"));
    });
}

} // namespace transport::trip_sheets
