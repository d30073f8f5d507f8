#include "medical/student_finder.h"

namespace medical::finder {

db::BoundQuery classesQuery()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery studentsQuery()
{
    // A missing part of the name leaves no gap: the parts present are joined by single blanks.
    return {QStringLiteral(
                "SELECT StudentClass.sadmnno, StudentClass.nClassNo, "
                "TRIM(REPLACE(REPLACE(COALESCE(Students.sfirstname, '') || ' ' || COALESCE(Students.smiddlename, '') "
                "|| ' ' || COALESCE(Students.slastname, ''), '  ', ' '), '  ', ' ')) AS Name "
                "FROM StudentClass INNER JOIN Students ON StudentClass.sadmnno = Students.sAdmnNo "
                "WHERE StudentClass.nclassid = ? AND StudentClass.cdivisionid = ? AND StudentClass.nYearID = ? "
                "ORDER BY StudentClass.nClassNo, StudentClass.sadmnno"),
            {0, QString(), 0}};
}

} // namespace medical::finder
