/*
 * Drives the category, group, supplier and vendor windows through their own click handlers, then
 * compares what they show with what the tables hold. The rows go in before a window is made,
 * because it opens on the rows it finds. Each ledger test follows one path: the button opens an
 * account in fac_accmast, the master's row keeps the number in nAccCode, and the window shows it.
 * Messages are caught by a MessageLog, which also holds the answers that questions will get.
 */
#include "stores/item_category_window.h"
#include "stores/item_group_window.h"
#include "stores/supplier_window.h"
#include "stores/vendor_window.h"
#include "stores_fixture.h"

#include "platform/accounts/accounts_link.h"
#include "platform/ui/lookup_combo.h"
#include "stores/ledger_accounts.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

namespace tst_categories_ledgers {

using namespace storestest;
using stores::StoresRecord;
using stores::StoresRecordForm;

namespace {

// A NULL comes back as an empty text here, so a check that must tell NULL from empty asks scalar
// itself with isNull().
QString stored(const QString& sql, const QVariantList& values = {})
{
    return conn().scalar(sql, values).toString();
}

// The accounts opened, as alias|name|place.
QStringList ledgers()
{
    // Sorted by account number, so the lists compared below do not depend on the order in which
    // the database returns rows. A NULL place leaves nothing after the second bar.
    return rowTexts(QStringLiteral("SELECT valiascode, vaccdesc, vplace FROM fac_accmast ORDER BY pnacccode"), {},
                    [](const QSqlQuery& row) {
                        return row.value(0).toString() + QLatin1Char('|') + row.value(1).toString() + QLatin1Char('|')
                            + row.value(2).toString();
                    });
}

// The account with the largest number is taken as the newest one. With no accounts MAX is NULL and
// this gives 0.
int lastAccount()
{
    return conn().scalar(QStringLiteral("SELECT MAX(pnacccode) FROM fac_accmast")).toInt();
}

} // namespace

// Qt Test runs each private slot as a test of its own, with init before it, so the tests do not
// build on each other's rows.
class CategoriesLedgersTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test. The location code is a global that outlives a window, so it is set
    // again here rather than left as another test had it.
    void init()
    {
        testsupport::resetDatabase();
        modMain::gnLocCode = 1;
    }

    // Categories come by type, services and preprocessed items first, then by name.
    void categoriesAreBrowsedByTypeThenName()
    {
        // Neither the codes nor the order of insertion match the expected order, so only sorting
        // by type and then name gives the right list. The flag X belongs to neither type.
        category(1, QStringLiteral("VEGETABLES"), QStringLiteral("I"));
        category(2, QStringLiteral("BAKERY"), QStringLiteral("P"));
        category(3, QStringLiteral("CLEANING"), QStringLiteral("I"));
        category(4, QStringLiteral("ODD"), QStringLiteral("X"));
        stores::frmItemCategory w;
        QStringList shown;
        for (int n = 1; n <= 4; ++n) {
            w.hsMove->setValue(n);
            // The dash stands for a category with neither button checked, which is what flag X
            // must show instead of falling back to the first type.
            shown << w.txtName->text() + QLatin1Char('/') + (w.optType[0]->isChecked() ? "0" : w.optType[1]->isChecked() ? "1" : "-");
        }
        QCOMPARE(shown, (QStringList{"CLEANING/0", "VEGETABLES/0", "BAKERY/1", "ODD/-"}));
    }

    // A new category is of the first type unless the other is chosen; choosing offers the next code again.
    void aNewCategoryTakesTheChosenType()
    {
        category(1, QStringLiteral("VEGETABLES"), QStringLiteral("I"));
        testsupport::MessageLog log;
        stores::frmItemCategory w;
        // As the tests use them, button 0 starts a new row, 1 edits the row shown, 3 saves and 4
        // cancels.
        w.tbrOprn_Click(0);
        QVERIFY(w.optType[0]->isChecked());
        QVERIFY(w.txtAccountCode->text().isEmpty());
        w.txtCode->setText(QStringLiteral("9"));
        // Choosing the type replaces the 9 typed above with the next free code: the largest stored
        // is 1, so 2.
        w.optType_Click(1);
        QCOMPARE(w.txtCode->text(), QStringLiteral("2"));
        QTest::keyClicks(w.txtName, QStringLiteral("bread"));
        w.tbrOprn_Click(3);
        QVERIFY(log.messages().isEmpty());
        // The name was typed as "bread" and is stored in capitals; the P after it is the flag of
        // the second type.
        QCOMPARE(stored(QStringLiteral("SELECT Description || Flag FROM Category WHERE CategoryCode = 2")),
                 QStringLiteral("BREADP"));
        // Without a ledger the column must stay NULL, not 0.
        QVERIFY(conn().scalar(QStringLiteral("SELECT nAccCode FROM Category WHERE CategoryCode = 2")).isNull());
    }

    // Follows one category through its first account, a refused second one and an accepted second
    // one. TOOLS sorts before ZINC, so the window opens on category 7.
    void theCategoryLedgerIsOpenedAndKept()
    {
        category(7, QStringLiteral("TOOLS"), QStringLiteral("I"));
        category(8, QStringLiteral("ZINC"), QStringLiteral("I"));
        testsupport::MessageLog log;
        stores::frmItemCategory w;
        w.cmdCreateLedger_Click();
        QVERIFY(log.messages().isEmpty());
        // The alias has a blank before the dash, unlike those of suppliers and vendors. A category
        // has no place, so the last part is empty.
        QCOMPARE(ledgers(), QStringList{"Category -7|TOOLS|"});
        const int account = lastAccount();
        QCOMPARE(w.txtAccountCode->text(), QString::number(account));
        QCOMPARE(stored(QStringLiteral("SELECT nAccCode FROM Category WHERE CategoryCode = 7")).toInt(), account);
        // Moving away and back shows the account stored.
        w.hsMove->setValue(2);
        // ZINC has no account, so the number shown for TOOLS must not stay behind in the box.
        QVERIFY(w.txtAccountCode->text().isEmpty());
        w.hsMove->setValue(1);
        QCOMPARE(w.txtAccountCode->text(), QString::number(account));

        // A category that has an account: asked first; No makes none.
        log.answerNext(ui::MsgAnswer::No);
        // The answer is queued before the click, because the question is put and answered while
        // the handler runs.
        w.cmdCreateLedger_Click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().last().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(ledgers().size(), 1);
        // Yes makes another, which the category keeps.
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdCreateLedger_Click();
        QCOMPARE(ledgers().size(), 2);
        // The first account stays in fac_accmast; only the number kept by the category moves on to
        // the new one.
        QCOMPARE(stored(QStringLiteral("SELECT nAccCode FROM Category WHERE CategoryCode = 7")).toInt(), lastAccount());
    }

    // Another workstation opens the category's account while this one
    // does: this one is asked as for a category that has an account, and No
    // leaves the one account.
    void anAccountOpenedMeanwhileIsAskedAbout()
    {
        // Two sides work on the database at once here, so the test takes the shared one in place
        // of what init set up.
        testsupport::resetSharedDatabase();
        category(7, QStringLiteral("TOOLS"), QStringLiteral("I"));
        testsupport::MessageLog log;
        // The window is made before the other side starts, so what it read on opening has no
        // account. The question expected below must come from looking at the row again.
        stores::frmItemCategory w;
        {
            // The other side's work goes through createLedger with the same alias and name the
            // window would use, so both compete for the account of the same category.
            testsupport::HeldTransaction other(
                [] {
                    accounts::AccountsLink link(modMain::gcnMain());
                    stores::LedgerRequest request;
                    request.table = QStringLiteral("Category");
                    request.keyColumn = QStringLiteral("CategoryCode");
                    request.key = 7;
                    request.alias = QStringLiteral("Category -7");
                    request.name = QStringLiteral("TOOLS");
                    request.place = QStringLiteral("");
                    // A result of 0 means that no account was opened. The test would prove nothing
                    // then, so the work throws instead of going on.
                    if (stores::LedgerAccounts::createLedger(modMain::gcnMain(), link, 1, request, std::nullopt) == 0)
                        throw std::runtime_error("the other workstation opened no account");
                },
                300);
            log.answerNext(ui::MsgAnswer::No);
            w.cmdCreateLedger_Click();
            // An empty text is required from the other side: its work must have ended without an
            // error before the accounts are counted.
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().last().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(ledgers().size(), 1);
        // The category must point to the one account there is, the one the other side opened.
        QCOMPARE(stored(QStringLiteral("SELECT nAccCode FROM Category WHERE CategoryCode = 7")).toInt(), lastAccount());
    }

    // A category not yet saved gets no account.
    void anUnsavedCategoryGetsNoLedger()
    {
        testsupport::MessageLog log;
        stores::frmItemCategory w;
        // Pressed first with no category at all, then again below with a new one that has a name
        // but is not saved. Both must be refused with the same message.
        w.cmdCreateLedger_Click();
        w.tbrOprn_Click(0);
        QTest::keyClicks(w.txtName, QStringLiteral("TOOLS"));
        w.cmdCreateLedger_Click();
        QCOMPARE(log.texts(), (QStringList{"Please save the Category", "Please save the Category"}));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QVERIFY(ledgers().isEmpty());
    }

    // The type filters the category list; switching it while editing leaves no category chosen.
    void theGroupTypeFiltersTheCategories()
    {
        category(1, QStringLiteral("GROCERY"), QStringLiteral("I"));
        category(2, QStringLiteral("CLEANING"), QStringLiteral("I"));
        category(3, QStringLiteral("BAKERY"), QStringLiteral("P"));
        group(1, QStringLiteral("BREADS"), 3);
        group(2, QStringLiteral("RICE"), 1);
        testsupport::MessageLog log;
        stores::frmGroup w;
        // A group of a 'P' category shows that type and its category.
        QCOMPARE(w.txtName->text(), QStringLiteral("BREADS"));
        QVERIFY(w.optType[1]->isChecked());
        QCOMPARE(w.dbcCategory->currentText(), QStringLiteral("BAKERY"));
        // BAKERY is the only category with flag P, so the list holds one entry; the first type has
        // two, GROCERY and CLEANING.
        QCOMPARE(w.dbcCategory->count(), 1);

        w.tbrOprn_Click(1);
        w.optType_Click(0);
        QCOMPARE(w.dbcCategory->count(), 2);
        // BAKERY is not in the new list, and no other category may be picked in its place, or a
        // save would move the group unnoticed.
        QCOMPARE(w.dbcCategory->currentIndex(), -1);
        w.tbrOprn_Click(3);
        QCOMPARE(log.last(), QStringLiteral("Select category from the list!"));
        // The refused save leaves the edit open, so choosing a category and saving again is
        // enough.
        QCOMPARE(w.Action(), int(StoresRecord::Editing));
        w.dbcCategory->selectId(2);
        w.tbrOprn_Click(3);
        QCOMPARE(w.Action(), int(StoresRecord::Browsing));
        QCOMPARE(stored(QStringLiteral("SELECT CategoryCode FROM CategoryGroup WHERE GroupCode = 1")).toInt(), 2);

        // A new group starts with the first type and no category chosen.
        w.tbrOprn_Click(0);
        QVERIFY(w.optType[0]->isChecked());
        QCOMPARE(w.dbcCategory->currentIndex(), -1);
        // Groups 1 and 2 are stored, so the next code is 3.
        QCOMPARE(w.txtCode->text(), QStringLiteral("3"));
        w.tbrOprn_Click(4);
    }

    // A group whose category is gone shows no category.
    void aGroupWithoutItsCategoryShowsNone()
    {
        category(1, QStringLiteral("GROCERY"), QStringLiteral("I"));
        // Category 5 has no row. Category 1 is there so that the window has a category it could
        // wrongly choose.
        group(1, QStringLiteral("ORPHANS"), 5);
        stores::frmGroup w;
        QCOMPARE(w.dbcCategory->currentIndex(), -1);
        QCOMPARE(w.group().CategoryType, int(stores::Group::NoType));
    }

    // The button works only on a saved supplier that is being edited: it is disabled while
    // browsing, and for a new supplier the handler answers with a message. The handler is called
    // directly, so it is reached whatever the state of the button.
    void theSupplierLedgerIsOpenedWhileEditing()
    {
        exec(QStringLiteral("INSERT INTO Supplier (SupplierID, SupplierName, Place) VALUES (12, 'ACME', 'MAIN ROAD')"));
        testsupport::MessageLog log;
        stores::frmSupplier w;
        QVERIFY(!w.cmdCreateLedger->isEnabled());
        w.cmdOprn_Click(ui::CodeTableForm::New);
        w.cmdCreateLedger_Click();
        QCOMPARE(log.last(), QStringLiteral("Please save the supplier details"));
        w.cmdOprn_Click(ui::CodeTableForm::Cancel);
        w.cmdOprn_Click(ui::CodeTableForm::Edit);
        QVERIFY(w.cmdCreateLedger->isEnabled());
        w.cmdCreateLedger_Click();
        // The supplier's Place becomes the place of the account.
        QCOMPARE(ledgers(), QStringList{"Supplier-12|ACME|MAIN ROAD"});
        QCOMPARE(w.txtAccountCode->text(), QString::number(lastAccount()));
        // Saving the change keeps the account.
        w.txtPhone->setText(QStringLiteral("555"));
        w.cmdOprn_Click(ui::CodeTableForm::Save);
        // The edit began before the account existed. The save must write the phone without putting
        // the old, empty account back.
        QCOMPARE(stored(QStringLiteral("SELECT nAccCode FROM Supplier WHERE SupplierID = 12")).toInt(), lastAccount());
        QCOMPARE(stored(QStringLiteral("SELECT Phone FROM Supplier WHERE SupplierID = 12")), QStringLiteral("555"));
    }

    // Here the account is opened while browsing, and the edit follows. The save must then find the
    // row as it expects it, although opening the account has changed it since the window read it.
    void theVendorLedgerIsOpenedAndALaterSaveWorks()
    {
        // The address has two lines; the account's place must take it whole, line break included.
        exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName, VendorAddress) VALUES (7, 'FRESH FARMS', ?)"),
             {QStringLiteral("PO BOX 1\nARUSHA")});
        testsupport::MessageLog log;
        stores::frmVendor w;
        w.cmdCreateLedger_Click();
        QCOMPARE(ledgers(), QStringList{"Vendor-7|FRESH FARMS|PO BOX 1\nARUSHA"});
        // Field 11 shows the account, and field 5 below holds the phone.
        QCOMPARE(w.txtFields[11]->text(), QString::number(lastAccount()));
        QCOMPARE(stored(QStringLiteral("SELECT nAccCode FROM Vendor WHERE VendorID = 7")).toInt(), lastAccount());
        w.cmdEdit_Click();
        w.txtFields[5]->setText(QStringLiteral("0755"));
        w.cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(stored(QStringLiteral("SELECT Phone FROM Vendor WHERE VendorID = 7")), QStringLiteral("0755"));
        QCOMPARE(stored(QStringLiteral("SELECT nAccCode FROM Vendor WHERE VendorID = 7")).toInt(), lastAccount());

        w.cmdAdd_Click();
        w.cmdCreateLedger_Click();
        QCOMPARE(log.last(), QStringLiteral("Please save the Vendor details"));
        // The refused press for the new vendor has opened nothing: the account of vendor 7 is
        // still the only one.
        QCOMPARE(ledgers().size(), 1);
        w.cmdCancel_Click();
    }
};

} // namespace tst_categories_ledgers

SCHOOL_TEST_MAIN(tst_categories_ledgers::CategoriesLedgersTest)
#include "tst_categories_ledgers.moc"
