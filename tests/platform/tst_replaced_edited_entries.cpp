// A window of a list shows an entry and the office edits it. While the
// window is open another workstation deletes that entry (nothing names it)
// and makes a new one, which the numbering gives the same number: the edit is
// refused in words naming both, and the new entry keeps what it was made
// with. The entry renamed meanwhile is the same entry, and the edit is saved.
#include "code_tables/category_religion.h"
#include "code_tables/state_window.h"
#include "platform/ui/code_table_form.h"
#include "platform/ui/master_form.h"
#include "shell/mod_main.h"
#include "stores/items_window.h"
#include "stores/vendor_window.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace tst_replaced_edited_entries {

namespace {

// Runs on the program's main connection, the one the windows read and save through, so a window
// opened afterwards finds the rows.
void exec(const QString& sql)
{
    modMain::gcnMain().exec(sql);
}

// Typed key by key over the selected text, so that the box sends the signals of a user's typing;
// setText would not send textEdited.
void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

// ---- CodeTableForm: Religion Setup, the last religion edited ----

void religionChristianEdited(testsupport::ShownEntryWindow& open)
{
    // Each of these steps opens a window, moves to the entry that will be replaced, edits it and
    // stops short of saving. The save is left in open.save, to be run after the other
    // workstation's change.
    auto w = std::make_unique<code_tables::frmReligion>();
    w->show();
    // The scroll bar moves through the religions, so its maximum is the last, number 2. It has to
    // be the last, because only the largest number is given again after a deletion.
    w->hsMove->setValue(w->hsMove->maximum());
    // Makes sure that the window shows the entry the case is about; otherwise a refusal later
    // would prove nothing.
    QCOMPARE(w->txtReligionName->text(), QStringLiteral("CHRISTIAN"));
    w->cmdOprn[ui::CodeTableForm::Edit]->click();
    retype(w->txtReligionName, QStringLiteral("CHRISTIAN FAITH"));
    // The window itself is handed to open at the end, so the save keeps a plain pointer. It is
    // good for as long as open holds the window.
    auto* window = w.get();
    open.save = [window] { window->cmdOprn[ui::CodeTableForm::Save]->click(); };
    open.window = std::move(w);
}

// ---- MasterForm, the id-and-name navigator: State, the last state edited ----

void stateCoastEdited(testsupport::ShownEntryWindow& open)
{
    auto w = std::make_unique<code_tables::frmState>();
    w->show();
    w->cmdLast->click();
    // Field 1 of the navigator holds the name, which is the text the refusal must later quote as
    // COAST.
    QCOMPARE(w->navigator().txtFields[1]->text(), QStringLiteral("COAST"));
    w->cmdEdit->click();
    retype(w->navigator().txtFields[1], QStringLiteral("COAST REGION"));
    auto* window = w.get();
    open.save = [window] { window->cmdUpdate->click(); };
    open.window = std::move(w);
}

// ---- BoundDataForm: Vendor, the last vendor's address edited ----

void vendorTopEdited(testsupport::ShownEntryWindow& open)
{
    auto w = std::make_unique<stores::frmVendor>();
    w->show();
    w->cmdLast->click();
    QCOMPARE(w->txtFields[1]->text(), QStringLiteral("TOP"));
    w->cmdEdit->click();
    // The address is edited and not the name, so the refusal has to come from the name the window
    // showed, not from a box the user changed. The case's count therefore looks for the address.
    w->txtAddress->setPlainText(QStringLiteral("PO BOX 9"));
    auto* window = w.get();
    open.save = [window] { window->cmdUpdate->click(); };
    open.window = std::move(w);
}

// ---- StoresRecordForm: Items, the item's rate edited ----

void seedPepper()
{
    // The group names the category, and the item names the group and the unit, so they go in in
    // that order.
    exec(QStringLiteral("INSERT INTO Category (CategoryCode, Description, Flag) VALUES (1, 'GROCERY', 'I')"));
    exec(QStringLiteral("INSERT INTO CategoryGroup (GroupCode, Description, CategoryCode) VALUES (1, 'SPICES', 1)"));
    exec(QStringLiteral("INSERT INTO Unit (UnitCode, Description, Unit, sUnit, Conversion) VALUES (1, 'Kilogram', 'KG', "
                        "'KG', 1)"));
    exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode) VALUES "
                        "(1, 'PEPPER', 5, 0, 1, 1)"));
}

void itemPepperEdited(testsupport::ShownEntryWindow& open)
{
    // PEPPER is the only item seeded, and the window shows it on opening, so no step is needed to
    // reach it.
    auto w = std::make_unique<stores::frmItems>();
    w->show();
    QCOMPARE(w->txtName->text(), QStringLiteral("PEPPER"));
    w->tbrOprn.editButton()->click();
    // A rate of 7 can come from this edit alone: PEPPER was made with 5 and the SALT that replaces
    // it with 1.
    retype(w->txtRate, QStringLiteral("7"));
    auto* window = w.get();
    open.save = [window] { window->tbrOprn.saveButton()->click(); };
    open.window = std::move(w);
}

// A case holds, in order: the seed, the edit, the table, its key column, the key, how the new
// entry is made, how the entry is renamed, the refusal expected and a query counting the saved
// edit. The two statements take the key as their parameter.
QHash<QString, testsupport::ShownEntryCase> cases()
{
    return {
        {QStringLiteral("code table: Religion Setup"),
         {[] { exec(QStringLiteral("INSERT INTO Religion (Religionid, Religionname) VALUES (1, 'HINDU'), (2, 'CHRISTIAN')")); },
          &religionChristianEdited, QStringLiteral("Religion"), QStringLiteral("Religionid"), 2,
          QStringLiteral("INSERT INTO Religion (Religionid, Religionname) VALUES (?, 'BUDDHIST')"),
          QStringLiteral("UPDATE Religion SET Religionname = 'CHRISTIANITY' WHERE Religionid = ?"),
          QStringLiteral("Religion 2 is now BUDDHIST, no longer CHRISTIAN as this window shows: CHRISTIAN was "
                         "deleted and its number given again. Choose the religion again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM Religion WHERE Religionname = 'CHRISTIAN FAITH'")}},
        {QStringLiteral("navigator: State"),
         {[] {
              // The states name country 1, so it is made first.
              exec(QStringLiteral("INSERT INTO Country (nCounID, tCounName) VALUES (1, 'KENYA')"));
              exec(QStringLiteral("INSERT INTO State (nStateId, tstateName, nCounID) VALUES (1, 'NAIROBI', 1), "
                                  "(2, 'COAST', 1)"));
          },
          &stateCoastEdited, QStringLiteral("State"), QStringLiteral("nStateId"), 2,
          QStringLiteral("INSERT INTO State (nStateId, tstateName, nCounID) VALUES (?, 'RIFT VALLEY', 1)"),
          QStringLiteral("UPDATE State SET tstateName = 'COAST PROVINCE' WHERE nStateId = ?"),
          QStringLiteral("State 2 is now RIFT VALLEY, no longer COAST as this window shows: COAST was deleted and "
                         "its number given again. Choose the state again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM State WHERE tstateName = 'COAST REGION'")}},
        {QStringLiteral("bound record: Vendor"),
         {[] { exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (1, 'ALPHA'), (2, 'TOP')")); },
          &vendorTopEdited, QStringLiteral("Vendor"), QStringLiteral("VendorID"), 2,
          QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (?, 'BEST SUPPLIES')"),
          QStringLiteral("UPDATE Vendor SET VendorName = 'TOP TRADERS' WHERE VendorID = ?"),
          QStringLiteral("Vendor 2 is now BEST SUPPLIES, no longer TOP as this window shows: TOP was deleted and "
                         "its number given again. Choose the vendor again: the entry is not saved."),
          QStringLiteral("SELECT count(*) FROM Vendor WHERE VendorAddress = 'PO BOX 9'")}},
        {QStringLiteral("stores record: Items"),
         {&seedPepper, &itemPepperEdited, QStringLiteral("Items"), QStringLiteral("Itemcode"), 1,
          QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode) VALUES "
                         "(?, 'SALT', 1, 0, 1, 1)"),
          QStringLiteral("UPDATE Items SET ITEMNAME = 'BLACK PEPPER' WHERE Itemcode = ?"),
          QStringLiteral("Item 1 is now SALT, no longer PEPPER as this window shows: PEPPER was deleted and its "
                         "number given again. Choose the item again: the record is not saved."),
          QStringLiteral("SELECT count(*) FROM Items WHERE Rate = 7")}},
    };
}

} // namespace

class ReplacedEditedEntriesTest : public QObject {
    Q_OBJECT
private slots:
    // Each row of data deletes or renames an entry, so each starts from a fresh database.
    void init() { testsupport::resetSharedDatabase(); }

    // Supplies the two columns the test fetches, the family of window and what happens meanwhile,
    // from the names of the cases.
    void theEditNamesTheEntryTheWindowShowed_data() { testsupport::addShownEntryRows(cases().keys()); }
    void theEditNamesTheEntryTheWindowShowed()
    {
        QFETCH(QString, family);
        QFETCH(QString, meanwhile);
        // An unknown name would give an empty case here, but the names come from the keys of the
        // same cases.
        testsupport::checkSaveNamesShownEntry(cases().value(family), meanwhile);
    }
};

} // namespace tst_replaced_edited_entries

// As the class with Q_OBJECT stands in a source file, its moc output is included after this line.
SCHOOL_TEST_MAIN(tst_replaced_edited_entries::ReplacedEditedEntriesTest)
#include "tst_replaced_edited_entries.moc"
