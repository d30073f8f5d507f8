// Every number box and every date box of every window the sweep opens is given
// texts it cannot store as typed: a number box refuses a fraction where it
// keeps whole numbers and a number below zero where none can be, saying why;
// a date box refuses a day its month does not have, however it is typed (a
// whole date, or a day alone into the day of a February date and the box left),
// in either display format, and keeps the date it held.
#include "platform/ui/date_parts.h"
#include "platform/ui/number_box.h"
#include "shell/main_window.h"
#include "support/exceptions_as_failures.h"
#include "support/test_support.h"
#include "sweep/sweep_program.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

// Number boxes that take a number below zero, as their windows are described
// (window, box): everything else refuses one.
const QSet<QPair<QString, QString>>& boxesTakingBelowZero()
{
    static const QSet<QPair<QString, QString>> boxes{
        // "Any value other than 0, negative or fractional included, is taken."
        {QStringLiteral("frmTeacherSubjects"), QStringLiteral("txtMax")},
        // The percentage of a contribution has no range check.
        {QStringLiteral("frmContribution"), QStringLiteral("txtFields2")},
        // "Only 0 is refused for the amount."
        {QStringLiteral("frmMaintain"), QStringLiteral("txtAmount")},
        // A round off is taken off the bill either way.
        {QStringLiteral("frmShopPurchase"), QStringLiteral("txtOtherChrg")},
    };
    return boxes;
}

const QDate kHeld(2025, 1, 15);
const QDate kFebruary(2025, 2, 15);

// The display formats of the program's date boxes: each box is given the
// days in both.
const QStringList kDateFormats{QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd MMM yyyy")};

QString boxName(const QWidget* box)
{
    return box->objectName().isEmpty() ? QStringLiteral("a box in %1").arg(box->parentWidget()->objectName())
                                       : box->objectName();
}

QLineEdit* lineOf(QWidget* box)
{
    auto* combo = qobject_cast<QComboBox*>(box);
    return combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(box);
}

// How a date is given to a box.
enum class Way { OverTheWholeDate, OverTheDay, Pasted };

const char* wayName(Way way)
{
    switch (way) {
    case Way::OverTheWholeDate: return "typed over the whole date";
    case Way::OverTheDay: return "typed over the day";
    case Way::Pasted: return "pasted";
    }
    return "";
}

// A box of a day, a month and a year of the window, still open, made
// reachable for the typing.
bool reachableDateBox(QDateTimeEdit* box, const QPointer<QWidget>& shown)
{
    return shown && ui::showsDayMonthYear(*box) && testsupport::makeReachable(box, shown);
}

void selectDay(QDateTimeEdit* box)
{
    for (int index = 0; index < box->sectionCount(); ++index)
        if (box->sectionAt(index) == QDateTimeEdit::DaySection) {
            box->setCurrentSectionIndex(index);
            box->setSelectedSection(QDateTimeEdit::DaySection);
        }
}

// A day typed or pasted alone into the day part, then the box left with Tab.
void giveDayAndLeave(QDateTimeEdit* box, bool pasted, const QString& day)
{
    box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    selectDay(box);
    if (pasted) {
        QGuiApplication::clipboard()->setText(day);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, day);
    }
    for (int press = 0; press < box->sectionCount() && box->hasFocus(); ++press)
        QTest::keyClick(box, Qt::Key_Tab);
}

// The box, holding `held`, is given a date by `giving`: what it did when it
// did not refuse `refused` once with the box's message and keep `held`;
// empty when it did; none when the window locked or hid the box after the
// last date.
std::optional<QString> refusalFault(QDateTimeEdit* box, const QPointer<QWidget>& shown, const QDate& held,
                                    const QString& refused, const std::function<void()>& giving)
{
    if (!shown || !box->isEnabled() || !box->isVisible())
        return std::nullopt;
    box->setDate(held);
    const QString heldText = box->text();
    testsupport::MessageLog log;
    giving();
    const QString wanted = QStringLiteral("%1 is not a date. The box keeps %2.").arg(refused, heldText);
    if (log.texts().count(wanted) == 1 && box->date() == held)
        return QString();
    return QStringLiteral("gave %1, said: %2").arg(box->text(), log.texts().join(QLatin1String(" / ")));
}

void give(QDateTimeEdit* box, Way way, const QString& text)
{
    // Entered anew, as after the message of a refusal.
    box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    box->setSelectedSection(box->sectionAt(0));
    if (way == Way::OverTheWholeDate || way == Way::Pasted)
        box->selectAll();
    if (way == Way::Pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, text);
    }
}

} // namespace

class TypedValuesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_main = sweep::signedInProgram();
        QVERIFY(m_main);
    }

    void cleanupTestCase()
    {
        sweep::closeEverything(*m_main);
        m_main.reset();
        qInfo("%d number boxes and %d date boxes given their texts, %d February days", m_numberBoxes, m_dateBoxes,
              m_februaryDays);
        // The sweep reached the boxes of the program, not a handful.
        QVERIFY2(m_numberBoxes >= 40, qPrintable(QString::number(m_numberBoxes)));
        QVERIFY2(m_dateBoxes >= 50, qPrintable(QString::number(m_dateBoxes)));
        // Each box in both formats, four days typed and pasted.
        QVERIFY2(m_februaryDays >= 50 * 2 * 4 * 2, qPrintable(QString::number(m_februaryDays)));
    }

    void everyWindow_data() { sweep::addEveryTargetRows(); }

    void everyWindow()
    {
        QFETCH(QString, window);
        QPointer<QWidget> shown;
        {
            testsupport::MessageLog log;
            shown = sweep::openTarget(*m_main);
        }
        if (!shown)
            QSKIP("the window did not open");
        sweep::settle();
        shown->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown->window()));
        QStringList faults;
        numberBoxes(window, shown, faults);
        dateBoxes(window, shown, faults);
        februaryDays(window, shown, faults);
        sweep::closeEverything(*m_main);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

private:
    // Each text a number box is given and what it must say of it.
    void numberBoxes(const QString& window, const QPointer<QWidget>& shown, QStringList& faults)
    {
        const QString wholeOnly = QStringLiteral("\"%1\" is not a whole number: type it without a fraction.");
        for (QWidget* box : shown->findChildren<QWidget*>()) {
            const std::optional<ui::NumberBox> kind = ui::numbersTakenBy(box);
            if (!kind)
                continue;
            ++m_numberBoxes;
            const QString name = boxName(box);
            const bool belowZeroTaken = boxesTakingBelowZero().contains({window, name});
            if (belowZeroTaken != (kind->smallest < 0))
                faults << QStringLiteral("%1 %2 takes %3 below zero").arg(window, name, belowZeroTaken ? QStringLiteral("nothing") : QStringLiteral("a number"));
            const bool whole = kind->reading == ui::NumberBox::Reading::WholeNumber;
            QLineEdit* line = lineOf(box);
            if (!line) {
                faults << QStringLiteral("%1 %2 is no box to type into").arg(window, name);
                continue;
            }
            for (const QString& typed : {QStringLiteral("13.5"), QStringLiteral("1,250,000.50"), QStringLiteral("-5")}) {
                if (typed.size() > line->maxLength())
                    continue; // the box takes fewer characters: what it keeps is what is read
                line->setText(typed);
                const QString refusal = ui::typedNumberRefusal(box);
                QString wanted;
                bool refused = false;
                if (typed == QLatin1String("-5")) {
                    refused = !belowZeroTaken;
                } else if (whole) {
                    wanted = wholeOnly.arg(typed);
                    refused = true;
                } else {
                    // A decimal or an amount: taken, unless beyond its column.
                    refused = refusal.startsWith(QLatin1String("The number entered is out of range"));
                }
                if (refused == refusal.isEmpty() || (!wanted.isEmpty() && refusal != wanted))
                    faults << QStringLiteral("%1 %2 given \"%3\": %4").arg(window, name, typed,
                                                                          refusal.isEmpty() ? QStringLiteral("taken") : refusal);
            }
            line->clear();
        }
    }

    // "31/02/2025" (and the same day in the box's own form) typed over the
    // whole date, over the day, and pasted: refused, the date held kept.
    void dateBoxes(const QString& window, const QPointer<QWidget>& shown, QStringList& faults)
    {
        for (QDateTimeEdit* box : shown->findChildren<QDateTimeEdit*>()) {
            if (!reachableDateBox(box, shown))
                continue;
            ++m_dateBoxes;
            QString ownForm = box->locale().toString(QDate(2025, 2, 28), box->displayFormat());
            ownForm.replace(ownForm.indexOf(QLatin1String("28")), 2, QStringLiteral("31"));
            for (const QString& text : QSet<QString>{QStringLiteral("31/02/2025"), ownForm}) {
                for (Way way : {Way::OverTheWholeDate, Way::OverTheDay, Way::Pasted}) {
                    const std::optional<QString> fault =
                        refusalFault(box, shown, kHeld, QStringLiteral("31/02/2025"), [&] { give(box, way, text); });
                    if (!fault)
                        break;
                    if (!fault->isEmpty())
                        faults << QStringLiteral("%1 %2 (%3): \"%4\" %5 %6")
                                      .arg(window, boxName(box), box->displayFormat(), text,
                                           QLatin1String(wayName(way)), *fault);
                }
            }
        }
    }

    // "31", "30", "29" and "00" typed and pasted alone into the day of
    // 15/02/2025, in both display formats, and the box left: refused with the
    // box's message, the date held kept.
    void februaryDays(const QString& window, const QPointer<QWidget>& shown, QStringList& faults)
    {
        for (QDateTimeEdit* box : shown->findChildren<QDateTimeEdit*>()) {
            if (!reachableDateBox(box, shown))
                continue;
            const QString ownFormat = box->displayFormat();
            for (const QString& format : kDateFormats) {
                box->setDisplayFormat(format);
                for (const QString& day : {QStringLiteral("31"), QStringLiteral("30"), QStringLiteral("29"), QStringLiteral("00")}) {
                    for (bool pasted : {false, true}) {
                        const std::optional<QString> fault =
                            refusalFault(box, shown, kFebruary, day + QStringLiteral("/02/2025"),
                                         [&] { giveDayAndLeave(box, pasted, day); });
                        if (!fault)
                            break;
                        ++m_februaryDays;
                        if (!fault->isEmpty())
                            faults << QStringLiteral("%1 %2 (%3): \"%4\" %5 into the day of 15/02/2025 %6")
                                          .arg(window, boxName(box), format, day,
                                               pasted ? QLatin1String("pasted") : QLatin1String("typed"), *fault);
                    }
                }
            }
            if (shown)
                box->setDisplayFormat(ownFormat);
        }
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    int m_numberBoxes = 0;
    int m_dateBoxes = 0;
    int m_februaryDays = 0;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testsupport::ExceptionsAsFailures<TypedValuesTest> test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_typed_values.moc"
