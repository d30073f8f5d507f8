#include "academic/groups.h"

namespace academic {

QString Groups::RowsSql()
{
    return QStringLiteral("SELECT ngroupid, sgroupname FROM Groups ORDER BY sgroupname");
}

db::BoundQuery Groups::OfClassQuery(int classId)
{
    return {QStringLiteral("SELECT g.ngroupid, g.sgroupname FROM Groups g "
                           "INNER JOIN ClassGroups c ON c.ngroupid = g.ngroupid "
                           "WHERE c.nclassid = ? ORDER BY g.ngroupid"),
            {classId}};
}

} // namespace academic
