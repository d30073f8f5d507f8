/*
 * Tests the kitchen's item records, the window that edits them, and the rule that an opening stock
 * must cover what has been used since. Each test starts from an emptied database and puts in its
 * own rows, through seed() or plain SQL. It then works on a ShopItems record directly, or drives a
 * frmShopItems window through its toolbar calls and compares the messages logged, the window's
 * mode and the stored columns. Two tests run Save against a second transaction held open, and
 * switch to the shared database before seeding.
 */
#include "kitchen_fixture.h"

#include "kitchen/kitchen_consumption.h"
#include "kitchen/kitchen_item_record.h"
#include "kitchen/kitchen_item_window.h"
#include "kitchen/kitchen_stock.h"

#include "platform/ui/lookup_combo.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>

namespace tst_kitchen_items {

using namespace kitchentest;
using kitchen::ShopItems;
using stores::StoresRecord;
using stores::StoresRecordForm;

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class KitchenItemsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and again before each data row. It only empties the database, unlike
    // freshKitchen(), so a test can look at an empty table or store a single item of its own; the
    // others call seed() themselves.
    void init() { testsupport::resetDatabase(); }

    // Codes are text kept as typed, in text order; Find ignores outer blanks.
    void codesAreTextAndFindTrims()
    {
        // With no items at all, a search fails, and a delete or a move has nothing to act on. The
        // last two calls have no check after them: an exception thrown by either would fail the
        // test.
        ShopItems empty(conn());
        QCOMPARE(empty.recordcount(), 0);
        QVERIFY(!empty.FindText(QStringLiteral("12")));
        empty.DeleteText(QStringLiteral("12"));
        empty.RecMove(1);

        seed();
        ShopItems items(conn());
        // Three, not four: the stores item numbered 12 from seed() is not counted among the
        // kitchen's items.
        QCOMPARE(items.recordcount(), 3);
        // Positions count from 1. In text order the codes run '0012', '30', '7'; by number, 7
        // would come first.
        items.RecMove(1);
        QCOMPARE(items.Code(), QStringLiteral("0012"));
        // The record compares codes as text, so '12' does not find '0012'. The window is stricter
        // and treats the two as one code, as the tests further down show.
        QVERIFY(!items.FindText(QStringLiteral("12")));
        // A failed search leaves a negative position instead of staying on the item shown before.
        QVERIFY(items.curposition() < 0);
        QVERIFY(items.FindText(QStringLiteral("  0012 ")));
        QCOMPARE(items.Name(), QStringLiteral("RICE"));
        QCOMPARE(items.curposition(), 1);
        // The rewrite searches the code as it stands: a blank-padded code finds nothing.
        items.setAction(StoresRecord::Editing);
        items.setCode(QStringLiteral(" 0012"));
        // A rewrite that matches no row must throw. Otherwise the caller would take the edit as
        // stored when nothing was written.
        QVERIFY_THROWS_EXCEPTION(db::DbError, items.SaveRecord());
    }

    // Missing figures read as 0; only 'S' marks a service.
    void storedValuesReadBack_data()
    {
        QTest::addColumn<QVariant>("service");
        // Service() gives text, "1" for a service and "0" otherwise, not the letter held in the
        // column.
        QTest::addColumn<QString>("read");
        QTest::newRow("S") << QVariant(QStringLiteral("S")) << "1";
        QTest::newRow("G") << QVariant(QStringLiteral("G")) << "0";
    }
    void storedValuesReadBack()
    {
        QFETCH(QVariant, service);
        QFETCH(QString, read);
        // CostPrice, nKGST and nCST are left NULL, while nAST and nST hold different figures, so
        // that a mix-up between those two would show.
        exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, CostPrice, nKGST, nAST, nCST, nST, Service) "
                            "VALUES ('5', 'SALT', NULL, NULL, 1.5, NULL, 2.25, ?)"),
             {service});
        ShopItems items(conn());
        items.RecMove(1);
        QCOMPARE(items.CostPrice().toString(), QStringLiteral("0.00"));
        // Four figures in one comparison: 0.00, 1.50, 0.00 and 2.25, joined in the order KGST,
        // AST, CST, ST.
        QCOMPARE(items.KGST().toString() + items.AST().toString() + items.CST().toString() + items.ST().toString(),
                 QStringLiteral("0.001.500.002.25"));
        QCOMPARE(items.Service(), read);
    }

    // Deleting the only item clears part of the values and keeps the rest.
    void deletingTheOnlyItemClearsPartOfTheValues()
    {
        // Every column given here gets a value other than blank or 0, so that a value cleared by
        // the delete can be told from one that was kept.
        exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, Description, Rate, CostPrice, OpeningStock, "
                            "TaxId, GroupCode, UnitCode, nKGST, Service) VALUES ('5', 'SALT', 'fine', 3, 2, 7, 1, 1, 1, 4, 'S')"));
        ShopItems items(conn());
        items.RecMove(1);
        items.DeleteText(QStringLiteral("5"));
        QCOMPARE(items.recordcount(), 0);
        // The cleared code reads "0", not an empty text, so a test for a blank code would not
        // notice that no item is left.
        QCOMPARE(items.Code(), QStringLiteral("0"));
        QVERIFY(items.Name().isEmpty() && items.Description().isEmpty());
        // Each of the three ids was 1, so one that was kept would make the sum 1.
        QCOMPARE(items.Group() + items.Unit() + items.Tax(), 0);
        QCOMPARE(items.Rate().toString(), QStringLiteral("0.00"));
        // From here on the values are those of the deleted item: cost price, opening stock, KGST
        // and service outlive it. Code that goes on using the record after the last delete must
        // not expect zeros in them.
        QCOMPARE(items.CostPrice().toString(), QStringLiteral("2.00"));
        QCOMPARE(items.OpeningStock().toString(3), QStringLiteral("7.000"));
        QCOMPARE(items.KGST().toString(), QStringLiteral("4.00"));
        QCOMPARE(items.Service(), QStringLiteral("1"));
    }

    // Another workstation stores the code by its number ('0044' for '44')
    // after this window checked it: the save is refused in the window's
    // words, the entry stays open and the number is stored once.
    void aCodeStoredMeanwhileIsRefusedInTheWindowsWords()
    {
        // The window and the other transaction must work on the same database, so the shared one
        // is taken here, and the rows are put in only after the switch.
        testsupport::resetSharedDatabase();
        seed();
        // Declared before the window and therefore destroyed after it, so the log is still there
        // while the window closes.
        testsupport::MessageLog log;
        kitchen::frmShopItems w;
        w.show();
        w.tbrOprn_Click(StoresRecordForm::New);
        w.txtCode->setText(QStringLiteral("44"));
        w.txtName->setText(QStringLiteral("FLOUR"));
        w.dbcGroup->selectId(1);
        w.dbcUnit->selectId(1);
        {
            // As texts '0044' and '44' differ, so a rule on equal text alone would let both in;
            // they clash only as numbers. The other transaction is held open so that Save runs
            // into it.
            testsupport::HeldTransaction other(
                [] {
                    modMain::gcnMain().exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, GroupCode, UnitCode) "
                                                           "VALUES ('0044', 'MAIZE', 1, 1)"));
                },
                300);
            w.tbrOprn_Click(StoresRecordForm::Save);
            // An empty text means that the other transaction went through. Without this check, a
            // failed insert there could go unnoticed.
            QCOMPARE(other.finish(), QString());
        }
        // The whole list is compared, so the window's own message must be the only one; a database
        // error shown besides it would fail here.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Item code Already Exists. Try another one!")});
        QCOMPARE(w.Action(), int(StoresRecord::Adding));
        // The cast counts '44' and '0044' together, so 1 means that only the other workstation's
        // row is there.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopItems WHERE CAST(ItemCode AS INTEGER) = 44")), 1);
    }

    // A code in use is refused on Enter while adding and again on Save, by
    // its number too ('12' is '0012'); the entry stays open.
    void aCodeInUseIsRefusedOnEnterAndOnSave()
    {
        seed();
        testsupport::MessageLog log;
        kitchen::frmShopItems w;
        w.show();
        w.tbrOprn_Click(StoresRecordForm::New);
        for (const char* code : {"0012", "12"}) {
            // Both codes get the same message, so without clearing the log the first one's message
            // would pass for the second's.
            log.clear();
            w.txtCode->setText(QString::fromLatin1(code));
            ui::typeKey(w.txtCode, 13);
            QCOMPARE(log.last(), QStringLiteral("Item code Already Exists. Try another one!"));
            QCOMPARE(log.messages().last().title, QStringLiteral("Item Details"));
            // The refused code is left selected, so the next typing replaces it.
            QCOMPARE(w.txtCode->selectedText(), QString::fromLatin1(code));
        }

        // This time Enter is not pressed, so Save has to find the code by its own check. Name,
        // group and unit are filled in, which leaves the code as the only ground for refusal.
        for (const char* code : {"0012", "12"}) {
            log.clear();
            w.txtCode->setText(QString::fromLatin1(code));
            w.txtName->setText(QStringLiteral("MORE RICE"));
            w.dbcGroup->selectId(1);
            w.dbcUnit->selectId(1);
            w.tbrOprn_Click(StoresRecordForm::Save);
            QCOMPARE(log.last(), QStringLiteral("Item code Already Exists. Try another one!"));
            QCOMPARE(w.Action(), int(StoresRecord::Adding));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopItems")), 3);
        }
        // Letters are no kitchen code.
        w.txtCode->setText(QStringLiteral("A1"));
        // The other boxes still hold what the loop put there, so only the letters in the code can
        // stop this save.
        w.tbrOprn_Click(StoresRecordForm::Save);
        QCOMPARE(log.last(), QStringLiteral("Item Code should hold digits only!"));
        // A free code is saved as typed, with all its values.
        log.clear();
        // The entry is still the one opened by New above, so the name, group and unit from the
        // loop are saved with this code.
        w.txtCode->setText(QStringLiteral("0040"));
        w.txtDescription->setPlainText(QStringLiteral("long grain"));
        w.txtRate->setText(QStringLiteral("3.5"));
        w.txtOpeningStock->setText(QStringLiteral("12.25"));
        w.tbrOprn_Click(StoresRecordForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
        // Four is the number of items after the save. In text order '0040' would come second,
        // after '0012', so this is not its place in that order.
        QCOMPARE(w.hsMove->value(), 4);
        QCOMPARE(conn()
                     .scalar(QStringLiteral("SELECT ItemName || '|' || Description || '|' || Service FROM ShopItems "
                                            "WHERE ItemCode = '0040'"))
                     .toString(),
                 QStringLiteral("MORE RICE|long grain|G"));
        // Read through Money, so that the comparison does not depend on whether the database gives
        // back 3.5 or 3.50.
        QCOMPARE(platform::Money::fromValue(conn().scalar(QStringLiteral("SELECT Rate FROM ShopItems WHERE ItemCode = '0040'")))
                     .toString(),
                 QStringLiteral("3.50"));
    }

    // New starts without the previous item's group, unit, tax group and service;
    // Save asks for each list in turn. The status line follows the mode.
    void newClearsTheChoicesAndSaveAsksForThem()
    {
        seed();
        exec(QStringLiteral("INSERT INTO TaxGroup (nTaxID, nTaxPercentage) VALUES (1, 5)"));
        // The first item gets a tax group and is marked as a service, so that there is something
        // for New to clear.
        exec(QStringLiteral("UPDATE ShopItems SET TaxId = 1, Service = 'S' WHERE ItemCode = '0012'"));
        testsupport::MessageLog log;
        kitchen::frmShopItems w;
        w.show();
        QCOMPARE(w.txtCode->text(), QStringLiteral("0012"));
        // Checks the starting point: if these choices were not set now, finding them empty after
        // New would prove nothing.
        QVERIFY(w.dbcGroup->currentId().isValid() && w.dbcTaxGroup->currentId().isValid() && w.chkService->isChecked());
        // Qt calls a child widget visible only when its window is shown too, so this depends on
        // the show() above.
        QVERIFY(w.sbrStatus && w.sbrStatus->isVisible());
        QCOMPARE(w.sbrStatus->currentMessage(), QStringLiteral("Ready..."));
        w.tbrOprn_Click(StoresRecordForm::New);
        QCOMPARE(w.sbrStatus->currentMessage(), QStringLiteral("New record..."));
        QVERIFY(w.txtCode->text().isEmpty());
        QVERIFY(!w.dbcGroup->currentId().isValid() && !w.dbcUnit->currentId().isValid());
        QVERIFY(!w.dbcTaxGroup->currentId().isValid() && !w.chkService->isChecked());
        // Save stops at the first thing missing, in the order code, name, group, unit. Each step
        // below fills in just the one asked for, so the next message shows that order.
        w.tbrOprn_Click(StoresRecordForm::Save);
        QCOMPARE(log.last(), QStringLiteral("Item Code cannot be left blank!"));
        w.txtCode->setText(QStringLiteral("50"));
        w.tbrOprn_Click(StoresRecordForm::Save);
        QCOMPARE(log.last(), QStringLiteral("Item Name cannot be left blank!"));
        w.txtName->setText(QStringLiteral("FLOUR"));
        w.tbrOprn_Click(StoresRecordForm::Save);
        QCOMPARE(log.last(), QStringLiteral("Select item group from the list!"));
        w.dbcGroup->selectId(1);
        w.tbrOprn_Click(StoresRecordForm::Save);
        QCOMPARE(log.last(), QStringLiteral("Select item unit from the list!"));
        QCOMPARE(w.Action(), int(StoresRecord::Adding));
        QCOMPARE(w.sbrStatus->currentMessage(), QStringLiteral("New record..."));
        w.dbcUnit->selectId(2);
        w.tbrOprn_Click(StoresRecordForm::Save);
        QCOMPARE(w.Action(), int(StoresRecord::Browsing));
        QCOMPARE(w.sbrStatus->currentMessage(), QStringLiteral("Record saved..."));
        // "0G2" is tax group 0, service 'G' and unit 2. The tax group is not asked for, and none
        // chosen is stored as 0; a NULL would turn the whole joined text into NULL.
        QCOMPARE(conn().scalar(QStringLiteral("SELECT TaxId || Service || UnitCode FROM ShopItems WHERE ItemCode = '50'"))
                     .toString(),
                 QStringLiteral("0G2"));
    }

    // An item's tax group gone under an earlier release, which the unseen
    // list lacks, is saved again as it stands when the item is edited.
    void anEditKeepsATaxGroupGoneUnderAnEarlierRelease()
    {
        seed();
        // Two groups, so that the list still has an entry once group 2 is gone.
        exec(QStringLiteral("INSERT INTO TaxGroup (nTaxID, nTaxPercentage) VALUES (1, 5), (2, 8)"));
        exec(QStringLiteral("UPDATE ShopItems SET TaxId = 2 WHERE ItemCode = '0012'"));
        // Done before the window is built, so its list is read without group 2 while the item
        // still points to it.
        testsupport::deleteAsEarlierRelease(QStringLiteral("TaxGroup"), QStringLiteral("nTaxID = 2"));
        testsupport::MessageLog log;
        kitchen::frmShopItems w;
        w.show();
        QCOMPARE(w.txtCode->text(), QStringLiteral("0012"));
        w.tbrOprn_Click(StoresRecordForm::Edit);
        w.txtName->setText(QStringLiteral("BROWN RICE"));
        w.tbrOprn_Click(StoresRecordForm::Save);
        QCOMPARE(w.Action(), int(StoresRecord::Browsing));
        // Only the name was typed. Taking the tax group from the list, which has no entry for 2,
        // would lose it; the 2 before the name shows that it was kept.
        QCOMPARE(conn().scalar(QStringLiteral("SELECT TaxId || ItemName FROM ShopItems WHERE ItemCode = '0012'")).toString(),
                 QStringLiteral("2BROWN RICE"));
    }

    // The selling price, VAT and opening stock are stored as typed, thousands
    // set apart or not, or refused with why; a text that is no amount is never
    // cut short, and neither a price nor a stock is below 0.
    void amountsAsTyped_data()
    {
        // box is the object name of the widget to fill and column the place its value is stored.
        // An empty message means the text is accepted; stored is what the column holds afterwards
        // in either case.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString notAnAmount = QStringLiteral("\"%1\" is not an amount: type digits with at most one decimal point.");
        QTest::newRow("selling grouped") << "txtRate" << "Rate" << "1,200.50" << "" << "1200.50";
        // Kept to two decimals, with a half rounded up: 12.345 becomes 12.35.
        QTest::newRow("vat rounded") << "txtKGST" << "nKGST" << "12.345" << "" << "12.35";
        // seed() gives rice no Rate and no nKGST, so both read as 0.00 before the edit, and a
        // refusal must leave them so.
        QTest::newRow("selling with a sign inside") << "txtRate" << "Rate" << "12-5" << notAnAmount.arg("12-5") << "0.00";
        QTest::newRow("vat pasted date") << "txtKGST" << "nKGST" << "12/05/2025" << notAnAmount.arg("12/05/2025") << "0.00";
        // Eleven digits before the point, one more than the range in the message allows.
        QTest::newRow("selling beyond its column")
            << "txtRate" << "Rate" << "12345678901"
            << "The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99." << "0.00";
        QTest::newRow("selling below 0") << "txtRate" << "Rate" << "-5" << "The number entered cannot be below 0." << "0.00";
        QTest::newRow("opening stock") << "txtOpeningStock" << "OpeningStock" << "7.5" << "" << "7.50";
        // 5.00 is rice's opening stock from seed(), still there after the refusal.
        QTest::newRow("opening stock below 0")
            << "txtOpeningStock" << "OpeningStock" << "-2" << "The number entered cannot be below 0." << "5.00";
        // The same texts through each box: refused with why, or stored (the
        // value in the last column; the value before when refused).
        using testsupport::notANumber;
        const QString below = testsupport::belowZero();
        // The range named for amounts reaches below 0, yet a negative text gets the message about
        // 0 instead. For the opening stock the range itself starts at 0 and has three decimals.
        const QString amountRange =
            testsupport::outOfRange(QStringLiteral("-9999999999.99"), QStringLiteral("9999999999.99"));
        const QString quantityRange =
            testsupport::outOfRange(QStringLiteral("0"), QStringLiteral("99999999999.999"));
        struct Box {
            const char* name;
            const char* column;
            QString before;
            // For each of testsupport::awkwardNumberTexts(), then "12.5": the refusal, or "=" and what is stored.
            QStringList outcomes;
        };
        // Outcomes are matched to the texts by position, seven to a box. A text added to
        // awkwardNumberTexts() needs an outcome at the same place in each box, or at(i) runs past
        // the end of the list.
        const Box boxes[] = {
            {"txtRate", "Rate", "0.00",
             {"=1250000.50", notAnAmount.arg("12.50.0"), notAnAmount.arg("31/02/2025"), below, amountRange, "=0.00",
              "=12.50"}},
            {"txtKGST", "nKGST", "0.00",
             {"=1250000.50", notAnAmount.arg("12.50.0"), notAnAmount.arg("31/02/2025"), below, amountRange, "=0.00",
              "=12.50"}},
            {"txtOpeningStock", "OpeningStock", "5.00",
             {"=1250000.50", notANumber("12.50.0"), notANumber("31/02/2025"), below, quantityRange, "=0.00", "=12.50"}},
        };
        const QStringList texts = testsupport::awkwardNumberTexts() << QStringLiteral("12.5");
        for (const Box& box : boxes)
            for (int i = 0; i < texts.size(); ++i) {
                const QString& outcome = box.outcomes.at(i);
                // The sign splits the two kinds: "=12.50" becomes an empty message and the stored
                // value 12.50, while any other outcome is the message itself, with the box's
                // earlier value as the stored one.
                const bool stored = outcome.startsWith(QLatin1Char('='));
                QTest::addRow("table %s %s", box.name, qPrintable(texts.at(i)))
                    << box.name << box.column << texts.at(i) << (stored ? QString() : outcome)
                    << (stored ? outcome.mid(1) : box.before);
            }
    }
    void amountsAsTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        seed();
        testsupport::MessageLog log;
        kitchen::frmShopItems w;
        w.show();
        QCOMPARE(w.txtCode->text(), QStringLiteral("0012"));
        w.tbrOprn_Click(StoresRecordForm::Edit);
        // The box is looked up by its object name, so a box renamed in the window has to be
        // renamed in the table above as well.
        auto* edit = w.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        edit->setText(typed);
        w.tbrOprn_Click(StoresRecordForm::Save);
        if (message.isEmpty()) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        } else {
            QCOMPARE(log.last(), message);
            QCOMPARE(w.Action(), int(StoresRecord::Editing));
        }
        // A column name cannot be bound to a placeholder, so it is put into the statement's text;
        // it comes only from the table above.
        const QVariant value =
            conn().scalar(QStringLiteral("SELECT %1 FROM ShopItems WHERE ItemCode = '0012'").arg(column));
        // Money shows two decimals for the opening stock too, which is why the table has 7.50 and
        // not 7.500.
        QCOMPARE(platform::Money::fromValue(value).toString(), stored);
    }

    // Rice: 5 in stock, 3 used on the 4th and 1.5 on the 8th; 2 of item 44
    // used on the 6th before any item had that code. An opening stock that
    // leaves some day's kitchen stock below zero is refused, naming the item
    // and the day, and nothing is saved; one kept or raised is saved.
    void theOpeningStockCoversWhatWasUsed_data()
    {
        QTest::addColumn<QString>("code"); // 44: a new item
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: saved
        const QString riceShort = QStringLiteral("The kitchen's stock of item 0012 (RICE) would fall below zero on %1: "
                                                 "part of the opening stock has been used since. The item is not saved.");
        // 3 and 1.5 used make 4.5, which leaves exactly 0 on the 8th. Zero is allowed; only a
        // stock below it is refused.
        QTest::newRow("lowered to what was used") << "0012" << "4.5" << QString();
        // 4.4 less 3 leaves 1.4 on the 4th, and less 1.5 gives -0.1 on the 8th, so the later day
        // is named.
        QTest::newRow("short on the last day used") << "0012" << "4.4" << riceShort.arg("08/03/2026");
        // 2 less 3 is -1 on the 4th already. The 8th is short as well, but the message names the
        // first such day.
        QTest::newRow("short from the first day used") << "0012" << "2" << riceShort.arg("04/03/2026");
        QTest::newRow("raised") << "0012" << "9" << QString();
        QTest::newRow("new, covering what was used") << "44" << "2" << QString();
        // 1 less the 2 used on the 6th is -1. The use was noted under the number 44 before the
        // item existed, and it counts against the new item all the same.
        QTest::newRow("new, short") << "44" << "1"
                                    << "The kitchen's stock of item 44 (FLOUR) would fall below zero on 06/03/2026: part "
                                       "of the opening stock has been used since. The item is not saved.";
    }
    void theOpeningStockCoversWhatWasUsed()
    {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        seed();
        // Consumption lines hold the item's number, so rice is 12 here although its code is
        // '0012'.
        consumed(1, QDate(2026, 3, 4), 12, QStringLiteral("3"));
        consumed(2, QDate(2026, 3, 8), 12, QStringLiteral("1.5"));
        consumed(3, QDate(2026, 3, 6), 44, QStringLiteral("2"));
        testsupport::MessageLog log;
        kitchen::frmShopItems w;
        w.show();
        const bool adding = code == QLatin1String("44");
        w.tbrOprn_Click(adding ? StoresRecordForm::New : StoresRecordForm::Edit);
        if (adding) {
            w.txtCode->setText(code);
            w.txtName->setText(QStringLiteral("FLOUR"));
            w.dbcGroup->selectId(1);
            w.dbcUnit->selectId(1);
        }
        w.txtOpeningStock->setText(typed);
        w.tbrOprn_Click(StoresRecordForm::Save);
        // A new item that was refused has no row, so the value comes back null, which the last
        // check turns into an empty text.
        const QVariant stored =
            conn().scalar(QStringLiteral("SELECT OpeningStock FROM ShopItems WHERE ItemCode = ?"), {code});
        if (refusal.isEmpty()) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            // Both sides are written with three decimals, so a typed 9 equals a stored 9.000.
            QCOMPARE(stores::Decimal::fromValue(stored).toString(3), stores::Decimal::fromText(typed)->toString(3));
            return;
        }
        QCOMPARE(log.texts(), QStringList{refusal});
        QCOMPARE(w.Action(), int(adding ? StoresRecord::Adding : StoresRecord::Editing));
        QCOMPARE(stored.isNull() ? QString() : stores::Decimal::fromValue(stored).toString(3),
                 adding ? QString() : QStringLiteral("5.000"));
    }

    // Another workstation is saving a consumption note that uses 4 of the 5
    // of rice when this window lowers rice's opening stock to 2: the window's
    // save waits for the note and is refused, and the kitchen's stock never
    // falls below zero.
    void anOpeningStockLoweredWhileUsedIsRefused()
    {
        testsupport::resetSharedDatabase();
        seed();
        testsupport::MessageLog log;
        kitchen::frmShopItems w;
        w.show();
        w.tbrOprn_Click(StoresRecordForm::Edit);
        // Typed before the note exists: when the window opened, nothing had been used and 2 would
        // have been a valid opening stock.
        w.txtOpeningStock->setText(QStringLiteral("2"));
        {
            // Either change fits alone: 5 less 4 leaves 1, and 2 with nothing used stays 2.
            // Together they give 2 less 4, which is -2, so Save must count the note's line even
            // though it was not there when the edit began.
            testsupport::HeldTransaction other(
                [] {
                    kitchen::ConsumptionData note;
                    note.date = QDate(2026, 3, 5);
                    note.lines.append({12, QString(), QString(), stores::Decimal::fromInt(4)});
                    kitchen::KitchenConsumption::save(modMain::gcnMain(), note);
                },
                300);
            w.tbrOprn_Click(StoresRecordForm::Save);
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{QStringLiteral("The kitchen's stock of item 0012 (RICE) would fall below zero on "
                                                         "05/03/2026: part of the opening stock has been used since. "
                                                         "The item is not saved.")});
        // 1.000 is the old opening stock of 5 less the 4 used: the note was stored and the lowered
        // figure was not.
        QCOMPARE(kitchen::KitchenStock::lowestFrom(conn(), QDate(2026, 3, 1), 12).toString(3), QStringLiteral("1.000"));
    }

    // A save the database refuses is shown and the mode kept.
    void aRefusedEditIsShown()
    {
        seed();
        testsupport::MessageLog log;
        kitchen::frmShopItems w;
        w.show();
        w.tbrOprn_Click(StoresRecordForm::Edit);
        QCOMPARE(w.sbrStatus->currentMessage(), QStringLiteral("Edit record..."));
        // Takes the row away beneath the open edit, so that Save has nothing left to rewrite.
        exec(QStringLiteral("DELETE FROM ShopItems WHERE ItemCode = '0012'"));
        w.txtName->setText(QStringLiteral("BROWN RICE"));
        w.tbrOprn_Click(StoresRecordForm::Save);
        // Just one message, whose wording is not compared. The mode and the status line must stay
        // as they were, so that what was typed is not lost.
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(w.Action(), int(StoresRecord::Editing));
        QCOMPARE(w.sbrStatus->currentMessage(), QStringLiteral("Edit record..."));
        // Cancel must lead back to browsing even though the item being edited is no longer stored.
        w.tbrOprn_Click(StoresRecordForm::Cancel);
        QCOMPARE(w.Action(), int(StoresRecord::Browsing));
        QCOMPARE(w.sbrStatus->currentMessage(), QStringLiteral("Ready..."));
    }
};

} // namespace tst_kitchen_items

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in the same file.
SCHOOL_TEST_MAIN(tst_kitchen_items::KitchenItemsTest)
#include "tst_kitchen_items.moc"
