#include "lesson_plans/plan_lists.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace lesson_plans {

db::BoundQuery academicYearsQuery()
{
    return {QStringLiteral("SELECT nyearid, speriod FROM AcademicYear ORDER BY dfromdate, nyearid"), {}};
}

QList<int> yearMonths(const YearSpan& span)
{
    QList<int> months;
    if (!span.from.isValid() || !span.to.isValid())
        return months;
    // A year within one calendar year lists its months once.
    if (span.from.year() == span.to.year()) {
        for (int month = span.from.month(); month <= span.to.month(); ++month)
            months << month;
        return months;
    }
    for (int month = span.from.month(); month <= 12; ++month)
        months << month;
    for (int month = 1; month <= span.to.month(); ++month)
        months << month;
    return months;
}

int daysOfMonth(int month, const QString& period)
{
    const QString text = period.trimmed();
    if (month < 1 || month > 12 || text.size() < 4)
        return 0;
    bool ok = false;
    const int year = (month < 6 ? text.right(4) : text.left(4)).toInt(&ok);
    return ok ? QDate(year, month, 1).daysInMonth() : 0;
}

db::BoundQuery planClassesQuery()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery classDivisionsQuery()
{
    return {QStringLiteral("SELECT DISTINCT d.divname FROM Division d "
                           "JOIN ClassDivision cd ON cd.divisionid = d.divname WHERE cd.classid = ? ORDER BY d.divname"),
            {0}};
}

namespace {

// A teacher as the plan windows list him: short name, a dash, other names and surname.
const QString kTeacherLabelSql = QStringLiteral(
    "COALESCE(e.Short_Name, '') || '-' || CASE WHEN e.Other_Names IS NULL THEN '' ELSE e.Other_Names || ' ' END "
    "|| COALESCE(e.SurName, '')");

} // namespace

db::BoundQuery subjectTeachersQuery(db::Database& database)
{
    // The codes of the class's rows are read once and each member of staff
    // looked up among them: joined row by row, SQLite reads every row of the
    // subject for each member of staff.
    return {QStringLiteral(
                "SELECT code, label FROM (SELECT e.Emp_Code AS code, %2 AS label "
                "FROM Employee e WHERE CAST(e.Emp_Code AS VARCHAR(20)) IN (SELECT t.tempid FROM TeacherSubjects t "
                "WHERE t.nclassid = ? AND t.divisionid = ? AND t.nsubjectid = ?)) teachers ORDER BY %1, code")
                .arg(database.dialect().nameOrder(QStringLiteral("label")), kTeacherLabelSql),
            {0, QString(), 0}};
}

db::ShownEntry shownSubjectTeacher(const QVariant& code, const QString& label)
{
    return {QStringLiteral("Employee"), code, label, kTeacherLabelSql};
}

} // namespace lesson_plans
