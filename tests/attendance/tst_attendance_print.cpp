/*
 * Prints one class division's attendance sheet for a term and checks both the formulas handed to
 * the report and the text of the finished pages. The data is rebuilt before each test with near
 * misses around the wanted rows: another division, another term and an earlier year with a term of
 * the same name. The sheet asks for the later year while the earlier one is signed in, so a print
 * that follows the signed-in year would fail. Report files are looked up in the program folder, a
 * global setting that one test changes and cleanup puts back.
 */
#include "attendance/attendance_print.h"
#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <QtTest>

namespace tst_attendance_print {

using attendance::AttendancePrint;

namespace {

using programdb::exec;

// One saved day of a student.
void saved(const QString& admnNo, const QDate& day, int yearId, const QString& flag, int termId,
           const QString& division = QStringLiteral("A"))
{
    // The month number is taken from the date, but week number and weekday are the same for each
    // row: 4 August 2026, a Tuesday, is also stored as 'Mon'. The class is always 5, the one init
    // creates.
    exec(QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nHrs, nWeekno, cWeek, nTermID, "
                        "nMon, fDay, nClassID, DivisionID) VALUES (?, ?, ?, ?, 0, 1, 'Mon', ?, ?, 0, 5, ?)"),
         {admnNo, day, yearId, flag, termId, day.month(), division});
}

// A null that still carries the string type, bound as SQL NULL; an empty QString would be stored
// as empty text, which is a different case for the teacher's name.
QVariant null()
{
    return QVariant(QMetaType::fromType<QString>());
}

// The sheet of division A, first term, of the year 2026-2027.
const AttendancePrint kSheet{2, 5, QStringLiteral("A"), 2, QStringLiteral("First Term"), QStringLiteral(" August ")};

} // namespace

// Qt Test runs init before and cleanup after each test, and once per row for the test that has a
// _data function.
class AttendancePrintTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        testsupport::addTwoYearsSignedInToTheFirst(); // the sheet shows the later one
        exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname) VALUES (1, 'Greenfield School')"));
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (5, 'Grade 5')"));
        // Terms 1 and 2 share a name in different years, so the sheet has to go by the term's id.
        // Term 3 is in the sheet's year but outside its term.
        const QVariantList terms[] = {{1, "First Term", QDate(2025, 6, 1), QDate(2025, 9, 30), 1},
                                      {2, "First Term", QDate(2026, 6, 1), QDate(2026, 9, 30), 2},
                                      {3, "Second Term", QDate(2026, 10, 1), QDate(2026, 12, 20), 2}};
        for (const QVariantList& term : terms)
            exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (?, ?, ?, ?, ?)"),
                 term);
        // Roll numbers run against the admission numbers: 1002 has roll 1 and 1001 has roll 2, so
        // sorting by the wrong one swaps the lines. Pupil 1003 is in division B.
        const QVariantList students[] = {{"1001", "Asha", "Rao", "A", 2},
                                         {"1002", "Ben", "Okafor", "A", 1},
                                         {"1003", "Chen", "Li", "B", 1}};
        for (const QVariantList& student : students) {
            exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sActive) VALUES (?, ?, ?, 'Y')"),
                 {student[0], student[1], student[2]});
            exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, nClassNo) "
                                "VALUES (?, 2, 5, ?, ?)"),
                 {student[0], student[3], student[4]});
        }
        // Employee 207 teaches the division in the sheet's year and 301 in the year before. Taking
        // the wrong year would print the second name.
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName) VALUES "
                            "(207, 'Mrs', 'Ann', 'Lee'), (301, 'Mr', 'Earlier', 'Teacher')"));
        exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID) VALUES "
                            "(2, 5, 'A', '207'), (1, 5, 'A', '301')"));

        // The sheet's term: two months of division A.
        saved(QStringLiteral("1001"), QDate(2026, 8, 3), 2, QStringLiteral("A"), 2);
        // With the three rows that follow, August gets days 3 and 4 for both pupils, one letter
        // per cell, each day with two different letters so that swapped cells are noticed.
        saved(QStringLiteral("1002"), QDate(2026, 8, 3), 2, QStringLiteral("P"), 2);
        saved(QStringLiteral("1001"), QDate(2026, 8, 4), 2, QStringLiteral("P"), 2);
        saved(QStringLiteral("1002"), QDate(2026, 8, 4), 2, QStringLiteral("M"), 2);
        saved(QStringLiteral("1001"), QDate(2026, 9, 1), 2, QStringLiteral("U"), 2);
        saved(QStringLiteral("1002"), QDate(2026, 9, 1), 2, QStringLiteral("P"), 2);
        // Not the sheet's: another division, the term of the same name a year
        // earlier, and the next term.
        saved(QStringLiteral("1003"), QDate(2026, 8, 5), 2, QStringLiteral("N"), 2, QStringLiteral("B"));
        // Same pupil, class and division as the sheet; only year and term differ.
        saved(QStringLiteral("1001"), QDate(2025, 8, 6), 1, QStringLiteral("A"), 1);
        saved(QStringLiteral("1001"), QDate(2026, 10, 7), 2, QStringLiteral("A"), 3);
    }

    // Runs after a failed test too. Without it the empty folder set by the failed-print test would
    // stay in force for whatever runs next.
    void cleanup() { modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR)); }

    // Students by roll number against the days of each month of the term, a
    // month a page, with the kind's letter in each cell.
    void printsTheDivisionsTermOfTheSheetsYear()
    {
        report::ReportControl control(modMain::gcnMain());
        testsupport::MessageLog log;
        report::ReportPreview* preview = attendance::printAttendanceSheet(control, kSheet);
        QVERIFY(preview);
        // A print that succeeds must not raise a message.
        QVERIFY(log.texts().isEmpty());
        // The title is joined to the name by a full stop without a space. The month was given as "
        // August " and must come out trimmed.
        QCOMPARE(control.formulas(), (QStringList{QStringLiteral("ClassTeacher='Mrs.Ann Lee'"),
                                                  QStringLiteral("ForMonth='Month : August'")}));
        const QString text = report::documentText(preview->document());
        const QStringList lines = testsupport::bodyLines(text);
        // The heading names the academic year; each month's page names its month.
        QVERIFY2(lines.contains(QStringLiteral("Class : Grade 5     Division : A     Term : First Term     Academic Year : 2026-2027")),
                 qPrintable(text));
        QVERIFY2(lines.contains(QStringLiteral("August 2026")), qPrintable(text));
        QVERIFY2(lines.contains(QStringLiteral("Class Teacher : Mrs.Ann Lee")), qPrintable(text));
        // Only days with saved rows become columns, here 3 and 4, not the whole month. Ben comes
        // first by roll number, although his admission number is the higher.
        QVERIFY2(text.contains(QStringLiteral("August 2026\nRoll No | Adm No | Name | 3 | 4\n"
                                              "1 | 1002 | Ben Okafor | P | M\n2 | 1001 | Asha Rao | A | P\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("--- Page 2 ---")), qPrintable(text));
        // The second month starts again with its own heading and columns: one saved day gives one
        // column.
        QVERIFY2(text.contains(QStringLiteral("September 2026\nRoll No | Adm No | Name | 1\n"
                                              "1 | 1002 | Ben Okafor | P\n2 | 1001 | Asha Rao | U\n")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("1003")));
        // The academic year in the heading reads 2026-2027, so "2025" could only come from the
        // earlier year's rows.
        QVERIFY(!text.contains(QStringLiteral("2025")));
        QVERIFY(!text.contains(QStringLiteral("October")));
        // August and September make one page each; a third page would mean that days outside the
        // term got in.
        QCOMPARE(preview->document().pages.size(), 2);
    }

    // The class teacher of the sheet's year, named title first; without an
    // employee row the heading formula is not set.
    void namesTheClassTeacherOfTheSheetsYear_data()
    {
        // The name parts are QVariant, not QString, so that a row can pass a NULL.
        QTest::addColumn<QVariant>("title");
        QTest::addColumn<QVariant>("otherNames");
        QTest::addColumn<QVariant>("surname");
        QTest::addColumn<QString>("teacherCode"); // empty: no class teacher stored
        QTest::addColumn<QString>("formula");     // empty: none set
        QTest::addColumn<QString>("heading");
        // Without a title the full stop goes too: "Ann Lee", not ".Ann Lee".
        QTest::newRow("no title") << null() << QVariant("Ann") << QVariant("Lee") << "207"
                                  << "ClassTeacher='Ann Lee'" << "Class Teacher : Ann Lee";
        // With no other names the surname follows the title directly, and no stray space is left
        // where the name was.
        QTest::newRow("no other names") << QVariant("Dr") << null() << QVariant("Lee") << "207"
                                        << "ClassTeacher='Dr.Lee'" << "Class Teacher : Dr.Lee";
        // Two cases in one row. The quote is doubled inside the formula's quoted text but printed
        // once in the heading, and the code "0207" still finds employee 207, so the codes match as
        // numbers.
        QTest::newRow("apostrophe") << QVariant("Mr") << QVariant("Sean") << QVariant("O'Brien") << "0207"
                                    << "ClassTeacher='Mr.Sean O''Brien'" << "Class Teacher : Mr.Sean O'Brien";
        // A class teacher is stored, but no employee has the code 999. The result is the same as
        // with no teacher at all: no formula, and a heading with nothing after the colon.
        QTest::newRow("code of no employee") << QVariant("Mrs") << QVariant("Ann") << QVariant("Lee") << "999"
                                             << QString() << "Class Teacher :";
        QTest::newRow("no class teacher") << QVariant("Mrs") << QVariant("Ann") << QVariant("Lee") << QString()
                                          << QString() << "Class Teacher :";
    }
    void namesTheClassTeacherOfTheSheetsYear()
    {
        QFETCH(QVariant, title);
        QFETCH(QVariant, otherNames);
        QFETCH(QVariant, surname);
        QFETCH(QString, teacherCode);
        QFETCH(QString, formula);
        QFETCH(QString, heading);
        // Only employee 207 is changed. The earlier year's teacher stays in place, so falling back
        // to that one would be seen in the rows expecting no name.
        exec(QStringLiteral("UPDATE Employee SET Title = ?, Other_Names = ?, SurName = ? WHERE Emp_Code = 207"),
             {title, otherNames, surname});
        // An empty code stands for no stored teacher, so the row is deleted instead of being given
        // an empty code.
        if (teacherCode.isEmpty())
            exec(QStringLiteral("DELETE FROM ClassTeacher WHERE nyearid = 2"));
        else
            exec(QStringLiteral("UPDATE ClassTeacher SET tempID = ? WHERE nyearid = 2"), {teacherCode});

        report::ReportControl control(modMain::gcnMain());
        report::ReportPreview* preview = attendance::printAttendanceSheet(control, kSheet);
        QVERIFY(preview);
        QStringList expected;
        if (!formula.isEmpty())
            expected << formula;
        // This formula is set in each case and comes after the teacher's, so the list holds one
        // entry or two, in this order.
        expected << QStringLiteral("ForMonth='Month : August'");
        QCOMPARE(control.formulas(), expected);
        QStringList lines;
        // Lines are trimmed because a heading without a name may end in blanks, while the expected
        // text stops at the colon.
        for (const QString& line : testsupport::bodyLines(report::documentText(preview->document())))
            lines << line.trimmed();
        QVERIFY2(lines.contains(heading), qPrintable(lines.join(QLatin1Char('\n'))));
    }

    void aFailedPrintSaysWhyAndOpensNoPreview()
    {
        QTemporaryDir empty;
        // The new folder holds no report file, which makes the print fail when it looks for one.
        modMain::setProgramFolder(empty.path());
        report::ReportControl control(modMain::gcnMain());
        testsupport::MessageLog log;
        QVERIFY(!attendance::printAttendanceSheet(control, kSheet));
        QCOMPARE(log.messages().size(), 1);
        // The message must name the report that could not be used, not just say that printing
        // failed.
        QVERIFY2(log.last().contains(QStringLiteral("rptAttendanceSheet.rpt")), qPrintable(log.last()));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().first().title, QStringLiteral("ATTENDANCE SHEET"));
    }
};

} // namespace tst_attendance_print

SCHOOL_TEST_MAIN(tst_attendance_print::AttendancePrintTest)
#include "tst_attendance_print.moc"
