/*
 * Reads the groups, either running the query and returning values (Named) or only building the SQL
 * for a caller to run (RowsSql, OfClassQuery).
 */
#include "academic/groups.h"

#include "platform/db/database.h"

namespace academic {

QVector<Groups> Groups::Named(db::Database& database)
{
    QVector<Groups> found;
    // ngroupid settles the order of groups whose names sort alike.
    QSqlQuery query =
        database.exec(QStringLiteral("SELECT ngroupid, sgroupname FROM Groups WHERE ngroupid > 0 ORDER BY %1, ngroupid")
                          .arg(database.dialect().nameOrder(QStringLiteral("sgroupname"))));
    while (query.next()) {
        Groups group;
        group.grouPiD = query.value(0).toInt();
        group.GroupName = query.value(1).toString();
        found.push_back(group);
    }
    return found;
}

QString Groups::RowsSql(db::Database& database)
{
    return QStringLiteral("SELECT ngroupid, sgroupname FROM Groups ORDER BY %1, ngroupid")
        .arg(database.dialect().nameOrder(QStringLiteral("sgroupname")));
}

// Group 0 is not filtered out here: it is listed if ClassGroups ties it to the class.
db::BoundQuery Groups::OfClassQuery(int classId)
{
    return {QStringLiteral("SELECT g.ngroupid, g.sgroupname FROM Groups g "
                           "INNER JOIN ClassGroups c ON c.ngroupid = g.ngroupid "
                           "WHERE c.nclassid = ? ORDER BY g.ngroupid"),
            {classId}};
}

} // namespace academic
