/*
 * Builds the SQL text and bound parameters for the student searches and for the printed lists;
 * running them is left to the caller. Each query is put together from a shared SELECT, a WHERE
 * condition, the filter for current students and an ORDER BY, in that order. Sorting by name goes
 * through the database's dialect, which is why the functions that sort that way take the database.
 * Values from the caller travel in the parameter list and do not enter the SQL text.
 */
#include "students/student_search.h"

#include "platform/db/database.h"

namespace students {

namespace {

// In SQL a NULL operand makes the whole || result NULL, so each part has its own COALESCE; without
// it a pupil with no initials would lose the entire name.
const char* const kSearchName =
    "COALESCE(Students.sfirstname, '') || ' ' || COALESCE(Students.slastname, ' ') || ' ' ||"
    " COALESCE(Students.sinitials, ' ')";
// searchSelect() fills %1. The column order matches the headings of the search grid, and the
// admission number must stay first because the window takes its row ids from column 0.
const char* const kSearchSelect =
    "SELECT Students.sadmnno, %1 AS sname, Classes.sClassName, StudentClass.cdivisionid, Groups.sgroupname"
    " FROM ((Students INNER JOIN StudentClass ON Students.sadmnno = StudentClass.sadmnno)"
    " INNER JOIN Classes ON StudentClass.nclassid = Classes.nClassid)"
    " INNER JOIN Groups ON StudentClass.ngroupid = Groups.ngroupid";
// Begins with AND, so it can only follow a WHERE condition.
const char* const kCurrent = " AND StudentClass.promoted = 'N' AND Students.sactive = 'Y'";

const char* const kListSelect =
    "SELECT Students.sadmnno, Students.sinitials, Students.sfirstname, Students.slastname,"
    " StudentClass.cdivisionid, Classes.sClassName"
    " FROM (Students Students INNER JOIN StudentClass StudentClass ON Students.sadmnno = StudentClass.sadmnno)"
    " INNER JOIN Classes Classes ON StudentClass.nclassid = Classes.nClassid";

// Holds one placeholder, bound to the result of db::literalPrefixPattern. The doubled backslash
// reaches SQL as a single one, the escape character of the pattern.
const char* const kNameMatches = "name_key(Students.sfirstname) LIKE name_key(?) ESCAPE '\\'";

QString searchSelect()
{
    return QLatin1String(kSearchSelect).arg(QLatin1String(kSearchName));
}

// The search lists show the last student of name order first.
QString byNameLastFirst(db::Database& database)
{
    // The admission number settles ties, so pupils with equal names keep a fixed order.
    return QStringLiteral(" ORDER BY %1, Students.sadmnno DESC")
        .arg(database.dialect().nameOrder(QLatin1String(kSearchName), Qt::DescendingOrder));
}

QString byFirstName(db::Database& database)
{
    return QStringLiteral(" ORDER BY %1, Students.sadmnno")
        .arg(database.dialect().nameOrder(QStringLiteral("Students.sfirstname")));
}

} // namespace

db::BoundQuery searchByNameQuery(db::Database& database, const QString& prefix)
{
    return {searchSelect() + QStringLiteral(" WHERE ") + QLatin1String(kNameMatches) + QLatin1String(kCurrent)
                + byNameLastFirst(database),
            {db::literalPrefixPattern(prefix)}};
}

db::BoundQuery searchByClassQuery(db::Database& database, const QString& className, const QString& division)
{
    db::BoundQuery query{searchSelect() + QStringLiteral(" WHERE Classes.sclassname = ?") + QLatin1String(kCurrent),
                         {className}};
    if (!division.isEmpty()) {
        // The condition must go in before the ORDER BY, and its value after the class name, since
        // placeholders are bound by position: class V and division A give the parameters V, A.
        query.sql += QStringLiteral(" AND StudentClass.cdivisionid = ?");
        query.params << division;
    }
    query.sql += byNameLastFirst(database);
    return query;
}

db::BoundQuery searchByDivisionQuery(const QString& division)
{
    return {searchSelect() + QStringLiteral(" WHERE StudentClass.cdivisionid = ?") + QLatin1String(kCurrent)
                + QStringLiteral(" ORDER BY StudentClass.nclassid DESC, Students.sadmnno DESC"),
            {division}};
}

db::BoundQuery printListByNameQuery(db::Database& database, const QString& prefix)
{
    return {QLatin1String(kListSelect) + QStringLiteral(" WHERE ") + QLatin1String(kNameMatches)
                + QLatin1String(kCurrent) + byFirstName(database),
            {db::literalPrefixPattern(prefix)}};
}

// Takes the class id, whereas searchByClassQuery matches the class name. An empty division leaves
// the whole class in the list.
db::BoundQuery printListByClassQuery(db::Database& database, int classId, const QString& division)
{
    // The pupils the grid lists: this year's class rows of pupils still at school.
    db::BoundQuery query{QLatin1String(kListSelect) + QStringLiteral(" WHERE StudentClass.nclassid = ?")
                             + QLatin1String(kCurrent),
                         {classId}};
    if (!division.isEmpty()) {
        query.sql += QStringLiteral(" AND StudentClass.cdivisionid = ?");
        query.params << division;
    }
    query.sql += byFirstName(database);
    return query;
}

db::BoundQuery printListByDivisionQuery(db::Database& database, const QString& division)
{
    return {QLatin1String(kListSelect) + QStringLiteral(" WHERE StudentClass.cdivisionid = ?") + QLatin1String(kCurrent)
                + byFirstName(database),
            {division}};
}

} // namespace students
