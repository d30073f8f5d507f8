#include "transport/routes.h"

#include "platform/db/database.h"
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

QVariant textOrNullRoutes(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

} // namespace

QList<Route> routesByName(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral(
        "SELECT nrouteid, sroutename, snotes, VehicleID FROM Routes WHERE nrouteid <> 0 ORDER BY %1, nrouteid")
            .arg(database.dialect().nameOrder(QStringLiteral("sroutename"))));
    QList<Route> list;
    while (query.next())
        list.push_back({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed(),
                        query.value(3).isNull() ? QVariant() : QVariant(query.value(3).toInt())});
    return list;
}

int nextRouteId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("Routes"), QStringLiteral("nrouteid"), kLargestId);
}

int addRoute(db::Database& database, const Route& route)
{
    db::Transaction transaction(database);
    const int id = db::claimShownId(database, QStringLiteral("Routes"), QStringLiteral("nrouteid"), kLargestId, route.id);
    database.exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, snotes, VehicleID) VALUES (?, ?, ?, ?)"),
                  {id, route.name.trimmed(), textOrNullRoutes(route.notes), route.vehicleId});
    database.announceChange(QStringLiteral("Routes"));
    transaction.commit();
    return id;
}

void updateRoute(db::Database& database, const Route& route)
{
    database.exec(QStringLiteral("UPDATE Routes SET sroutename = ?, snotes = ?, VehicleID = ? WHERE nrouteid = ? AND nrouteid <> 0"),
                  {route.name.trimmed(), textOrNullRoutes(route.notes), route.vehicleId, route.id});
    database.announceChange(QStringLiteral("Routes"));
}

QString deleteRoute(db::Database& database, int routeId)
{
    if (routeId == 0)
        return {};
    db::Transaction transaction(database);
    students::lockRoute(database, routeId);
    QSqlQuery used = database.exec(
        QStringLiteral("SELECT b.slocationname FROM BoardLocation b WHERE b.nrouteid = ? AND EXISTS "
                       "(SELECT 1 FROM Students s WHERE s.nlocid = b.nlocid) ORDER BY b.nlocid"),
        {routeId});
    if (used.next())
        return used.value(0).toString().trimmed();
    // A student on the route without a boarding point of it is left on no
    // route rather than naming one that is gone.
    if (database.execAffected(QStringLiteral("UPDATE Students SET nrouteid = 0 WHERE nrouteid = ?"), {routeId}) > 0)
        database.announceChange(QStringLiteral("Students"));
    database.exec(QStringLiteral("DELETE FROM Routes WHERE nrouteid = ?"), {routeId});
    database.exec(QStringLiteral("DELETE FROM BoardLocation WHERE nrouteid = ?"), {routeId});
    database.announceChange(QStringLiteral("Routes"));
    database.announceChange(QStringLiteral("BoardLocation"));
    transaction.commit();
    return {};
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
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

QList<BoardPoint> boardPoints(db::Database& database, int routeId)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT nlocid, slocationname, nbuscharge, arrtime, deptime FROM BoardLocation "
                       "WHERE nrouteid = ? ORDER BY nlocid"),
        {routeId});
    QList<BoardPoint> list;
    while (query.next())
        list.push_back({query.value(0).toInt(), query.value(1).toString().trimmed(),
                        platform::Money::fromValue(query.value(2)), timeFromStored(query.value(3)),
                        timeFromStored(query.value(4))});
    return list;
}

std::optional<QString> routeHoldingLocation(db::Database& database, const QString& name)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT RT.sroutename FROM Routes RT INNER JOIN BoardLocation BL ON RT.nrouteid = BL.nrouteid "
                       "WHERE name_key(rtrim(BL.slocationname)) = name_key(rtrim(?)) ORDER BY BL.nlocid"),
        {name.trimmed()});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString().trimmed();
}

SaveResult saveBoardPoints(db::Database& database, int routeId, const QList<BoardPoint>& points)
{
    db::Transaction transaction(database);
    students::lockRoute(database, routeId);
    QSet<int> kept;
    for (const BoardPoint& point : points)
        if (point.id > 0)
            kept.insert(point.id);

    // The points of the route that the list no longer holds.
    QSqlQuery stored = database.exec(
        QStringLiteral("SELECT nlocid, slocationname FROM BoardLocation WHERE nrouteid = ? ORDER BY nlocid"), {routeId});
    QList<std::pair<int, QString>> removed;
    while (stored.next())
        if (!kept.contains(stored.value(0).toInt()))
            removed.push_back({stored.value(0).toInt(), stored.value(1).toString().trimmed()});
    for (const auto& [id, name] : removed) {
        if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM Students WHERE nlocid = ?"), {id}).toInt() > 0)
            return {false, name, {}, {}};
    }
    for (const auto& removedPoint : removed)
        database.exec(QStringLiteral("DELETE FROM BoardLocation WHERE nlocid = ?"), {removedPoint.first});

    // The window looked for a new name when it was typed; another workstation
    // may have stored it since.
    db::lockName(database, QStringLiteral("BoardLocation.names"));
    for (const BoardPoint& point : points)
        if (point.id <= 0)
            if (const std::optional<QString> holder = routeHoldingLocation(database, point.name))
                return {false, {}, point.name.trimmed(), *holder};

    for (const BoardPoint& point : points) {
        if (point.id > 0) {
            database.exec(QStringLiteral("UPDATE BoardLocation SET slocationname = ?, arrtime = ?, deptime = ? "
                                         "WHERE nlocid = ? AND nrouteid = ?"),
                          {point.name.trimmed(), storedTime(point.arrival), storedTime(point.departure), point.id, routeId});
            continue;
        }
        const int id = db::nextId(database, QStringLiteral("BoardLocation"), QStringLiteral("nlocid"), kLargestId);
        database.exec(QStringLiteral("INSERT INTO BoardLocation (nlocid, nrouteid, slocationname, nbuscharge, arrtime, deptime) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {id, routeId, point.name.trimmed(), point.busCharge.toSqlValue(), storedTime(point.arrival),
                       storedTime(point.departure)});
    }
    database.announceChange(QStringLiteral("BoardLocation"));
    transaction.commit();
    return {true, {}, {}, {}};
}

} // namespace transport::routes
