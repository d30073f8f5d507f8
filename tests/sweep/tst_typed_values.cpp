// Every number box and every date box of every window the sweep opens is given
// texts it cannot store as typed: a number box refuses a fraction where it
// keeps whole numbers and a number below zero where none can be, saying why;
// a date box refuses a day its month does not have, however it is typed, and
// keeps the date it held.
#include "platform/ui/date_parts.h"
#include "platform/ui/number_box.h"
#include "shell/main_window.h"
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
        qInfo("%d number boxes and %d date boxes given their texts", m_numberBoxes, m_dateBoxes);
        // The sweep reached the boxes of the program, not a handful.
        QVERIFY2(m_numberBoxes >= 40, qPrintable(QString::number(m_numberBoxes)));
        QVERIFY2(m_dateBoxes >= 50, qPrintable(QString::number(m_dateBoxes)));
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
            if (!shown || !ui::showsDayMonthYear(*box) || !testsupport::makeReachable(box, shown))
                continue;
            ++m_dateBoxes;
            QString ownForm = box->locale().toString(QDate(2025, 2, 28), box->displayFormat());
            ownForm.replace(ownForm.indexOf(QLatin1String("28")), 2, QStringLiteral("31"));
            for (const QString& text : QSet<QString>{QStringLiteral("31/02/2025"), ownForm}) {
                for (Way way : {Way::OverTheWholeDate, Way::OverTheDay, Way::Pasted}) {
                    if (!shown || !box->isEnabled() || !box->isVisible())
                        break; // the window locked or hid the box after the last date
                    box->setDate(kHeld);
                    const QString held = box->text();
                    testsupport::MessageLog log;
                    give(box, way, text);
                    const QString wanted = QStringLiteral("31/02/2025 is not a date. The box keeps %1.").arg(held);
                    if (!log.texts().contains(wanted) || box->date() != kHeld)
                        faults << QStringLiteral("%1 %2 (%3): \"%4\" %5 gave %6, said: %7")
                                      .arg(window, boxName(box), box->displayFormat(), text,
                                           QLatin1String(wayName(way)), box->text(), log.texts().join(QLatin1String(" / ")));
                }
            }
        }
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    int m_numberBoxes = 0;
    int m_dateBoxes = 0;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TypedValuesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_typed_values.moc"
