/*
 * Fills the test database with a fixed school by plain SQL inserts, so that tests can count on
 * known ids, weekly periods and teacher assignments. addFreshSchool clears the database and runs
 * addSchool, which writes periods, staff and subjects, then ties them to classes through the
 * smaller helpers. One year constant goes into both the global year and the rows kept by year,
 * which keeps the two in step.
 */
#pragma once

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "timetable/teacher_clashes.h"

#include <QString>
#include <QVariantList>

// A small school for the timetable tests: periods 1 to 10 of the day with a
// break in columns 7 and 11, class ONE (5 days, divisions A and B) and class
// TWO (6 days, division A), their subjects and teachers.
namespace timetabletest {

constexpr int kYear = 3;

// A Save's user who keeps every teacher in two places at once asked about.
inline bool keepEveryClash(const QVector<timetable::TeacherClash>&)
{
    return true;
}

inline void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

inline void addPeriods()
{
    // Grid columns run three above nPeriod, so BREAK in period 4 is column 7 and LUNCH in period 8
    // is column 11. The last five descriptions are blank and lie beyond the ten periods a class
    // gets by default.
    const QStringList descriptions{"1", "2", "3", "BREAK", "4", "5", "6", "LUNCH", "7", "8", "", "", "", "", ""};
    for (int period = 1; period <= 15; ++period)
        exec(QStringLiteral("INSERT INTO ClassPeriod (nPeriod, Fromto, vPrdDesc) VALUES (?, ?, ?)"),
             {period, QStringLiteral("%1:00-%1:40").arg(7 + period), descriptions[period - 1]});
}

// The period count includes breaks: the default 10 covers eight teaching periods, BREAK and LUNCH.
inline void addClass(int id, const QString& name, int weekDays, const QStringList& divisions, int periods = 10)
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname, nLevelID, nperiods, weekdays) VALUES (?, ?, 1, ?, ?)"),
         {id, name, periods, weekDays});
    for (const QString& division : divisions) {
        // Classes ONE and TWO both have a division A, so the name is inserted only when absent; it
        // is bound twice, as value and as test.
        exec(QStringLiteral("INSERT INTO Division (divname) SELECT ? WHERE NOT EXISTS "
                            "(SELECT 1 FROM Division WHERE divname = ?)"),
             {division, division});
        // Group 0 matches the group that addClassSubject writes, which ties the division to its
        // class's subjects.
        exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (?, ?, ?, 0)"),
             {kYear, id, division});
    }
}

inline void addClassSubject(int classId, int subjectId, int periods, int doubles = 0)
{
    // doubleperiods is a 0 or 1 flag, doublenos the count: 6 periods with 1 double store 6, 1, 1.
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek, doubleperiods, "
                        "doublenos) VALUES (?, ?, 0, ?, ?, ?, ?)"),
         {kYear, classId, subjectId, periods, doubles > 0 ? 1 : 0, doubles});
}

inline void addTeacherSubject(int classId, const QString& division, int subjectId, const QString& code)
{
    exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) VALUES (?, ?, ?, ?, ?, 6)"),
         {kYear, code, classId, division, subjectId});
}

inline void addSchool()
{
    modMain::gnYearId = kYear;
    addPeriods();
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES "
                        "(101, 'MR', 'John', 'Smith', 'JSM'), (102, 'MRS', 'Mary', 'Jones', 'MJO'), "
                        "(103, 'MR', 'Peter', 'Otieno', 'POT')"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES "
                        "(1, 'MATHEMATICS', 'MAT', 0), (2, 'ENGLISH', 'ENG', 0), (3, 'SCIENCE', 'SCI', 0), "
                        "(4, 'ART', 'ART', 0), (31, 'PHYSICS', 'PHY', 3), (32, 'CHEMISTRY', 'CHE', 3)"));
    addClass(10, QStringLiteral("ONE"), 5, {"A", "B"});
    addClass(20, QStringLiteral("TWO"), 6, {"A"});
    addClassSubject(10, 1, 6, 1);
    addClassSubject(10, 2, 5);
    addClassSubject(10, 3, 4);
    addClassSubject(20, 1, 5);
    addClassSubject(20, 2, 4);
    // Science periods are set on main subject 3, but its teachers on the parts 31 and 32, whose
    // nMainId is 3. Teacher 101 has both mathematics and chemistry here.
    for (const QString& division : {QStringLiteral("A"), QStringLiteral("B")}) {
        addTeacherSubject(10, division, 1, QStringLiteral("101"));
        addTeacherSubject(10, division, 2, QStringLiteral("102"));
        addTeacherSubject(10, division, 31, QStringLiteral("103"));
        addTeacherSubject(10, division, 32, QStringLiteral("101"));
    }
    addTeacherSubject(20, QStringLiteral("A"), 1, QStringLiteral("103"));
    addTeacherSubject(20, QStringLiteral("A"), 2, QStringLiteral("102"));
}

// Each test starts on an empty database holding just this school.
inline void addFreshSchool()
{
    // Must come first: addSchool inserts fixed ids without looking for earlier rows.
    testsupport::resetDatabase();
    addSchool();
}

} // namespace timetabletest
