/*
 * Checks timetable printing from stored lessons through to the text of the page. The tests store a
 * small timetable, then either work the report window as a user would or call the fill functions
 * and build the report through a ReportControl. A division's week and a teacher's week pass
 * through a work table keyed by session, so the filling and the building must use the same
 * database connection; a whole class is picked out by a selection formula instead. Results are
 * compared as document text in which " | " parts the cells of a row.
 */
#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "shell/main_window.h"
#include "shell/report_launch.h"
#include "timetable/timetable_report_window.h"
#include "timetable/timetable_reports.h"
#include "timetable_fixture.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

namespace tst_timetable_reports {

using timetable::frmTimeTablerpt;
using namespace timetabletest;

namespace {

// Class ONE A: Monday period 1 MAT by JSM, period 2 PHY by POT and CHE by
// JSM; Tuesday period 1 ENG by MJO. Class TWO A: Monday period 1 MAT by POT.
void storeWeeks(db::Database& database)
{
    // Details join on nTTHDR, which is unique here, while id repeats between classes: 2 is the
    // Monday row of both ONE A and TWO A.
    database.exec(QStringLiteral("INSERT INTO TimeTableHdr (nTTHDR, id, nclassid, cdivisionid) VALUES "
                                 "(1, 2, 10, 'A'), (2, 3, 10, 'A'), (3, 2, 20, 'A')"));
    // speriod is the period number plus 3, so 4 is period 1 and 5 is period 2. PHY and CHE share
    // one cell, and nEntry 1 and 2 give their order in it.
    database.exec(QStringLiteral(
        "INSERT INTO TimeTableDet (nfkTTHDR, id, sDay, speriod, sshortname, tempid, tShortName, vName, nRow, nCol, nEntry) VALUES "
        "(1, 2, 'MON', 4, 'MAT', '101', 'JSM', 'John Smith', 2, 4, 1), "
        "(1, 2, 'MON', 5, 'PHY', '103', 'POT', 'Peter Otieno', 2, 5, 1), "
        "(1, 2, 'MON', 5, 'CHE', '101', 'JSM', 'John Smith', 2, 5, 2), "
        "(2, 3, 'TUE', 4, 'ENG', '102', 'MJO', 'Mary Jones', 3, 4, 1), "
        "(3, 2, 'MON', 4, 'MAT', '103', 'POT', 'Peter Otieno', 2, 4, 1)"));
}

// (day, period) -> cell text of this workstation's work table rows.
QMap<QString, QString> workCells(db::Database& database)
{
    // One text is kept per day and period, so a second row for the same key would replace the
    // first.
    QMap<QString, QString> cells;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT ID, sPeriod, sSub, sTime FROM tmpTimeTableRpt WHERE nSessionId = ?"),
                                   {db::sessionId(database)});
    while (rows.next())
        cells.insert(QStringLiteral("%1/%2").arg(rows.value(0).toInt()).arg(rows.value(1).toInt()),
                     rows.value(2).toString() + QLatin1Char('@') + rows.value(3).toString());
    return cells;
}

// The text is empty when nothing was previewed, so a check that something is absent proves little
// unless a check that something is present stands beside it.
QString printed(report::ReportControl& control)
{
    report::ReportPreview* preview = control.lastPreview();
    return preview ? testsupport::bodyLines(report::documentText(preview->document())).join(QLatin1Char('\n')) : QString();
}

// Setting the index from code does not emit activated, which Qt keeps for a user's choice, so it
// is emitted by hand. A text that is not in the list gives index -1 and fails the check before the
// signal goes out; that check leaves only this helper, and the calling test runs on.
void choose(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    QVERIFY(combo->currentIndex() >= 0);
    emit combo->activated(combo->currentIndex());
}

} // namespace

class TimetableReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test and cleanup after it. The weeks and the class teacher are
    // stored before the report window is made, so the window opens on complete data.
    void init()
    {
        addFreshSchool();
        storeWeeks(modMain::gcnMain());
        // Code 102 is Mary Jones, the name expected in the heading of ONE A.
        exec(QStringLiteral("INSERT INTO ClassTeacher (nyearid, nClassId, cdivisionId, tempID, assign1st) VALUES (?, 10, 'A', '102', 'N')"),
             {kYear});
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_log = std::make_unique<testsupport::MessageLog>();
        m_window = std::make_unique<frmTimeTablerpt>();
    }
    void cleanup()
    {
        // The report window goes before the main window. A test may already have reset it, and
        // resetting an empty pointer does nothing.
        m_window.reset();
        m_main.reset();
        m_log.reset();
    }

    // A division's week: lessons by day and period, a cell's lessons one
    // under the other, the class teacher of the year, breaks once.
    void printsDivisionWeek()
    {
        frmTimeTablerpt& window = *m_window;
        QCOMPARE(window.windowTitle(), QStringLiteral("TimeTable Report"));
        QVERIFY(window.fmeteacher->isHidden());
        // O is the first letter of ONE, so a list that matched typed letters would leave -1 here.
        QTest::keyClick(window.cmbClass, Qt::Key_O); // typing picks nothing
        QCOMPARE(window.cmbClass->currentIndex(), -1);
        choose(window.cmbClass, QStringLiteral("ONE"));
        QCOMPARE(window.cmbDiv->count(), 2);
        choose(window.cmbDiv, QStringLiteral("A"));
        window.cmdPrint->click();
        const QString text = printed(window.rptTT);
        QVERIFY2(text.contains(QStringLiteral(" TIMETABLE - ONE\n TEACHER - Mary Jones")), qPrintable(text));
        // The heading has ten periods but Monday shows only eight values: BREAK and LUNCH are
        // printed once for the whole week and come out in the row of Wednesday, the middle day.
        QVERIFY2(text.contains(QStringLiteral("Day | 1 | 2 | 3 | BREAK | 4 | 5 | 6 | LUNCH | 7 | 8\n"
                                              "MONDAY | MAT - JSM | PHY - POT\nCHE - JSM | - | - | - | - | - | -\n"
                                              "TUESDAY | ENG - MJO | - |")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("WEDNESDAY | - | - | - | BREAK | - | - | - | LUNCH | - | -")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("SATURDAY")));
        const QMap<QString, QString> cells = workCells(modMain::gcnMain());
        // Keys are weekday and period number: 1/1 is Monday's first period, stored as speriod 4,
        // and 3/4 is Wednesday's fourth period, which is the break.
        QCOMPARE(cells.value(QStringLiteral("1/1")), QStringLiteral("MAT - JSM@8:00-8:40"));
        QCOMPARE(cells.value(QStringLiteral("3/4")), QStringLiteral("BREAK@11:00-11:40"));
        QCOMPARE(m_log->texts().size(), 0);
    }

    // A lesson longer than its cell is printed whole, wrapped within the
    // cell, whose columns share the page's width.
    void printsLongLessonsWhole()
    {
        // Header 2 is Tuesday of ONE A, whose only lesson is ENG, so exactly one cell gets the
        // long text.
        modMain::gcnMain().exec(QStringLiteral(
            "UPDATE TimeTableDet SET sshortname = 'SOCIAL STUDIES', tShortName = 'WANJIKU KAMAU' WHERE nfkTTHDR = 2"));
        frmTimeTablerpt& window = *m_window;
        choose(window.cmbClass, QStringLiteral("ONE"));
        choose(window.cmbDiv, QStringLiteral("A"));
        window.cmdPrint->click();
        report::ReportPreview* preview = window.rptTT.lastPreview();
        QVERIFY(preview);
        QCOMPARE(preview->document().cutTexts, QStringList());
        const QString text = printed(window.rptTT);
        // U+2026 is the ellipsis, the usual mark of a shortened text.
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        // Takes what follows the day's name up to the next cell border, which is the first
        // period's cell. Its line breaks are kept, so the text is compared with them folded to
        // spaces and the wrapping is then checked by itself.
        const QString tuesday = text.section(QStringLiteral("TUESDAY | "), 1).section(QStringLiteral(" | "), 0, 0);
        QCOMPARE(tuesday.simplified(), QStringLiteral("SOCIAL STUDIES - WANJIKU KAMAU"));
        QVERIFY2(tuesday.contains(QLatin1Char('\n')), qPrintable(tuesday));
    }

    // A whole class prints every division from the stored weeks; no class chosen asks for one.
    void printsWholeClass()
    {
        frmTimeTablerpt& window = *m_window;
        window.cmdPrint->click();
        QCOMPARE(m_log->last(), QStringLiteral("Select Class"));
        choose(window.cmbClass, QStringLiteral("ONE"));
        window.cmdPrint->click();
        // With no division chosen the report is narrowed by the class key alone, and 10 is class
        // ONE.
        QCOMPARE(window.rptTT.selectionFormula(), QStringLiteral("{vw_TimeTable.nclassid}=10"));
        const QString text = printed(window.rptTT);
        // Only periods 1 and 2 are headed here, the ones with stored lessons, unlike the ten
        // columns of a single division's week.
        QVERIFY2(text.contains(QStringLiteral("Division A\nDay | 1 | 2\nMONDAY | MAT - JSM | PHY - POT\nCHE - JSM")),
                 qPrintable(text));
        // MAT by POT is the lesson of class TWO, so finding it would mean that the formula had let
        // another class in.
        QVERIFY(!text.contains(QStringLiteral("MAT - POT")));
    }

    // A teacher's week: each lesson with its class and division, FREE in the
    // described teaching periods without a lesson, breaks once.
    void printsTeacherWeek()
    {
        frmTimeTablerpt& window = *m_window;
        window.Option2->click();
        QVERIFY(window.fmeClass->isHidden());
        window.cmdPrint->click();
        QCOMPARE(m_log->last(), QStringLiteral("Select Teacher"));
        // The entries begin with a space, and findText matches the whole text by default, so the
        // choice below must carry that space too.
        QCOMPARE(window.cmbTeacher->itemText(0), QStringLiteral(" 101-John Smith"));
        QCOMPARE(window.cmbTeacher->count(), 3);
        choose(window.cmbTeacher, QStringLiteral(" 101-John Smith"));
        window.cmdPrint->click();
        const QString text = printed(window.rptTT);
        // John Smith has MAT in period 1 and only CHE in period 2, since the PHY of that cell is
        // Peter Otieno's. The other six teaching periods read FREE, and the breaks are again left
        // to Wednesday's row.
        QVERIFY2(text.contains(QStringLiteral(" TEACHER - John Smith\nDay | 1 | 2 | 3 | BREAK | 4 | 5 | 6 | LUNCH | 7 | 8\n"
                                              "MONDAY | MAT\n ONE  -  A | CHE\n ONE  -  A | FREE | FREE | FREE | FREE | FREE | FREE\n"
                                              "TUESDAY | FREE | FREE |")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("WEDNESDAY | FREE | FREE | FREE | BREAK | FREE | FREE | FREE | LUNCH | FREE | FREE")),
                 qPrintable(text));
    }

    // The columns are headed by the school's periods, so a lesson of period
    // "4" prints under "4" and a break under its name; fifteen periods fit
    // one landscape page, a division's week and a teacher's alike.
    void printsSchoolPeriodsOnOnePage()
    {
        // BREAK and LUNCH each use up a period number, so from period 11 on the description runs
        // two behind: 11 is headed 9 and 15 is headed 13. An UPDATE adds no rows, so these periods
        // must already exist in ClassPeriod.
        for (int period = 11; period <= 15; ++period)
            exec(QStringLiteral("UPDATE ClassPeriod SET vPrdDesc = ? WHERE nPeriod = ?"), {QString::number(period - 2), period});
        exec(QStringLiteral("UPDATE Classes SET nperiods = 15"));
        // speriod 8 is the fifth period, headed 4 because the break is the fourth.
        exec(QStringLiteral("INSERT INTO TimeTableDet (nfkTTHDR, id, sDay, speriod, sshortname, tempid, tShortName, vName, nRow, nCol, "
                            "nEntry) VALUES (1, 2, 'MON', 8, 'ENG', '101', 'JSM', 'John Smith', 2, 8, 1)"));
        const QString heading = QStringLiteral("Day | 1 | 2 | 3 | BREAK | 4 | 5 | 6 | LUNCH | 7 | 8 | 9 | 10 | 11 | 12 | 13\n");
        db::Database& database = modMain::gcnMain();
        report::ReportControl control(database);
        // The work table is filled before the build, and the query is then given the same division
        // and this connection's session.
        timetable::fillDivisionWeek(database, 10, QStringLiteral("A"));
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTimeTable.rpt")));
        control.setSqlQuery(timetable::divisionWeekQuery(), {QStringLiteral("A"), db::sessionId(database)});
        const auto division = control.build();
        QCOMPARE(division.pages.size(), 1);
        QString text = report::documentText(division);
        // Monday leaves out the break, so ENG is the fourth value of the row although it belongs
        // to the fifth column.
        QVERIFY2(text.contains(heading + QStringLiteral("MONDAY | MAT - JSM | PHY - POT\nCHE - JSM | - | ENG - JSM | -")),
                 qPrintable(text));

        // Clears the division's report from the control before it is used for the teacher's, which
        // takes its session as a parameter field and not through a query.
        control.reset();
        timetable::fillTeacherWeek(database, QStringLiteral("101"));
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTeacherwise.rpt")));
        control.setParameterField(0, timetable::sessionParameter(database));
        const auto teacher = control.build();
        QCOMPARE(teacher.pages.size(), 1);
        text = report::documentText(teacher);
        QVERIFY2(text.contains(heading + QStringLiteral("MONDAY | MAT\n ONE  -  A | CHE\n ONE  -  A | FREE | ENG\n ONE  -  A | FREE")),
                 qPrintable(text));
    }

    // Two workstations printing at once each print their own rows.
    void workstationsDoNotMix()
    {
        // The window made in init is closed before the database under it is replaced. The school
        // and its weeks are then stored again, ahead of the second connection that has to read
        // them.
        m_window.reset();
        testsupport::resetSharedDatabase();
        addSchool();
        storeWeeks(modMain::gcnMain());
        std::unique_ptr<db::Database> second = testsupport::openSecondConnection();
        // Both weeks are filled before either is printed, so the rows of both sessions stand in
        // the work table together. Printing each straight after its own fill would not show that
        // they are kept apart.
        timetable::fillTeacherWeek(modMain::gcnMain(), QStringLiteral("101"));
        timetable::fillTeacherWeek(*second, QStringLiteral("102"));
        const auto print = [](db::Database& database) {
            report::ReportControl control(database);
            control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTeacherwise.rpt")));
            control.setParameterField(0, timetable::sessionParameter(database));
            return report::documentText(control.build());
        };
        const QString first = print(modMain::gcnMain());
        const QString other = print(*second);
        // Teacher 101 has MAT and CHE and teacher 102 only ENG, so one foreign row would show up
        // as a subject the teacher does not have.
        QVERIFY(first.contains(QStringLiteral("MONDAY | MAT\n ONE  -  A")));
        QVERIFY(!first.contains(QStringLiteral("ENG")));
        QVERIFY(other.contains(QStringLiteral("TUESDAY | ENG\n ONE  -  A")));
        QVERIFY(!other.contains(QStringLiteral("MAT")));
    }

private:
    // Members are destroyed in reverse order, so here too the report window would go before the
    // log and the main window.
    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
    std::unique_ptr<frmTimeTablerpt> m_window;
};

} // namespace tst_timetable_reports

// The class is declared with Q_OBJECT in a .cpp, so its generated .moc has to be included after
// it.
SCHOOL_TEST_MAIN(tst_timetable_reports::TimetableReportsTest)
#include "tst_timetable_reports.moc"
