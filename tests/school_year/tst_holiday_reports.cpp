/*
 * Tests the printed holiday reports by choosing a year, a month and one of three kinds in the
 * report window and reading the preview back as text. Before each test, init() fills two school
 * years and opens the window from the main menu. Most tests go through run(), which makes the
 * choices, presses View and returns the text of the last preview, and then compare lines, totals
 * and the query behind them. The others follow the frame that holds the previews as it opens, is
 * shared, closes and opens again, and check what happens when no report can be made.
 */
#include "platform/db/database.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/window_registry.h"
#include "school_year/holiday_report_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/preview_parent_window.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_holiday_reports {

using school_year::frmRptHoliday;

namespace {

// The type code decides the wording in print: ST is a state holiday, NA a national holiday, DL a
// day lost and W a weekly day off.
void addHoliday(int yearId, const QDate& day, const QString& type, const QString& notes)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES (?, ?, ?, ?)"),
                            {yearId, day, notes, type});
}

} // namespace

class HolidayReportsTest : public QObject {
    Q_OBJECT
private slots:
    // The data goes in before the main window is made, so the report window finds both years when
    // it fills its lists.
    void init()
    {
        testsupport::resetDatabase();
        testsupport::addTwoYearsSignedInToTheFirst(); // the reports print any year
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, scity) VALUES (1, ?, ?)"),
                                {QStringLiteral("Greenfield School"), QStringLiteral("Riverton")});
        // The August rows are added in the order 20, 15, 1, 2, so a list in date order proves that
        // the report sorts. Year 2 has four days in August, one in September and one in January,
        // six in all, and two of them are DL.
        addHoliday(2, QDate(2026, 8, 20), QStringLiteral("DL"), QStringLiteral("Strike"));
        addHoliday(2, QDate(2026, 8, 15), QStringLiteral("NA"), QStringLiteral("Independence Day"));
        addHoliday(2, QDate(2026, 8, 1), QStringLiteral("ST"), QStringLiteral("State day"));
        addHoliday(2, QDate(2026, 8, 2), QStringLiteral("W"), QString());
        addHoliday(2, QDate(2026, 9, 5), QStringLiteral("DL"), QStringLiteral("Flood"));
        addHoliday(2, QDate(2027, 1, 26), QStringLiteral("NA"), QStringLiteral("Republic Day"));
        // Also an August day, but of year 1: a report that filtered by month and forgot the year
        // would print it.
        addHoliday(1, QDate(2025, 8, 15), QStringLiteral("NA"), QStringLiteral("Earlier year"));
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_main->clickMenu(QStringLiteral("mnuHolidays"));
        m_window = qobject_cast<frmRptHoliday*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmRptHoliday")));
        QVERIFY(m_window);
    }
    void cleanup()
    {
        // Destroys the report window as well, so m_window is not valid again until the next
        // init().
        m_main.reset();
        // Undoes the folder change of aFailingReportSaysWhyAndOpensNoPreview(). It is done here
        // because a failed check leaves a test early and would skip a restore at its end.
        modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR));
    }

    void startsWithTheComputersMonthAndTheSignedInPeriod()
    {
        // The twelve months take indexes 0 to 11 and "<All>" takes 12, so a month's index is its
        // number less one: August, month 8, is at 7.
        QCOMPARE(m_window->cmbMonth->count(), 13);
        QCOMPARE(m_window->cmbMonth->itemText(12), QStringLiteral("<All>"));
        QCOMPARE(m_window->cmbMonth->currentIndex(), QDate::currentDate().month() - 1);
        QCOMPARE(m_window->dbcPeriod->currentId().toInt(), modMain::gnYearId);
        QCOMPARE(m_window->dbcPeriod->count(), 2);
        QVERIFY(m_window->optType[0]->isChecked());
    }

    void noPeriodChosenRunsNothing()
    {
        testsupport::MessageLog log;
        // Index -1 clears the choice, which the window never has at the start because it opens on
        // the signed-in year.
        m_window->dbcPeriod->setCurrentIndex(-1);
        m_window->cmdView->click();
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Select Academic Year")});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        // The check comes before any preview is made, so not even the empty frame may appear.
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmStmt")));
    }

    void listsTheHolidaysOfAMonthInDateOrder()
    {
        const QString text = run(QStringLiteral("2026-2027"), QStringLiteral("August"), 0);
        QVERIFY(m_window->rptHoliday.sqlQuery().endsWith(
            QStringLiteral(" WHERE month(Holidays.dholiday)=? AND Holidays.nyearid=?")));
        // The values must stand in the order of the question marks: month 8 first, then year id 2.
        // The report by kind has them the other way round.
        QCOMPARE(m_window->rptHoliday.sqlValues(), (QVariantList{8, 2}));
        // The plain list passes no month to the report, and its heading names only the academic
        // year.
        QVERIFY(m_window->rptHoliday.parameterFields().isEmpty());
        const QStringList lines = testsupport::bodyLines(text);
        QCOMPARE(lines.mid(0, 4), (QStringList{QStringLiteral("Greenfield School"), QStringLiteral("Riverton"),
                                                QStringLiteral("LIST OF HOLIDAYS"),
                                                QStringLiteral("Academic Year : 2026-2027")}));
        // Starts at index 5, after the four heading lines and one line that is not compared. The
        // weekly day off has no notes, so its line ends after the kind.
        QCOMPARE(lines.mid(5, 4),
                 (QStringList{QStringLiteral("01/08/2026 | Saturday | State holiday | State day"),
                              QStringLiteral("02/08/2026 | Sunday | Weekly day off"),
                              QStringLiteral("15/08/2026 | Saturday | National holiday | Independence Day"),
                              QStringLiteral("20/08/2026 | Thursday | Day lost | Strike")}));
        // Counts the days 1, 2, 15 and 20.
        QVERIFY(text.contains(QStringLiteral("Number of days | 4")));
        QVERIFY(!text.contains(QStringLiteral("Earlier year")));
    }

    void listsTheWholeYear()
    {
        const QString text = run(QStringLiteral("2026-2027"), QStringLiteral("<All>"), 0);
        // With "<All>" the month condition is dropped altogether, and the year id is the only
        // filter left.
        QVERIFY(m_window->rptHoliday.sqlQuery().endsWith(QStringLiteral(" WHERE Holidays.nyearid=?")));
        QVERIFY(text.contains(QStringLiteral("05/09/2026 | Saturday | Day lost | Flood")));
        QVERIFY(text.indexOf(QStringLiteral("20/08/2026")) < text.indexOf(QStringLiteral("26/01/2027")));
        // Four days in August, one in September and one in January.
        QVERIFY(text.contains(QStringLiteral("Number of days | 6")));
    }

    void breaksUpByKindWithTheMonthInTheHeading()
    {
        const QString text = run(QStringLiteral("2026-2027"), QStringLiteral("August"), 1);
        // The month goes to the report as a parameter for the heading. It does not filter
        // anything, which is why the query carries its own month condition.
        QCOMPARE(m_window->rptHoliday.parameterFields(), QStringList{QStringLiteral("@Mon;August;TRUE")});
        QVERIFY(m_window->rptHoliday.sqlQuery().endsWith(
            QStringLiteral(" Where Holidays.nyearid=? AND month(Holidays.dholiday)=? Order By Holidays.type ASC")));
        QVERIFY(text.contains(QStringLiteral("Academic Year : 2026-2027     Month : August")));
        const QStringList lines = testsupport::bodyLines(text);
        // indexOf() gives -1 when the line is missing. The check that follows stops the test then,
        // before mid() would compare lines from the top of the page.
        const int first = int(lines.indexOf(QStringLiteral("Kind of holiday | 2026-2027")));
        QVERIFY(first > 0);
        // The groups come in the order of their codes, DL, NA, ST, W, as the query sorts them.
        // August has one day of each, so the total is 4.
        QCOMPARE(lines.mid(first + 1, 5), (QStringList{QStringLiteral("Days lost | 1"), QStringLiteral("National holidays | 1"),
                                                        QStringLiteral("State holidays | 1"), QStringLiteral("Weekly days off | 1"),
                                                        QStringLiteral("Total days | 4")}));
    }

    void countsTheDaysLostOfTheYear()
    {
        const QString text = run(QStringLiteral("2026-2027"), QStringLiteral("<All>"), 2);
        QCOMPARE(m_window->rptHoliday.parameterFields(), QStringList{QStringLiteral("@Mon;<All>;TRUE")});
        const QString sql = m_window->rptHoliday.sqlQuery();
        // "<All>" still reaches the heading as its own text, but must not turn into a month
        // condition in the query.
        QVERIFY(!sql.contains(QStringLiteral("month(")));
        QVERIFY(sql.endsWith(QStringLiteral(" AND Holidays.type='DL' Order By AcademicYear.speriod ASC")));
        QVERIFY(text.contains(QStringLiteral("Month : <All>")));
        QVERIFY(text.indexOf(QStringLiteral("20/08/2026 | Thursday | Strike")) > 0);
        // Sorted as text, 05/09 would come before 20/08. Its place after "Strike" shows that the
        // order follows the date.
        QVERIFY(text.indexOf(QStringLiteral("05/09/2026 | Saturday | Flood")) > text.indexOf(QStringLiteral("Strike")));
        QVERIFY(text.contains(QStringLiteral("Days lost | 2")));
        QVERIFY(!text.contains(QStringLiteral("Independence")));
    }

    void aYearWithoutHolidaysShowsAnEmptyReport()
    {
        // init() gives year 1 a single holiday, and removing it empties that year. The rows of
        // year 2 stay, so the report is empty only if it keeps to the chosen year.
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM Holidays WHERE nyearid = 1"));
        testsupport::MessageLog log;
        const QString text = run(QStringLiteral("2025-2026"), QStringLiteral("<All>"), 0);
        // Having nothing to list is not an error: no message appears and the preview says so
        // itself. Without a preview run() would return an empty string and the next check would
        // fail.
        QVERIFY(log.texts().isEmpty());
        QVERIFY(text.contains(QStringLiteral("There are no holidays to list.")));
    }

    void previewOpensInsideTheMainWindow()
    {
        run(QStringLiteral("2026-2027"), QStringLiteral("August"), 0);
        // Enter on an option button runs the report as View does.
        m_window->optType[2]->setChecked(true);
        m_window->optType[2]->click();
        QTest::keyClick(m_window->optType[2], Qt::Key_Return);
        auto* host = qobject_cast<report::PreviewHost*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmStmt")));
        QVERIFY(host);
        // One preview from View and one from Return, both in the same frame.
        QCOMPARE(host->previewCount(), 2);
        QCOMPARE(host->currentPreview()->document().title, QStringLiteral("Days lost"));
        auto* frame = qobject_cast<QMdiSubWindow*>(host->parentWidget());
        QVERIFY(frame);
        QVERIFY(m_main->mdiArea()->subWindowList().contains(frame));

        // Closed by the user, the next report opens it again.
        frame->close();
        // Objects given to deleteLater() go only when their deferred delete events are handled.
        // Sending these at once makes the registry check see the state after the deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmStmt")));
        m_window->cmdView->click();
        host = qobject_cast<report::PreviewHost*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmStmt")));
        QVERIFY(host);
        // The new frame starts with the new report alone and does not bring back the two previews
        // closed with the old one.
        QCOMPARE(host->previewCount(), 1);
    }

    // Closing its previews one by one, the last takes the frame with it: no
    // empty window is left over the others.
    void closingTheLastPreviewClosesTheFrame()
    {
        run(QStringLiteral("2026-2027"), QStringLiteral("August"), 0);
        m_window->optType[2]->setChecked(true);
        m_window->cmdView->click();
        auto* host = qobject_cast<report::PreviewHost*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmStmt")));
        QVERIFY(host);
        // The frame may be deleted along with its last preview. QPointer then turns null, where a
        // plain pointer would be left dangling for the final check.
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(host->parentWidget());
        QVERIFY(frame);
        QCOMPARE(host->previewCount(), 2);
        // Sends the preview's own close request. One preview is left after it, so the frame must
        // stay.
        emit host->currentPreview()->closeRequested();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(host->previewCount(), 1);
        QVERIFY(m_main->mdiArea()->subWindowList().contains(frame));
        emit host->currentPreview()->closeRequested();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Either outcome counts as closed: the frame is deleted already, or it still exists but
        // has left the main window's area.
        QVERIFY(!frame || !m_main->mdiArea()->subWindowList().contains(frame));
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmStmt")));
    }

    void aFailingReportSaysWhyAndOpensNoPreview()
    {
        // The report definition is looked for under the program folder, so an empty folder makes
        // the run fail at a file that cannot be found.
        QTemporaryDir empty;
        modMain::setProgramFolder(empty.path());
        testsupport::MessageLog log;
        choose(QStringLiteral("2026-2027"), QStringLiteral("August"), 0);
        m_window->cmdView->click();
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.last().contains(QStringLiteral("rptHolidays.rpt")));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(log.messages().first().title, QStringLiteral("HOLIDAYS"));
        // No report has run before in this window, so any preview here would come from the failed
        // run.
        QVERIFY(!m_window->rptHoliday.lastPreview());
        // overrideCursor() is null only when no override is active, so a busy cursor must be taken
        // back on the failing path too.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

private:
    // The kind is an index into optType: 0 lists the holidays, 1 counts them by kind and 2 lists
    // the days lost.
    void choose(const QString& period, const QString& month, int kind)
    {
        m_window->dbcPeriod->setCurrentText(period);
        m_window->cmbMonth->setCurrentText(month);
        m_window->optType[kind]->click();
    }

    // Returns an empty string when there is no preview, so a failed run shows up in the caller's
    // text checks and not as a crash. In the text the columns of a line are joined by " | ".
    QString run(const QString& period, const QString& month, int kind)
    {
        choose(period, month, kind);
        m_window->cmdView->click();
        report::ReportPreview* preview = m_window->rptHoliday.lastPreview();
        if (!preview)
            return QString();
        return report::documentText(preview->document());
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    // Not owned: it belongs to the main window and is looked up again for each test.
    frmRptHoliday* m_window = nullptr;
};

} // namespace tst_holiday_reports

SCHOOL_TEST_MAIN(tst_holiday_reports::HolidayReportsTest)
#include "tst_holiday_reports.moc"
