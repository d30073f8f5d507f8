#include "students/class_roll.h"

#include "platform/db/database.h"

namespace students {

namespace {

const char* const kFullName =
    "COALESCE(Students.sfirstname, ' ') || ' ' || COALESCE(Students.smiddlename, ' ') || ' ' || "
    "COALESCE(Students.slastname, ' ')";

QString nameOrder(db::Database& database, const QString& expression)
{
    return database.dialect().nameOrder(expression);
}

QString activeCondition(bool activeOnly)
{
    return activeOnly ? QStringLiteral(" AND Students.sactive = 'Y'") : QString();
}

} // namespace

db::BoundQuery classesWithStudentsQuery(int yearId)
{
    // Each class asks its own index entries for one student, instead of the whole
    // year's roll being read and then made distinct.
    return {QStringLiteral("SELECT Classes.sClassName, Classes.nclassid FROM Classes WHERE EXISTS ("
                           "SELECT 1 FROM StudentClass"
                           " INNER JOIN Students ON Students.sadmnno = StudentClass.sadmnno"
                           " WHERE StudentClass.nYearID = ? AND StudentClass.nclassid = Classes.nclassid)"
                           " ORDER BY Classes.nclassid"),
            {yearId}};
}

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

db::BoundQuery studentsEverInClassQuery(const QString& className, const QString& division)
{
    return {QStringLiteral("SELECT DISTINCT Students.sadmnno, Students.sfirstname"
                           " FROM (Students INNER JOIN StudentClass ON Students.sadmnno = StudentClass.sadmnno)"
                           " INNER JOIN Classes ON StudentClass.nclassid = Classes.nclassid"
                           " WHERE Classes.sclassname = ? AND StudentClass.cdivisionid = ?"
                           " ORDER BY Students.sadmnno"),
            {className, division}};
}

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

db::BoundQuery leavingStudentNameQuery(int yearId, int classId, const QString& division, const QString& admnNo,
                                       bool activeOnly)
{
    return {QStringLiteral("SELECT %1 FROM StudentClass INNER JOIN Students ON Students.sadmnno = StudentClass.sadmnno"
                           " WHERE StudentClass.nYearID = ? AND StudentClass.nclassid = ? AND StudentClass.cdivisionid = ?"
                           " AND Students.sadmnno = ?%2")
                .arg(QLatin1String(kFullName), activeCondition(activeOnly)),
            {yearId, classId, division, admnNo}};
}

db::BoundQuery transferCandidatesQuery(db::Database& database, int classId, const QString& division, int yearId)
{
    return {QStringLiteral("SELECT StudentClass.sadmnno, %1, StudentClass.nYearID, StudentClass.nclassid,"
                           " StudentClass.cdivisionid, StudentClass.nClassNo"
                           " FROM StudentClass INNER JOIN Students ON Students.sadmnno = StudentClass.sadmnno"
                           " WHERE StudentClass.nclassid = ? AND StudentClass.cdivisionid = ? AND StudentClass.nYearID = ?"
                           " ORDER BY COALESCE(StudentClass.nClassNo, 0), %2, StudentClass.sadmnno")
                .arg(QLatin1String(kFullName), nameOrder(database, QLatin1String(kFullName))),
            {classId, division, yearId}};
}

} // namespace students
