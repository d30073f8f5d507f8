/*
 * Opens frmCalender on years stored beforehand and checks the day cells, the month list, the
 * selection and the weekly days off it writes to Holidays. Opening the window rebuilds the weekly
 * rows of the year shown from the sun and sat parameters and draws the month of the current date,
 * so parameters, rows and clock must be set before it is constructed. The clock is replaced by
 * g_now and the popup menus by a recorder, which makes the results independent of the computer's
 * date and keeps a menu from waiting for a user.
 */
#include "platform/db/database.h"
#include "platform/ui/modal.h"
#include "school_year/holiday_calendar_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "support/combo_steps.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QtTest>

namespace tst_holiday_calendar {

using school_year::frmCalender;

namespace {

// The time the window takes for now. The clock function reads it at the moment of the call, so a
// new value works without setting the clock again.
QDateTime g_now;

QString periodOf(const QDate& from, const QDate& to)
{
    return QStringLiteral("%1-%2").arg(from.year()).arg(to.year());
}

// Deleting first lets the same key be set repeatedly. A null value leaves the key absent, which is
// a different case from a stored 0 and is used by the row without a Saturday key.
void setParam(const QString& key, const QVariant& value)
{
    modMain::gcnMain().exec(QStringLiteral("DELETE FROM SysParams WHERE SysKey = ?"), {key});
    if (!value.isNull())
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO SysParams (SysKey, SysValue) VALUES (?, ?)"), {key, value});
}

void addHoliday(int yearId, const QDate& day, const QString& type, const QString& notes = QString())
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, snotes, type) VALUES (?, ?, ?, ?)"),
                            {yearId, day, notes, type});
}

// The weekly days off of a year, by date.
QVector<QDate> weeklyDaysOff(int yearId)
{
    QVector<QDate> days;
    // The order matters to the callers: they take the first and last entry as the earliest and
    // latest day, and their search for duplicates compares neighbours only.
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT dholiday FROM Holidays WHERE nyearid = ? AND type = ? ORDER BY dholiday"),
        {yearId, QStringLiteral("W")});
    while (query.next())
        days << db::toDate(query.value(0));
    return days;
}

// Finds a day by the number drawn in the cell, so the result holds for the month shown now and has
// to be looked up again after a change of month. Callers use it as an index directly; the day must
// exist in that month, or the result is -1.
int cellOf(const frmCalender& window, int day)
{
    for (int i = 0; i < frmCalender::CellCount; ++i)
        if (window.Dt[i]->text() == QString::number(day))
            return i;
    return -1;
}

QColor textColour(const QLabel* cell)
{
    return cell->palette().color(QPalette::WindowText);
}

// Not the opposite of normal(): a cell that is bold at size 8, or plain at size 12, satisfies
// neither. A look that is only half applied or half reset is therefore noticed.
bool emphasised(const QLabel* cell)
{
    return cell->font().bold() && cell->font().pointSize() == 12;
}

bool normal(const QLabel* cell)
{
    return !cell->font().bold() && cell->font().pointSize() == 8;
}

using testsupport::comboTexts;

// The usual school year of these tests, from a Friday to a Tuesday. It holds 48 Sundays,
// 03/09/2006 to 29/07/2007, and 48 Saturdays, 02/09/2006 to 28/07/2007.
const QDate kFrom(2006, 9, 1);
const QDate kTo(2007, 7, 31);

} // namespace

class HolidayCalendarTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. Clock and popup runner are set for the program and not for
    // one window, so a test that replaces the runner has to put it back itself.
    void initTestCase()
    {
        frmCalender::setClock([] { return g_now; });
        recordPopups();
    }
    void init()
    {
        testsupport::resetDatabase();
        // A 31st, while tests also walk through months of 30 or 28 days: a month built from
        // today's day number would not give a valid date there.
        g_now = QDateTime(QDate(2006, 10, 31), QTime(10, 30));
        m_popups.clear();
    }

    void weeklyDaysOffAreRebuilt_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QVariant>("sun");
        QTest::addColumn<QVariant>("sat");
        QTest::addColumn<int>("sundays");
        QTest::addColumn<int>("saturdays");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        const QDate none;
        QTest::newRow("sundays") << kFrom << kTo << QVariant("1") << QVariant("0") << 48 << 0 << QDate(2006, 9, 3)
                                 << QDate(2007, 7, 29);
        // A missing key counts as switched off and is not an error; the results equal those of the
        // row above, where it is 0.
        QTest::newRow("no saturday key") << kFrom << kTo << QVariant("1") << QVariant() << 48 << 0 << QDate(2006, 9, 3)
                                         << QDate(2007, 7, 29);
        QTest::newRow("sundays and saturdays") << kFrom << kTo << QVariant("1") << QVariant("1") << 48 << 48
                                               << QDate(2006, 9, 2) << QDate(2007, 7, 29);
        QTest::newRow("saturdays only") << kFrom << kTo << QVariant("0") << QVariant("1") << 0 << 48 << QDate(2006, 9, 2)
                                        << QDate(2007, 7, 28);
        // Neither yes nor 11 switches a day on, so the value is compared as a whole text. No rows
        // are left, and the invalid date stands for the missing first and last day.
        QTest::newRow("only the text 1 counts") << kFrom << kTo << QVariant("yes") << QVariant("11") << 0 << 0 << none
                                                << none;
        // The year starts on a Sunday and ends on a Saturday, and both days must get a row.
        // Leaving out the two ends would give 46 of each instead of 47.
        QTest::newRow("first and last day included") << QDate(2006, 9, 3) << QDate(2007, 7, 28) << QVariant("1")
                                                     << QVariant("1") << 47 << 47 << QDate(2006, 9, 3)
                                                     << QDate(2007, 7, 28);
    }
    void weeklyDaysOffAreRebuilt()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QVariant, sun);
        QFETCH(QVariant, sat);
        QFETCH(int, sundays);
        QFETCH(int, saturdays);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        setParam(QStringLiteral("sun"), sun);
        setParam(QStringLiteral("sat"), sat);
        testsupport::addYear(1, periodOf(from, to), from, to);
        testsupport::addYear(2, QStringLiteral("2007-2008"), QDate(2007, 9, 1), QDate(2008, 7, 31));
        // Left from before: a duplicate, a weekday and another year's row; and a marked Sunday.
        addHoliday(1, QDate(2006, 9, 3), QStringLiteral("W"));
        addHoliday(1, QDate(2006, 9, 3), QStringLiteral("W"));
        addHoliday(1, QDate(2006, 9, 6), QStringLiteral("W"));
        addHoliday(2, QDate(2007, 9, 2), QStringLiteral("W"));
        // This day is a Sunday that carries a holiday of its own. It still gets its weekly row, or
        // the count of Sundays would be 47, and the NA row must survive the rebuild.
        addHoliday(1, QDate(2006, 9, 10), QStringLiteral("NA"), QStringLiteral("Founders"));

        testsupport::MessageLog log;
        // The first opening clears up the old rows; the second starts from rows that are already
        // right. Equal results show that a rebuild replaces the rows and does not add to them.
        for (int opening = 0; opening < 2; ++opening) {
            frmCalender window;
            QVector<QDate> days = weeklyDaysOff(1);
            QCOMPARE(days.size(), sundays + saturdays);
            const auto onSunday = std::count_if(days.begin(), days.end(),
                                                [](const QDate& d) { return d.dayOfWeek() == Qt::Sunday; });
            const auto onSaturday = std::count_if(days.begin(), days.end(),
                                                  [](const QDate& d) { return d.dayOfWeek() == Qt::Saturday; });
            // The two counts add up to the total checked above, so the leftover Wednesday,
            // 06/09/2006, must be gone.
            QCOMPARE(int(onSunday), sundays);
            QCOMPARE(int(onSaturday), saturdays);
            QCOMPARE(days.value(0), first);
            // last() must not be called on an empty vector, whereas value(0) above gives an
            // invalid date for one.
            QCOMPARE(days.isEmpty() ? QDate() : days.last(), last);
            QVERIFY(std::adjacent_find(days.begin(), days.end()) == days.end()); // no date twice
        }
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(weeklyDaysOff(2).size(), 1); // another year's rows stay until that year is chosen
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Holidays WHERE type = ?"), {QStringLiteral("NA")}), 1);
    }

    void theFirstOfEveryMonth()
    {
        testsupport::addYear(1, QStringLiteral("2006-2007"), kFrom, kTo);
        frmCalender window;
        for (int item = 0; item < window.cmbMonth->count(); ++item) {
            window.cmbMonth->setCurrentIndex(item);
            const int month = window.selMonth;
            // From September on the month lies in the year's first calendar year, before that in
            // the second.
            const QDate first(month >= 9 ? 2006 : 2007, month, 1);
            // Qt numbers Monday to Sunday 1 to 7, and the remainder moves Sunday to 0. September
            // 2006 starts on a Friday, 5, so its 30 days fill cells 5 to 34.
            const int cell = first.dayOfWeek() % 7; // Sunday is the first column
            QCOMPARE(window.Dt[cell]->text(), QStringLiteral("1"));
            for (int i = 0; i < cell; ++i)
                QVERIFY(window.Dt[i]->text().isEmpty());
            QCOMPARE(window.Dt[cell + first.daysInMonth() - 1]->text(), QString::number(first.daysInMonth()));
        }
    }

    // Taken from the name, September would be that of 2006, starting in cell 5, and February that
    // of 2007, starting in cell 4 with 28 days. The dates give cells 6 and 5, and a 29th in cell
    // 33, which is 5 + 29 - 1.
    void calendarYearsComeFromTheDates()
    {
        // The year's name says 2006-2007, its days lie in 2007-2008.
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2007, 9, 1), QDate(2008, 7, 31));
        frmCalender window;
        window.cmbMonth->setCurrentIndex(window.cmbMonth->findText(QStringLiteral("September")));
        QCOMPARE(window.Dt[6]->text(), QStringLiteral("1")); // 1 September 2007 was a Saturday
        window.cmbMonth->setCurrentIndex(window.cmbMonth->findText(QStringLiteral("February")));
        QCOMPARE(window.Dt[5]->text(), QStringLiteral("1")); // 1 February 2008 was a Friday
        QCOMPARE(window.Dt[33]->text(), QStringLiteral("29"));
    }

    void monthsAreDrawnInTheirCalendarYear_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("month");
        // The first cell is the weekday of the 1st counted from Sunday as 0, the last one is that
        // plus the days of the month less 1. December 2006 gives 5 and 5 + 31 - 1 = 35, which is
        // already in the sixth week row.
        QTest::addColumn<int>("firstCell");
        QTest::addColumn<int>("lastCell");
        const QDate from8(2007, 9, 1), to8(2008, 7, 31);
        QTest::newRow("September 2006") << kFrom << kTo << "September" << 5 << 34;
        QTest::newRow("October 2006 starts on a Sunday") << kFrom << kTo << "October" << 0 << 30;
        QTest::newRow("December 2006") << kFrom << kTo << "December" << 5 << 35;
        QTest::newRow("January 2007") << kFrom << kTo << "January" << 1 << 31;
        QTest::newRow("February 2007 has 28 days") << kFrom << kTo << "February" << 4 << 31;
        QTest::newRow("July 2007") << kFrom << kTo << "July" << 0 << 30;
        QTest::newRow("December 2007 starts on a Saturday") << from8 << to8 << "December" << 6 << 36;
        QTest::newRow("February 2008 has 29 days") << from8 << to8 << "February" << 5 << 33;
        // The month is drawn whole, from the 1st, although the year begins on the 25th.
        QTest::newRow("a year starting after the 20th") << QDate(2006, 9, 25) << kTo << "September" << 5 << 34;
    }
    void monthsAreDrawnInTheirCalendarYear()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, month);
        QFETCH(int, firstCell);
        QFETCH(int, lastCell);
        // The years just before and after are stored too; the window opens on the first.
        testsupport::addYear(1, periodOf(from.addYears(-1), to.addYears(-1)), from.addYears(-1), to.addYears(-1));
        testsupport::addYear(2, periodOf(from, to), from, to);
        testsupport::addYear(3, periodOf(from.addYears(1), to.addYears(1)), from.addYears(1), to.addYears(1));
        testsupport::MessageLog log;
        frmCalender window;
        window.cmbYear->setCurrentIndex(window.cmbYear->findText(periodOf(from, to)));
        window.cmbMonth->setCurrentIndex(window.cmbMonth->findText(month));
        // findText gives -1 for a month that is not listed, which would clear the selection; this
        // catches it before the cells are compared.
        QCOMPARE(window.cmbMonth->currentText(), month);
        for (int i = 0; i < frmCalender::CellCount; ++i) {
            // The empty cells are compared as well, so numbers left over from the month drawn
            // before would be found. For September 2006, cell 5 must show 1 and cell 34 must show
            // 30.
            const QString expected = i >= firstCell && i <= lastCell ? QString::number(i - firstCell + 1) : QString();
            QCOMPARE(window.Dt[i]->text(), expected);
        }
        QVERIFY(log.messages().isEmpty());
    }

    void monthListInEnglish()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        g_now = QDateTime(QDate(2007, 5, 10), QTime(9, 0));
        testsupport::addYear(1, QStringLiteral("2006-2007"), kFrom, kTo);
        frmCalender window;
        // Put back before the first comparison, because a failing QCOMPARE leaves the function at
        // once and later tests would then run with German as the default.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(comboTexts(window.cmbMonth),
                 (QStringList{"September", "October", "November", "December", "January", "February", "March", "April",
                              "May", "June", "July"}));
        QCOMPARE(window.cmbMonth->currentText(), QStringLiteral("May")); // the computer's month
        // The month's number, not its place in the list, which is 8 for May when the list starts
        // at 0 with September.
        QCOMPARE(window.selMonth, 5);
        QCOMPARE(window.lblToday->text(), QStringLiteral("May/10/2007"));
        QVERIFY(!window.lblTime->text().isEmpty());
    }

    // The list follows the year's own days, from January to November, and does not start at
    // September. December is missing since the year ends on 30/11, and September belongs to the
    // same calendar year as March.
    void yearWithinOneCalendarYearListsEachMonthOnce()
    {
        g_now = QDateTime(QDate(2007, 5, 10), QTime(9, 0));
        testsupport::addYear(1, QStringLiteral("2007-2007"), QDate(2007, 1, 8), QDate(2007, 11, 30));
        frmCalender window;
        QCOMPARE(comboTexts(window.cmbMonth),
                 (QStringList{"January", "February", "March", "April", "May", "June", "July", "August", "September",
                              "October", "November"}));
        window.cmbMonth->setCurrentIndex(window.cmbMonth->findText(QStringLiteral("March")));
        QCOMPARE(window.Dt[4]->text(), QStringLiteral("1")); // 1 March 2007 was a Thursday
    }

    void monthKeptOnAnotherYear_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("shown");
        // January is in the new list, so it is kept by name. Its old position, 4, would have led
        // to March, as the new list starts with November.
        QTest::newRow("the current month") << QDate(2007, 1, 8) << QDate(2008, 11, 1) << QDate(2009, 6, 30) << "January";
        // March is not in the new list, April to February, so the position decides: March was at
        // 6, counted from 0, and October is there now.
        QTest::newRow("the position shown before") << QDate(2007, 3, 8) << QDate(2009, 4, 1) << QDate(2010, 2, 28)
                                                   << "October";
        // July is not in the new list and its position, 10, lies past the four months from
        // November to February. The first month is shown.
        QTest::newRow("a position beyond the new list") << QDate(2007, 7, 8) << QDate(2008, 11, 1) << QDate(2009, 2, 28)
                                                        << "November";
    }
    void monthKeptOnAnotherYear()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, shown);
        g_now = QDateTime(today, QTime(9, 0));
        testsupport::addYear(1, QStringLiteral("2006-2007"), kFrom, kTo);
        testsupport::addYear(2, periodOf(from, to), from, to);
        testsupport::MessageLog log;
        frmCalender window;
        QCOMPARE(window.cmbMonth->currentText(), QLocale::c().monthName(today.month()));
        window.cmbYear->setCurrentIndex(1);
        QCOMPARE(window.cmbMonth->currentText(), shown);
        QVERIFY(!window.Dt[cellOf(window, 1)]->text().isEmpty());
        QVERIFY(log.messages().isEmpty());
    }

    void coloursAndTooltips_data()
    {
        QTest::addColumn<QString>("sun");
        QTest::addColumn<QString>("sat");
        QTest::addColumn<int>("day");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("tooltip");
        const QColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255);
        const QColor plain = QApplication::palette().color(QPalette::ButtonText);
        // With sun at 0 no weekly row is written, so the red comes from the Sunday column itself.
        // A Saturday gets it through its weekly row alone, as the next two rows show.
        QTest::newRow("Sunday without any row") << "0" << "0" << 10 << red << "";
        QTest::newRow("Saturday without any row") << "1" << "0" << 9 << plain << "";
        QTest::newRow("weekly Saturday") << "1" << "1" << 9 << red << "";
        QTest::newRow("weekday") << "1" << "1" << 6 << plain << "";
        QTest::newRow("state holiday") << "1" << "0" << 5 << blue << "Onam";
        QTest::newRow("national holiday") << "1" << "0" << 15 << red << "Independence Day";
        QTest::newRow("day lost") << "1" << "0" << 20 << white << "Rain";
        // An unknown type keeps the colour of a plain weekday, but its note is still shown.
        QTest::newRow("another kind sets only the tooltip") << "1" << "0" << 12 << plain << "Odd kind";
        // 17/09/2006 is a Sunday with a weekly row and a state holiday. The holiday wins for both
        // colour and tooltip.
        QTest::newRow("marked weekly day off") << "1" << "0" << 17 << blue << "Founders";
    }
    void coloursAndTooltips()
    {
        QFETCH(QString, sun);
        QFETCH(QString, sat);
        QFETCH(int, day);
        QFETCH(QColor, colour);
        QFETCH(QString, tooltip);
        setParam(QStringLiteral("sun"), sun);
        setParam(QStringLiteral("sat"), sat);
        testsupport::addYear(1, QStringLiteral("2006-2007"), kFrom, kTo);
        addHoliday(1, QDate(2006, 9, 5), QStringLiteral("ST"), QStringLiteral("Onam"));
        addHoliday(1, QDate(2006, 9, 15), QStringLiteral("NA"), QStringLiteral("Independence Day"));
        addHoliday(1, QDate(2006, 9, 20), QStringLiteral("DL"), QStringLiteral("Rain"));
        addHoliday(1, QDate(2006, 9, 12), QStringLiteral("XX"), QStringLiteral("Odd kind"));
        addHoliday(1, QDate(2006, 9, 17), QStringLiteral("ST"), QStringLiteral("Founders"));
        // Brings up September on opening without touching the month list. The 30th is not one of
        // the days under test.
        g_now = QDateTime(QDate(2006, 9, 30), QTime(9, 0));
        frmCalender window;
        QCOMPARE(window.cmbMonth->currentText(), QStringLiteral("September"));
        const QLabel* cell = window.Dt[cellOf(window, day)];
        QCOMPARE(textColour(cell), colour);
        QCOMPARE(cell->toolTip(), tooltip);
        // Empty cells take the colour of their column too.
        QCOMPARE(textColour(window.Dt[0]), QColor(255, 0, 0));
        QCOMPARE(textColour(window.Dt[1]), QApplication::palette().color(QPalette::ButtonText));
    }

    void todayAndPresses()
    {
        shell::mdiORVIK main; // its context menu opens on a right press
        g_now = QDateTime(QDate(2006, 9, 12), QTime(9, 0));
        testsupport::addYear(1, QStringLiteral("2006-2007"), kFrom, kTo);
        frmCalender window;
        QCOMPARE(window.lblToday->text(), QStringLiteral("Sep/12/2006"));
        QLabel* today = window.Dt[cellOf(window, 12)];
        QLabel* fifth = window.Dt[cellOf(window, 5)];
        QVERIFY(emphasised(today));
        QVERIFY(normal(fifth));

        // A left press shows the day while the button is down; it selects nothing.
        QTest::mousePress(fifth, Qt::LeftButton);
        QCOMPARE(window.lblSelDate->text(), QStringLiteral("Sep/5/2006"));
        QVERIFY(emphasised(fifth));
        QTest::mouseRelease(fifth, Qt::LeftButton);
        QVERIFY(window.lblSelDate->text().isEmpty());
        QVERIFY(normal(fifth));
        QVERIFY(!window.SelDate.isValid());
        QTest::mousePress(today, Qt::LeftButton);
        QTest::mouseRelease(today, Qt::LeftButton);
        QVERIFY(emphasised(today));

        // An empty cell does nothing.
        QTest::mousePress(window.Dt[0], Qt::RightButton);
        QVERIFY(m_popups.isEmpty());
        QVERIFY(!window.SelDate.isValid());

        // A right press selects the day and opens the main window's holiday menu.
        QString shownWhileOpen;
        // The label is read inside the runner because the test needs its text at the moment the
        // menu would be open. Returning nullptr means that no entry was chosen.
        ui::setPopupMenuRunner([&](QMenu* menu, const QPoint&) {
            m_popups << menu->objectName();
            shownWhileOpen = window.lblSelDate->text();
            return nullptr;
        });
        QTest::mousePress(fifth, Qt::RightButton);
        // The runner above refers to local variables of this function, so it has to be replaced
        // before they go out of scope.
        recordPopups();
        QCOMPARE(m_popups, QStringList{QStringLiteral("mnuSetHoliday")});
        QCOMPARE(shownWhileOpen, QStringLiteral("Sep/5/2006"));
        QCOMPARE(window.SelDate, QDate(2006, 9, 5));
        // The index of the cell, not the day: with the 1st in cell 5, the 5th is in cell 9.
        QCOMPARE(window.lblSelected, cellOf(window, 5));
        QVERIFY(emphasised(fifth));
        window.Form_Click();
        QVERIFY(normal(fifth));
        QVERIFY(window.lblSelDate->text().isEmpty());

        // The today cell is found in every month, and keeps its look when pressed.
        window.cmbMonth->setCurrentIndex(window.cmbMonth->findText(QStringLiteral("October")));
        // The label must be looked up again, as the 12th moves from cell 16 in September to cell
        // 11 in October. Just the day number is compared with today's, so it is emphasised here
        // although today is in September.
        today = window.Dt[cellOf(window, 12)];
        QVERIFY(emphasised(today));
        QTest::mousePress(today, Qt::RightButton);
        QCOMPARE(window.SelDate, QDate(2006, 10, 12));
        QTest::mouseRelease(today, Qt::RightButton);
        QVERIFY(emphasised(today));
    }

    void failedRebuildKeepsTheRows()
    {
        testsupport::addYear(1, QStringLiteral("2006-2007"), kFrom, kTo);
        frmCalender window;
        QCOMPARE(weeklyDaysOff(1).size(), 48);
        // A rebuild that went through would now write 96 rows, Saturdays included, so the 48 at
        // the end can only be the old ones. Deleting and writing must therefore succeed or be
        // undone together.
        setParam(QStringLiteral("sat"), QStringLiteral("1"));
        // The old rows are deleted before the new ones fail to be written.
        modMain::gcnMain().exec(QStringLiteral("ALTER TABLE Holidays RENAME COLUMN snotes TO snotes_gone"));
        testsupport::MessageLog log;
        window.InsertHolidays();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("CALENDER SETUP"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(weeklyDaysOff(1).size(), 48);
    }

    void withoutAnyYear()
    {
        // Created before the window, unlike in other tests, because the message already appears
        // while the window is being constructed.
        testsupport::MessageLog log;
        frmCalender window;
        QCOMPARE(window.cmbYear->count(), 0);
        QCOMPARE(window.cmbMonth->count(), 0);
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("CALENDER SETUP"));
        window.Form_Activate(); // drawing an empty calendar reports nothing
        QCOMPARE(log.messages().size(), 1);
        for (const QLabel* cell : window.Dt)
            QVERIFY(cell->text().isEmpty());
    }

private:
    // Context menus are recorded, never shown.
    void recordPopups()
    {
        ui::setPopupMenuRunner([this](QMenu* menu, const QPoint&) {
            m_popups << menu->objectName();
            return nullptr;
        });
    }

    // Object names of the menus opened since init(), in the order they were asked for.
    QStringList m_popups;
};

} // namespace tst_holiday_calendar

// Q_OBJECT in a source file needs the .moc include below, after the class it describes; without it
// the class would lack its meta-object and the slots could not be run as tests.
SCHOOL_TEST_MAIN(tst_holiday_calendar::HolidayCalendarTest)
#include "tst_holiday_calendar.moc"
