#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QtTest>

// Every window of the program, opened on a school whose signed-in year is
// not the first one and does not hold today: its year lists open on that year,
// the dates it proposes lie in it, and each of its date boxes takes a date
// typed digit by digit, with its separators, or pasted.
namespace tst_date_year_boxes {

namespace {

const QDate kToday(2026, 12, 12);
const QDate kYearFrom(2025, 9, 1);
const QDate kYearTo(2026, 7, 31);
const QString kPeriod = QStringLiteral("2025-2026");

// Lists where the user chooses the year himself: the invoice numbering of
// any year is set up there, starting from an empty choice.
const QStringList kChosenByTheUser{QStringLiteral("frmControl")};

// Date boxes that rightly open on another date (window, box): the days that
// define the years and terms themselves, the working date, a date of birth.
const QSet<QPair<QString, QString>> kOwnDates{
    {QStringLiteral("frmAcademicYear"), QStringLiteral("DTPicker1")},
    {QStringLiteral("frmAcademicYear"), QStringLiteral("DTPicker2")},
    {QStringLiteral("frmTerms"), QStringLiteral("dtpFrom")},
    {QStringLiteral("frmTerms"), QStringLiteral("dtpTo")},
    {QStringLiteral("frmCurrDate"), QStringLiteral("dtpCurrDate")},
    {QStringLiteral("frmAdmission"), QStringLiteral("dtpDOB")}};
QStringList builtWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    QStringList names;
    for (const QString& name : registry.knownNames())
        if (registry.isBuilt(name))
            names << name;
    names.sort();
    return names;
}

// Opens the window as its menu item would and closes everything it brought
// up when the test is done with it.
class OpenedWindow {
public:
    explicit OpenedWindow(const QString& name)
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        m_window = ui::WindowRegistry::instance().instanceOf(name);
        if (m_window) {
            m_window->show();
            m_window->activateWindow();
        }
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget != m_window)
                m_extra << widget;
    }
    ~OpenedWindow()
    {
        // What the window brought up belongs to it or to the program: only hidden.
        for (const QPointer<QWidget>& widget : std::as_const(m_extra))
            if (widget)
                widget->hide();
        delete m_window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_extra;
};

// A box the window shows, perhaps on a page of a tab or stack not open yet.
bool shownOnSomePage(const QWidget* box, const QWidget* window)
{
    for (const QWidget* widget = box; widget && widget != window; widget = widget->parentWidget())
        if (!widget->isVisibleTo(widget->parentWidget()) && !qobject_cast<const QStackedWidget*>(widget->parentWidget()))
            return false;
    return true;
}

QString digitsOnly(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return text;
}

} // namespace

class DateYearBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::resetDatabase();
        platform::pinToday(kToday);
        testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 9, 1), QDate(2025, 7, 31));
        testsupport::addYear(2, kPeriod, kYearFrom, kYearTo);
        testsupport::addYear(3, QStringLiteral("2026-2027"), QDate(2026, 9, 1), QDate(2027, 7, 31));
        modMain::gnYearId = 2;
        modMain::gsAcademicYear = kPeriod;
        QVERIFY(builtWindows().size() > 50);
    }
    void cleanupTestCase() { platform::pinToday(QDate()); }

    void typedDates_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& name : builtWindows())
            QTest::newRow(qPrintable(name)) << name;
    }
    void typedDates()
    {
        QFETCH(QString, window);
        testsupport::MessageLog log;
        OpenedWindow opened(window);
        if (!opened.window())
            QSKIP("the window did not open");
        QVERIFY(QTest::qWaitForWindowActive(opened.window()));
        const QList<QDateEdit*> boxes = opened.window()->findChildren<QDateEdit*>();
        if (boxes.isEmpty())
            QSKIP("no date box");
        for (QDateEdit* box : boxes) {
            const QString name = box->objectName().isEmpty() ? QStringLiteral("a date box") : box->objectName();
            if (!testsupport::makeReachable(box, opened.window()))
                continue;
            const QString format = box->displayFormat();
            const bool numeric = digitsOnly(format).isEmpty() && !format.contains(QLatin1String("MMM"));
            struct Way {
                const char* how;
                QDate date;
            };
            for (const Way& way : {Way{"typed", kYearFrom}, Way{"digits", kYearTo}, Way{"pasted", kYearFrom.addDays(40)}}) {
                if (!box->isEnabled() || !box->isVisible())
                    break; // the window locked or hid the box after the last date
                if (qstrcmp(way.how, "digits") == 0 && !numeric)
                    continue;
                box->setDate(way.date.addMonths(3).addDays(3));
                // As a user reaches the box with Tab: its first part selected.
                box->setFocus(Qt::TabFocusReason);
                box->setSelectedSection(box->sectionAt(0));
                const QString text = way.date.toString(format);
                if (qstrcmp(way.how, "pasted") == 0) {
                    QGuiApplication::clipboard()->setText(text);
                    box->selectAll();
                    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(box, qstrcmp(way.how, "digits") == 0 ? digitsOnly(text) : text);
                }
                QVERIFY2(box->date() == way.date,
                         qPrintable(QStringLiteral("%1 %2: %3 %4 gave %5")
                                        .arg(window, name, QString::fromLatin1(way.how), text, box->text())));
            }
        }
    }

    void yearListsAndProposedDates_data() { typedDates_data(); }
    void yearListsAndProposedDates()
    {
        QFETCH(QString, window);
        testsupport::MessageLog log;
        OpenedWindow opened(window);
        if (!opened.window())
            QSKIP("the window did not open");
        const QStringList periods{QStringLiteral("2024-2025"), kPeriod, QStringLiteral("2026-2027")};
        for (const QComboBox* list : opened.window()->findChildren<QComboBox*>()) {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                if (!list->itemText(i).trimmed().isEmpty() && !list->itemText(i).startsWith(QLatin1Char('<')))
                    texts << list->itemText(i).trimmed();
            texts.sort();
            if (texts != periods || kChosenByTheUser.contains(window))
                continue;
            QVERIFY2(list->currentText().trimmed() == kPeriod,
                     qPrintable(QStringLiteral("%1 %2 opens on \"%3\"").arg(window, list->objectName(), list->currentText())));
        }
        for (const QDateEdit* box : opened.window()->findChildren<QDateEdit*>()) {
            if (kOwnDates.contains({window, box->objectName()}))
                continue;
            if (!shownOnSomePage(box, opened.window()) || box->date() == QDate(2000, 1, 1))
                continue; // a box hidden for the row's own date, or one a choice fills
            QVERIFY2(box->date() >= kYearFrom && box->date() <= kYearTo,
                     qPrintable(QStringLiteral("%1 %2 proposes %3")
                                    .arg(window, box->objectName(), box->date().toString(QStringLiteral("dd/MM/yyyy")))));
        }
    }
};

} // namespace tst_date_year_boxes

SCHOOL_TEST_MAIN(tst_date_year_boxes::DateYearBoxesTest)
#include "tst_date_year_boxes.moc"
