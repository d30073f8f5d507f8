#pragma once

#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

namespace transport {

// One bus route. Route 0 is the "<NONE>" route of students who do not use the
// bus; the route window never lists or changes it.
struct Route {
    int id = 0;
    QString name;
    QString notes;        // empty is stored as NULL
    QVariant vehicleId;   // null when the route has none
};

// One boarding point of a route. An id of 0 marks a point not stored yet.
struct BoardPoint {
    int id = 0;
    QString name;
    platform::Money busCharge;
    QTime arrival{0, 0};
    QTime departure{0, 0};
};

struct Vehicle {
    int id = 0;
    QString regNo;
};

// Every statement on Routes and BoardLocation.
namespace routes {

// The routes but route 0, by name (ties by id).
QList<Route> routesByName(db::Database& database);
// The route id a new route would take now, to show before its save.
int nextRouteId(db::Database& database);
// Stores a new route under the id shown, or the next free one when another
// workstation took it meanwhile; gives the id stored.
int addRoute(db::Database& database, const Route& route);
// Rewrites the route of route.id, which the window showed as `shownName`:
// refused (db::CodeRefusal), nothing written, when that route was deleted
// meanwhile, its number perhaps given to another route.
void updateRoute(db::Database& database, const Route& route, const QString& shownName);
// A boarding point that students board at, which keeps it: its name and the
// students in the words of a refusal ("students: KWAME ASANTE (1001)").
struct PointInUse {
    QString name;
    QString students;
};
// The route and its boarding points, in one transaction. Refused, with
// nothing changed, while a student boards at one of its points (looked for
// under the route's lock, which a student's save takes too): that point comes
// back (its name empty when the route was deleted).
PointInUse deleteRoute(db::Database& database, int routeId);

// Every vehicle, as the database lists them.
QList<Vehicle> vehicles(db::Database& database);
std::optional<QString> regNoOf(db::Database& database, int vehicleId);

// A route's boarding points in the order they were added (id order).
QList<BoardPoint> boardPoints(db::Database& database, int routeId);
// The name of a route that already holds a point of this name (letter case
// and trailing blanks aside); nothing when none does.
std::optional<QString> routeHoldingLocation(db::Database& database, const QString& name);

struct SaveResult {
    bool saved = false;
    // Refused: a removed point that a student still boards at.
    PointInUse pointInUse;
    // Refused: a new point's name and the route that holds it already.
    QString nameTaken;
    QString takenUnderRoute;
};
// In one transaction: kept points (id > 0) are updated in place with their
// bus charge untouched, the route's points not kept are deleted, and new
// points take the largest id plus one in list order. Refused, with nothing
// changed, when a removed point is still a student's boarding point (looked
// for under the route's lock, which a student's save takes too) or a new
// point's name is held by a point of any route (looked for under a lock on
// the points' names, so two workstations never both store one name). A
// route deleted meanwhile, or whose number now names another route than
// `routeName` the window shows, is refused (db::CodeRefusal) with nothing
// written.
SaveResult saveBoardPoints(db::Database& database, int routeId, const QString& routeName,
                           const QList<BoardPoint>& points);

} // namespace routes
} // namespace transport
