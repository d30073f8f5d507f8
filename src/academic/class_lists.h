#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QVariant>
#include <optional>

// What the academic windows list and look up about the classes, their
// levels and the division names (tables Classes, Levels and Division).
namespace academic {

// Id and name of every class, by id.
db::BoundQuery classListQuery();
// The class's name; an invalid QVariant when the class is not stored.
QVariant className(db::Database& database, int classId);
// The lowest class id; an invalid QVariant when there is no class.
QVariant firstClassId(db::Database& database);
// Whether the class is taught in groups (null counts as no); an invalid
// QVariant when the class is not stored.
QVariant classHasGroups(db::Database& database, int classId);

// A class's periods per day and school days per week, either null when not set.
struct ClassWeek {
    QVariant periods;
    QVariant days;
};
// Nothing when the class is not stored.
std::optional<ClassWeek> classWeek(db::Database& database, int classId);

// Id and name of every level, by id.
db::BoundQuery levelListQuery();
// The level's name; an invalid QVariant when the level is not stored.
QVariant levelName(db::Database& database, const QVariant& levelId);

// Every division name, in name order (the name is both id and text).
db::BoundQuery divisionNamesQuery(db::Database& database);

} // namespace academic
