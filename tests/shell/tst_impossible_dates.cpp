// A date box given a day its month does not have refuses the date with a
// message and keeps the date it held; a date the calendar has is taken.
#include "platform/ui/date_typing.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_impossible_dates {

namespace {

// Most rows of typedDates start from this date. It differs from each date typed over it there, so
// a box that kept it can be told from one that took the typed date.
const QDate kHeld(2025, 1, 15);
// February of a common year has 28 days, so 29, 30 and 31 are days the shown month lacks while 3
// and 28 fit it. The 15th itself exists in each month.
const QDate kFebruary(2025, 2, 15);

// How the user leaves a date box.
enum class Leaving { Tab, Enter, Click, SaveTakingNoFocus, SaveTakingFocus };

// A window of one date box, with a box after it, a Save button that takes no
// focus and one that does, shown active.
struct DatesWindow {
    // The member initialisers have already built the widgets when this body runs, so it just
    // configures them. The box, the next box and the two Save buttons are laid out in that order.
    DatesWindow(const QString& format, const QDate& held)
    {
        // typedDates expects this text back as the title of the message that refuses a date.
        window.setWindowTitle(QStringLiteral("Dates"));
        box->setDisplayFormat(format);
        box->setCalendarPopup(true);
        // The starting date is set before a test can connect to dateChanged, so it is not counted
        // among the changes a test records.
        box->setDate(held);
        save->setText(QStringLiteral("Save"));
        // Clicking this button leaves the keyboard focus in the date box, so the box gets no
        // focus-out to settle its typing on. The other Save button keeps its default focus policy
        // and covers the opposite case.
        save->setFocusPolicy(Qt::NoFocus);
        saveTakingFocus->setText(QStringLiteral("Save"));
        auto* layout = new QVBoxLayout(&window);
        // The casts give the braced list a single element type, which the range-for needs to
        // deduce it.
        for (QWidget* widget : {static_cast<QWidget*>(box), static_cast<QWidget*>(next), static_cast<QWidget*>(save),
                                static_cast<QWidget*>(saveTakingFocus)})
            layout->addWidget(widget);
        window.show();
    }
    // It has to be declared before the pointers below: members are initialised in order, and each
    // child takes this window as its parent. The window deletes the children when it goes, so the
    // pointers own nothing.
    QWidget window;
    QDateEdit* box = new QDateEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    QToolButton* save = new QToolButton(&window);
    QPushButton* saveTakingFocus = new QPushButton(&window);
};

} // namespace

// The tests drive a date box with key clicks, pastes and mouse clicks, and compare the messages
// logged with the date held afterwards. Qt Test runs each function once for each row its _data
// partner adds, and each run builds its own window.
class ImpossibleDatesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // One call before the first test covers the boxes of all of them: each is a plain
        // QDateEdit built later, with no setup of its own for typed dates.
        ui::acceptTypedDates();
    }

    // Each row enters a whole date from the first section on. A refusal quotes the date as typed
    // and then the date the box held.
    void typedDates_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("held"); // the date in the box before the typing
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("31/02") << false << "31/02/2025" << kHeld << kHeld
                               << "31/02/2025 is not a date. The box keeps 15/01/2025.";
        // No separators are typed: a section that has its two digits passes the rest on, so
        // 31022025 is read as 31, 02 and 2025.
        QTest::newRow("31/02, digits only") << false << "31022025" << kHeld << kHeld
                                            << "31/02/2025 is not a date. The box keeps 15/01/2025.";
        // November has 30 days, so the 31 fits neither the month held when it is typed nor the
        // April typed after it.
        QTest::newRow("31/04 from a short month") << false << "31/04/2025" << QDate(2025, 11, 3) << QDate(2025, 11, 3)
                                                  << "31/04/2025 is not a date. The box keeps 03/11/2025.";
        QTest::newRow("29/02 of a common year") << false << "29/02/2023" << kHeld << kHeld
                                                << "29/02/2023 is not a date. The box keeps 15/01/2025.";
        // The 29 cannot be judged when it is typed: February 2025, the year still shown, has 28
        // days, and the date becomes real once 2024 is in.
        QTest::newRow("29/02 of a leap year") << false << "29/02/2024" << kHeld << QDate(2024, 2, 29) << "";
        // The box starts in February, so the 31 has to survive until the 12 is typed; clamping it
        // to the month shown would give 28/12/2025.
        QTest::newRow("31/12") << false << "31/12/2025" << QDate(2025, 2, 10) << QDate(2025, 12, 31) << "";
        QTest::newRow("28/02") << false << "28/02/2025" << kHeld << QDate(2025, 2, 28) << "";
        QTest::newRow("31/02 pasted") << true << "31/02/2025" << kHeld << kHeld
                                      << "31/02/2025 is not a date. The box keeps 15/01/2025.";
        QTest::newRow("29/02 of a leap year pasted") << true << "29/02/2024" << kHeld << QDate(2024, 2, 29) << "";
        // The month held has 30 days and the month typed has 31, so refusing or clamping the day
        // before the 07 arrives would lose a real date.
        QTest::newRow("31/07 from November") << false << "31/07/2026" << QDate(2026, 11, 3) << QDate(2026, 7, 31) << "";
    }
    void typedDates()
    {
        QFETCH(bool, pasted);
        QFETCH(QString, typed);
        QFETCH(QDate, held);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        DatesWindow dates(QStringLiteral("dd/MM/yyyy"), held);
        QDateEdit* box = dates.box;
        // Focus and key clicks depend on the window being active, so nothing is typed before that.
        QVERIFY(QTest::qWaitForWindowActive(&dates.window));
        // The log has to exist before the first key, since a refusal may come in the middle of the
        // typing.
        testsupport::MessageLog log;
        box->setFocus(Qt::TabFocusReason);
        // In dd/MM/yyyy section 0 is the day. Selecting it makes the first digits replace the day
        // shown.
        box->setSelectedSection(box->sectionAt(0));
        if (pasted) {
            QGuiApplication::clipboard()->setText(typed);
            // The whole text is selected so that the paste replaces the full date and not just the
            // day section.
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, typed);
        }
        // The box still has the focus here: a complete date is judged as soon as its last digit or
        // the paste is in, without the user leaving the box.
        QCOMPARE(log.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The list is empty when no message is expected, and first() must not be called on an
        // empty list.
        if (!message.isEmpty())
            QCOMPARE(log.messages().first().title, QStringLiteral("Dates"));
        QCOMPARE(box->date(), expected);
    }

    // A day the month lacks, typed into 15/02/2025, waits for its month: the
    // box meanwhile shows and holds 15/02/2025 (moved about with Tab, Shift+Tab
    // or an arrow, read by a Save that takes no focus), never the day in
    // another month. The month typed after it makes the date; the box left
    // without one refuses it.
    void dayWaitsForItsMonth_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month"); // typed once the box went back to the month; empty: the box is left
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message"); // empty: none
        // The two formats check that a refusal quotes the typed date in numbers but the kept date
        // as the box shows it: 30/02/2025 against 15 Feb 2025.
        const QString numeric = QStringLiteral("dd/MM/yyyy");
        const QString named = QStringLiteral("dd MMM yyyy");
        QTest::newRow("31, then 03") << numeric << "31" << "03" << QDate(2025, 3, 31) << "";
        QTest::newRow("30, then 12") << numeric << "30" << "12" << QDate(2025, 12, 30) << "";
        QTest::newRow("31, then Mar") << named << "31" << "Mar" << QDate(2025, 3, 31) << "";
        // A section that shows month names takes a number too: 04 makes April, which has a 29th.
        QTest::newRow("29, then 04") << named << "29" << "04" << QDate(2025, 4, 29) << "";
        // The month arrives but does not help, as April has 30 days, so the date is refused and
        // 15/02/2025 stays.
        QTest::newRow("31, then 04") << numeric << "31" << "04" << kFebruary
                                     << "31/04/2025 is not a date. The box keeps 15/02/2025.";
        // With no month typed, the waiting 31 is judged against the February shown when Save is
        // clicked.
        QTest::newRow("31, left") << numeric << "31" << "" << kFebruary
                                  << "31/02/2025 is not a date. The box keeps 15/02/2025.";
        QTest::newRow("30, left") << named << "30" << "" << kFebruary
                                  << "30/02/2025 is not a date. The box keeps 15 Feb 2025.";
    }
    void dayWaitsForItsMonth()
    {
        QFETCH(QString, format);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        DatesWindow dates(format, kFebruary);
        QDateEdit* box = dates.box;
        // Each date the box announces is recorded, because a wrong date held for a moment would
        // not show in the final comparison.
        QList<QDate> changes;
        connect(box, &QDateEdit::dateChanged, &dates.window, [&](QDate date) { changes << date; });
        QDate saved;
        // The handler reads the box during the click, as a window's own save would. If the click
        // never gets this far, saved stays an invalid QDate.
        connect(dates.save, &QToolButton::clicked, &dates.window, [&] { saved = box->date(); });
        QVERIFY(QTest::qWaitForWindowActive(&dates.window));
        testsupport::MessageLog log;
        // The text is taken from the box before typing, so the comparisons below hold for both
        // formats.
        const QString held = box->text();
        box->setFocus(Qt::TabFocusReason);
        box->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(box, day);
        // Two digits complete the day, so the box moves on to the month by itself although the day
        // is still waiting.
        QCOMPARE(box->currentSection(), QDateTimeEdit::MonthSection);
        QCOMPARE(box->text(), held);
        QCOMPARE(box->date(), kFebruary);
        // Inside the box Tab goes to the next section, here from month to year, so the focus must
        // not reach the line edit after it.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->text(), held);
        QCOMPARE(box->date(), kFebruary);
        // Shift+Tab and the arrow move back through the sections. Neither may settle the waiting
        // day or announce a date.
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Left);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->date(), kFebruary);
        QCOMPARE(changes, QList<QDate>());
        // Index 1 is the month in both formats. The moves above left the cursor elsewhere, and
        // selecting the section makes the typed month replace the one shown.
        box->setCurrentSectionIndex(1);
        box->setSelectedSection(QDateTimeEdit::MonthSection);
        if (month.isEmpty()) {
            // A Save that takes no focus reads the box as it stands: the day is settled first.
            QTest::mouseClick(dates.save, Qt::LeftButton);
            // The refusal stops the click from reaching the handler, so saved was never assigned.
            QCOMPARE(saved, QDate());
        } else {
            QTest::keyClicks(box, month);
            // The month settles the date at once, before Save is clicked. For 31 then 04 the
            // refusal has been given by now, so the Save below goes through with the kept
            // 15/02/2025.
            QCOMPARE(box->date(), expected);
            QTest::mouseClick(dates.save, Qt::LeftButton);
            QCOMPARE(saved, expected);
        }
        QCOMPARE(log.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(box->date(), expected);
        // A date taken is announced exactly once: from 15/02/2025 straight to 31/03/2025, with no
        // passing date such as 15/03/2025. A refused one is announced not at all.
        QCOMPARE(changes, expected == kFebruary ? QList<QDate>() : QList<QDate>{expected});
    }

    // One part typed or pasted alone, then the box left: a day the month
    // shown lacks, a month the day shown does not fit and a year without the
    // day shown are refused with the message and the date held is kept;
    // never moved to another day.
    void partTypedAlone_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("held");
        QTest::addColumn<int>("part"); // a QDateTimeEdit::Section
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<Leaving>("leaving");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message"); // empty: none
        const QString numeric = QStringLiteral("dd/MM/yyyy");
        const QString named = QStringLiteral("dd MMM yyyy");
        const int day = QDateTimeEdit::DaySection;
        const int month = QDateTimeEdit::MonthSection;
        const int year = QDateTimeEdit::YearSection;
        // This text suits the numeric format; rows with a named month spell out their own, since
        // the kept date is quoted as the box shows it.
        const QString refused31 = QStringLiteral("31/02/2025 is not a date. The box keeps 15/02/2025.");
        // A single 3 could still become 30 or 31, so the section is not complete and leaving the
        // box settles it as the 3rd.
        QTest::newRow("3 into February") << numeric << kFebruary << day << "3" << false << Leaving::Tab
                                         << QDate(2025, 2, 3) << "";
        QTest::newRow("28 into February") << named << kFebruary << day << "28" << false << Leaving::Click
                                          << QDate(2025, 2, 28) << "";
        QTest::newRow("29 into a leap February") << numeric << QDate(2024, 2, 15) << day << "29" << false << Leaving::Tab
                                                 << QDate(2024, 2, 29) << "";
        QTest::newRow("31 into February, Tab") << numeric << kFebruary << day << "31" << false << Leaving::Tab
                                               << kFebruary << refused31;
        QTest::newRow("31 into February, Enter") << numeric << kFebruary << day << "31" << false << Leaving::Enter
                                                 << kFebruary << refused31;
        QTest::newRow("31 into February, another box clicked")
            << named << kFebruary << day << "31" << false << Leaving::Click << kFebruary
            << QStringLiteral("31/02/2025 is not a date. The box keeps 15 Feb 2025.");
        // The box never loses the focus here, so the click on Save itself has to settle the
        // waiting day.
        QTest::newRow("31 into February, Save without the focus")
            << numeric << kFebruary << day << "31" << false << Leaving::SaveTakingNoFocus << kFebruary << refused31;
        QTest::newRow("3 into February, Save without the focus")
            << numeric << kFebruary << day << "3" << false << Leaving::SaveTakingNoFocus << QDate(2025, 2, 3) << "";
        QTest::newRow("31 into February, Save taking the focus")
            << numeric << kFebruary << day << "31" << false << Leaving::SaveTakingFocus << kFebruary << refused31;
        QTest::newRow("3 into February, Save taking the focus")
            << numeric << kFebruary << day << "3" << false << Leaving::SaveTakingFocus << QDate(2025, 2, 3) << "";
        QTest::newRow("30 into February pasted") << named << kFebruary << day << "30" << true << Leaving::Tab << kFebruary
                                                 << "30/02/2025 is not a date. The box keeps 15 Feb 2025.";
        QTest::newRow("31 into November") << numeric << QDate(2025, 11, 3) << day << "31" << false << Leaving::Click
                                          << QDate(2025, 11, 3) << "31/11/2025 is not a date. The box keeps 03/11/2025.";
        // The 31 fills the day and the digits run on into the month, which gives 31/03/2025 with
        // the year shown.
        QTest::newRow("31 then its month") << numeric << kFebruary << day << "3103" << false << Leaving::Tab
                                           << QDate(2025, 3, 31) << "";
        // The lone 1 in the month is settled as January when the box is left, and January has a
        // 31st.
        QTest::newRow("31 then month 1") << numeric << kFebruary << day << "311" << false << Leaving::Tab
                                         << QDate(2025, 1, 31) << "";
        QTest::newRow("31 then month 1, Save without the focus")
            << numeric << kFebruary << day << "311" << false << Leaving::SaveTakingNoFocus << QDate(2025, 1, 31) << "";
        // A lone 0 is no month, and the message pads it to two digits as 00.
        QTest::newRow("31 then month 0") << numeric << kFebruary << day << "310" << false << Leaving::Click << kFebruary
                                         << "31/00/2025 is not a date. The box keeps 15/02/2025.";
        // The separator ends the day after one digit, so the 3rd is taken with the month and year
        // shown.
        QTest::newRow("3 then a separator") << numeric << kFebruary << day << "3/" << false << Leaving::Tab
                                            << QDate(2025, 2, 3) << "";
        QTest::newRow("31 then month 02") << named << kFebruary << day << "3102" << false << Leaving::Tab << kFebruary
                                          << "31/02/2025 is not a date. The box keeps 15 Feb 2025.";
        // The box is left before a year is typed, so 29/02 is judged against the 2025 shown, a
        // common year.
        QTest::newRow("29/02 before its year") << numeric << kFebruary << day << "29/02" << false << Leaving::Tab
                                               << kFebruary << "29/02/2025 is not a date. The box keeps 15/02/2025.";
        QTest::newRow("day 00") << numeric << kFebruary << day << "00" << false << Leaving::Tab << kFebruary
                                << "00/02/2025 is not a date. The box keeps 15/02/2025.";
        QTest::newRow("day 00 pasted") << named << kFebruary << day << "00" << true << Leaving::Tab << kFebruary
                                       << "00/02/2025 is not a date. The box keeps 15 Feb 2025.";
        QTest::newRow("month 2 after day 31") << numeric << QDate(2025, 1, 31) << month << "2" << false << Leaving::Tab
                                              << QDate(2025, 1, 31)
                                              << "31/02/2025 is not a date. The box keeps 31/01/2025.";
        QTest::newRow("month Feb after day 31") << named << QDate(2025, 1, 31) << month << "Feb" << false << Leaving::Tab
                                                << QDate(2025, 1, 31)
                                                << "31/02/2025 is not a date. The box keeps 31 Jan 2025.";
        QTest::newRow("month 00") << numeric << kFebruary << month << "00" << false << Leaving::Tab << kFebruary
                                  << "15/00/2025 is not a date. The box keeps 15/02/2025.";
        QTest::newRow("month 00 pasted") << named << kFebruary << month << "00" << true << Leaving::Tab << kFebruary
                                         << "15/00/2025 is not a date. The box keeps 15 Feb 2025.";
        // A month with 30 days is enough for day 30, so this change is taken where February would
        // be refused.
        QTest::newRow("month 4 after day 30") << numeric << QDate(2025, 1, 30) << month << "4" << false << Leaving::Tab
                                              << QDate(2025, 4, 30) << "";
        // The day and month stay as shown and the year alone changes, to one without a 29
        // February; the next row goes to 2028, which has one.
        QTest::newRow("year 2025 after 29/02") << numeric << QDate(2024, 2, 29) << year << "2025" << false << Leaving::Tab
                                               << QDate(2024, 2, 29)
                                               << "29/02/2025 is not a date. The box keeps 29/02/2024.";
        QTest::newRow("year 2028 after 29/02") << named << QDate(2024, 2, 29) << year << "2028" << false << Leaving::Tab
                                               << QDate(2028, 2, 29) << "";
    }
    void partTypedAlone()
    {
        QFETCH(QString, format);
        QFETCH(QDate, held);
        QFETCH(int, part);
        QFETCH(QString, keys);
        QFETCH(bool, pasted);
        QFETCH(Leaving, leaving);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        DatesWindow dates(format, held);
        QDateEdit* box = dates.box;
        QDate saved;
        connect(dates.save, &QToolButton::clicked, &dates.window, [&] { saved = box->date(); });
        connect(dates.saveTakingFocus, &QPushButton::clicked, &dates.window, [&] { saved = box->date(); });
        QVERIFY(QTest::qWaitForWindowActive(&dates.window));
        testsupport::MessageLog log;
        box->setFocus(Qt::TabFocusReason);
        // The section is looked up by its kind and not by a fixed index. It is made current and
        // selected, so the keys or the paste replace that part alone.
        for (int index = 0; index < box->sectionCount(); ++index)
            if (box->sectionAt(index) == part) {
                box->setCurrentSectionIndex(index);
                box->setSelectedSection(box->sectionAt(index));
            }
        if (pasted) {
            QGuiApplication::clipboard()->setText(keys);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, keys);
        }
        switch (leaving) {
        case Leaving::Tab:
            // Tab steps through the remaining sections before it leaves the box, so it takes up to
            // three presses from the day and one from the year. The loop stops when the focus
            // goes, so no further Tab reaches the next box.
            for (int press = 0; press < box->sectionCount() && box->hasFocus(); ++press)
                QTest::keyClick(box, Qt::Key_Tab);
            break;
        case Leaving::Enter:
            // Enter settles the date while the box keeps the focus, so no focus change takes part
            // in this case.
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Leaving::Click:
            QTest::mouseClick(dates.next, Qt::LeftButton);
            // Without this check a click that failed to move the focus would leave the box
            // unsettled and blur what went wrong.
            QVERIFY(!box->hasFocus());
            break;
        case Leaving::SaveTakingNoFocus:
        case Leaving::SaveTakingFocus:
            // The casts bring the two button types to their common base, which the conditional
            // expression needs.
            QTest::mouseClick(leaving == Leaving::SaveTakingFocus ? static_cast<QAbstractButton*>(dates.saveTakingFocus)
                                                                   : static_cast<QAbstractButton*>(dates.save),
                              Qt::LeftButton);
            // A refused date stops the Save; a date taken is the one saved.
            QCOMPARE(saved, message.isEmpty() ? expected : QDate());
            break;
        }
        QCOMPARE(log.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(box->date(), expected);
    }
};

} // namespace tst_impossible_dates

SCHOOL_TEST_MAIN(tst_impossible_dates::ImpossibleDatesTest)
#include "tst_impossible_dates.moc"
