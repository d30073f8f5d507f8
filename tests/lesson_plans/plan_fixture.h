/*
 * Fills an empty database with a school and gives the tests short ways to run SQL, count rows and
 * pick entries in combo boxes. addSchool runs once after a reset and also signs in the year;
 * addTopics comes after it, since the school itself has no topics. Both write through the
 * connection of modMain::gcnMain, which count reads too, so a test can check in SQL what was
 * saved.
 */
#pragma once

// A small school for the lesson-plan tests: two years (the signed-in one runs
// September to August), two classes, a main subject with two sub-subjects,
// divisions A and B, three teachers of whom two share the short name "JS".

#include "platform/db/database.h"
#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"

#include "support/combo_steps.h"

#include <QComboBox>
#include <QDate>
#include <QtTest>

namespace planfixture {

constexpr int kYear = 1;      // 2025-2026, signed in
constexpr int kOtherYear = 2; // 2027 within one calendar year
// The ids from here on repeat literals in addSchool's SQL, so a change in one place needs the same
// in the other.
constexpr int kGrade1 = 1;
constexpr int kGrade2 = 2;
constexpr int kPhysics = 11;
constexpr int kChemistry = 12;
constexpr int kGrammar = 21;
constexpr int kSmith = 501;
constexpr int kDoe = 502;
constexpr int kBrown = 503;

inline void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

inline void addSchool()
{
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, '2025-2026', ?, ?), "
                        "(?, '2027-2027', ?, ?)"),
         {kYear, QDate(2025, 9, 1), QDate(2026, 8, 31), kOtherYear, QDate(2027, 1, 1), QDate(2027, 12, 31)});
    modMain::gnYearId = kYear;
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1'), (2, 'GRADE 2')"));
    // An nMainId of 0 marks a main subject; PHYSICS and CHEMISTRY point to SCIENCE by 10, GRAMMAR
    // to ENGLISH by 20.
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (10, 'SCIENCE', 0), "
                        "(11, 'PHYSICS', 10), (12, 'CHEMISTRY', 10), (20, 'ENGLISH', 0), (21, 'GRAMMAR', 20)"));
    exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) VALUES "
                        "(1, 1, 0, 10, 4), (2, 1, 0, 10, 4), (1, 2, 0, 20, 3)"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (1, 1, 'A'), (1, 1, 'B'), "
                        "(2, 1, 'A'), (1, 2, 'A')"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName, Short_Name) VALUES "
                        "(501, 'JOHN', 'SMITH', 'JS'), (502, 'JANE', 'DOE', 'JS'), (503, NULL, 'BROWN', NULL)"));
    // Teachers are tied to sub-subjects, ClassSubjects above to main ones. Physics has Smith and
    // Doe in A but Brown in B, so changing the division changes the teachers.
    exec(QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid) VALUES "
                        "(1, '501', 1, 'A', 11), (2, '501', 1, 'A', 11), (1, '502', 1, 'A', 11), "
                        "(1, '503', 1, 'B', 11), (1, '503', 1, 'A', 12)"));
}

// Topics 1..count of a class and subject, titled "<prefix> n".
inline void addTopics(int firstId, int count, int classId, int subjectId, const QString& prefix)
{
    for (int i = 0; i < count; ++i)
        exec(QStringLiteral("INSERT INTO Topic (ntopicid, ttopicname, nsubjectid, nclassid) VALUES (?, ?, ?, ?)"),
             {firstId + i, QStringLiteral("%1 %2").arg(prefix).arg(i + 1), subjectId, classId});
}

// Picks as a user would: setCurrentIndex alone does not emit activated, so it is emitted by hand.
// A missing id fails the test but returns from this function only, and the caller runs on.
inline void pickId(ui::LookupCombo* box, const QVariant& id)
{
    const int index = box->indexOfId(id);
    QVERIFY2(index >= 0, qPrintable(id.toString() + QStringLiteral(" is not listed")));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

using testsupport::chooseEntry;
using testsupport::comboTexts;

inline int count(const QString& sql, const QVariantList& params = {})
{
    return modMain::gcnMain().scalar(sql, params).toInt();
}

} // namespace planfixture
