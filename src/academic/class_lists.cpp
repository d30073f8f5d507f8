/*
 * Holds the queries by which the academic windows read classes, levels and division names. The
 * list functions only build a query for a caller to run, while the others ask the database at once
 * and return a single value or row.
 */
#include "academic/class_lists.h"

#include "platform/db/database.h"

namespace academic {

db::BoundQuery classListQuery()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

QVariant className(db::Database& database, int classId)
{
    return database.scalar(QStringLiteral("SELECT sclassname FROM Classes WHERE nclassid = ?"), {classId});
}

QVariant firstClassId(db::Database& database)
{
    return database.scalar(QStringLiteral("SELECT nclassid FROM Classes ORDER BY nclassid LIMIT 1"));
}

QVariant classHasGroups(db::Database& database, int classId)
{
    // COALESCE turns a stored null into 0, so an invalid result is left to mean that the class
    // does not exist.
    return database.scalar(QStringLiteral("SELECT COALESCE(nHasGroup, 0) FROM Classes WHERE nclassid = ?"),
                           {classId});
}

std::optional<ClassWeek> classWeek(db::Database& database, int classId)
{
    QSqlQuery found =
        database.exec(QStringLiteral("SELECT nperiods, weekdays FROM Classes WHERE nclassid = ?"), {classId});
    if (!found.next())
        return std::nullopt;
    return ClassWeek{found.value(0), found.value(1)};
}

db::BoundQuery levelListQuery()
{
    return {QStringLiteral("SELECT nLevelID, vLevelName FROM Levels ORDER BY nLevelID"), {}};
}

QVariant levelName(db::Database& database, const QVariant& levelId)
{
    return database.scalar(QStringLiteral("SELECT vLevelName FROM Levels WHERE nLevelID = ?"), {levelId});
}

db::BoundQuery divisionNamesQuery(db::Database& database)
{
    // The database's dialect supplies the ordering for names, so this list needs the database
    // where the two lists ordered by id do not.
    return {QStringLiteral("SELECT divname FROM Division ORDER BY %1")
                .arg(database.dialect().nameOrder(QStringLiteral("divname"))),
            {}};
}

} // namespace academic
