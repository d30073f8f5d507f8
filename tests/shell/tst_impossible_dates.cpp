// A date box given a day its month does not have refuses the date with a
// message and keeps the date it held; a date the calendar has is taken.
#include "platform/ui/date_typing.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QtTest>

namespace tst_impossible_dates {

namespace {

const QDate kHeld(2025, 1, 15);

} // namespace

class ImpossibleDatesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::acceptTypedDates();
    }

    void typedDates_data()
    {
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("held"); // the date in the box before the typing
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("31/02") << false << "31/02/2025" << kHeld << kHeld
                               << "31/02/2025 is not a date. The box keeps 15/01/2025.";
        QTest::newRow("31/02, digits only") << false << "31022025" << kHeld << kHeld
                                            << "31/02/2025 is not a date. The box keeps 15/01/2025.";
        QTest::newRow("31/04 from a short month") << false << "31/04/2025" << QDate(2025, 11, 3) << QDate(2025, 11, 3)
                                                  << "31/04/2025 is not a date. The box keeps 03/11/2025.";
        QTest::newRow("29/02 of a common year") << false << "29/02/2023" << kHeld << kHeld
                                                << "29/02/2023 is not a date. The box keeps 15/01/2025.";
        QTest::newRow("29/02 of a leap year") << false << "29/02/2024" << kHeld << QDate(2024, 2, 29) << "";
        QTest::newRow("31/12") << false << "31/12/2025" << QDate(2025, 2, 10) << QDate(2025, 12, 31) << "";
        QTest::newRow("28/02") << false << "28/02/2025" << kHeld << QDate(2025, 2, 28) << "";
        QTest::newRow("31/02 pasted") << true << "31/02/2025" << kHeld << kHeld
                                      << "31/02/2025 is not a date. The box keeps 15/01/2025.";
        QTest::newRow("29/02 of a leap year pasted") << true << "29/02/2024" << kHeld << QDate(2024, 2, 29) << "";
        QTest::newRow("31/07 from November") << false << "31/07/2026" << QDate(2026, 11, 3) << QDate(2026, 7, 31) << "";
    }
    void typedDates()
    {
        QFETCH(bool, pasted);
        QFETCH(QString, typed);
        QFETCH(QDate, held);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Dates"));
        auto* box = new QDateEdit(&window);
        box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        box->setCalendarPopup(true);
        (new QVBoxLayout(&window))->addWidget(box);
        box->setDate(held);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        testsupport::MessageLog log;
        box->setFocus(Qt::TabFocusReason);
        box->setSelectedSection(box->sectionAt(0));
        if (pasted) {
            QGuiApplication::clipboard()->setText(typed);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, typed);
        }
        QCOMPARE(log.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(log.messages().first().title, QStringLiteral("Dates"));
        QCOMPARE(box->date(), expected);
    }
};

} // namespace tst_impossible_dates

SCHOOL_TEST_MAIN(tst_impossible_dates::ImpossibleDatesTest)
#include "tst_impossible_dates.moc"
