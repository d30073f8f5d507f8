/*
 * Tests marking holidays on the school calendar by driving the real main window and comparing the
 * Holidays table with what the day cells show. Before each test, init() builds a fresh database
 * with two school years, then the main window and its calendar. A test presses a day with the
 * right button, runs the set or unset command from the main menu, and checks rows, text colour and
 * tooltip. The data-driven tests finish by rebuilding or restoring the table, to show which rows
 * come back or survive. Rows of the second year act as witnesses that a command stays within its
 * own year.
 */
#include "platform/db/database.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "school_year/holiday_calendar_window.h"
#include "school_year/holiday_marking.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace tst_holiday_marking {

using school_year::frmCalender;
using school_year::frmSetHoliday;

namespace {

// The rows of a day of the year 2006-2007 in September, as "type:notes", weekly day off first.
QStringList rowsOf(int day, int yearId = 1)
{
    // Year ids follow the calendar: id 1 gives September 2006, and id 2 gives 2006 + 2 - 1 = 2007.
    // Descending order of type puts W before ST, NA and DL. Notes that are null or empty leave
    // nothing after the colon, as in "W:".
    QStringList rows;
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT type, snotes FROM Holidays WHERE nyearid = ? AND dholiday = ? ORDER BY type DESC"),
        {yearId, QDate(2006 + yearId - 1, 9, day)});
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char(':') + query.value(1).toString();
    return rows;
}

// Writes straight to the table, behind the calendar's back. An open calendar shows the row only
// after it is drawn again, so tests call DisplayCalender() or cause a redraw in some other way.
void addHoliday(int yearId, const QDate& day, const QString& type, const QString& notes)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES (?, ?, ?, ?)"),
                            {yearId, day, notes, type});
}

// The colour of a cell tells the kind of day: blue for ST, red for NA, white for DL. The cell must
// not be null, which cell() returns for a day it cannot find.
QColor textColour(const QLabel* cell)
{
    return cell->palette().color(QPalette::WindowText);
}

// Expected both for a national holiday and for a Sunday that has no row at all.
const QColor kRed(255, 0, 0);

} // namespace

class HolidayMarkingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Today lies outside the days the tests press, so no pressed cell is the today cell.
        frmCalender::setClock([] { return QDateTime(QDate(2006, 9, 28), QTime(9, 0)); });
        // The replacement runner picks no action, so a right press does not wait on a menu. The
        // tests then give the command themselves through the main window.
        ui::setPopupMenuRunner([](QMenu*, const QPoint&) { return nullptr; });
    }
    void init()
    {
        // The years must be in the table before the main window and its calendar are made, because
        // the calendar works on them as soon as it opens.
        testsupport::resetDatabase();
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        testsupport::addYear(2, QStringLiteral("2007-2008"), QDate(2007, 9, 1), QDate(2008, 7, 31));
        // The same days of another year must never be touched.
        addHoliday(2, QDate(2007, 9, 5), QStringLiteral("ST"), QStringLiteral("Other year"));
        addHoliday(2, QDate(2007, 9, 9), QStringLiteral("ST"), QStringLiteral("Other year"));
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_main->clickMenu(QStringLiteral("mnuSetupHolidays"));
        // The cast gives null when the window is not registered or is of another class, and the
        // check then ends the set-up before a test can use the pointer.
        m_calendar = qobject_cast<frmCalender*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmCalender")));
        QVERIFY(m_calendar);
        // Day numbers in the tests mean September. On another month cell() would find a cell whose
        // date is not the one rowsOf() reads.
        QCOMPARE(m_calendar->cmbMonth->currentText(), QStringLiteral("September"));
    }
    // The calendar sits inside a subwindow of the main window, so it is destroyed here too.
    // m_calendar must not be used again until init() has set it.
    void cleanup() { m_main.reset(); }

    void openedInsideTheMainWindow()
    {
        QCOMPARE(m_calendar->windowTitle(), QStringLiteral("Calendar"));
        auto* sub = qobject_cast<QMdiSubWindow*>(m_calendar->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), m_main->mdiArea());

        // Becoming the active window again shows what the table holds now.
        addHoliday(1, QDate(2006, 9, 6), QStringLiteral("DL"), QStringLiteral("Rain"));
        // A second subwindow is needed because activating the one that is already active changes
        // nothing. Going away and back makes the calendar read the row added above.
        auto* other = m_main->mdiArea()->addSubWindow(new QWidget);
        other->show();
        m_main->mdiArea()->setActiveSubWindow(other);
        m_main->mdiArea()->setActiveSubWindow(sub);
        QCOMPARE(textColour(cell(6)), QColor(255, 255, 255));
        QCOMPARE(cell(6)->toolTip(), QStringLiteral("Rain"));

        // Once the calendar is closed its commands do nothing.
        testsupport::MessageLog log;
        sub->close();
        // Lets pending events run, so that whatever the close has posted is done before the
        // registry is asked.
        QTest::qWait(0);
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmCalender")));
        m_main->clickMenu(QStringLiteral("mnuSet"));
        m_main->clickMenu(QStringLiteral("mnuUnset"));
        QVERIFY(log.messages().isEmpty());
        QVERIFY(!openDialog());
    }

    // An empty "before" means that no row is added first. "option" is the index of the radio
    // button: 0 stores ST, 1 stores NA and 2 stores DL. "after" holds the rows right after saving,
    // "afterRebuild" those left once the weekly days off are written again.
    void settingReplacesTheDaysRows_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("afterRebuild");
        const QColor blue(0, 0, 255), white(255, 255, 255);
        QTest::newRow("national becomes days lost") << 5 << "NA" << 2 << "Rain" << false << QStringList{"DL:Rain"}
                                                    << white << QStringList{"DL:Rain"};
        QTest::newRow("apostrophe kept, blanks trimmed") << 5 << "" << 0 << "  St Mary's Day  " << true
                                                         << QStringList{"ST:St Mary's Day"} << blue
                                                         << QStringList{"ST:St Mary's Day"};
        QTest::newRow("blanks only are an empty reason") << 6 << "" << 1 << "   " << false << QStringList{"NA:"} << kRed
                                                         << QStringList{"NA:"};
        // 10 September 2006 is a Sunday. Saving removes its W row along with the others, so ST
        // stands alone at first. The rebuild adds W without removing ST, which makes two rows.
        QTest::newRow("a weekly day off comes back beside it")
            << 10 << "" << 0 << "Founders" << false << QStringList{"ST:Founders"} << blue
            << QStringList{"W:", "ST:Founders"};
    }
    void settingReplacesTheDaysRows()
    {
        QFETCH(int, day);
        QFETCH(QString, before);
        QFETCH(int, option);
        QFETCH(QString, reason);
        QFETCH(bool, byEnter);
        QFETCH(QStringList, after);
        QFETCH(QColor, colour);
        QFETCH(QStringList, afterRebuild);
        // The earlier row is on the calendar before the dialog opens, so the test starts from a
        // day that is already marked.
        if (!before.isEmpty()) {
            addHoliday(1, QDate(2006, 9, day), before, QStringLiteral("Earlier"));
            m_calendar->DisplayCalender();
        }
        testsupport::MessageLog log;
        frmSetHoliday* dialog = setHoliday(day);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Set Hoiday"));
        QCOMPARE(dialog->fraType->title(), QStringLiteral("Holiday Type"));
        QVERIFY(dialog->OptHolidayType[0]->isChecked());
        QVERIFY(dialog->txtReason->text().isEmpty());
        QTest::mouseClick(dialog->OptHolidayType[option], Qt::LeftButton);
        dialog->txtReason->setText(reason);
        // Return in the reason box and a click on OK must lead to the same save, so the data rows
        // cover both.
        if (byEnter)
            QTest::keyClick(dialog->txtReason, Qt::Key_Return);
        else
            QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);

        QVERIFY(log.messages().isEmpty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(rowsOf(day), after);
        QCOMPARE(rowsOf(day, 2).size(), day == 5 || day == 9 ? 1 : 0); // the other year's row stays
        QLabel* shown = cell(day);
        QCOMPARE(textColour(shown), colour);
        // Takes all that follows the first colon: "DL:Rain" gives "Rain", and "NA:" gives an empty
        // tooltip.
        QCOMPARE(shown->toolTip(), after.first().section(QLatin1Char(':'), 1));
        QVERIFY(!shown->font().bold());
        QVERIFY(m_calendar->lblSelDate->text().isEmpty());

        m_calendar->cmbYear_Click(); // the weekly days off are written again
        QCOMPARE(rowsOf(day), afterRebuild);
    }

    // A reason with nothing typed is refused, while one of blanks passes in
    // settingReplacesTheDaysRows() and is stored as empty. The emptiness check therefore has to
    // see the text before it is trimmed.
    void emptyReasonAndCancel()
    {
        addHoliday(1, QDate(2006, 9, 5), QStringLiteral("NA"), QStringLiteral("Earlier"));
        testsupport::MessageLog log;
        frmSetHoliday* dialog = setHoliday(5);
        // Picks a button other than the default 0, so the later check can tell a kept choice from
        // a dialog that was reset.
        QTest::mouseClick(dialog->OptHolidayType[2], Qt::LeftButton);
        QTest::keyClick(dialog->txtReason, Qt::Key_Return);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Type Reason")});
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(log.messages().first().title, QStringLiteral("Halverin")); // no title of its own
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->OptHolidayType[2]->isChecked());
        QCOMPARE(rowsOf(5), QStringList{QStringLiteral("NA:Earlier")});

        // Cancel writes nothing, yet the month is drawn again from the table.
        addHoliday(1, QDate(2006, 9, 7), QStringLiteral("DL"), QStringLiteral("Flood"));
        QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(rowsOf(5), QStringList{QStringLiteral("NA:Earlier")});
        QCOMPARE(textColour(cell(7)), QColor(255, 255, 255));
        QCOMPARE(log.messages().size(), 1);
    }

    void unsetting_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QStringList>("afterRebuild");
        // A day without a holiday takes the application's button text colour, although
        // textColour() reads it from the label's window text role.
        const QColor plain = QApplication::palette().color(QPalette::ButtonText);
        QTest::newRow("Saturday with a state holiday") << 9 << "ST" << plain << QStringList();
        // The red of a Sunday comes from the weekday and not from a row: it stays after the W row
        // is deleted.
        QTest::newRow("Sunday, a weekly day off") << 10 << "" << kRed << QStringList{"W:"};
        // The day starts with both W and NA. Unsetting removes the two together, and the rebuild
        // brings back W alone.
        QTest::newRow("Sunday with a national holiday") << 10 << "NA" << kRed << QStringList{"W:"};
        QTest::newRow("a day without any row") << 6 << "" << plain << QStringList();
    }
    void unsetting()
    {
        QFETCH(int, day);
        QFETCH(QString, before);
        QFETCH(QColor, colour);
        QFETCH(QStringList, afterRebuild);
        if (!before.isEmpty())
            addHoliday(1, QDate(2006, 9, day), before, QStringLiteral("Earlier"));
        // Draws the month again so that the added row is on the calendar before the press.
        m_calendar->DisplayCalender();
        testsupport::MessageLog log;
        rightPress(day);
        m_main->clickMenu(QStringLiteral("mnuUnset"));
        QVERIFY(log.messages().isEmpty());
        QVERIFY(rowsOf(day).isEmpty());
        QCOMPARE(rowsOf(day, 2).size(), day == 9 ? 1 : 0);
        QCOMPARE(textColour(cell(day)), colour);
        QVERIFY(cell(day)->toolTip().isEmpty());
        QVERIFY(!cell(day)->font().bold());
        QVERIFY(m_calendar->lblSelDate->text().isEmpty());

        // Index 0 is already current, and choosing it again would emit no change. Going through
        // the other year makes the return to 2006-2007 a real choice.
        m_calendar->cmbYear->setCurrentIndex(1); // choosing the year again rebuilds its weekly days off
        m_calendar->cmbYear->setCurrentIndex(0);
        QCOMPARE(rowsOf(day), afterRebuild);
    }

    // Each command is broken at a different statement. Without snotes the new row cannot be
    // inserted, and without dholiday the day's rows cannot be found for deletion.
    void failedMarkingKeepsTheRows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("column");
        QTest::newRow("set: the new row cannot be written") << "mnuSet" << "snotes";
        QTest::newRow("unset: the rows cannot be deleted") << "mnuUnset" << "dholiday";
    }
    // Setting replaces rows, so a failed insert must also undo any deletion made before it. The
    // earlier NA row has to be there at the end in both cases.
    void failedMarkingKeepsTheRows()
    {
        QFETCH(QString, command);
        QFETCH(QString, column);
        addHoliday(1, QDate(2006, 9, 5), QStringLiteral("NA"), QStringLiteral("Earlier"));
        m_calendar->DisplayCalender();
        rightPress(5);
        // The rename comes after the drawing and the press, so these still work and the failure
        // falls on the command. A column name cannot be bound as a parameter, so it is put into
        // the text.
        modMain::gcnMain().exec(QStringLiteral("ALTER TABLE Holidays RENAME COLUMN %1 TO broken").arg(column));
        testsupport::MessageLog log;
        m_main->clickMenu(command);
        // Only the set command opens a dialog. For unset openDialog() gives null and the failure
        // has already happened.
        if (frmSetHoliday* dialog = openDialog()) {
            QTest::mouseClick(dialog->OptHolidayType[2], Qt::LeftButton);
            dialog->txtReason->setText(QStringLiteral("Rain"));
            QTest::mouseClick(dialog->cmdOk, Qt::LeftButton);
        }
        QVERIFY(!log.messages().isEmpty());
        QCOMPARE(log.messages().first().title, QStringLiteral("CALENDER SETUP"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        // The name must be restored before rowsOf() runs, since its query uses both columns.
        modMain::gcnMain().exec(QStringLiteral("ALTER TABLE Holidays RENAME COLUMN broken TO %1").arg(column));
        QCOMPARE(rowsOf(5), QStringList{QStringLiteral("NA:Earlier")});
        if (command == QLatin1String("mnuUnset"))
            QCOMPARE(cell(5)->toolTip(), QStringLiteral("Earlier")); // the cell still shows the holiday
    }

private:
    // Searches by the number shown, because a day's place in the grid depends on the weekday the
    // month begins with. Returns null if no label shows that number.
    QLabel* cell(int day) const
    {
        for (QLabel* label : m_calendar->Dt)
            if (label->text() == QString::number(day))
                return label;
        return nullptr;
    }

    void rightPress(int day) { QTest::mousePress(cell(day), Qt::RightButton); }

    // The set command returns while its dialog is still open, so the dialog is looked up among the
    // top-level windows. Hidden ones are skipped, which makes null mean that none is on screen.
    frmSetHoliday* openDialog() const
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<frmSetHoliday*>(window); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // A right press on the day, then "Set Holiday" of the main window's menu.
    frmSetHoliday* setHoliday(int day)
    {
        rightPress(day);
        m_main->clickMenu(QStringLiteral("mnuSet"));
        return openDialog();
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    // Not owned: the calendar lives and dies with its subwindow inside m_main.
    frmCalender* m_calendar = nullptr;
};

} // namespace tst_holiday_marking

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included
// below, after the class.
SCHOOL_TEST_MAIN(tst_holiday_marking::HolidayMarkingTest)
#include "tst_holiday_marking.moc"
