#include "kitchen_fixture.h"
#include "../stock/issue_window_steps.h"

#include "kitchen/kitchen_consumption.h"
#include "kitchen/kitchen_consumption_window.h"
#include "kitchen/kitchen_purchase.h"
#include "kitchen/kitchen_stock.h"
#include "stores/stock_floor.h"
#include "support/concurrent_work.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_kitchen_consumption {

using namespace kitchentest;
using namespace issuesteps;
using stock::IssueWindow;

namespace {

const QDate kMay1(2026, 5, 1);

QDate day(int n)
{
    return kMay1.addDays(n - 1);
}

void typeCode(IssueWindow& w, const QString& code)
{
    w.txtCode->setText(code);
    ui::typeKey(w.txtCode, 13);
}

QStringList storedLines(int number)
{
    return rowTexts(QStringLiteral("SELECT ItemCode, Qty FROM ConsumptionDetails WHERE CNO = ? ORDER BY ItemCode"), {number},
                    [](const QSqlQuery& row) {
                        return QStringLiteral("%1:%2").arg(row.value(0).toInt()).arg(
                            stores::Decimal::fromValue(row.value(1)).toString(3));
                    });
}

} // namespace

class KitchenConsumptionTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshKitchen();
        // Rice: 5 opening, 10 bought on 3 May. Sugar: 50 bought on 5 May.
        bought(1, day(3), QStringLiteral("0012"), QStringLiteral("10"));
        bought(2, day(5), QStringLiteral("7"), QStringLiteral("50"));
    }

    // A code stored with leading zeros is found by its number; what is
    // available on the note's date is shown.
    void anItemIsFoundByItsNumber()
    {
        testsupport::MessageLog log;
        IssueWindow w(kitchen::consumptionIssue);
        w.cmdOprn.newButton()->click();
        w.dtpStIssue->setDate(day(3));
        typeCode(w, QStringLiteral("12"));
        QCOMPARE(w.txtCode->text(), QStringLiteral("0012"));
        QCOMPARE(w.TxtItemName->text(), QStringLiteral("RICE"));
        QCOMPARE(w.lblUnit->text(), QStringLiteral("KG"));
        QCOMPARE(w.txtAvailQty->text(), QStringLiteral("15.000"));
        // The exact item, not the next one in text order.
        typeCode(w, QStringLiteral("7"));
        QCOMPARE(w.TxtItemName->text(), QStringLiteral("SUGAR"));
        QCOMPARE(w.txtAvailQty->text(), QStringLiteral("0.000"));
        typeCode(w, QStringLiteral("13"));
        QCOMPARE(log.last(), QStringLiteral("Item not found. Verify Item Code!"));
    }

    // Every path that puts a quantity on the note checks it.
    void quantitiesAreCheckedOnEveryPath()
    {
        testsupport::MessageLog log;
        IssueWindow w(kitchen::consumptionIssue);
        w.cmdOprn.newButton()->click();
        w.dtpStIssue->setDate(day(3)); // rice: 15 available
        const QString insufficient = QStringLiteral("Insufficient stock to Transfer. Item cannot transfer!");
        // Enter in the quantity box: zero, then too much.
        enterLine(w, QStringLiteral("12"), QStringLiteral("0"));
        QCOMPARE(log.last(), QStringLiteral("Invalid Transfer Quantity!"));
        w.txtQty->setText(QStringLiteral("16"));
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(log.last(), insufficient);
        QVERIFY(lines(w).isEmpty());
        w.txtQty->setText(QStringLiteral("6"));
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(lines(w), QStringList{QStringLiteral("0012|RICE|KG|6")});
        // Enter on an item the note holds: the update is checked on the total.
        typeCode(w, QStringLiteral("12"));
        w.txtQty->setText(QStringLiteral("10"));
        log.answerNext(ui::MsgAnswer::Yes);
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(log.last(), QStringLiteral("Total quantity exceed available stock. Quantity can't be updated!"));
        QCOMPARE(lines(w), QStringList{QStringLiteral("0012|RICE|KG|6")});
        // The add button merges into the first line, checked on the total.
        typeCode(w, QStringLiteral("12"));
        w.txtQty->setText(QStringLiteral("9.5"));
        w.cmdAddFlex->click();
        QCOMPARE(log.last(), insufficient);
        w.txtQty->setText(QStringLiteral("9"));
        w.cmdAddFlex->click();
        QCOMPARE(lines(w), QStringList{QStringLiteral("0012|RICE|KG|15")});
        // Nothing available: the entry is cleared.
        enterLine(w, QStringLiteral("7"), QStringLiteral("1"));
        QCOMPARE(log.last(), insufficient);
        QVERIFY(w.txtCode->text().isEmpty());
        w.cmdOprn.saveButton()->click();
        QCOMPARE(storedLines(1), QStringList{QStringLiteral("12:15.000")});
    }

    // An edited note keeps its number and its own quantities count as
    // available; another note's lines never show with it.
    void anEditKeepsTheNumber()
    {
        testsupport::MessageLog log;
        IssueWindow w(kitchen::consumptionIssue);
        for (int n = 0; n < 2; ++n) {
            w.cmdOprn.newButton()->click();
            w.dtpStIssue->setDate(day(4));
            enterLine(w, QStringLiteral("12"), QStringLiteral("5"));
            w.cmdOprn.saveButton()->click();
        }
        QCOMPARE(w.txtSTINo->text(), QStringLiteral("2"));
        chooseIssue(w, day(4), 1);
        QCOMPARE(w.loadedNote(), 1);
        QCOMPARE(lines(w), QStringList{QStringLiteral("0012|RICE|KG|5")});
        typeCode(w, QStringLiteral("12"));
        QCOMPARE(w.txtAvailQty->text(), QStringLiteral("10.000")); // 15 − 10 used + this note's 5
        w.txtQty->setText(QStringLiteral("5"));
        log.answerNext(ui::MsgAnswer::Yes);
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(lines(w), QStringList{QStringLiteral("0012|RICE|KG|10")});
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.txtSTINo->text(), QStringLiteral("1"));
        QCOMPARE(storedLines(1), QStringList{QStringLiteral("12:10.000")});
        QCOMPARE(storedLines(2), QStringList{QStringLiteral("12:5.000")});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Consumption")), 2);

        // A note without lines shows none of the note seen before; a line of
        // a deleted item is still shown.
        exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (3, ?, 'N')"), {day(4)});
        consumed(4, day(4), 99, QStringLiteral("1"));
        w.cmdOprn.cancelButton()->click();
        chooseIssue(w, day(4), 3);
        QVERIFY(lines(w).isEmpty());
        w.NoteListClicked(w.dbcNote->findData(4));
        QCOMPARE(lines(w), QStringList{QStringLiteral("0099|kitchen item 99 - no longer exists||1")});
        w.cmdOprn.cancelButton()->click();
        // Delete removes the note shown.
        chooseIssue(w, day(4), 2);
        w.cmdOprn.cancelButton()->click();
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Consumption WHERE CNO = 2")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ConsumptionDetails WHERE CNO = 2")), 0);
        QVERIFY(lines(w).isEmpty());
    }

    // 15 of rice consumed on the 20th, then 15 dated the 3rd: the window
    // shows 15 available on the 3rd, but the save refuses with its own
    // message, the 20th falling to -15, and writes nothing.
    void aLaterNoteKeepsItsStock()
    {
        consumed(1, day(20), 12, QStringLiteral("15"));
        testsupport::MessageLog log;
        IssueWindow w(kitchen::consumptionIssue);
        w.cmdOprn.newButton()->click();
        w.dtpStIssue->setDate(day(3));
        enterLine(w, QStringLiteral("12"), QStringLiteral("15"));
        QCOMPARE(lines(w), QStringList{QStringLiteral("0012|RICE|KG|15")});
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QString::fromLatin1(stock::kInsufficientStock));
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Consumption")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ConsumptionDetails")), 1);
    }

    // Two workstations taking 8 of the same 10 of oil at once, on two dates,
    // each under a note numbered before (so no numbering keeps them apart):
    // one note is saved, the other refused; the stock never falls below zero.
    void notesAtOnceNeverTakeMoreThanTheStock()
    {
        testsupport::resetSharedDatabase();
        seed();
        bought(1, day(1), QStringLiteral("30"), QStringLiteral("7.5")); // 2.5 opening: 10
        for (int number = 1; number <= 2; ++number)
            exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (?, ?, 'N')"), {number, day(4)});
        for (int round = 0; round < 5; ++round) {
            const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
                kitchen::ConsumptionData note;
                note.number = 1 + place;
                note.date = day(place == 0 ? 6 : 4);
                note.lines.append({30, QString(), QString(), stores::Decimal::fromInt(8)});
                kitchen::KitchenConsumption::save(modMain::gcnMain(), note);
            });
            QCOMPARE(outcomes.count(QString()), 1);
            QCOMPARE(outcomes.count(QString::fromLatin1(stock::kInsufficientStock)), 1);
            QCOMPARE(kitchen::KitchenStock::lowestFrom(conn(), day(1), 30), stores::Decimal::fromInt(2));
            exec(QStringLiteral("DELETE FROM ConsumptionDetails"));
        }
    }

    // Invoice 7 brought in 7.5 of oil (2.5 opening) and 8 were used on the
    // 5th: the invoice may be raised, but not lowered below what was used nor
    // deleted; refused changes write nothing.
    void aPurchaseChangeKeepsTheKitchenStock()
    {
        bought(7, day(1), QStringLiteral("30"), QStringLiteral("7.5"));
        consumed(1, day(5), 30, QStringLiteral("8"));
        auto stored = kitchen::ShopPurchase::find(conn(), 7);
        QVERIFY(stored);
        QVERIFY_THROWS_EXCEPTION(db::DbError, kitchen::ShopPurchase::remove(conn(), 7));
        stored->lines[0].qty = stores::Decimal::fromInt(5);
        QVERIFY_THROWS_EXCEPTION(db::DbError, kitchen::ShopPurchase::save(conn(), *stored));
        QCOMPARE(kitchen::KitchenStock::lowestFrom(conn(), day(1), 30), stores::Decimal::fromInt(2));
        stored->lines[0].qty = stores::Decimal::fromInt(9);
        kitchen::ShopPurchase::save(conn(), *stored);
        QCOMPARE(kitchen::KitchenStock::lowestFrom(conn(), day(1), 30), stores::Decimal::fromUnits(35000));
    }

    // One workstation deletes the invoice while another uses 8 of the 10:
    // one of them is refused, and the stock never falls below zero.
    void aPurchaseDeletedWhileUsedNeverLeavesTheStockShort()
    {
        testsupport::resetSharedDatabase();
        seed();
        for (int round = 0; round < 5; ++round) {
            bought(7, day(1), QStringLiteral("30"), QStringLiteral("7.5"));
            const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
                if (place == 0) {
                    kitchen::ShopPurchase::remove(modMain::gcnMain(), 7);
                    return;
                }
                kitchen::ConsumptionData note;
                note.date = day(5);
                note.lines.append({30, QString(), QString(), stores::Decimal::fromInt(8)});
                kitchen::KitchenConsumption::save(modMain::gcnMain(), note);
            });
            QCOMPARE(outcomes.count(QString()), 1);
            QVERIFY(kitchen::KitchenStock::lowestFrom(conn(), day(1), 30) >= stores::Decimal());
            exec(QStringLiteral("DELETE FROM ConsumptionDetails"));
            exec(QStringLiteral("DELETE FROM Consumption"));
            exec(QStringLiteral("DELETE FROM ShopPurchaseDetails WHERE InvoiceNo = 7"));
            exec(QStringLiteral("DELETE FROM ShopPurchase WHERE InvoiceNo = 7"));
        }
    }
};

} // namespace tst_kitchen_consumption

SCHOOL_TEST_MAIN(tst_kitchen_consumption::KitchenConsumptionTest)
#include "tst_kitchen_consumption.moc"
