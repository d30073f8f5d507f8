/*
 * Fills the test database with one fixed school and gives the student report tests their common
 * steps for opening a window and reading what it printed. The insert helpers write through `exec`
 * with bound values, and `buildSchool` combines them with direct inserts whose ids refer to one
 * another. A test first calls `buildFreshSchool` or `buildFreshSharedSchool`, then opens its
 * window, runs a report and reads the text back through `printedLines`. The tests' expected rows
 * are worked out from this data, so a changed date, division or name here changes results in
 * several test programs.
 */
#pragma once

// A small school for the student report tests: two academic years, three
// classes (one with an apostrophe in its name), divisions, students with
// missing name parts, a promotion, drop-outs, enquiries with statuses, report
// cards and the students' hobbies, languages and special-attention areas.

#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/program_database.h"
#include "support/test_support.h"

#include <QDate>
#include <QStringList>
#include <QtTest>
#include <memory>

namespace fixture {

// The main window shown, the menu entry clicked, and the report window it
// opened under that name (null when it is not of that class).
template <class Window>
Window* openFromMenu(std::unique_ptr<shell::mdiORVIK>& main, const QString& menu, const QString& name)
{
    // The new main window is built before the assignment destroys an earlier one, so a test has to
    // reset the pointer in its cleanup if two must not be alive at once.
    main = std::make_unique<shell::mdiORVIK>();
    main->show();
    main->clickMenu(menu);
    // The cast gives null for a window that did not open as well as for one of another class, so
    // callers check the pointer before using it.
    return qobject_cast<Window*>(ui::WindowRegistry::instance().openInstance(name));
}

using programdb::exec;

// The name goes in as a bound value, so "Mary's" needs no doubled apostrophe here.
inline void addClass(int id, const QString& name)
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (?, ?)"), {id, name});
}

// A division belongs to a class within one year, so the same class and letter may be added once
// for each year.
inline void addDivision(int year, int classId, const QString& division)
{
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES (?, ?, ?)"),
         {year, classId, division});
}

// Name parts are QVariant so that a missing one can be passed as an invalid value, which binds as
// NULL and not as empty text. The joined class is not checked against Classes: one test passes 99
// to get a student whose class has no name.
inline void addStudent(const QString& admnNo, const QVariant& first, const QVariant& middle, const QVariant& last,
                       const QVariant& initials, const QDate& joined, int joinedClass)
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, smiddlename, slastname, sinitials, djoindate,"
                        " nJoinedClassID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {admnNo, first, middle, last, initials, joined, joinedClass});
}

// Holds where the student sits in one year, independently of the class joined. Student 1001 joined
// class 1 and is placed in class 1 for year 1 and class 2 for year 2.
inline void placeStudent(const QString& admnNo, int year, int classId, const QString& division)
{
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES (?, ?, ?, ?)"),
         {admnNo, year, classId, division});
}

// The class is free text as written on the enquiry, not a class id, which lets tests vary its case
// and blanks.
inline void addEnquiry(int id, const QDate& day, const QString& className, const QString& student,
                       const QString& status = QString())
{
    exec(QStringLiteral("INSERT INTO EnquiryInfo (nEnquiryId, denquirydate, vstudclass, vstudname) VALUES (?, ?, ?, ?)"),
         {id, day, className, student});
    // Without a status the enquiry gets no EnquiryAdmStatus row at all. With one, the status
    // carries the enquiry's own date.
    if (!status.isEmpty())
        exec(QStringLiteral("INSERT INTO EnquiryAdmStatus (nSno, nEnquiryId, vEnquiryStatus, dStatusDate)"
                            " VALUES (1, ?, ?, ?)"),
             {id, status, day});
}

// Writes one header row and one detail row per grade, tied together by `markId`, which the caller
// must keep unique. Each tuple is subject id, grade, teacher code: {2, "A", 7} is an A in Maths
// given by employee 7. An empty list leaves a header without details.
inline void addReportCard(int markId, int classId, const QString& division, const QString& admnNo, int term,
                          int examType, int year, const QList<std::tuple<int, QString, int>>& grades)
{
    exec(QStringLiteral("INSERT INTO PrimaryRepHdr (MarkID, nClassID, nDivisionID, sAdmnno, termID, nExamTypeID, nYearID)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {markId, classId, division, admnNo, term, examType, year});
    for (const auto& [subject, grade, teacher] : grades)
        exec(QStringLiteral("INSERT INTO PrimaryRepDet (MarkID, nSubjectID, cGrade, nTeacherID) VALUES (?, ?, ?, ?)"),
             {markId, subject, grade, teacher});
}

// Classes 1 "Grade 1", 2 "Grade 2", 3 "Mary's"; years 1 (signed in) and 2.
inline void buildSchool()
{
    // The years come first because the rows below refer to them by the ids 1 and 2, and the tests
    // rely on year 1 being the signed-in one.
    testsupport::addTwoYearsSignedInToTheFirst();
    addClass(1, QStringLiteral("Grade 1"));
    addClass(2, QStringLiteral("Grade 2"));
    addClass(3, QStringLiteral("Mary's"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
    // Grade 1 A and Grade 2 A are offered in both years and Grade 2 B only in the second. These
    // seven rows therefore hold five different class and division pairs, the number that reports
    // over all years must come to.
    addDivision(1, 1, QStringLiteral("A"));
    addDivision(1, 1, QStringLiteral("B"));
    addDivision(1, 2, QStringLiteral("A"));
    addDivision(1, 3, QStringLiteral("A"));
    addDivision(2, 1, QStringLiteral("A"));
    addDivision(2, 2, QStringLiteral("A"));
    addDivision(2, 2, QStringLiteral("B"));

    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (1, 'Science', 0)"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (2, 'Maths', 1)"));
    exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (3, 'English', 1)"));
    // Each tuple is year, class id, subject id: {1, 3, 3} gives Mary's English in year 1. Science
    // is not taught to a class directly, and the report cards below grade only subjects 2 and 3 as
    // well.
    const QList<std::tuple<int, int, int>> classSubjects = {{1, 1, 2}, {1, 1, 3}, {1, 2, 2}, {1, 3, 3}, {2, 1, 2}};
    for (const auto& [year, classId, subject] : classSubjects)
        exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, nsubjectid, hoursperweek) VALUES (?, ?, ?, 4)"),
             {year, classId, subject});

    // An invalid QVariant, used for each name part a student lacks.
    const QVariant none;
    // 1001 and 1002 join the same class on the same day, so an admission count for 1 July 2025
    // must add them into one figure of 2.
    addStudent(QStringLiteral("1001"), QStringLiteral("Anna"), QStringLiteral("Marie"), QStringLiteral("Lee"), none,
               QDate(2025, 7, 1), 1);
    addStudent(QStringLiteral("1002"), QStringLiteral("Ben"), none, QStringLiteral("Cole"), none, QDate(2025, 7, 1), 1);
    addStudent(QStringLiteral("1003"), QStringLiteral("Cara"), none, QStringLiteral("Dune"), QStringLiteral("CD"),
               QDate(2025, 8, 10), 2);
    // Dan has a first name only and joins on the last day that counts for year 1, while Eve below
    // joins in year 2. Moving either date shifts an admission between the years.
    addStudent(QStringLiteral("1004"), QStringLiteral("Dan"), none, none, none, QDate(2026, 3, 31), 3);
    addStudent(QStringLiteral("1005"), QStringLiteral("Eve"), none, QStringLiteral("Fox"), none, QDate(2026, 6, 1), 1);
    // Four students are placed in year 1 and two in year 2. Only 1001 has a place in both, so
    // lists that ignore the year must still name her once.
    placeStudent(QStringLiteral("1001"), 1, 1, QStringLiteral("A"));
    placeStudent(QStringLiteral("1002"), 1, 1, QStringLiteral("B"));
    placeStudent(QStringLiteral("1003"), 1, 2, QStringLiteral("A"));
    placeStudent(QStringLiteral("1004"), 1, 3, QStringLiteral("A"));
    placeStudent(QStringLiteral("1001"), 2, 2, QStringLiteral("A")); // promoted
    placeStudent(QStringLiteral("1005"), 2, 1, QStringLiteral("A"));

    // The drop-outs go in by falling admission number and with their dates out of order, so the
    // order of insertion matches neither sorting. These students keep their StudentClass rows and
    // still appear in class lists.
    exec(QStringLiteral("INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate, vReason) VALUES"
                        " ('1004', 3, 'A', ?, 'Moved away')"),
         {QDate(2026, 1, 15)});
    exec(QStringLiteral("INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate, vReason) VALUES"
                        " ('1003', 2, 'A', ?, 'Other school')"),
         {QDate(2025, 11, 30)});
    exec(QStringLiteral("INSERT INTO DropOut (sAdmnNo, nClassID, cDiv, dDropOutDate, vReason) VALUES"
                        " ('1002', 1, 'B', ?, 'Later')"),
         {QDate(2026, 2, 1)});

    // Enquiries 1 and 2 share a day, and their classes differ only in case and a trailing blank,
    // so they must count as two for Grade 1.
    addEnquiry(1, QDate(2025, 7, 1), QStringLiteral("Grade 1"), QStringLiteral("Enq One"), QStringLiteral("Follow Up"));
    addEnquiry(2, QDate(2025, 7, 1), QStringLiteral("grade 1 "), QStringLiteral("Enq Two"),
               QStringLiteral("Convert to Admission"));
    // Enquiry 3 falls on the last day of year 1 and enquiry 4 lies in year 2, so each is counted
    // for one year only.
    addEnquiry(3, QDate(2026, 3, 31), QStringLiteral("Grade 2"), QStringLiteral("Enq Three"), QStringLiteral("Cancel"));
    addEnquiry(4, QDate(2026, 6, 2), QStringLiteral("Grade 1"), QStringLiteral("Enq Four"), QStringLiteral("Follow Up"));

    // Both terms belong to year 1 and meet without a gap: 30 September is followed by 1 October.
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'Term 1', ?, ?, 1)"),
         {QDate(2025, 6, 1), QDate(2025, 9, 30)});
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (2, 'Term 2', ?, ?, 1)"),
         {QDate(2025, 10, 1), QDate(2026, 1, 31)});
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (1, 'Mid term')"));
    exec(QStringLiteral("INSERT INTO ExamTypes (nExamTypeid, sExamTypeName) VALUES (2, 'Final')"));
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (7, 'Mrs', 'Jane', 'Hill')"));
    // The NULL title gives the reports one teacher whose name has a part missing.
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES (8, NULL, 'Tom', 'Oak')"));
    // Student 1001 has cards in both terms of year 1 and one in year 2, so a report must pick by
    // term and year and not by student alone.
    addReportCard(1, 1, QStringLiteral("A"), QStringLiteral("1001"), 1, 1, 1,
                  {{2, QStringLiteral("A"), 7}, {3, QStringLiteral("B"), 8}});
    addReportCard(2, 1, QStringLiteral("B"), QStringLiteral("1002"), 1, 1, 1,
                  {{2, QStringLiteral("B"), 7}, {3, QStringLiteral("B"), 8}});
    addReportCard(3, 1, QStringLiteral("A"), QStringLiteral("1001"), 2, 1, 1, {{2, QStringLiteral("C"), 7}});
    addReportCard(4, 2, QStringLiteral("A"), QStringLiteral("1001"), 1, 1, 2, {{2, QStringLiteral("A"), 8}});

    exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (1, 'Chess')"));
    exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (2, 'Music')"));
    exec(QStringLiteral("INSERT INTO Hobbies (id, Name) VALUES (3, 'Swimming')"));
    exec(QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (1, 'French')"));
    exec(QStringLiteral("INSERT INTO Languages (nLanguageId, tLanguage) VALUES (2, 'Hindi')"));
    exec(QStringLiteral("INSERT INTO SplAttn (id, Name) VALUES (1, 'Reading')"));
    exec(QStringLiteral("INSERT INTO SplAttn (id, Name) VALUES (2, 'Hearing')"));
    // Chess has students in both divisions of Grade 1, Music has one each in Grade 1 and Grade 2,
    // and no one has Swimming.
    exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('1001', 1)"));
    exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('1001', 2)"));
    exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('1002', 1)"));
    exec(QStringLiteral("INSERT INTO StudHobbies (sadmnno, Id) VALUES ('1003', 2)"));
    // The status is stored as a letter; the language report prints this "G" as "Good".
    exec(QStringLiteral("INSERT INTO StudLang (sadmnno, nLanguageId, cStatus) VALUES ('1002', 1, 'G')"));
    exec(QStringLiteral("INSERT INTO StudAttn (sadmnno, Id, vDescription) VALUES ('1003', 2, 'Sits in front')"));
}

// Each test starts on an empty database holding just the school above.
inline void buildFreshSchool()
{
    // The reset has to come first, since `buildSchool` inserts fixed ids and would add the same
    // school a second time to a filled database.
    testsupport::resetDatabase();
    buildSchool();
}

// The same on the shared database that tests with a second connection use.
inline void buildFreshSharedSchool()
{
    testsupport::resetSharedDatabase();
    buildSchool();
}

// The printed text of the last report run through the control.
inline QStringList printedLines(const report::ReportControl& control)
{
    // The preview is null while no report has run, and the empty list then fails a comparison
    // without a null pointer being followed.
    report::ReportPreview* preview = control.lastPreview();
    if (!preview)
        return {};
    return testsupport::bodyLines(report::documentText(preview->document()));
}

// The last report printed through the control holds every line of `present`
// and none of `absent`; a line that breaks this is shown with the whole text.
inline void checkPrintedLines(const report::ReportControl& control, const QStringList& present, const QStringList& absent)
{
    // With no preview this text is empty, so the lines in `present` are what prove that a report
    // was printed.
    const QString text = printedLines(control).join(QLatin1Char('\n'));
    // The search runs over the joined text, so a line also matches as part of a longer one. A
    // failed check returns from this helper only; the calling test is marked failed but runs on.
    for (const QString& line : present)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
    for (const QString& line : absent)
        QVERIFY2(!text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text));
}

} // namespace fixture
