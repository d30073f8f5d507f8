/*
 * Drives the attendance window against a small seeded school and checks what its grid shows, what
 * its counters add up to and which StudentAbsent rows it writes or removes. Before each case,
 * init() rebuilds the database, pins today to 14 October 2026 and seeds the school; a case then
 * opens the sheet and works its combos and handlers. Results are read back on two sides, as
 * letters and colours from the cells and as "day:flag:fraction" strings from the table. Absences
 * must be stored before the sheet is drawn, since drawing lays them on the cells.
 */
#include "attendance/attendance_kind_dialog.h"
#include "attendance/attendance_window.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "students/admission_numbers.h"
#include "support/combo_steps.h"
#include "support/concurrent_work.h"
#include "support/passing_lock.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

namespace tst_attendance_sheet {

using attendance::frmAttdnType;
using attendance::frmAttendance;

namespace {

// Years: 2026-2027 (listed first) and 2027-2028, whose February is a leap one.
constexpr int kYear = 1;
// Id of 2027-2028, which fillSchool() inserts ahead of year 1, so the order seen in the year combo
// cannot come from the order of insertion. It has division C and one holiday, but no terms or
// students of its own.
constexpr int kNextYear = 2;
constexpr int kClass = 3;
constexpr int kTerm = 1;
// Today: Wednesday 14 October 2026. October 2026 begins on a Thursday, so
// its 3rd and 10th are Saturdays and its 4th and 11th Sundays.
const QDate kToday(2026, 10, 14);

// Goes through gcnMain(), as storedDays() does, so seeding and reading back share one database
// object.
void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// A pupil needs a row in Students and one in StudentClass. The enrolment is fixed to kYear and
// kClass, so a case wanting another year adds its own StudentClass row, as dayTheYearDoesNotHave()
// does. firstName and rollNo are QVariant so that a null can be stored, which 1003 and 1002 use to
// check how missing values are listed.
void addStudent(const QString& admnNo, const QVariant& firstName, const QString& division, const QVariant& rollNo,
                const QString& active = QStringLiteral("Y"))
{
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, slastname, sactive) VALUES (?, ?, 'PUPIL', ?)"),
         {admnNo, firstName, active});
    exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid, nClassNo) "
                        "VALUES (?, ?, ?, ?, ?)"),
         {admnNo, kYear, kClass, division, rollNo});
}

// Writes a day directly, as if saved earlier, without going through the window. nHrs, nWeekno and
// cWeek get 0, 1 and 'Mon' whatever the day, so these rows prove nothing about the week columns;
// savesTheMonth() checks those on rows the window wrote itself. The division may differ from the
// pupil's own, to leave a day stored under another one.
void store(const QString& admnNo, const QDate& day, const QString& flag, double fraction,
           const QString& division = QStringLiteral("A"))
{
    exec(QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid, flag, nHrs, nWeekno, cWeek, "
                        "nTermID, nMon, fDay, nClassID, DivisionID) VALUES (?, ?, ?, ?, 0, 1, 'Mon', ?, ?, ?, ?, ?)"),
         {admnNo, day, kYear, flag, kTerm, day.month(), fraction, kClass, division});
}

// A student's stored days of a month as "day:flag:fraction", by day.
QStringList storedDays(const QString& admnNo, int month = 10)
{
    // There is no filter on year, class or division, so a day stored twice under different
    // divisions would show up as an extra entry.
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT dateabsent, flag, fDay FROM StudentAbsent WHERE sadmnno = ? ORDER BY dateabsent"),
        {admnNo});
    QStringList days;
    while (rows.next()) {
        const QDate day = db::toDate(rows.value(0));
        if (day.month() == month)
            days << QStringLiteral("%1:%2:%3")
                        .arg(day.day())
                        .arg(rows.value(1).toString().trimmed())
                        .arg(rows.value(2).toDouble());
    }
    return days;
}

// Every day of a month from the 1st as "day:flag:0" but the given ones.
QStringList everyDay(int lastDay, const QHash<int, QString>& flags, const QHash<int, QString>& others = {})
{
    QStringList days;
    // An entry in others wins over one in flags, and a day in neither is present with no fraction.
    // With the September table and M on the 14th, day 14 gives "14:M:0.5", day 16 gives "16:H:0"
    // and day 17 gives "17:P:0".
    for (int day = 1; day <= lastDay; ++day)
        days << QStringLiteral("%1:%2").arg(day).arg(others.value(day, flags.value(day, QStringLiteral("P:0"))));
    return days;
}

using testsupport::chooseEntry;

// Keeps the combo's order, so comparing the result with a list checks the sorting as well as the
// contents.
QStringList entries(const QComboBox* list, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemData(i, role).toString();
    return texts;
}

// Gets the window by name from the registry and hands ownership to the caller, so it is destroyed
// when the case ends. A widget of another type is deleted here and null returned; a null from the
// registry ends the same way, since deleting a null pointer does nothing.
std::unique_ptr<frmAttendance> openWindow()
{
    QWidget* opened = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmAttendance"));
    auto* window = qobject_cast<frmAttendance*>(opened);
    if (!window)
        delete opened;
    return std::unique_ptr<frmAttendance>(window);
}

// The window with the class chosen, the division and then the month picked.
std::unique_ptr<frmAttendance> openSheet(const QString& month, const QString& division = QStringLiteral("A"))
{
    // The order matters: the division combo is empty until a class is chosen, and the month comes
    // last because choosing it draws the sheet. Year and term stay as the window preselects them,
    // 2026-2027 and Term 1, so the month has to be one of September to December.
    auto window = openWindow();
    chooseEntry(window->cmbClass, QStringLiteral("Grade 3"));
    chooseEntry(window->cmbDivision, division);
    chooseEntry(window->cmbMonth, month);
    return window;
}

// Rows are in name order, so the admission number is searched for. The grid ends with a blank row
// whose cells have no item, hence the null check; a pupil who is not listed gives -1.
int rowOf(const frmAttendance& window, const QString& admnNo)
{
    for (int row = 0; row < window.MSHFAttendance->rowCount(); ++row) {
        const QTableWidgetItem* cell = window.MSHFAttendance->item(row, frmAttendance::AdNoColumn);
        if (cell && cell->text() == admnNo)
            return row;
    }
    return -1;
}

// Day 1 sits at FirstDayColumn, so day n is n - 1 columns further. The result is null for an
// unlisted pupil, whose row is -1, and for a day that has no item. Callers that read text()
// straight from it rely on the pupil being listed and the day painted.
QTableWidgetItem* cellOf(const frmAttendance& window, const QString& admnNo, int day)
{
    return window.MSHFAttendance->item(rowOf(window, admnNo), frmAttendance::FirstDayColumn + day - 1);
}

// A student's days as one letter each: the kinds kept, or the texts shown
// ("." for none).
QString dayLine(const frmAttendance& window, const QString& admnNo, bool kinds)
{
    QString line;
    const int row = rowOf(window, admnNo);
    // Runs to the last column, so the line is as long as the month and character n stands for day
    // n, as long as each value is one letter. A missing item and an empty value both give ".".
    for (int column = frmAttendance::FirstDayColumn; column < window.MSHFAttendance->columnCount(); ++column) {
        const QTableWidgetItem* cell = window.MSHFAttendance->item(row, column);
        const QString value = !cell ? QString() : kinds ? cell->data(frmAttendance::KindRole).toString() : cell->text();
        line += value.isEmpty() ? QStringLiteral(".") : value;
    }
    return line;
}

// "background/text" colours of a cell, "-" for the grid's own.
QString colours(const frmAttendance& window, const QString& admnNo, int day)
{
    const QTableWidgetItem* cell = cellOf(window, admnNo, day);
    if (!cell)
        return QStringLiteral("-/-");
    // An unset role yields an invalid QVariant, shown as "-". A cell without an item and one whose
    // item has no brushes therefore read the same, "-/-".
    auto name = [](const QVariant& brush) {
        return brush.isValid() ? brush.value<QBrush>().color().name() : QStringLiteral("-");
    };
    return name(cell->data(Qt::BackgroundRole)) + QLatin1Char('/') + name(cell->data(Qt::ForegroundRole));
}

// The caption holds the day number and the week label on two lines; a day that belongs to no week
// keeps the line break with nothing after it.
QString header(const frmAttendance& window, int day)
{
    return window.MSHFAttendance->horizontalHeaderItem(frmAttendance::FirstDayColumn + day - 1)->text();
}

// Handlers called directly, such as MSHFAttendance_DblClick(), are given no position and act on
// the current cell, so it has to be set first. The counters under the grid also follow the current
// row.
void setCurrent(frmAttendance& window, const QString& admnNo, int day)
{
    window.MSHFAttendance->setCurrentCell(rowOf(window, admnNo), frmAttendance::FirstDayColumn + day - 1);
}

// Answers the kind dialogs shown while it lives: picks the option (none when
// negative) and presses OK, or Cancel; counts the dialogs.
class KindAnswer {
public:
    // The runner captures this, so it has to be replaced before the object goes, which the
    // destructor does. As the destructor installs a plain runner rather than the previous one, two
    // of these must not overlap: the end of either would stop the answering of the other.
    explicit KindAnswer(int option, bool ok = true)
    {
        ui::setModalRunner([this, option, ok](QDialog* dialog) {
            auto* kind = qobject_cast<frmAttdnType*>(dialog);
            // Other dialogs get 0 and are not counted, so the counter is the number of kind
            // dialogs alone.
            if (!kind)
                return 0;
            ++shown;
            // With -1 the dialog keeps whatever it preselected, which is how
            // cancelAndRepeatedChoice() sees the last kind offered again.
            if (option >= 0)
                kind->Option1[option]->setChecked(true);
            // The button handlers are called directly, without an event loop, and result() then
            // gives the value a modal run would have returned.
            if (ok)
                kind->cmdOK_Click();
            else
                kind->cmdCancel_Click();
            return kind->result();
        });
    }
    ~KindAnswer()
    {
        // From here on a dialog is shown and answered with 0 at once, so it neither blocks the
        // test nor reaches the destroyed object.
        ui::setModalRunner([](QDialog* dialog) {
            dialog->show();
            return 0;
        });
    }
    // Tells a click that opened no dialog from one whose dialog changed nothing.
    int shown = 0;
};

// Joins text and title so that one comparison covers both, and gives an empty string when nothing
// was said. Earlier messages are not looked at, so cases that allow a single message check the
// count as well.
QString said(const testsupport::MessageLog& log)
{
    return log.messages().isEmpty() ? QString() : log.messages().last().text + QStringLiteral(" / ") + log.messages().last().title;
}

// The school of every case: two years, two terms, a class of two divisions
// with five students (one no longer active) and a few days off.
void fillSchool()
{
    exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?), (?, ?, ?, ?)"),
         {kNextYear, QStringLiteral("2027-2028"), QDate(2027, 8, 1), QDate(2028, 6, 30), kYear,
          QStringLiteral("2026-2027"), QDate(2026, 8, 1), QDate(2027, 6, 30)});
    // Both terms belong to year 1. Term 1 runs from 1 September to 15 December, which gives the
    // month combo its four entries on opening.
    exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES "
                        "(1, 'Term 1', ?, ?, 1), (2, 'Term 2', ?, ?, 1)"),
         {QDate(2026, 9, 1), QDate(2026, 12, 15), QDate(2027, 1, 5), QDate(2027, 5, 20)});
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (3, 'Grade 3'), (4, 'Grade 4')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B'), ('C')"));
    // Division C belongs to year 2, so a class choice under 2027-2028 must offer C alone, while
    // 2026-2027 offers A and B. Grade 4 gets no division, which the missing-division case needs.
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid) VALUES "
                        "(1, 3, 'A'), (1, 3, 'B'), (2, 3, 'C')"));
    // The sheet of division A should list 1003, 1002 and 1001 in that order: 1003 has no first
    // name and sorts first, then ADAM, then ZOE. CARL is inactive and BEN is in B, so neither
    // appears. ADAM's missing roll number is to be shown as 0.
    addStudent(QStringLiteral("1001"), QStringLiteral("ZOE"), QStringLiteral("A"), 2);
    addStudent(QStringLiteral("1002"), QStringLiteral("ADAM"), QStringLiteral("A"), QVariant());
    addStudent(QStringLiteral("1003"), QVariant(), QStringLiteral("A"), 7);
    addStudent(QStringLiteral("1004"), QStringLiteral("BEN"), QStringLiteral("B"), 1);
    addStudent(QStringLiteral("1005"), QStringLiteral("CARL"), QStringLiteral("A"), 3, QStringLiteral("N"));
    // The calendar: holidays on the 7th of October and the 16th of
    // September, weekly days off on the 9th and the 18th (Fridays).
    exec(QStringLiteral("INSERT INTO Holidays (nyearid, dholiday, type) VALUES (1, ?, 'N'), (1, ?, 'W'), "
                        "(1, ?, 'N'), (1, ?, 'W'), (2, ?, 'N')"),
         {QDate(2026, 10, 7), QDate(2026, 10, 9), QDate(2026, 9, 16), QDate(2026, 9, 18), QDate(2026, 10, 12)});
}

} // namespace

// Qt Test calls init() before and cleanup() after each test slot, and once per row where a slot
// has a _data partner, so cases do not build on one another's rows.
class AttendanceSheetTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The reset comes first because fillSchool() inserts fixed ids on the assumption of empty
        // tables. flgType is static and would otherwise carry the kind chosen in one case into the
        // next.
        testsupport::resetDatabase();
        platform::pinToday(kToday);
        frmAttdnType::flgType.clear();
        fillSchool();
    }

    void cleanup() { platform::pinToday(QDate()); }

    void opensOnTheFirstYearAndTerm()
    {
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Attendance"));
        QCOMPARE(entries(window->cmbYear), (QStringList{"2026-2027", "2027-2028"}));
        QCOMPARE(window->cmbYear->currentText(), QStringLiteral("2026-2027"));
        QCOMPARE(window->Option1->text(), QStringLiteral("2026"));
        QCOMPARE(window->Option2->text(), QStringLiteral("2027"));
        QVERIFY(window->Option1->isChecked());
        QCOMPARE(window->cmbTerm->currentText(), QStringLiteral("Term 1"));
        // The months come from the term's dates, and December is listed although the term covers
        // only its first half.
        QCOMPARE(entries(window->cmbMonth), (QStringList{"September", "October", "November", "December"}));
        QCOMPARE(window->cmbMonth->currentIndex(), -1);
        QCOMPARE(window->cmbClass->currentIndex(), -1);
        QCOMPARE(window->cmbDivision->count(), 0);
        QVERIFY(window->MSHFAttendance->isHidden());
        QVERIFY(window->lblPresent->text().isEmpty());
        QVERIFY(window->lblAbsent->text().isEmpty());
        QStringList legend;
        // The legend labels begin with a space, apart from "Sunday"; picking them out that way
        // leaves the window's other labels aside. The comparison also fixes their order.
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->text().startsWith(QLatin1Char(' ')) || label->text() == QLatin1String("Sunday"))
                legend << label->text();
        QCOMPARE(legend, (QStringList{"Sunday", " Present", " Absent", " Late Arrival", " Early Dismissal", " LA & ED"}));
    }

    // Without a term there is no month: the window says where terms are made.
    void noTermSaysWhereTermsAreMade()
    {
        exec(QStringLiteral("DELETE FROM Terms"));
        // The log has to exist before the window, because the message is given while the window
        // opens.
        testsupport::MessageLog log;
        auto window = openWindow();
        QVERIFY(window);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("There is no term yet, so there is no month to choose: "
                                                         "add the terms under Setup, Assessment Terms.")});
        QCOMPARE(window->cmbMonth->count(), 0);
        exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (1, 'Term 1', ?, ?, 1)"),
             {QDate(2026, 9, 1), QDate(2026, 10, 15)});
        // Announcing the change is what lets the already open window fill its term and month
        // combos. The new term ends on 15 October, so two months are listed.
        modMain::gcnMain().announceChange(QStringLiteral("Terms"));
        QCOMPARE(window->cmbTerm->currentText(), QStringLiteral("Term 1"));
        QCOMPARE(entries(window->cmbMonth), (QStringList{"September", "October"}));
    }

    void monthsOfATerm_data()
    {
        // The limit counts month boundaries, not days: 1 September 2026 to 15 September 2027
        // crosses twelve and lists thirteen months, September twice, while an end on 1 October
        // 2027 crosses a thirteenth and leaves the list empty. The number after each name is the
        // item data, which has to wrap from 12 to 1 at the new year.
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QString>("message");
        QTest::newRow("one month") << QDate(2026, 10, 5) << QDate(2026, 10, 20) << QStringList{"October:10"} << QString();
        QTest::newRow("across the new year")
            << QDate(2026, 11, 1) << QDate(2027, 2, 28)
            << QStringList{"November:11", "December:12", "January:1", "February:2"} << QString();
        QTest::newRow("twelve boundaries")
            << QDate(2026, 9, 1) << QDate(2027, 9, 15)
            << QStringList{"September:9", "October:10", "November:11", "December:12", "January:1", "February:2",
                           "March:3",     "April:4",    "May:5",        "June:6",      "July:7",    "August:8",
                           "September:9"}
            << QString();
        QTest::newRow("more than twelve") << QDate(2026, 9, 1) << QDate(2027, 10, 1) << QStringList()
                                          << QStringLiteral("Terms Duration is greater then  12 Months / ATTENDANCE SHEET");
    }
    void monthsOfATerm()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, months);
        QFETCH(QString, message);
        exec(QStringLiteral("INSERT INTO Terms (Termid, Term, termStart, termEnd, nYearID) VALUES (9, 'Odd', ?, ?, 1)"),
             {start, end});
        // The sheet is drawn under Term 1 first, so that the change of term can be seen to leave
        // it alone.
        auto window = openSheet(QStringLiteral("October"));
        testsupport::MessageLog log;
        chooseEntry(window->cmbTerm, QStringLiteral("Odd"));
        QStringList listed;
        for (int i = 0; i < window->cmbMonth->count(); ++i)
            listed << window->cmbMonth->itemText(i) + QLatin1Char(':') + window->cmbMonth->itemData(i).toString();
        QCOMPARE(listed, months);
        QCOMPARE(window->cmbMonth->currentIndex(), -1);
        QCOMPARE(said(log), message);
        // The drawn sheet stays until a month is chosen again.
        QCOMPARE(window->MSHFAttendance->rowCount(), 4);
        // Three fixed columns come before the 31 days of October; the 4 rows are three pupils and
        // the blank last one.
        QCOMPARE(window->MSHFAttendance->columnCount(), 3 + 31);
    }

    // Day columns by the academic year's text, week labels Sunday to Saturday.
    void columnsAndWeeks_data()
    {
        // Week numbers start at 1 and go up at each Sunday, the 1st included. November 2026 begins
        // on a Sunday and so starts at W2; its 8th is W3 and its 29th begins W6, which the 30th
        // shares. February 2027 begins on a Monday, so its first Sunday, the 7th, begins W2 and
        // the 28th begins W5.
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("headers"); // day:caption
        QTest::newRow("common February begins on a Monday")
            << "2026-2027" << "Term 2" << "February" << 28 << QStringList{"1:1\nW1", "6:6\nW1", "7:7\nW2", "28:28\nW5"};
        // Both terms are stored for year 1, yet Term 2 must still be on offer with 2027-2028
        // chosen. February 2028 begins on a Tuesday, so the 6th is a Sunday in W2 and the 29th
        // falls in W5.
        QTest::newRow("leap February") << "2027-2028" << "Term 2" << "February" << 29
                                       << QStringList{"1:1\nW1", "6:6\nW2", "29:29\nW5"};
        QTest::newRow("November begins on a Sunday")
            << "2026-2027" << "Term 1" << "November" << 30 << QStringList{"1:1\nW2", "7:7\nW2", "8:8\nW3", "30:30\nW6"};
        QTest::newRow("May") << "2026-2027" << "Term 2" << "May" << 31 << QStringList{"31:31\nW6"};
    }
    void columnsAndWeeks()
    {
        QFETCH(QString, year);
        QFETCH(QString, term);
        QFETCH(QString, month);
        QFETCH(int, days);
        QFETCH(QStringList, headers);
        auto window = openWindow();
        chooseEntry(window->cmbYear, year);
        chooseEntry(window->cmbTerm, term);
        // No division is picked in this case; a class and a month have to be enough for the
        // columns to appear.
        chooseEntry(window->cmbClass, QStringLiteral("Grade 3"));
        chooseEntry(window->cmbMonth, month);
        QVERIFY(!window->MSHFAttendance->isHidden());
        QCOMPARE(window->MSHFAttendance->columnCount(), 3 + days);
        QCOMPARE(window->MSHFAttendance->horizontalHeaderItem(2)->text(), QStringLiteral("Name\n"));
        for (const QString& expected : headers) {
            // Splits at the first colon; what follows it, line break included, is the expected
            // caption.
            const int day = expected.section(QLatin1Char(':'), 0, 0).toInt();
            QCOMPARE(header(*window, day), expected.section(QLatin1Char(':'), 1));
        }
    }

    // A 29th of February that the year switched on by hand does not have is
    // listed but belongs to no week, and is neither painted nor saved.
    void dayTheYearDoesNotHave()
    {
        // Today moves past the Februaries of both 2027 and 2028, so the month is over under either
        // year and its days get painted to the end.
        platform::pinToday(QDate(2028, 6, 1));
        exec(QStringLiteral("INSERT INTO StudentClass (sadmnno, nYearID, nclassid, cdivisionid) VALUES ('1001', 2, 3, 'C')"));
        auto window = openWindow();
        chooseEntry(window->cmbYear, QStringLiteral("2027-2028"));
        chooseEntry(window->cmbTerm, QStringLiteral("Term 2"));
        chooseEntry(window->cmbClass, QStringLiteral("Grade 3"));
        chooseEntry(window->cmbMonth, QStringLiteral("February"));
        QVERIFY(window->Option2->isChecked());
        // February falls in the second calendar year, 2028, which the window checked by itself.
        // Switching to 2027 by hand leaves 29 columns, taken from the academic year's text, over a
        // month of 28 days. The division handler is then called to redraw with the new option.
        window->Option1->setChecked(true);
        window->cmbDivision_Click();
        QCOMPARE(window->MSHFAttendance->columnCount(), 3 + 29);
        QCOMPARE(header(*window, 29), QStringLiteral("29\n"));
        QCOMPARE(header(*window, 1), QStringLiteral("1\nW1"));
        // February 2027 begins on a Monday, so the 6th and 7th are its first weekend. The closing
        // "." is the 29th.
        QCOMPARE(dayLine(*window, "1001", true), QStringLiteral("PPPPPOOPPPPPOOPPPPPOOPPPPPOO."));
        testsupport::MessageLog log;
        window->cmdSave_Click();
        QCOMPARE(storedDays(QStringLiteral("1001"), 2).size(), 28);
    }

    void studentsOfTheDivision()
    {
        auto window = openSheet(QStringLiteral("October"));
        QVERIFY(!window->MSHFAttendance->isHidden());
        QTableWidget* grid = window->MSHFAttendance;
        QStringList rows;
        // Stops before the last row, which has no items to read.
        for (int row = 0; row < grid->rowCount() - 1; ++row)
            rows << grid->item(row, 0)->text() + QLatin1Char('|') + grid->item(row, 1)->text() + QLatin1Char('|')
                        + grid->item(row, 2)->text().simplified();
        // By the name; a student without a first name is listed too, and one off the roll is not.
        QCOMPARE(rows, (QStringList{"7|1003|PUPIL", "0|1002|ADAM PUPIL", "2|1001|ZOE PUPIL"}));
        QCOMPARE(grid->item(grid->rowCount() - 1, 1), nullptr);

        // A new division redraws the grid without the month being chosen again: BEN's row and the
        // blank one.
        chooseEntry(window->cmbDivision, QStringLiteral("B"));
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("1004"));
    }

    void paintsTheDays_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("texts");
        // October, up to today: Saturdays and Sundays off, the 7th a holiday,
        // the 9th a weekly day off; after today nothing.
        QTest::newRow("current month") << "October" << "PPOOPPHPOOOPPP................."
                                       << "PPPPPPHPWPPPPP.................";
        // September whole: the holiday reads "P", the calendar's weekly day off is not read.
        QTest::newRow("past month") << "September" << "PPPPOOPPPPPOOPPHPPOOPPPPPOOPPP"
                                    << "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPP";
        QTest::newRow("later month") << "November" << ".............................." << "..............................";
    }
    void paintsTheDays()
    {
        QFETCH(QString, month);
        QFETCH(QString, kinds);
        QFETCH(QString, texts);
        auto window = openSheet(month);
        // The pupils have no stored rows here, so their lines must be identical. The holiday on 12
        // October is stored for year 2 and must not reach this sheet, where the 12th reads P.
        for (const QString& admnNo : {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}) {
            QCOMPARE(dayLine(*window, admnNo, true), kinds);
            QCOMPARE(dayLine(*window, admnNo, false), texts);
        }
        if (month == QLatin1String("November"))
            QVERIFY(window->lblPresent->text().isEmpty());
    }

    void paintedColours()
    {
        auto window = openSheet(QStringLiteral("October"));
        // Background and text share one colour, so the letter is hidden from the eye but still
        // there to be read and counted. The 3rd is a Saturday, the 7th a holiday, the 9th a weekly
        // day off, and the 20th lies after today and is unpainted.
        QCOMPARE(colours(*window, "1001", 1), QStringLiteral("#00ff00/#00ff00"));
        QCOMPARE(colours(*window, "1001", 3), QStringLiteral("#ffffff/#ffffff"));
        QCOMPARE(colours(*window, "1001", 7), QStringLiteral("#00ffff/#00ffff"));
        QCOMPARE(colours(*window, "1001", 9), QStringLiteral("#ffffff/#ffffff"));
        QCOMPARE(colours(*window, "1001", 20), QStringLiteral("-/-"));
    }

    // Stored absences lie over whatever the painting gave the day, after today
    // too; other kinds and other students change nothing.
    void laysStoredAbsences()
    {
        // Each row tries one rule. For 1001, A replaces a P, H is not an absence kind and leaves
        // the 6th at P, and N goes over a Saturday. For 1002, U covers the holiday and M lands on
        // the 20th, after today. The row of 1004 belongs to another division's pupil and must not
        // show.
        store(QStringLiteral("1001"), QDate(2026, 10, 5), QStringLiteral("A"), 1);
        store(QStringLiteral("1001"), QDate(2026, 10, 6), QStringLiteral("H"), 0);
        store(QStringLiteral("1001"), QDate(2026, 10, 3), QStringLiteral("N"), 0.5);
        store(QStringLiteral("1002"), QDate(2026, 10, 7), QStringLiteral("U"), 0.5);
        store(QStringLiteral("1002"), QDate(2026, 10, 20), QStringLiteral("M"), 0.5);
        store(QStringLiteral("1004"), QDate(2026, 10, 2), QStringLiteral("A"), 1, QStringLiteral("B"));
        // Stored under another class division: still this student's day.
        store(QStringLiteral("1003"), QDate(2026, 10, 2), QStringLiteral("A"), 1, QStringLiteral("B"));
        // A row whose flag is null, like the one MarkAbsent() leaves, must not change the painted
        // P of the 1st.
        exec(QStringLiteral("INSERT INTO StudentAbsent (sadmnno, dateabsent, nyearid) VALUES ('1003', ?, 1)"),
             {QDate(2026, 10, 1)});
        auto window = openSheet(QStringLiteral("October"));
        QCOMPARE(dayLine(*window, "1001", false), QStringLiteral("PPNPAPHPWPPPPP................."));
        QCOMPARE(dayLine(*window, "1002", false), QStringLiteral("PPPPPPUPWPPPPP.....M..........."));
        QCOMPARE(dayLine(*window, "1003", false), QStringLiteral("PAPPPPHPWPPPPP................."));
        QCOMPARE(dayLine(*window, "1001", true), QStringLiteral("PPNOAPHPOOOPPP................."));
        QCOMPARE(colours(*window, "1001", 5), QStringLiteral("#ff0000/#ff0000"));
        QCOMPARE(colours(*window, "1001", 3), QStringLiteral("-/-"));
        QCOMPARE(colours(*window, "1002", 7), QStringLiteral("#ffff00/#ffff00"));
        QCOMPARE(colours(*window, "1002", 20), QStringLiteral("#0000ff/#0000ff"));
        // The counts are those of the row of the last absence laid.
        QCOMPARE(window->MSHFAttendance->currentRow(), rowOf(*window, "1001"));
        // Ten cells of the row read P and the N on the 3rd adds a half, which makes 10.5. The H
        // and W cells add nothing, and the A on the 5th is the single absence.
        QCOMPARE(window->lblPresent->text(), QStringLiteral("10.5"));
        QCOMPARE(window->lblAbsent->text(), QStringLiteral("1"));
    }

    // A division longer than the window opens at its first pupil, whichever
    // pupil the current cell stands on (the last one absent, or the last one).
    void opensAtTheFirstPupil_data()
    {
        QTest::addColumn<bool>("absence");
        QTest::newRow("the last pupil absent") << true;
        QTest::newRow("nobody absent") << false;
    }
    void opensAtTheFirstPupil()
    {
        QFETCH(bool, absence);
        // These names sort between ADAM and ZOE, which puts 1001 at row 42 as the last of 43
        // pupils, too many for a window 600 high.
        for (int pupil = 0; pupil < 40; ++pupil)
            addStudent(QString::number(2001 + pupil), QStringLiteral("PUPIL %1").arg(pupil), QStringLiteral("A"), 10 + pupil);
        if (absence)
            store(QStringLiteral("1001"), QDate(2026, 10, 5), QStringLiteral("A"), 1);
        auto window = openWindow();
        window->resize(1000, 600);
        // Scroll positions depend on the real layout, so the window is shown before the sheet is
        // drawn, and pending events are processed before the scroll bar is read.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        chooseEntry(window->cmbClass, QStringLiteral("Grade 3"));
        chooseEntry(window->cmbDivision, QStringLiteral("A"));
        chooseEntry(window->cmbMonth, QStringLiteral("October"));
        QCoreApplication::processEvents();
        QTableWidget* sheet = window->MSHFAttendance;
        QCOMPARE(sheet->currentRow(), rowOf(*window, QStringLiteral("1001")));
        QVERIFY(sheet->currentRow() > 40);
        QVERIFY(sheet->verticalScrollBar()->maximum() > 0);
        QCOMPARE(sheet->verticalScrollBar()->value(), 0);
        QCOMPARE(sheet->rowAt(0), 0);
    }

    // Through the dialog on present days; the cell and an already stored day follow.
    void marksThroughTheDialog_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("presentLost"); // the counters under the grid follow each mark
        QTest::addColumn<int>("absent");
        // Two present days are marked, so the change is twice that of one: A takes 1 off the
        // present count and adds 1 absent, M and N take a half, and U takes nothing. From 12
        // present days this leaves 10, 11, 11 and 12.
        QTest::newRow("full day") << 0 << "A" << "#ff0000/#ff0000" << "1:A:1" << 2.0 << 2;
        QTest::newRow("morning") << 1 << "M" << "#0000ff/#0000ff" << "1:M:0.5" << 1.0 << 0;
        QTest::newRow("afternoon shows its letter") << 2 << "N" << "-/-" << "1:N:0.5" << 1.0 << 0;
        QTest::newRow("uniform") << 3 << "U" << "#ffff00/#ffff00" << "1:U:0.5" << 0.0 << 0;
    }
    void marksThroughTheDialog()
    {
        QFETCH(int, option);
        QFETCH(QString, text);
        QFETCH(QString, colours);
        QFETCH(QString, stored);
        QFETCH(double, presentLost);
        QFETCH(int, absent);
        // Gives the 1st a stored row for the click to update, while the 2nd has none; marking both
        // shows the difference in what reaches the table.
        store(QStringLiteral("1001"), QDate(2026, 10, 1), QStringLiteral("P"), 0);
        auto window = openSheet(QStringLiteral("October"));
        KindAnswer answer(option);
        setCurrent(*window, "1001", 1);
        const double presentBefore = window->lblPresent->text().toDouble();
        QCOMPARE(window->lblAbsent->text(), QStringLiteral("0"));
        window->MSHFAttendance_DblClick();
        setCurrent(*window, "1001", 2);
        window->MSHFAttendance_DblClick();
        QCOMPARE(window->lblPresent->text(), QString::number(presentBefore - presentLost));
        QCOMPARE(window->lblAbsent->text(), QString::number(absent));
        QCOMPARE(answer.shown, 2);
        QCOMPARE(cellOf(*window, "1001", 1)->text(), text);
        QCOMPARE(cellOf(*window, "1001", 1)->data(frmAttendance::KindRole).toString(), text);
        // Qualified because the fetched variable of the same name hides the function.
        QCOMPARE(tst_attendance_sheet::colours(*window, "1001", 1), colours);
        QCOMPARE(cellOf(*window, "1001", 2)->text(), text);
        // The day without a stored row waits for the month save.
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList{stored});
        QCOMPARE(frmAttdnType::flgType, text);
    }

    void dialogOpensOnPresentDaysOnly()
    {
        store(QStringLiteral("1001"), QDate(2026, 10, 5), QStringLiteral("A"), 1);
        auto window = openSheet(QStringLiteral("October"));
        KindAnswer answer(0);
        for (int day : {3, 7, 9, 5, 20}) { // Saturday, holiday, weekly day off, absence, after today
            setCurrent(*window, "1001", day);
            window->MSHFAttendance_DblClick();
            window->MSHFAttendance_MouseDown(Qt::LeftButton);
        }
        // The blank row, at the column of the 2nd, which is a present day for the pupils above it.
        window->MSHFAttendance->setCurrentCell(window->MSHFAttendance->rowCount() - 1, 4);
        window->MSHFAttendance_DblClick();
        QCOMPARE(answer.shown, 0);
        QCOMPARE(dayLine(*window, "1001", false), QStringLiteral("PPPPAPHPWPPPPP................."));
    }

    void cancelAndRepeatedChoice()
    {
        auto window = openSheet(QStringLiteral("October"));
        setCurrent(*window, "1002", 1);
        {
            // Each answer has its own block, so one runner is gone before the next is installed.
            // The last one picks nothing itself, so the M on the 6th can come only from the kind
            // remembered by the dialog.
            KindAnswer nothing(-1);
            window->MSHFAttendance_DblClick(); // no choice made yet: nothing
        }
        {
            KindAnswer cancel(1, false);
            window->MSHFAttendance_DblClick();
        }
        QCOMPARE(cellOf(*window, "1002", 1)->text(), QStringLiteral("P"));
        {
            KindAnswer morning(1);
            setCurrent(*window, "1002", 2);
            window->MSHFAttendance_DblClick();
        }
        {
            KindAnswer again(-1);
            setCurrent(*window, "1002", 6);
            window->MSHFAttendance_DblClick();
        }
        QCOMPARE(dayLine(*window, "1002", false), QStringLiteral("PMPPPMHPWPPPPP................."));
    }

    // The right button takes an absence back: "x" on green, neither present
    // nor absent, the stored day present with no fraction; a left press on it
    // opens the dialog again.
    void takesMarksBack()
    {
        store(QStringLiteral("1001"), QDate(2026, 10, 5), QStringLiteral("A"), 1);
        store(QStringLiteral("1001"), QDate(2026, 10, 6), QStringLiteral("N"), 0.5);
        auto window = openSheet(QStringLiteral("October"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTableWidget* grid = window->MSHFAttendance;
        // Sends real mouse events, so the grid's own change of current cell and its connection to
        // the handlers are tested too. The point lies 5 pixels inside the cell in viewport
        // coordinates.
        auto press = [&](int day, Qt::MouseButton button) {
            const int row = rowOf(*window, "1001");
            const int column = frmAttendance::FirstDayColumn + day - 1;
            const QPoint at(grid->columnViewportPosition(column) + 5, grid->rowViewportPosition(row) + 5);
            QTest::mousePress(grid->viewport(), button, {}, at);
            QTest::mouseRelease(grid->viewport(), button, {}, at);
        };
        press(1, Qt::RightButton); // a present day: nothing but the counts
        // The 12 present days lose 1 for the A on the 5th and a half for the N on the 6th, giving
        // 10.5. Once both are taken back the count is 10, because an x counts on neither side.
        QCOMPARE(window->lblPresent->text(), QStringLiteral("10.5"));
        QCOMPARE(window->lblAbsent->text(), QStringLiteral("1"));
        press(5, Qt::RightButton);
        press(6, Qt::RightButton);
        QCOMPARE(dayLine(*window, "1001", false), QStringLiteral("PPPPxxHPWPPPPP................."));
        // Text and kind part here: the cells read x while their kind is P again, in line with the
        // P rows stored for both days.
        QCOMPARE(dayLine(*window, "1001", true), QStringLiteral("PPOOPPHPOOOPPP................."));
        QCOMPARE(colours(*window, "1001", 6), QStringLiteral("#00ff00/#00ff00"));
        QCOMPARE(storedDays(QStringLiteral("1001")), (QStringList{"5:P:0", "6:P:0"}));
        QCOMPARE(window->lblPresent->text(), QStringLiteral("10"));
        QCOMPARE(window->lblAbsent->text(), QStringLiteral("0"));

        KindAnswer fullDay(0);
        press(5, Qt::LeftButton);
        QCOMPARE(fullDay.shown, 1);
        QCOMPARE(cellOf(*window, "1001", 5)->text(), QStringLiteral("A"));
        QCOMPARE(storedDays(QStringLiteral("1001")), (QStringList{"5:A:1", "6:P:0"}));
        // A double-click (after its first press) on a present day opens the dialog.
        press(8, Qt::LeftButton);
        QCOMPARE(fullDay.shown, 1);
        const QPoint day8(grid->columnViewportPosition(frmAttendance::FirstDayColumn + 7) + 5,
                          grid->rowViewportPosition(rowOf(*window, "1001")) + 5);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, day8);
        QCOMPARE(fullDay.shown, 2);
        QCOMPARE(cellOf(*window, "1001", 8)->text(), QStringLiteral("A"));
    }

    // Present: P and U whole, M and N half, days off that read "P" too;
    // absent: full days only.
    void countsWithHalves()
    {
        // Of the 14 days up to today, 12 read P at first; the holiday and the weekly day off do
        // not. M and N cost a half each, U costs nothing and each A costs 1, so 12 - 1 - 2 = 9.
        store(QStringLiteral("1003"), QDate(2026, 10, 1), QStringLiteral("M"), 0.5);
        store(QStringLiteral("1003"), QDate(2026, 10, 2), QStringLiteral("N"), 0.5);
        store(QStringLiteral("1003"), QDate(2026, 10, 5), QStringLiteral("U"), 0.5);
        store(QStringLiteral("1003"), QDate(2026, 10, 6), QStringLiteral("A"), 1);
        store(QStringLiteral("1003"), QDate(2026, 10, 8), QStringLiteral("A"), 1);
        auto window = openSheet(QStringLiteral("October"));
        setCurrent(*window, "1003", 1);
        QCOMPARE(window->PresentCount(), 9.0);
        QCOMPARE(window->AbsentCount(), 2);
        QCOMPARE(window->lblPresent->text(), QStringLiteral("9"));
        setCurrent(*window, "1002", 1);
        QCOMPARE(window->lblPresent->text(), QStringLiteral("12"));
        QCOMPARE(window->lblAbsent->text(), QStringLiteral("0"));
        // The Saturday and Sunday hold their "P"; a tooltip shows the name.
        store(QStringLiteral("1002"), QDate(2026, 10, 2), QStringLiteral("M"), 0.5);
        // Redraws so that the row just stored is read; 12 less a half for the M gives 11.5.
        window->cmbDivision_Click();
        setCurrent(*window, "1002", 1);
        QCOMPARE(window->lblPresent->text(), QStringLiteral("11.5"));
        window->MSHFAttendance->setCurrentCell(rowOf(*window, "1002"), frmAttendance::NameColumn);
        window->MSHFAttendance_MouseDown(Qt::LeftButton);
        QCOMPARE(window->MSHFAttendance->toolTip().simplified(), QStringLiteral("ADAM PUPIL"));
    }

    // Every student's days up to today in the current month, every day of a
    // past month, nothing of a later one; saved twice, the same rows.
    void savesTheMonth_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("monthNumber");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QString>("message");
        // Lists the days that differ from "P:0". The 9th is stored as O although its cell shows W,
        // since the kind is what gets saved. The M on the 14th comes from the dialog, not from a
        // seeded row.
        const QHash<int, QString> october{{3, "O:0"}, {4, "O:0"}, {5, "A:1"}, {7, "H:0"}, {9, "O:0"}, {10, "O:0"},
                                          {11, "O:0"}, {14, "M:0.5"}};
        QTest::newRow("current month") << "October" << 10 << everyDay(14, october)
                                       << "Record Saved Successfully / STUDENT ATTENDANCE";
        // The 18th is absent from this table because a weekly day off is not read for a past
        // month, so it is saved as P. The 16th is saved as H although its cell shows P.
        const QHash<int, QString> september{{5, "O:0"}, {6, "O:0"}, {12, "O:0"}, {13, "O:0"}, {16, "H:0"},
                                            {19, "O:0"}, {20, "O:0"}, {26, "O:0"}, {27, "O:0"}};
        QTest::newRow("past month") << "September" << 9 << everyDay(30, september, {{14, "M:0.5"}})
                                    << "Record Saved Successfully / STUDENT ATTENDANCE";
        QTest::newRow("later month") << "November" << 11 << QStringList()
                                     << "The attendance of a month that has not begun cannot be saved. / STUDENT ATTENDANCE";
    }
    void savesTheMonth()
    {
        QFETCH(QString, month);
        QFETCH(int, monthNumber);
        QFETCH(QStringList, days);
        QFETCH(QString, message);
        store(QStringLiteral("1001"), QDate(2026, 10, 5), QStringLiteral("A"), 1);
        store(QStringLiteral("1001"), QDate(2026, 10, 20), QStringLiteral("M"), 0.5); // after today: kept
        store(QStringLiteral("1004"), QDate(2026, 10, 5), QStringLiteral("A"), 1, QStringLiteral("B"));
        auto window = openSheet(month);
        {
            // In November the 14th is unpainted, so the double-click opens no dialog and there is
            // nothing to mark.
            KindAnswer morning(1);
            setCurrent(*window, "1001", 14);
            window->MSHFAttendance_DblClick();
        }
        // The second save has to replace the first one's rows, not add to them; the lists and
        // counts below would double otherwise.
        for (int save = 0; save < 2; ++save) {
            testsupport::MessageLog log;
            window->cmdSave_Click();
            QCOMPARE(said(log), message);
            QCOMPARE(log.messages().size(), 1);
        }
        // The M seeded on 20 October lies after today, so the save leaves it and it follows the 14
        // saved days.
        QStringList expected = days;
        if (monthNumber == 10) {
            expected << QStringLiteral("20:M:0.5");
        } else if (monthNumber == 11) {
            expected = QStringList();
        }
        QCOMPARE(storedDays(QStringLiteral("1001"), monthNumber), expected);
        const int perStudent = monthNumber == 10 ? 14 : monthNumber == 9 ? 30 : 0;
        QCOMPARE(storedDays(QStringLiteral("1002"), monthNumber).size(), perStudent);
        QCOMPARE(storedDays(QStringLiteral("1003"), monthNumber).size(), perStudent);
        QCOMPARE(storedDays(QStringLiteral("1004")), QStringList{"5:A:1"});
        if (perStudent > 0) {
            QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StudentAbsent WHERE sadmnno = '1002' AND "
                                                       "nyearid = 1 AND nTermID = 1 AND nMon = ? AND nClassID = 3 AND "
                                                       "DivisionID = 'A' AND nHrs = 0"),
                                        {monthNumber}),
                     perStudent);
            // 4 October and 6 September 2026 are the first Sundays of their months, so each begins
            // week 2.
            QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StudentAbsent WHERE sadmnno = '1002' AND "
                                                       "dateabsent = ? AND cWeek = 'Sun' AND nWeekno = 2"),
                                        {QDate(2026, monthNumber, monthNumber == 10 ? 4 : 6)}),
                     1);
        }
    }

    // A student who left the division keeps the days stored under it; the
    // sheet's students' days are replaced whatever class they were under.
    void saveTouchesOnlyTheSheetsStudents()
    {
        addStudent(QStringLiteral("1006"), QStringLiteral("DORA"), QStringLiteral("B"), 4);
        store(QStringLiteral("1006"), QDate(2026, 10, 2), QStringLiteral("A"), 1); // under A, before moving
        store(QStringLiteral("1003"), QDate(2026, 10, 2), QStringLiteral("P"), 0, QStringLiteral("B"));
        auto window = openSheet(QStringLiteral("October"));
        testsupport::MessageLog log;
        window->cmdSave_Click();
        QCOMPARE(storedDays(QStringLiteral("1006")), QStringList{"2:A:1"});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StudentAbsent WHERE sadmnno = '1003' "
                                                   "AND DivisionID = 'A'")),
                 14);
    }

    // A student whose number was changed at another workstation after the
    // sheet was read is passed over, and the message says who.
    void saveSaysWhomItPassedOver()
    {
        auto window = openSheet(QStringLiteral("October"));
        // The open sheet still holds 1002, which is no longer a number on record when it saves. No
        // rows may appear under the old or the new number, and the other two pupils are saved all
        // the same.
        students::renameAdmissionNumber(modMain::gcnMain(), QStringLiteral("1002"), QStringLiteral("5002"));
        testsupport::MessageLog log;
        window->cmdSave_Click();
        QCOMPARE(said(log), QStringLiteral("2 of 3 students saved.\nNot saved:\nADAM PUPIL: no longer on record / "
                                           "STUDENT ATTENDANCE"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StudentAbsent WHERE sadmnno IN ('1002', '5002')")), 0);
        QCOMPARE(storedDays(QStringLiteral("1001")).size(), 14);
    }

    void failedSaveKeepsTheStoredMonth()
    {
        auto window = openSheet(QStringLiteral("October"));
        {
            // A first, successful save gives the failing one a month to lose. Its log is closed in
            // this block so that the next one holds the failure alone.
            testsupport::MessageLog log;
            window->cmdSave_Click();
        }
        // The last student on the sheet is refused after the others were rewritten.
        stafftest::refuseInserts(QStringLiteral("StudentAbsent"), QStringLiteral("NEW.sadmnno = '1001'"));
        testsupport::MessageLog log;
        window->cmdSave_Click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("ATTENDANCE SHEET"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
        QCOMPARE(storedDays(QStringLiteral("1001")).size(), 14);
        // Still 3 pupils times 14 days, 42 rows: the save is one unit, and a refusal at the last
        // pupil undoes what was rewritten before it.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StudentAbsent")), 3 * 14);
    }

    void missingChoices_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("reset");
        // Save gives one message whatever is missing, while reset names the first gap, looking for
        // the month, then the class, then the division. Grade 4 has no divisions, which is how a
        // class can be chosen without one.
        const QString saveMessage = QStringLiteral("Please select the Class, Division, Month and \n\rthen fill up the "
                                                   "Attendance sheet before saving the records / STUDENT ATTENDANCE");
        QTest::newRow("nothing") << "" << "" << saveMessage << "Select a Month From List / Halverin";
        QTest::newRow("no class") << "October" << "" << saveMessage << "Select a Class From List / Halverin";
        QTest::newRow("no division") << "October" << "Grade 4" << saveMessage
                                     << "Select a Division From List / Halverin";
    }
    void missingChoices()
    {
        QFETCH(QString, month);
        QFETCH(QString, className);
        QFETCH(QString, save);
        QFETCH(QString, reset);
        store(QStringLiteral("1001"), QDate(2026, 10, 5), QStringLiteral("A"), 1);
        auto window = openWindow();
        if (!month.isEmpty())
            chooseEntry(window->cmbMonth, month);
        if (!className.isEmpty())
            chooseEntry(window->cmbClass, className);
        testsupport::MessageLog log;
        window->cmdSave_Click();
        QCOMPARE(said(log), save);
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        window->cmdReset_Click();
        QCOMPARE(said(log), reset);
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Information);
        // Neither button may have touched the stored day, although it lies in the month chosen in
        // two of the rows.
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList{"5:A:1"});
    }

    // Reset removes the class division's month and leaves the sheet as it is.
    void resetsTheMonth()
    {
        store(QStringLiteral("1001"), QDate(2026, 10, 5), QStringLiteral("A"), 1);
        store(QStringLiteral("1001"), QDate(2026, 9, 5), QStringLiteral("A"), 1);
        store(QStringLiteral("1004"), QDate(2026, 10, 5), QStringLiteral("A"), 1, QStringLiteral("B"));
        auto window = openSheet(QStringLiteral("October"));
        testsupport::MessageLog log;
        window->cmdReset_Click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(storedDays(QStringLiteral("1001")), QStringList());
        QCOMPARE(storedDays(QStringLiteral("1001"), 9), QStringList{"5:A:1"});
        QCOMPARE(storedDays(QStringLiteral("1004")), QStringList{"5:A:1"});
        QCOMPARE(cellOf(*window, "1001", 5)->text(), QStringLiteral("A"));
        // The grid still holds the A, so a save after the reset writes it back. All days from the
        // 1st are stored, which puts the 5th at index 4.
        window->cmdSave_Click();
        QCOMPARE(storedDays(QStringLiteral("1001")).at(4), QStringLiteral("5:A:1"));
    }

    // Today's day of a student: a day without a kind, which the sheet leaves
    // as painted, or no day at all.
    void marksTodayAbsentAndPresent()
    {
        auto window = openSheet(QStringLiteral("October"));
        // Stores a row with a null flag on the 14th, which the redraw must not read as an absence.
        // MarkPresent() then removes it, and since nothing else is stored the table ends empty.
        window->MarkAbsent(QStringLiteral("1002"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StudentAbsent WHERE sadmnno = '1002' AND "
                                                   "dateabsent = ? AND nyearid = 1 AND flag IS NULL"),
                                    {kToday}),
                 1);
        window->cmbDivision_Click();
        QCOMPARE(cellOf(*window, "1002", 14)->text(), QStringLiteral("P"));
        window->MarkPresent(QStringLiteral("1002"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StudentAbsent")), 0);
    }

    // A click saved while another workstation holds the lock its day needs:
    // a lock that passes is waited out and the day stored as clicked; one
    // that lasts is told once, in words, and the sheet shows only what is
    // stored (a reset and today's mark leave the sheet as it is).
    void clickMeetsAnotherWorkstationsLock_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("before"); // the day stored, and shown, before the click
        QTest::addColumn<QString>("stored"); // after a passing lock
        QTest::addColumn<QString>("shown");
        // Reset and mark present remove the row, so their stored value is empty, while the shown
        // letter stays A because neither touches the sheet.
        for (const bool passes : {true, false}) {
            const char* lock = passes ? "passing" : "lasting";
            QTest::addRow("mark, %s", lock) << "mark" << passes << "P" << "A:1" << "A";
            QTest::addRow("take back, %s", lock) << "take back" << passes << "A" << "P:0" << "x";
            QTest::addRow("reset, %s", lock) << "reset" << passes << "A" << "" << "A";
            QTest::addRow("mark present, %s", lock) << "mark present" << passes << "A" << "" << "A";
        }
    }
    void clickMeetsAnotherWorkstationsLock()
    {
        QFETCH(QString, click);
        QFETCH(bool, passes);
        QFETCH(QString, before);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // Takes the place of the database init() prepared, so the school has to be filled in again
        // before anything is stored.
        testsupport::resetSharedDatabase();
        fillSchool();
        // MarkPresent() works on today, so its day is the 14th; the other clicks use the 5th.
        const int day = click == QLatin1String("mark present") ? kToday.day() : 5;
        store(QStringLiteral("1001"), QDate(2026, 10, day), before, before == QLatin1String("A") ? 1 : 0);
        const QStringList storedBefore = storedDays(QStringLiteral("1001"));
        auto window = openSheet(QStringLiteral("October"));
        setCurrent(*window, "1001", day);
        QCOMPARE(cellOf(*window, "1001", day)->text(), before);
        testsupport::MessageLog log;
        KindAnswer fullDay(0);
        {
            // Both helpers last for the click alone. The other transaction is held for 400 in the
            // passing case and 3000 in the lasting one, to fall on either side of the shortened
            // wait.
            const testsupport::ShortLockWait shortWait;
            testsupport::HeldTransaction other(
                [] {
                    // Setting nHrs to itself changes no value but is still a write, so it takes
                    // the lock that the click will need.
                    modMain::gcnMain().exec(QStringLiteral("UPDATE StudentAbsent SET nHrs = nHrs WHERE sadmnno = '1001'"));
                },
                passes ? 400 : 3000);
            if (click == QLatin1String("mark"))
                window->MSHFAttendance_DblClick();
            else if (click == QLatin1String("take back"))
                window->MSHFAttendance_MouseDown(Qt::RightButton);
            else if (click == QLatin1String("reset"))
                window->cmdReset_Click();
            else
                window->MarkPresent(QStringLiteral("1001"));
            // The other transaction has to be over before the rows are read back, and it is
            // expected to report nothing.
            QCOMPARE(other.finish(), QString());
        }
        if (passes) {
            QCOMPARE(log.texts(), QStringList());
            QCOMPARE(storedDays(QStringLiteral("1001")),
                     stored.isEmpty() ? QStringList() : QStringList{QStringLiteral("%1:%2").arg(day).arg(stored)});
            QCOMPARE(cellOf(*window, "1001", day)->text(), shown);
        } else {
            // One message and nothing half done: the rows equal those from before the click and
            // the cell holds its earlier letter.
            QCOMPARE(log.texts(), QStringList{QString::fromLatin1(db::kLastingLockMessage)});
            QCOMPARE(log.messages().first().title, QStringLiteral("ATTENDANCE SHEET"));
            QCOMPARE(storedDays(QStringLiteral("1001")), storedBefore);
            QCOMPARE(cellOf(*window, "1001", day)->text(), before);
        }
    }

    // A year choice empties the month choice and keeps the divisions and the
    // sheet until the class is chosen again.
    void yearChoiceKeepsTheSheet()
    {
        auto window = openSheet(QStringLiteral("October"));
        chooseEntry(window->cmbYear, QStringLiteral("2027-2028"));
        QCOMPARE(window->Option1->text(), QStringLiteral("2027"));
        QCOMPARE(window->cmbMonth->currentIndex(), -1);
        QCOMPARE(window->cmbMonth->count(), 4);
        // The list still holds year 1's divisions although the chosen year has only C; choosing
        // the class again is what refreshes it.
        QCOMPARE(entries(window->cmbDivision), (QStringList{"A", "B"}));
        QCOMPARE(window->MSHFAttendance->rowCount(), 4);
        chooseEntry(window->cmbClass, QStringLiteral("Grade 3"));
        QCOMPARE(entries(window->cmbDivision), QStringList{"C"});
        chooseEntry(window->cmbMonth, QStringLiteral("October"));
        // No pupil is enrolled in 2027-2028 here, so the blank row is the only one. October falls
        // in the first calendar year, hence Option1.
        QCOMPARE(window->MSHFAttendance->rowCount(), 1);
        QVERIFY(window->Option1->isChecked());
    }
};

} // namespace tst_attendance_sheet

SCHOOL_TEST_MAIN(tst_attendance_sheet::AttendanceSheetTest)
#include "tst_attendance_sheet.moc"
