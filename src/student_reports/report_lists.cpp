/*
 * Supplies the queries behind the class and subject lists and the parameter text that ties a
 * report to the current database session.
 */
#include "student_reports/report_lists.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"

#include <QSqlQuery>

namespace student_reports::ReportLists {

db::BoundQuery Classes()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

// Rows whose nMainId is 0 or NULL are left out, since a comparison with NULL is not true.
db::BoundQuery SubSubjects()
{
    return {QStringLiteral("SELECT nsubjectid, ssubjectname FROM Subjects WHERE nMainId <> 0 ORDER BY nsubjectid"), {}};
}

// Session 42 gives @SessionId;42;TRUE.
QString WorkSessionParameter(db::Database& database)
{
    return QStringLiteral("@SessionId;%1;TRUE").arg(db::sessionId(database));
}

} // namespace student_reports::ReportLists
