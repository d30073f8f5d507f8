/*
 * Builds the queries that list students, classes and divisions from the StudentClass table, where
 * a row places a student in a class and division for a year. Nothing is run here: each function
 * returns the SQL text with its parameters, which must stand in the order of the question marks.
 * Four of them take the database just to ask its dialect how names are sorted. Callers may read
 * the columns by position, so the order of a SELECT list is part of what a function promises.
 */
#include "students/class_roll.h"

#include "academic/class_year_tables.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"

namespace students {

namespace {

// In standard SQL, joining a null to a text gives null, so without COALESCE one missing part would
// blank the whole name. A missing middle name becomes a space between two separators: 'Anna',
// null, 'Lee' gives three spaces between the names.
const char* const kFullName =
    "COALESCE(Students.sfirstname, ' ') || ' ' || COALESCE(Students.smiddlename, ' ') || ' ' || "
    "COALESCE(Students.slastname, ' ')";

// The sort expression is left to the dialect, so the queries that sort by name hold no wording
// special to one database.
QString nameOrder(db::Database& database, const QString& expression)
{
    return database.dialect().nameOrder(expression);
}

// Follows a condition on StudentClass: the row still holds a pupil on the
// roll in its class of the year, as the promotion window lists him.
const char* const kStillPlacedOnRoll =
    " AND StudentClass.promoted = 'N' AND EXISTS (SELECT 1 FROM Students"
    " WHERE Students.sadmnno = StudentClass.sadmnno AND Students.sactive = 'Y')";

// The text starts with AND, so it must follow an existing condition and needs Students in the
// query. With activeOnly false it is empty and students who have left are included.
QString activeCondition(bool activeOnly)
{
    return activeOnly ? QStringLiteral(" AND Students.sactive = 'Y'") : QString();
}

} // namespace

// The first half gives existing classes with at least one student in the year, whether active or
// not. The second adds classes that are no longer in Classes but still have active students not
// yet promoted, under a name made by goneCodeNameSql; id 0 is left out there as no class. ORDER BY
// 2 sorts the joined result by class id. The year is passed three times, once for each question
// mark.
db::BoundQuery classesWithStudentsQuery(int yearId)
{
    // Each class asks its own index entries for one student, instead of the whole
    // year's roll being read and then made distinct.
    return {QStringLiteral("SELECT Classes.sClassName, Classes.nclassid FROM Classes WHERE EXISTS ("
                           "SELECT 1 FROM StudentClass"
                           " INNER JOIN Students ON Students.sadmnno = StudentClass.sadmnno"
                           " WHERE StudentClass.nYearID = ? AND StudentClass.nclassid = Classes.nclassid)"
                           // The year's classes read once from the index, the few gone looked into.
                           " UNION SELECT %1, placed.nclassid FROM (SELECT DISTINCT nclassid FROM StudentClass"
                           " WHERE nYearID = ? AND nclassid <> 0) placed"
                           " WHERE NOT EXISTS (SELECT 1 FROM Classes WHERE Classes.nclassid = placed.nclassid)"
                           " AND EXISTS (SELECT 1 FROM StudentClass WHERE StudentClass.nYearID = ?"
                           " AND StudentClass.nclassid = placed.nclassid%2)"
                           " ORDER BY 2")
                .arg(db::goneCodeNameSql(QStringLiteral("Classes"), QStringLiteral("placed.nclassid")),
                     QLatin1String(kStillPlacedOnRoll)),
            {yearId, yearId, yearId}};
}

// Joins the divisions set up for the class with those still found on students' rows. The second
// half takes a division if it is missing from the Division table, or if the class itself is gone
// and so may have no divisions set up. Column 0 is the stored value and column 1 the text to show,
// which differs for a division that is gone.
db::BoundQuery promotionFromDivisionsQuery(int yearId, int classId)
{
    // This query stands first in the finished text, so its parameters must come before yearId and
    // classId in the list below.
    const db::BoundQuery setUp = academic::divisionNamesOfAnyYearQuery(classId);
    // A blank division names none.
    return {QStringLiteral("SELECT listed.division, listed.shown FROM (%1) listed"
                           " UNION SELECT StudentClass.cdivisionid, CASE WHEN Division.divname IS NULL THEN %2"
                           " ELSE StudentClass.cdivisionid END"
                           " FROM StudentClass LEFT JOIN Division ON Division.divname = StudentClass.cdivisionid"
                           " WHERE StudentClass.nYearID = ? AND StudentClass.nclassid = ?%3"
                           " AND StudentClass.cdivisionid <> ''"
                           " AND (Division.divname IS NULL OR NOT EXISTS (SELECT 1 FROM Classes"
                           " WHERE Classes.nclassid = StudentClass.nclassid))"
                           " ORDER BY 1")
                .arg(setUp.sql, db::goneCodeNameSql(QStringLiteral("Division"), QStringLiteral("StudentClass.cdivisionid")),
                     QLatin1String(kStillPlacedOnRoll)),
            setUp.params + QVariantList{yearId, classId}};
}

// Takes active students whose row for the year is not yet marked as promoted. The parameters run
// class, division, year, unlike most functions here, where the year comes first. The admission
// number settles the order of students with the same first name.
db::BoundQuery promotableStudentsQuery(db::Database& database, int classId, const QString& division, int yearId)
{
    return {QStringLiteral("SELECT Students.sfirstname, Students.sadmnno FROM Students"
                           " INNER JOIN StudentClass ON Students.sadmnno = StudentClass.sadmnno"
                           " WHERE Students.sactive = 'Y' AND StudentClass.nclassid = ?"
                           " AND StudentClass.cdivisionid = ? AND StudentClass.promoted = 'N'"
                           " AND StudentClass.nYearID = ?"
                           " ORDER BY %1, Students.sadmnno")
                .arg(nameOrder(database, QStringLiteral("Students.sfirstname"))),
            {classId, division, yearId}};
}

// The sort order decides the roll numbers, since the class number window counts down the rows as
// they come. A null middle name sorts as a space, and the admission number keeps the order fixed
// for students with the same full name. There is no condition on sactive, so students who have
// left are included.
db::BoundQuery classNumberSheetQuery(db::Database& database, int yearId, int classId, const QString& division)
{
    return {QStringLiteral("SELECT StudentClass.nclassid, StudentClass.sadmnno, StudentClass.cdivisionid,"
                           " StudentClass.nClassNo, Students.sfirstname, Students.smiddlename, Students.slastname"
                           " FROM Students INNER JOIN StudentClass ON Students.sadmnno = StudentClass.sadmnno"
                           " WHERE StudentClass.nYearID = ? AND StudentClass.nclassid = ? AND StudentClass.cdivisionid = ?"
                           " ORDER BY %1, %2, %3, StudentClass.sadmnno")
                .arg(nameOrder(database, QStringLiteral("Students.sfirstname")),
                     nameOrder(database, QStringLiteral("COALESCE(Students.smiddlename, ' ')")),
                     nameOrder(database, QStringLiteral("Students.slastname"))),
            {yearId, classId, division}};
}

// There is no condition on the year, so a student who spent two years in the class and division
// has two matching rows, and DISTINCT makes them one. The class is matched by name, not by id.
db::BoundQuery studentsEverInClassQuery(const QString& className, const QString& division)
{
    return {QStringLiteral("SELECT DISTINCT Students.sadmnno, Students.sfirstname"
                           " FROM (Students INNER JOIN StudentClass ON Students.sadmnno = StudentClass.sadmnno)"
                           " INNER JOIN Classes ON StudentClass.nclassid = Classes.nclassid"
                           " WHERE Classes.sclassname = ? AND StudentClass.cdivisionid = ?"
                           " ORDER BY Students.sadmnno"),
            {className, division}};
}

// A roll number that is null or 0 comes out as an empty text, and others are cast to text so that
// both branches of the CASE have one type. The rows follow the full name, not the roll number.
db::BoundQuery leavingPickListQuery(db::Database& database, int yearId, int classId, const QString& division, bool activeOnly)
{
    return {QStringLiteral("SELECT CASE WHEN StudentClass.nClassNo IS NULL OR StudentClass.nClassNo = 0 THEN ''"
                           " ELSE CAST(StudentClass.nClassNo AS VARCHAR(10)) END, Students.sadmnno, %1"
                           " FROM StudentClass INNER JOIN Students ON Students.sadmnno = StudentClass.sadmnno"
                           " WHERE StudentClass.nYearID = ? AND StudentClass.nclassid = ? AND StudentClass.cdivisionid = ?%2"
                           " ORDER BY %3, Students.sadmnno")
                .arg(QLatin1String(kFullName), activeCondition(activeOnly), nameOrder(database, QLatin1String(kFullName))),
            {yearId, classId, division}};
}

// Uses the same conditions as leavingPickListQuery plus the admission number. With the same
// arguments it therefore finds a student of that list, and gives no row for a number outside it.
// The full name is column 0 and the first name column 1.
db::BoundQuery leavingStudentNameQuery(int yearId, int classId, const QString& division, const QString& admnNo,
                                       bool activeOnly)
{
    return {QStringLiteral("SELECT %1, Students.sfirstname FROM StudentClass INNER JOIN Students ON Students.sadmnno = "
                           "StudentClass.sadmnno"
                           " WHERE StudentClass.nYearID = ? AND StudentClass.nclassid = ? AND StudentClass.cdivisionid = ?"
                           " AND Students.sadmnno = ?%2")
                .arg(QLatin1String(kFullName), activeCondition(activeOnly)),
            {yearId, classId, division, admnNo}};
}

// Sorts by roll number with null taken as 0, so students without a number come first, in name
// order, and then 1, 2, 3 and so on. Students who have left are included, as sactive is not
// tested.
db::BoundQuery transferCandidatesQuery(db::Database& database, int classId, const QString& division, int yearId)
{
    return {QStringLiteral("SELECT StudentClass.sadmnno, %1, StudentClass.nYearID, StudentClass.nclassid,"
                           " StudentClass.cdivisionid, StudentClass.nClassNo, Students.sfirstname"
                           " FROM StudentClass INNER JOIN Students ON Students.sadmnno = StudentClass.sadmnno"
                           " WHERE StudentClass.nclassid = ? AND StudentClass.cdivisionid = ? AND StudentClass.nYearID = ?"
                           " ORDER BY COALESCE(StudentClass.nClassNo, 0), %2, StudentClass.sadmnno")
                .arg(QLatin1String(kFullName), nameOrder(database, QLatin1String(kFullName))),
            {classId, division, yearId}};
}

} // namespace students
