#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace academic {

// One group's values, as the windows that read groups pass them around, and
// the queries on the groups a class may be taught in (table Groups;
// ClassGroups ties them to classes). Group 0 stands for "no group".
class Groups {
public:
    QVariant GroupName;
    int grouPiD = 0;

    // The groups other than "no group", by name.
    static QVector<Groups> Named(db::Database& database);
    // Every group with its id and name, by name: the rows the groups window walks.
    static QString RowsSql(db::Database& database);
    // Id and name of the groups of a class (its id the one placeholder), by group id.
    static db::BoundQuery OfClassQuery(int classId);
};

} // namespace academic
