/*
 * Reads and writes routes, their boarding points and the vehicles offered for them. Two column
 * lists tie each database column to a struct member and supply both the SQL text and the bound
 * values, so a column is added in one place. Changes run in a transaction in which checks come
 * before the writes they guard, and announceChange names the tables touched. Refusals the caller
 * should explain come back as a value naming the point or route concerned; the others come from
 * the db::refuse calls. Route number 0 stands for no route and is neither listed, updated nor
 * deleted.
 */
#include "transport/routes.h"

#include "platform/db/column_list.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "students/student_record.h"
#include "transport/time_of_day.h"

#include <QSet>
#include <QSqlQuery>
#include <limits>

namespace transport::routes {

namespace {

// Route and boarding-point ids are 32-bit in the windows that hold them.
constexpr qlonglong kLargestId = std::numeric_limits<qint32>::max();

// Blank text is stored as null: three spaces give null, while " A " gives "A".
QVariant textOrNullRoutes(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

// Unlike the notes, a blank name is stored as empty text and not as null.
QVariant trimmedRouteText(const QString& text)
{
    return text.trimmed();
}

// Trimming on reading too keeps padding in stored values out of the windows; a null reads as empty
// text.
QString readTrimmedRouteText(const QVariant& stored)
{
    return stored.toString().trimmed();
}

// Every column of a route but its id.
const db::ColumnList<Route>& routeColumns()
{
    using Columns = db::ColumnList<Route>;
    // Built once, on the first call. A route without a vehicle keeps a null VehicleID in both
    // directions, so it is never mistaken for vehicle 0.
    static const Columns list{
        Columns::converted("sroutename", &Route::name, trimmedRouteText, readTrimmedRouteText),
        Columns::converted("snotes", &Route::notes, textOrNullRoutes, readTrimmedRouteText),
        Columns::converted(
            "VehicleID", &Route::vehicleId, [](const QVariant& vehicle) { return vehicle; },
            [](const QVariant& stored) { return stored.isNull() ? QVariant() : QVariant(stored.toInt()); })};
    return list;
}

// Every column of a boarding point but its id and route; the bus charge is
// written when the point is made, and an edit leaves it.
const db::ColumnList<BoardPoint>& boardPointColumns()
{
    using Columns = db::ColumnList<BoardPoint>;
    // Both times go through the same pair of conversions, so arrival and departure cannot come to
    // be stored differently.
    const auto time = [](const char* column, QTime BoardPoint::*member) {
        return Columns::converted(
            column, member, [](const QTime& time) { return QVariant(storedTime(time)); }, timeFromStored);
    };
    static const Columns list{
        Columns::converted("slocationname", &BoardPoint::name, trimmedRouteText, readTrimmedRouteText),
        Columns::converted(
            "nbuscharge", &BoardPoint::busCharge, [](const platform::Money& charge) { return charge.toSqlValue(); },
            [](const QVariant& stored) { return platform::Money::fromValue(stored); })
            .writtenOnce(),
        time("arrtime", &BoardPoint::arrival), time("deptime", &BoardPoint::departure)};
    return list;
}

// The point `id`, which students board at, with them in words.
PointInUse pointInUse(db::Database& database, int id, const QString& name)
{
    return {name.trimmed(), db::rowsInWords(database, QStringLiteral("Students"), QStringLiteral("nlocid"),
                                            QStringLiteral("students"), QStringLiteral("r.nlocid = ?"), {id})};
}

// The route is still the one the window shows: a route deleted meanwhile may
// have left its number to a new one.
void refuseReplacedRoute(db::Database& database, int routeId, const QString& shownName, const QString& notSaved)
{
    db::refuseReplacedEntries(database, {{QStringLiteral("Routes"), routeId, shownName}}, notSaved);
}

} // namespace

QList<Route> routesByName(db::Database& database)
{
    // The id as second sort key keeps routes of the same name in a steady order.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT nrouteid, %1 FROM Routes WHERE nrouteid <> 0 ORDER BY %2, nrouteid")
            .arg(routeColumns().selected(), database.dialect().nameOrder(QStringLiteral("sroutename"))));
    QList<Route> list;
    while (query.next()) {
        Route route;
        route.id = query.value(QStringLiteral("nrouteid")).toInt();
        routeColumns().read(route, query);
        list.push_back(route);
    }
    return list;
}

int nextRouteId(db::Database& database)
{
    // Only a proposal: nothing is reserved, so two workstations may be shown the same number. The
    // claim is made in addRoute.
    return db::proposedId(database, QStringLiteral("Routes"), QStringLiteral("nrouteid"), kLargestId);
}

int addRoute(db::Database& database, const Route& route)
{
    return db::runInTransaction(database, [&] {
        // The row is stored under the number claimed here, and that number is returned. Callers go
        // by the returned id, not by route.id.
        const int id = db::claimShownId(database, QStringLiteral("Routes"), QStringLiteral("nrouteid"), kLargestId, route.id);
        // The id is put in front of the values because its placeholder comes first; the rest
        // follow the order of the column list.
        database.exec(QStringLiteral("INSERT INTO Routes (nrouteid, %1) VALUES (?, %2)")
                          .arg(routeColumns().names(), routeColumns().placeholders()),
                      QVariantList{id} + routeColumns().values(route));
        database.announceChange(QStringLiteral("Routes"));
        return id;
    });
}

void updateRoute(db::Database& database, const Route& route, const QString& shownName)
{
    db::runInTransaction(database, [&] {
        // The check uses the name the window loaded, not route.name, which may be the very thing
        // the user has just changed.
        refuseReplacedRoute(database, route.id, shownName, QStringLiteral("the route is not saved."));
        database.exec(
            QStringLiteral("UPDATE Routes SET %1 WHERE nrouteid = ? AND nrouteid <> 0").arg(routeColumns().assignments()),
            routeColumns().updatedValues(route) + QVariantList{route.id});
        database.announceChange(QStringLiteral("Routes"));
    });
}

PointInUse deleteRoute(db::Database& database, int routeId)
{
    // Students on no route carry 0, so the statements below must not run with it. The empty result
    // is the same one a completed deletion gives.
    if (routeId == 0)
        return {};
    return db::runInTransaction(database, [&]() -> PointInUse {
        // Taken before the checks, as in saveBoardPoints, so that a deletion and a saving of
        // points for the same route do not mix.
        students::lockRoute(database, routeId);
        // One occupied point is enough to refuse, and the lowest number is reported: with points
        // 4, 7 and 9 and students at 7 and 9, it is 7.
        const std::optional<QVariantList> used = database.firstRow(
            QStringLiteral("SELECT b.nlocid, b.slocationname FROM BoardLocation b WHERE b.nrouteid = ? AND EXISTS "
                           "(SELECT 1 FROM Students s WHERE s.nlocid = b.nlocid) ORDER BY b.nlocid LIMIT 1"),
            {routeId});
        // Nothing has been written at this stage, so an ordinary return leaves the data as it was.
        if (used)
            return pointInUse(database, used->value(0).toInt(), used->value(1).toString());
        // Trip sheets that ran the route or stopped at its points keep it.
        db::refuseCodeInUse(database, QStringLiteral("Routes"), routeId);
        for (const QString& point :
             database.firstColumnTexts(QStringLiteral("SELECT nlocid FROM BoardLocation WHERE nrouteid = ?"), {routeId}))
            db::refuseCodeInUse(database, QStringLiteral("BoardLocation"), point.toInt());
        // A student on the route without a boarding point of it is left on no
        // route rather than naming one that is gone.
        if (database.execAffected(QStringLiteral("UPDATE Students SET nrouteid = 0 WHERE nrouteid = ?"), {routeId}) > 0)
            database.announceChange(QStringLiteral("Students"));
        // The route and its points go in one transaction, so a failure between the two statements
        // leaves no points without a route.
        database.exec(QStringLiteral("DELETE FROM Routes WHERE nrouteid = ?"), {routeId});
        database.exec(QStringLiteral("DELETE FROM BoardLocation WHERE nrouteid = ?"), {routeId});
        database.announceChange(QStringLiteral("Routes"));
        database.announceChange(QStringLiteral("BoardLocation"));
        return {};
    });
}

QList<Vehicle> vehicles(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT VehicleId, RegNo FROM VehicleDetails ORDER BY VehicleId"));
    QList<Vehicle> list;
    while (query.next())
        list.push_back({query.value(0).toInt(), query.value(1).toString()});
    return list;
}

std::optional<QString> regNoOf(db::Database& database, int vehicleId)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT RegNo FROM VehicleDetails WHERE VehicleId = ?"), {vehicleId});
    // No value means there is no such vehicle; a vehicle without a registration number gives empty
    // text instead.
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

QList<BoardPoint> boardPoints(db::Database& database, int routeId)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT nlocid, %1 FROM BoardLocation WHERE nrouteid = ? ORDER BY nlocid")
            .arg(boardPointColumns().selected()),
        {routeId});
    QList<BoardPoint> list;
    while (query.next()) {
        BoardPoint point;
        point.id = query.value(QStringLiteral("nlocid")).toInt();
        boardPointColumns().read(point, query);
        list.push_back(point);
    }
    return list;
}

std::optional<QString> routeHoldingLocation(db::Database& database, const QString& name)
{
    // Looks through the points of every route, not just one. Both sides pass through name_key, so
    // names match by that key and not letter by letter. If several points match, the one with the
    // lowest id decides which route is named.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT RT.sroutename FROM Routes RT INNER JOIN BoardLocation BL ON RT.nrouteid = BL.nrouteid "
                       "WHERE name_key(rtrim(BL.slocationname)) = name_key(rtrim(?)) ORDER BY BL.nlocid"),
        {name.trimmed()});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString().trimmed();
}

SaveResult saveBoardPoints(db::Database& database, int routeId, const QString& routeName,
                           const QList<BoardPoint>& points)
{
    // The list is taken as the route's complete set of points. With 3, 5 and 8 stored and a list
    // of 5, 8 and one point with id 0, point 3 is deleted, 5 and 8 are updated and the last is
    // inserted. An empty list therefore removes all the route's points. A refusal at any stage
    // undoes the stages before it.
    return db::runInTransaction(database, [&] {
        students::lockRoute(database, routeId);
        // The points are the route's own: a route deleted at another
        // workstation (its points with it) takes none.
        db::refuseDeletedCodes(database, {{QStringLiteral("Routes"), {routeId}}},
                               QStringLiteral("its boarding points are not saved."));
        refuseReplacedRoute(database, routeId, routeName, QStringLiteral("its boarding points are not saved."));
        // An id above 0 marks a point that is already stored; 0 or less marks a new one, which has
        // nothing to keep.
        QSet<int> kept;
        for (const BoardPoint& point : points)
            if (point.id > 0)
                kept.insert(point.id);

        // The points of the route that the list no longer holds.
        QSqlQuery stored = database.exec(
            QStringLiteral("SELECT nlocid, slocationname FROM BoardLocation WHERE nrouteid = ? ORDER BY nlocid"), {routeId});
        // Gathered first, so that every point to be removed is checked before the first is
        // deleted.
        QList<std::pair<int, QString>> removed;
        while (stored.next())
            if (!kept.contains(stored.value(0).toInt()))
                removed.push_back({stored.value(0).toInt(), stored.value(1).toString().trimmed()});
        for (const auto& [id, name] : removed) {
            // rollBackWith ends the transaction with this result, so the caller learns which point
            // is still used and by whom.
            if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM Students WHERE nlocid = ?"), {id}).toInt() > 0)
                db::rollBackWith(SaveResult{false, pointInUse(database, id, name), {}, {}});
            // A point trip sheets stopped at stays.
            db::refuseCodeInUse(database, QStringLiteral("BoardLocation"), id);
        }
        for (const auto& removedPoint : removed)
            database.exec(QStringLiteral("DELETE FROM BoardLocation WHERE nlocid = ?"), {removedPoint.first});

        // The window looked for a new name when it was typed; another workstation
        // may have stored it since.
        db::lockName(database, QStringLiteral("BoardLocation.names"));
        // The result carries the new name and the route that already has it; the deletions above
        // are rolled back with it.
        for (const BoardPoint& point : points)
            if (point.id <= 0)
                if (const std::optional<QString> holder = routeHoldingLocation(database, point.name))
                    db::rollBackWith(SaveResult{false, {}, point.name.trimmed(), *holder});

        for (const BoardPoint& point : points) {
            if (point.id > 0) {
                // The route id in the condition keeps a point of another route from being changed
                // through this list. The assignments and updatedValues belong together, as both
                // leave out the bus charge.
                database.exec(QStringLiteral("UPDATE BoardLocation SET %1 WHERE nlocid = ? AND nrouteid = ?")
                                  .arg(boardPointColumns().assignments()),
                              boardPointColumns().updatedValues(point) + QVariantList{point.id, routeId});
                continue;
            }
            // Asked for inside the loop, after the previous insert, so that several new points
            // each get a number of their own.
            const int id = db::nextId(database, QStringLiteral("BoardLocation"), QStringLiteral("nlocid"), kLargestId);
            database.exec(QStringLiteral("INSERT INTO BoardLocation (nlocid, nrouteid, %1) VALUES (?, ?, %2)")
                              .arg(boardPointColumns().names(), boardPointColumns().placeholders()),
                          QVariantList{id, routeId} + boardPointColumns().values(point));
        }
        database.announceChange(QStringLiteral("BoardLocation"));
        return SaveResult{true, {}, {}, {}};
    });
}

} // namespace transport::routes
