/*
 * Exercises the windows for units of measure and items, along with the record class behind the
 * items, against a database that is reset before each test. Most tests press New, fill the boxes,
 * press Save, and then read the row back or check that a refusal left the entry open and nothing
 * stored. The typed number boxes are run through a shared table of awkward texts. The later tests
 * cover deleting an item with its stock rows, and the search by name through the key kept beside
 * it. Keys are sent as events where a box changes what is typed, and setText() is used elsewhere.
 */
#include "stores/items_window.h"
#include "stores/unit_window.h"
#include "stores_fixture.h"

#include "platform/db/name_key.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

namespace tst_units_items {

using namespace storestest;
using stores::StoresRecord;
using stores::StoresRecordForm;

namespace {

// Buttons of the units and items windows are numbered from 1.
void click(StoresRecordForm* w, int button)
{
    // The form's constants count from 0 while the handler expects numbers from 1, hence the added
    // one.
    w->tbrOprn_Click(1 + button);
}

// A new unit typed as made of a smaller one; its small unit and factor are left to the test.
void startCompoundUnit(stores::frmUnit& w, const QString& name, const QString& description)
{
    // New comes first, because the fields are filled for the record it opens. optType_Click(1)
    // picks the compound kind and 0 the simple one.
    click(&w, StoresRecordForm::New);
    QTest::keyClicks(w.txtName, name);
    QTest::keyClicks(w.txtDesc, description);
    w.optType_Click(1);
}

// Codes and names both come back as text, so one comparison serves every column type.
QString stored(const QString& sql, const QVariantList& values = {})
{
    return conn().scalar(sql, values).toString();
}

// Groups 1 and 2 belong to the 'I' category and group 3 to the 'P' one, so a window that offers
// only 'I' groups must list two. BOX is made of 12 PCS, while KG and PCS are their own small units
// with factor 1. The unit helper takes the description before the short name.
void groceries()
{
    category(1, QStringLiteral("GROCERY"), QStringLiteral("I"));
    category(2, QStringLiteral("COOKED FOOD"), QStringLiteral("P"));
    group(1, QStringLiteral("RICE"), 1);
    group(2, QStringLiteral("SPICES"), 1);
    group(3, QStringLiteral("MEALS"), 2);
    unit(1, QStringLiteral("Kilogram"), QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("1"));
    unit(2, QStringLiteral("Box of twelve"), QStringLiteral("BOX"), QStringLiteral("PCS"), QStringLiteral("12"));
    unit(3, QStringLiteral("Pieces"), QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("1"));
}

} // namespace

// Slots whose names end in _data fill the rows for the test of the same name, and init() runs
// again for each of those rows.
class UnitsItemsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // A simple unit is its own small unit with factor 1, whatever the factor box held.
    void aSimpleUnitIsItsOwnSmallUnit()
    {
        testsupport::MessageLog log;
        stores::frmUnit w;
        click(&w, StoresRecordForm::New);
        QCOMPARE(w.txtCode->text(), QStringLiteral("1"));
        // The blanks on both sides must be gone from the stored name and from the small unit
        // copied from it, which is why KG/KG is expected below.
        QTest::keyClicks(w.txtName, QStringLiteral(" KG "));
        QTest::keyClicks(w.txtDesc, QStringLiteral("Kilogram"));
        // Switches to compound only to put a factor in the box. Going back to simple must clear
        // the 5, or it could be saved with the unit.
        w.optType_Click(1);
        w.txtFactor->setText(QStringLiteral("5"));
        w.optType_Click(0);
        QVERIFY(w.txtFactor->text().isEmpty());
        click(&w, StoresRecordForm::Save);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(stored(QStringLiteral("SELECT Unit || '/' || sUnit FROM Unit WHERE UnitCode = 1")), QStringLiteral("KG/KG"));
        // The value goes through Decimal, so the check does not depend on how the database writes
        // the number.
        QCOMPARE(stores::Decimal::fromValue(conn().scalar(QStringLiteral("SELECT Conversion FROM Unit"))).toShortString(),
                 QStringLiteral("1"));
        QVERIFY(w.optType[0]->isChecked());
    }

    void aCompoundUnitKeepsItsSmallUnitAndFactor()
    {
        // The small unit is stored before the window opens. It is the only one to choose from, and
        // it is already selected when the compound kind is picked.
        unit(1, QStringLiteral("Pieces"), QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("1"));
        testsupport::MessageLog log;
        stores::frmUnit w;
        startCompoundUnit(w, QStringLiteral("BOX"), QStringLiteral("Box of twelve"));
        QCOMPARE(w.cmbUnit->currentText(), QStringLiteral("PCS"));
        QVERIFY(w.cmbUnit->isEnabled());
        w.txtFactor->setText(QStringLiteral("12"));
        click(&w, StoresRecordForm::Save);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(stored(QStringLiteral("SELECT sUnit FROM Unit WHERE UnitCode = 2")), QStringLiteral("PCS"));
        QCOMPARE(stores::Decimal::fromValue(conn().scalar(QStringLiteral("SELECT Conversion FROM Unit WHERE UnitCode = 2")))
                     .toShortString(),
                 QStringLiteral("12"));
        // Shown again as compound, after moving away and back.
        QCOMPARE(w.hsMove->value(), 2);
        // Moving to the first unit and back makes the window fill its boxes again for BOX, so the
        // checks do not merely see what was typed.
        w.hsMove->setValue(1);
        w.hsMove->setValue(2);
        QCOMPARE(w.txtName->text(), QStringLiteral("BOX"));
        QVERIFY(w.optType[1]->isChecked());
        QCOMPARE(w.txtFactor->text(), QStringLiteral("12"));
        QCOMPARE(w.cmbUnit->currentText(), QStringLiteral("PCS"));
        // The new unit is offered as a small unit at once.
        QVERIFY(w.cmbUnit->indexOfId(QStringLiteral("BOX")) >= 0);
    }

    void aUnitNamingItselfAsSmallUnitShowsAsSimple()
    {
        // " doz " matches DOZ once case and outer blanks are set aside, so the unit counts as its
        // own small unit. The stored factor of 12 is then not shown.
        unit(1, QStringLiteral("Dozen"), QStringLiteral("DOZ"), QStringLiteral(" doz "), QStringLiteral("12"));
        stores::frmUnit w;
        QVERIFY(w.optType[0]->isChecked());
        QVERIFY(w.txtFactor->text().isEmpty());
    }

    void theConversionFactorMustBePositive_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("lone point") << "." << false;
        QTest::newRow("negative") << "-2" << false;
        // 0.5 is accepted, so the limit is above zero and not at least one.
        QTest::newRow("half") << "0.5" << true;
        QTest::newRow("four places") << "2.125" << true;
    }
    void theConversionFactorMustBePositive()
    {
        QFETCH(QString, factor);
        QFETCH(bool, accepted);
        // The compound unit needs a small unit to choose, otherwise the factor would not be the
        // only thing in doubt.
        unit(1, QStringLiteral("Pieces"), QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("1"));
        testsupport::MessageLog log;
        stores::frmUnit w;
        startCompoundUnit(w, QStringLiteral("PACK"), QStringLiteral("Pack"));
        w.txtFactor->setText(factor);
        click(&w, StoresRecordForm::Save);
        if (accepted) {
            QVERIFY(log.messages().isEmpty());
            // The short form adds no zeros at the end, so 2.125 comes back exactly as typed and
            // can be compared with the data row's own text.
            QCOMPARE(stores::Decimal::fromValue(conn().scalar(QStringLiteral("SELECT Conversion FROM Unit WHERE UnitCode = 2")))
                         .toShortString(),
                     factor);
        } else {
            QCOMPARE(log.last(), QStringLiteral("Conversion factor must be a valid positive number!"));
            // A refused factor leaves the window in Adding, and only the seeded PCS is in the
            // table.
            QCOMPARE(w.Action(), int(StoresRecord::Adding));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Unit")), 1);
        }
    }

    void unitChecksComeInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        // Each row leaves one field blank and fills the other two, so the message can only come
        // from that field. The formal name is a single blank, which must count as empty.
        QTest::newRow("code") << "" << "KG" << "Kilogram" << "UOM code cannot be left blank!";
        QTest::newRow("formal name") << "3" << " " << "Kilogram" << "UOM formal name cannot be left blank!";
        QTest::newRow("description") << "3" << "KG" << "" << "UOM description cannot be left blank!";
    }
    void unitChecksComeInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        stores::frmUnit w;
        click(&w, StoresRecordForm::New);
        // Replaces the code proposed by New, which is the only way to have the first row save with
        // an empty one.
        w.txtCode->setText(code);
        w.txtName->setText(name);
        w.txtDesc->setText(description);
        click(&w, StoresRecordForm::Save);
        QCOMPARE(log.last(), message);
        QCOMPARE(log.messages().last().title, QStringLiteral("Unit of Meassure"));
    }

    // With no unit to choose, a compound unit cannot be saved.
    void aCompoundUnitNeedsASmallUnit()
    {
        testsupport::MessageLog log;
        stores::frmUnit w;
        startCompoundUnit(w, QStringLiteral("BOX"), QStringLiteral("Box"));
        QVERIFY(!w.cmbUnit->isEnabled());
        // The factor is valid, so the missing small unit is the only reason left to refuse the
        // save.
        w.txtFactor->setText(QStringLiteral("12"));
        click(&w, StoresRecordForm::Save);
        QCOMPARE(log.last(), QStringLiteral("Select small unit from the list!"));
    }

    void anItemIsShownWithItsFiguresGroupAndUnit()
    {
        groceries();
        // Inserted with plain numbers, 2.5 and 16. The window must show the rate with four
        // decimals and the tax with two.
        exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
                            "VALUES (4, 'BASMATI', 2.5, 16, 1, 2, 'Y')"));
        stores::frmItems w;
        QCOMPARE(w.txtCode->text(), QStringLiteral("4"));
        QCOMPARE(w.txtRate->text(), QStringLiteral("2.5000"));
        QCOMPARE(w.txtTax->text(), QStringLiteral("16.00"));
        QCOMPARE(w.dbcGroup->currentText(), QStringLiteral("RICE"));
        QCOMPARE(w.dbcUnit->currentText(), QStringLiteral("Box of twelve"));
        QVERIFY(w.Check1->isChecked());
        // Only groups of 'I' categories are offered.
        QCOMPARE(w.dbcGroup->count(), 2);
        // Group 3 hangs on the 'P' category, so its id is not in the list and the search for it
        // gives -1.
        QCOMPARE(w.dbcGroup->indexOfId(3), -1);
    }

    // A new item takes the largest code plus one when it is saved, its name in capitals.
    void aNewItemGetsItsCodeWhenSaved()
    {
        groceries();
        // Code 9 leaves a gap, so the next code cannot be confused with the number of items.
        item(9, QStringLiteral("PEPPER"), QStringLiteral("3"), 2, 1);
        testsupport::MessageLog log;
        stores::frmItems w;
        click(&w, StoresRecordForm::New);
        QVERIFY(w.txtCode->isReadOnly());
        // Sent as key events, because the name is expected in capitals while it is typed, before
        // any save.
        QTest::keyClicks(w.txtName, QStringLiteral("bay leaf's"));
        QCOMPARE(w.txtName->text(), QStringLiteral("BAY LEAF'S"));
        w.txtRate->setText(QStringLiteral("-5"));
        w.txtTax->setText(QStringLiteral("2.5"));
        w.dbcGroup->selectId(2);
        w.dbcUnit->selectId(3);
        w.Check1->setChecked(true);
        // A rate below 0 is refused and the entry kept.
        click(&w, StoresRecordForm::Save);
        QCOMPARE(log.last(), QStringLiteral("The number entered cannot be below 0."));
        QCOMPARE(w.txtRate->text(), QStringLiteral("-5"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Items WHERE Itemcode = 11")), 0);
        // Clears the refusal from the log, so that the check for no messages covers the second
        // save alone.
        log.clear();
        w.txtRate->setText(QStringLiteral("5"));
        // Another workstation saves an item meanwhile.
        item(10, QStringLiteral("SALT"));
        click(&w, StoresRecordForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(w.txtCode->text(), QStringLiteral("11"));
        // Every chosen field is in the WHERE clause, so a wrong group, unit, tick or name gives a
        // count of 0. The apostrophe in the name is bound as a value.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Items WHERE Itemcode = 11 AND ITEMNAME = ? "
                                                   "AND GroupCode = 2 AND UnitCode = 3 AND Cons = 'Y'"),
                                    {QStringLiteral("BAY LEAF'S")}),
                 1);
        QCOMPARE(stores::Decimal::fromValue(conn().scalar(QStringLiteral("SELECT Rate FROM Items WHERE Itemcode = 11")))
                     .toString(4),
                 QStringLiteral("5.0000"));
        QCOMPARE(platform::Money::fromValue(conn().scalar(QStringLiteral("SELECT Tax FROM Items WHERE Itemcode = 11"))).toString(),
                 QStringLiteral("2.50"));
        // Compared as a number, since the text of a zero may carry decimals.
        QCOMPARE(stored(QStringLiteral("SELECT OpnStk FROM Items WHERE Itemcode = 11")).toDouble(), 0.0);
    }

    void itemChecksComeInOrder_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("message");
        // A 0 in the group or unit column means that nothing is chosen there. Each row has a
        // single fault, so the expected message shows which check spoke.
        QTest::newRow("zero rate") << "0" << 1 << 1 << "Item Rate must be a non zero value!";
        QTest::newRow("empty rate") << "" << 1 << 1 << "Item Rate must be a non zero value!";
        QTest::newRow("lone point") << "." << 1 << 1 << "\".\" is not a number: type digits with at most one decimal point.";
        QTest::newRow("rate with letters")
            << "12abc" << 1 << 1 << "\"12abc\" is not a number: type digits with at most one decimal point.";
        // The number has eleven digits, one more than the ten allowed before the decimal point.
        QTest::newRow("rate beyond its column")
            << "12345678901" << 1 << 1
            << "The number entered is out of range: the field holds numbers from 0 to 9999999999.9999.";
        // The rate is a valid 4, so the check gets past it and reaches the lists.
        QTest::newRow("no group") << "4" << 0 << 1 << "Select item group from the list!";
        QTest::newRow("no unit") << "4" << 1 << 0 << "Select unit from the list!";
    }
    void itemChecksComeInOrder()
    {
        QFETCH(QString, rate);
        QFETCH(int, group);
        QFETCH(int, unit);
        QFETCH(QString, message);
        groceries();
        testsupport::MessageLog log;
        stores::frmItems w;
        click(&w, StoresRecordForm::New);
        QTest::keyClicks(w.txtName, QStringLiteral("SUGAR"));
        w.txtRate->setText(rate);
        // 0 is no id in the lists, so the box is left as New set it.
        if (group)
            w.dbcGroup->selectId(group);
        if (unit)
            w.dbcUnit->selectId(unit);
        click(&w, StoresRecordForm::Save);
        QCOMPARE(log.last(), message);
        QCOMPARE(log.messages().last().title, QStringLiteral("Item Details"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Items")), 0);
    }

    // Rate and tax typed with their thousands set apart are stored whole.
    void groupedAmountsAreStoredWhole()
    {
        groceries();
        testsupport::MessageLog log;
        stores::frmItems w;
        click(&w, StoresRecordForm::New);
        QTest::keyClicks(w.txtName, QStringLiteral("SAFFRON"));
        // The comma is dropped and all four decimals kept, giving 1200.5025. Reading that stopped
        // at the comma would store 1.
        w.txtRate->setText(QStringLiteral("1,200.5025"));
        w.txtTax->setText(QStringLiteral("1,000.50"));
        w.dbcGroup->selectId(1);
        w.dbcUnit->selectId(1);
        click(&w, StoresRecordForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(stores::Decimal::fromValue(conn().scalar(QStringLiteral("SELECT Rate FROM Items"))).toString(4),
                 QStringLiteral("1200.5025"));
        QCOMPARE(platform::Money::fromValue(conn().scalar(QStringLiteral("SELECT Tax FROM Items"))).toString(),
                 QStringLiteral("1000.50"));
    }

    // The rate, tax and conversion factor boxes read the whole typed text:
    // stored as the number it holds ("=" and the value) or refused with why.
    void typedNumbersAreReadWhole_data()
    {
        // Sets up the columns fetched by the test below: the name of the box, the typed text and
        // the expected outcome.
        testsupport::addNumberBoxColumns();
        using testsupport::notAnAmount;
        using testsupport::notANumber;
        // The expected messages come from the same support helpers for the rate and tax boxes, so
        // their wording is kept in one place. The factor box has one message for every refusal.
        const QString below = testsupport::belowZero();
        const QString rateRange = testsupport::outOfRange(QStringLiteral("0"), QStringLiteral("9999999999.9999"));
        const QString amountRange =
            testsupport::outOfRange(QStringLiteral("-9999999999.99"), QStringLiteral("9999999999.99"));
        const QString noFactor = QStringLiteral("Conversion factor must be a valid positive number!");
        // For each of testsupport::awkwardNumberTexts(), then "12.5".
        const std::pair<const char*, QStringList> boxes[] = {
            {"txtRate",
             {"=1250000.5000", notANumber("12.50.0"), notANumber("31/02/2025"), below, rateRange,
              "Item Rate must be a non zero value!", "=12.5000"}},
            {"txtTax",
             {"=1250000.50", notAnAmount("12.50.0"), notAnAmount("31/02/2025"), below, amountRange, "=0.00", "=12.50"}},
            {"txtFactor", {"=1250000.5000", noFactor, noFactor, noFactor, noFactor, noFactor, "=12.5000"}},
        };
        // The outcomes are matched to the typed texts by position. Each list has seven entries,
        // six for the awkward texts and one for "12.5", so a text added to the shared list needs
        // an outcome in all three. The sixth shows how the boxes differ: the rate and the factor
        // are refused there, while the tax is stored as 0.00.
        testsupport::addNumberBoxRows(boxes, QStringLiteral("12.5"));
    }
    void typedNumbersAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        groceries();
        testsupport::MessageLog log;
        // Held as the common base class, so the steps from finding the box onwards are the same
        // for both windows.
        std::unique_ptr<StoresRecordForm> w;
        QString sql;
        if (box == QLatin1String("txtFactor")) {
            auto* units = new stores::frmUnit;
            w.reset(units);
            click(units, StoresRecordForm::New);
            QTest::keyClicks(units->txtName, QStringLiteral("PACK"));
            QTest::keyClicks(units->txtDesc, QStringLiteral("Pack"));
            units->optType_Click(1);
            // Chosen by name, because groceries() has already stored three units. The Items table
            // is empty at this point, so its query needs no condition.
            sql = QStringLiteral("SELECT Conversion FROM Unit WHERE Unit = 'PACK'");
        } else {
            auto* items = new stores::frmItems;
            w.reset(items);
            click(items, StoresRecordForm::New);
            QTest::keyClicks(items->txtName, QStringLiteral("SUGAR"));
            // A valid rate, so that a tax row is judged by its tax alone. When the rate box itself
            // is under test, this value is overwritten below.
            items->txtRate->setText(QStringLiteral("4"));
            items->dbcGroup->selectId(1);
            items->dbcUnit->selectId(1);
            sql = QStringLiteral("SELECT %1 FROM Items").arg(box == QLatin1String("txtRate") ? "Rate" : "Tax");
        }
        // The box is found by its object name, so the names in the data rows must match those set
        // in the windows.
        auto* edit = w->findChild<QLineEdit*>(box);
        QVERIFY(edit);
        edit->setText(typed);
        click(w.get(), StoresRecordForm::Save);
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.last(), outcome);
            QCOMPARE(w->Action(), int(StoresRecord::Adding));
            QCOMPARE(edit->text(), typed);
            // No row gives an invalid value, so this shows that the refused entry was not stored
            // at all, not even with a blank figure.
            QCOMPARE(conn().scalar(sql).isValid(), false);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        const QVariant value = conn().scalar(sql);
        // Tax is written with two decimals and the others with four, as in the expected outcomes.
        // mid(1) takes off the leading "=".
        QCOMPARE(box == QLatin1String("txtTax") ? platform::Money::fromValue(value).toString()
                                                : stores::Decimal::fromValue(value).toString(4),
                 outcome.mid(1));
    }

    // Deleting an item takes its stock rows with it, and nothing else; an
    // item that other rows (a particular) name stays, and the window says why.
    void deletingAnItemRemovesItsStockRows()
    {
        groceries();
        location(1, QStringLiteral("MAIN STORE"));
        location(2, QStringLiteral("KITCHEN"));
        item(1, QStringLiteral("BASMATI"));
        item(2, QStringLiteral("PEPPER"));
        // Item 1 has stock in two locations and item 2 in one. Deleting item 1 must take two of
        // the three rows and leave the last.
        exec(QStringLiteral("INSERT INTO LocationwiseStock VALUES (1, 1, 10), (1, 2, 4), (2, 1, 7)"));
        // The particular names item 2, so item 1 is free to be deleted while item 2 is held.
        exec(QStringLiteral("INSERT INTO ItemDesc VALUES (1, 'SN-1', 2, 1)"));
        testsupport::MessageLog log;
        stores::frmItems w;
        QCOMPARE(w.txtName->text(), QStringLiteral("BASMATI"));
        log.answerNext(ui::MsgAnswer::Yes);
        click(&w, StoresRecordForm::Delete);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Items")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM LocationwiseStock WHERE ItemCode = 1")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM LocationwiseStock WHERE ItemCode = 2")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ItemDesc")), 1);
        // The window moves on to the item that is left, which the next delete then works on.
        QCOMPARE(w.txtName->text(), QStringLiteral("PEPPER"));
        // The particular names PEPPER: it stays with its stock rows.
        log.answerNext(ui::MsgAnswer::Yes);
        click(&w, StoresRecordForm::Delete);
        QCOMPARE(log.last(), QStringLiteral("The item \"PEPPER\" is used by item particulars: SN-1: it cannot be deleted."));
        // The refusal must come without side effects: the stock row of PEPPER is still there.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM LocationwiseStock WHERE ItemCode = 2")), 1);
        QCOMPARE(w.txtName->text(), QStringLiteral("PEPPER"));
        // The last item gone, the fields are blank.
        exec(QStringLiteral("DELETE FROM ItemDesc"));
        log.answerNext(ui::MsgAnswer::Yes);
        click(&w, StoresRecordForm::Delete);
        QVERIFY(w.txtCode->text().isEmpty());
        // With no item on show the rate box holds "0.00" rather than an empty text, unlike the
        // code box.
        QCOMPARE(w.txtRate->text(), QStringLiteral("0.00"));
    }

    // When the stock rows cannot be removed the item stays too.
    void anItemAndItsStockRowsGoTogether()
    {
        groceries();
        item(1, QStringLiteral("BASMATI"));
        testsupport::MessageLog log;
        stores::frmItems w;
        // Dropped after the window has opened, so that loading works and only the delete meets the
        // missing table.
        exec(QStringLiteral("DROP TABLE LocationwiseStock"));
        log.answerNext(ui::MsgAnswer::Yes);
        click(&w, StoresRecordForm::Delete);
        // One message is the question and the other reports the failure.
        QCOMPARE(log.messages().size(), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Items")), 1);
        // The window's own list must keep the item as well, or it would differ from the table
        // after the failed delete.
        QCOMPARE(w.record().recordcount(), 1);
        QCOMPARE(w.txtName->text(), QStringLiteral("BASMATI"));
    }

    // Typing into the code box lists the items whose names begin with it.
    void theNameSearchListsItemsByTheirBeginning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // Rows are written as code, bar and name. BASIL comes before BASMATI although its code is
        // higher, so matches are in name order.
        QTest::newRow("prefix") << "ba" << QStringList{"2|BASIL", "1|BASMATI  "};
        // Case and the trailing blank of the typed text are ignored, while the blanks stored in
        // the name are shown as they are.
        QTest::newRow("case and blanks") << "Basm " << QStringList{"1|BASMATI  "};
        QTest::newRow("apostrophe") << "o'" << QStringList{"4|O'NIONS"};
        // The percent sign is taken literally. As a wildcard it would list every item.
        QTest::newRow("wildcard typed") << "%" << QStringList{};
        // With nothing typed the list is in code order, not name order: PEPPER stands before
        // O'NIONS.
        QTest::newRow("empty lists all") << "" << QStringList{"1|BASMATI  ", "2|BASIL", "3|PEPPER", "4|O'NIONS"};
    }
    void theNameSearchListsItemsByTheirBeginning()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        groceries();
        item(1, QStringLiteral("BASMATI  "));
        item(2, QStringLiteral("BASIL"));
        item(3, QStringLiteral("PEPPER"));
        item(4, QStringLiteral("O'NIONS"));
        stores::frmItems w;
        w.show();
        w.txtCode->clear();
        // The grid is opened on an empty box first, and the text set afterwards narrows the list
        // to the matching items.
        w.ShowLookupGrid();
        w.txtCode->setText(typed);
        QCOMPARE(testsupport::gridRows(w.Flexrecipecode()), listed);
    }

    // Every save keeps the item's name key beside the name, so that the search
    // reads one range of the key's index; an item written without a key by
    // other means is found all the same, in its place in name order.
    void theNameSearchReadsTheKeptKeys()
    {
        groceries();
        // Written by the helper, without a name key. It stands for the items that the search must
        // find without the index.
        item(3, QStringLiteral("PEPPER"));
        stores::Items items(conn());
        // The second name is UTF-8 for BASIL with an accented A, and the third has two blanks
        // inside, so the key is tried on more than plain capitals.
        for (const auto& [code, name] : {std::pair{1, "BASMATI"}, {2, "B\xc3\x81SIL"}, {5, "POPPY  SEED"}}) {
            items.setAction(StoresRecord::Adding);
            items.setCode(code);
            items.setName(QString::fromUtf8(name));
            items.setGroup(1);
            items.setUnit(1);
            items.SaveRecord();
        }
        // Find() has to make item 1 current before the edit. Renaming it from BASMATI to PAPRIKA
        // shows that the key is renewed on a change and not only on the first save.
        QVERIFY(items.Find(1));
        items.setAction(StoresRecord::Editing);
        items.setName(QStringLiteral("PAPRIKA"));
        items.SaveRecord();
        // A NULL key is written as "-", so it cannot be mistaken for an empty one.
        const auto keyed = [](const QSqlQuery& row) {
            return row.value(0).toString() + QLatin1Char('|') + (row.value(1).isNull() ? QStringLiteral("-") : row.value(1).toString());
        };
        // The key for item 2 is "basil", with case and accent both gone. Item 3 still has none,
        // because saving the others does not fill it in.
        QCOMPARE(rowTexts(QStringLiteral("SELECT Itemcode, ItemNameKey FROM Items ORDER BY Itemcode"), {}, keyed),
                 (QStringList{QStringLiteral("1|paprika"), QStringLiteral("2|basil"), QStringLiteral("3|-"),
                              QStringLiteral("5|") + db::nameKey(QStringLiteral("POPPY  SEED"))}));
        const auto found = [&](const QString& typed) {
            const db::BoundQuery search = stores::Items::nameSearch(conn(), typed);
            return rowTexts(search.sql, search.params,
                            [](const QSqlQuery& row) { return row.value(0).toString() + QLatin1Char('|') + row.value(1).toString(); });
        };
        // PEPPER has no key and still stands between PAPRIKA and POPPY, so the rows with and
        // without a key are merged in name order.
        QCOMPARE(found(QStringLiteral("p")), (QStringList{QStringLiteral("1|PAPRIKA"), QStringLiteral("3|PEPPER"),
                                                         QStringLiteral("5|POPPY  SEED")}));
        // The typed text is folded like the key, and the name comes back with its accent as
        // stored.
        QCOMPARE(found(QString::fromUtf8("b\xc3\xa1s")), QStringList{QString::fromUtf8("2|B\xc3\x81SIL")});
        // BASMATI was renamed, so its old beginning must no longer find it.
        QCOMPARE(found(QStringLiteral("BASM")), QStringList{});
        // Only the item without a key matches here, so this result cannot come from the key's
        // index.
        QCOMPARE(found(QStringLiteral("pe")), QStringList{QStringLiteral("3|PEPPER")});

        // The search's rows with a key are read from the key's index. (The
        // server explains no statement prepared with its values to come: it
        // is given them written in.)
        const bool server = testsupport::onPostgres();
        const db::BoundQuery search = stores::Items::nameSearch(conn(), QStringLiteral("pa"));
        QString explained = search.sql;
        QVariantList values = search.params;
        if (server) {
            // On a table of four rows PostgreSQL would prefer to read the whole table. Turning
            // that off shows whether the index can serve the query at all.
            exec(QStringLiteral("SET enable_seqscan = off"));
            // Each round replaces the first question mark still left, so the values go in by their
            // order in the list. Quotes within a value are doubled to keep the literal whole.
            for (const QVariant& value : std::as_const(values))
                explained.replace(explained.indexOf(QLatin1Char('?')), 1,
                                  QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
            // The values now stand in the text itself, so there is nothing left to bind.
            values.clear();
        }
        // The two databases describe a plan in different shapes. The last column holds the
        // readable text in both: SQLite puts it after its id columns, and PostgreSQL returns one
        // column only.
        const QStringList plan = rowTexts((server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + explained,
                                          values, [](const QSqlQuery& row) { return row.value(row.record().count() - 1).toString(); });
        // The setting belongs to the connection, so it is put back before the result is checked. A
        // failed check returns from the test at once and would skip it.
        if (server)
            exec(QStringLiteral("RESET enable_seqscan"));
        const QString text = plan.join(QLatin1Char(' '));
        // Naming the index is not enough, since part of the query could still read the whole
        // table. "Seq Scan" is PostgreSQL's wording for that and "SCAN" is SQLite's.
        QVERIFY2(text.contains(QLatin1String("ix_items_name_key")) && !text.contains(QLatin1String("Seq Scan"))
                     && !text.contains(QLatin1String("SCAN Items")),
                 qPrintable(text));
    }

    // A pick from the grid shows that item while browsing and is ignored while editing.
    void aPickFromTheGridIsIgnoredWhileEditing()
    {
        groceries();
        item(1, QStringLiteral("BASMATI"));
        item(2, QStringLiteral("PEPPER"));
        testsupport::MessageLog log;
        stores::frmItems w;
        // Needed for the isVisible() checks below, because a grid inside a window that is not
        // shown never counts as visible.
        w.show();
        w.cmdCodeDn_Click();
        QTableView* grid = w.Flexrecipecode();
        QVERIFY(grid->isVisible());
        // Row 1 is the second item, PEPPER. The pick acts on the grid's current row, so that has
        // to be set first.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        w.PickFromGrid();
        QVERIFY(!grid->isVisible());
        QCOMPARE(w.txtName->text(), QStringLiteral("PEPPER"));
        QCOMPARE(w.hsMove->value(), 2);

        click(&w, StoresRecordForm::Edit);
        w.cmdCodeDn_Click();
        // Row 0 is BASMATI. If this pick were taken, the edit would move to item 1 and the new
        // name would be saved there.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        w.PickFromGrid();
        QCOMPARE(w.txtCode->text(), QStringLiteral("2"));
        w.txtName->setText(QStringLiteral("WHITE PEPPER"));
        click(&w, StoresRecordForm::Save);
        QCOMPARE(stored(QStringLiteral("SELECT ITEMNAME FROM Items WHERE Itemcode = 2")), QStringLiteral("WHITE PEPPER"));
        // Checks the other side too: the item picked during the edit has kept its name.
        QCOMPARE(stored(QStringLiteral("SELECT ITEMNAME FROM Items WHERE Itemcode = 1")), QStringLiteral("BASMATI"));
        // A name typed for the search is no code: not found.
        w.txtCode->setText(QStringLiteral("BAS"));
        // Key 13 is the carriage return. The text is looked up as a code, and after the failure
        // the box goes back to the code of the item on show.
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(log.last(), QStringLiteral("Item not found. Try another one!"));
        QCOMPARE(w.txtCode->text(), QStringLiteral("2"));
    }
};

} // namespace tst_units_items

// As the class is defined in this source file and uses Q_OBJECT, the generated .moc is included
// after it.
SCHOOL_TEST_MAIN(tst_units_items::UnitsItemsTest)
#include "tst_units_items.moc"
