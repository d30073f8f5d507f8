/*
 * Drives the kitchen production window through its own command handlers, then reads the table
 * back, so that both the boxes on screen and the stored rows are checked. The database is reset
 * before each test, which is why a first new row can be expected to have number 1. A message log
 * opened ahead of the window records what it says.
 */
#include "kitchen_fixture.h"

#include "kitchen/kitchen_production_window.h"
#include "support/test_main.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_kitchen_production {

using namespace kitchentest;

namespace {

// Gives each row as "nRowId:iBreackFast:iLunch", for example "1:100:200"; ordering by row number
// lets the lists be compared as they stand.
QStringList storedRows()
{
    return rowTexts(QStringLiteral("SELECT nRowId, iBreackFast, iLunch FROM KitchenProduction ORDER BY nRowId"), {},
                    [](const QSqlQuery& row) {
                        return QStringLiteral("%1:%2:%3").arg(row.value(0).toString(), row.value(1).toString(),
                                                              row.value(2).toString());
                    });
}

} // namespace

class KitchenProductionTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // Two rows of the same day and counts: an update and a delete each touch one.
    void editAndDeleteOneOfTwoEqualRows()
    {
        const QDateTime noon(QDate(2026, 5, 4), QTime(12, 30));
        for (int id : {1, 2})
            exec(QStringLiteral("INSERT INTO KitchenProduction VALUES (?, ?, 100, 90, 200, 180, 150, 140)"), {id, noon});
        testsupport::MessageLog log;
        kitchen::frmKitchenProduction w;
        QCOMPARE(w.txtFields[1]->text(), QStringLiteral("100"));
        QCOMPARE(w.dtpDate->dateTime(), noon);
        // Row 2 looks just like row 1 here, so only an update tied to the row number leaves row 1
        // at 100.
        w.cmdNext_Click();
        w.cmdEdit_Click();
        w.txtFields[1]->setText(QStringLiteral("120"));
        w.cmdUpdate_Click();
        QCOMPARE(storedRows(), (QStringList{"1:100:200", "2:120:200"}));
        w.cmdFirst_Click();
        w.cmdDelete_Click();
        QVERIFY(log.messages().isEmpty()); // no confirmation
        QCOMPARE(storedRows(), (QStringList{"2:120:200"}));
    }

    // A new row holds the moment of the Add; the day picked keeps that time.
    void aNewRowKeepsTheTimeOfDay()
    {
        testsupport::MessageLog log;
        kitchen::frmKitchenProduction w;
        // One second of slack, as a stored time cut to whole seconds could fall before this
        // moment.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        w.cmdAdd_Click();
        const QTime time = w.dtpDate->time();
        w.dtpDate->setDate(QDate(2026, 6, 1));
        w.txtFields[1]->setText(QStringLiteral("80"));
        w.txtFields[3]->setText(QStringLiteral("75"));
        w.cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
        QCOMPARE(storedRows(), (QStringList{"1:80:75"}));
        const QDateTime stored = conn().scalar(QStringLiteral("SELECT dDate FROM KitchenProduction")).toDateTime();
        QCOMPARE(stored.date(), QDate(2026, 6, 1));
        QVERIFY(qAbs(stored.time().secsTo(time)) <= 1);
        // The time of day starts again at midnight: 23:59:59 against 00:00:00 would count as
        // earlier, so a changed date lets the check pass.
        QVERIFY(before.time().secsTo(stored.time()) >= 0 || before.date() != QDate::currentDate());
    }
};

} // namespace tst_kitchen_production

SCHOOL_TEST_MAIN(tst_kitchen_production::KitchenProductionTest)
#include "tst_kitchen_production.moc"
