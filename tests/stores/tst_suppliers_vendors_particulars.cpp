/*
 * Drives the supplier, vendor and item particular windows by calling their button handlers and
 * setting their boxes, then checks the boxes, the logged messages and the stored rows. A refused
 * save must leave the entry open, so many tests correct the same entry and save again instead of
 * starting over. Rows put in directly by the helpers leave gaps in the ids, which tells "largest
 * plus one" apart from "count plus one". The last two tests bring in a second writer and check
 * that a clash stores the row once and gives a readable message.
 */
#include "stores/item_desc_window.h"
#include "stores/location.h"
#include "stores/supplier_window.h"
#include "stores/vendor_window.h"
#include "stores_fixture.h"

#include "platform/db/db_error.h"
#include "platform/ui/lookup_combo.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "platform/records/master_record.h"
#include "support/test_main.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace tst_suppliers_vendors_particulars {

using namespace storestest;
using ui::CodeTableForm;

namespace {

// A null value becomes an empty text here, so comparing with an empty text would not tell NULL
// from a stored blank.
QString stored(const QString& sql, const QVariantList& values = {})
{
    return conn().scalar(sql, values).toString();
}

// The INSERT names no columns, so the arguments must stay in the table's own order. It goes round
// the window's checks, which lets a test seed numbers such as 2 and 5 with a gap between them.
void particular(int id, const QString& identification, int item, int location)
{
    exec(QStringLiteral("INSERT INTO ItemDesc VALUES (?, ?, ?, ?)"), {id, identification, item, location});
}

// The ids skip numbers and differ between items and locations. A particular with item 3 and
// location 4 must show LAPTOP and LAB, so a swapped column or a list position used as an id would
// be noticed.
void itemsAndLocations()
{
    item(1, QStringLiteral("PROJECTOR"));
    item(3, QStringLiteral("LAPTOP"));
    location(1, QStringLiteral("OFFICE"));
    location(4, QStringLiteral("LAB"));
}

} // namespace

// Qt Test runs init() before each test slot and before each data row, so no test may count on rows
// left by another.
class SuppliersVendorsParticularsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void suppliersAreAddedChangedAndDeleted()
    {
        testsupport::MessageLog log;
        stores::frmSupplier w;
        w.cmdOprn_Click(CodeTableForm::New);
        // Three blanks must be refused just like an empty name.
        w.txtSupplierName->setText(QStringLiteral("   "));
        w.cmdOprn_Click(CodeTableForm::Save);
        QCOMPARE(log.last(), QStringLiteral("SupplierName can't be left blank!"));
        QCOMPARE(w.pendingOperation(), CodeTableForm::Adding);
        // The refused save left the window in Adding, so the same entry is completed here without
        // another New.
        w.txtSupplierName->setText(QStringLiteral("O'BRIEN & SONS"));
        w.txtPlace->setText(QStringLiteral("HILL ST"));
        w.cmdOprn_Click(CodeTableForm::Save);
        QCOMPARE(w.txtSupplierId->text(), QStringLiteral("1"));
        // Blank boxes are stored as empty texts; the apostrophe once.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Supplier WHERE SupplierName = ? AND Place = "
                                                   "'HILL ST' AND Post = '' AND Fax = '' AND nAccCode IS NULL"),
                                    {QStringLiteral("O'BRIEN & SONS")}),
                 1);
        // Stored behind the window's back. The next id is then 5 + 1 = 6, neither the free number
        // 2 nor the count plus one.
        supplier(5, QStringLiteral("ZED"));
        w.cmdOprn_Click(CodeTableForm::New);
        w.txtSupplierName->setText(QStringLiteral("ACME"));
        w.cmdOprn_Click(CodeTableForm::Save);
        QCOMPARE(w.txtSupplierId->text(), QStringLiteral("6"));
        // Suppliers 1, 5 and 6 give positions 0 to 2.
        QCOMPARE(w.hsMove->maximum(), 2);

        // Position p shows the supplier with the (p+1)-th smallest id.
        w.hsMove->setValue(1);
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("ZED"));
        w.cmdOprn_Click(CodeTableForm::Edit);
        w.txtFax->setText(QStringLiteral("99"));
        w.cmdOprn_Click(CodeTableForm::Save);
        QCOMPARE(stored(QStringLiteral("SELECT Fax FROM Supplier WHERE SupplierID = 5")), QStringLiteral("99"));
        // The close box is refused while a change is pending.
        w.cmdOprn_Click(CodeTableForm::Edit);
        QVERIFY(!w.close());
        QCOMPARE(log.last(), QStringLiteral("Pending operations found. Either save or cancel changes made!"));
        w.cmdOprn_Click(CodeTableForm::Cancel);
        QCOMPARE(w.txtSupplierId->text(), QStringLiteral("1"));

        // Cancel left supplier 1 on show, so supplier 5 has to be chosen again before the delete.
        w.hsMove->setValue(1);
        // The answer must be queued before the click, because the question is asked and answered
        // while cmdOprn_Click() runs.
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdOprn_Click(CodeTableForm::Delete);
        QCOMPARE(log.last(), QStringLiteral("Delete?"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Supplier WHERE SupplierID = 5")), 0);
        // Two suppliers are left, so the last position is 2 - 1 = 1.
        QCOMPARE(w.hsMove->maximum(), 1);
    }

    void vendorsAreAddedChangedAndDeleted()
    {
        testsupport::MessageLog log;
        stores::frmVendor w;
        w.show();
        // Nothing is typed into a vendor while browsing.
        QVERIFY(w.txtFields[1]->isReadOnly());
        w.cmdAdd_Click();
        QVERIFY(!w.txtFields[1]->isReadOnly());
        w.cmdUpdate_Click();
        QCOMPARE(log.last(), QStringLiteral("Enter Vendor Name"));
        // The refused update leaves the new vendor open, so filling in the name and updating again
        // is enough.
        w.txtFields[1]->setText(QStringLiteral("FRESH FARMS"));
        // The address has two lines, and the line break must reach the table unchanged.
        w.txtAddress->setPlainText(QStringLiteral("PO BOX 1\nARUSHA"));
        w.cmdUpdate_Click();
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("SELECT VendorAddress FROM Vendor WHERE VendorID = 1")),
                 QStringLiteral("PO BOX 1\nARUSHA"));
        QVERIFY(w.txtFields[1]->isReadOnly());

        // A gap in the ids again: the next vendor must get 5 + 1 = 6.
        vendor(5, QStringLiteral("ZED TRADERS"));
        w.cmdAdd_Click();
        w.txtFields[1]->setText(QStringLiteral("BOLT & NUT"));
        w.cmdUpdate_Click();
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("6"));
        QCOMPARE(w.lblStatus->text(), QStringLiteral("Record: 2"));

        // Next on the last row stays there.
        w.cmdNext_Click();
        QCOMPARE(w.txtFields[1]->text(), QStringLiteral("BOLT & NUT"));
        w.cmdFirst_Click();
        QCOMPARE(w.txtFields[1]->text(), QStringLiteral("FRESH FARMS"));
        w.cmdEdit_Click();
        // Box 6 belongs to the Mobile column, as the query below shows. The leading zero must
        // survive, so the number is kept as text.
        w.txtFields[6]->setText(QStringLiteral("0777"));
        w.cmdUpdate_Click();
        QCOMPARE(stored(QStringLiteral("SELECT Mobile FROM Vendor WHERE VendorID = 1")), QStringLiteral("0777"));

        // First was the last move made, so Last is needed to bring vendor 6 back before deleting
        // it.
        w.cmdLast_Click();
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdDelete_Click();
        QCOMPARE(log.last(), QStringLiteral("Do you want to Delete?"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Vendor WHERE VendorID = 6")), 0);
        // Vendors 1 and 5 remain, which shows that the delete took one row only.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Vendor")), 2);
        QCOMPARE(w.txtFields[1]->text(), QStringLiteral("FRESH FARMS"));
    }

    void particularsAreWalkedInNumberOrder()
    {
        itemsAndLocations();
        // Seeded before the window is built, because the checks on its first record follow
        // straight after construction.
        particular(2, QStringLiteral("SN-2"), 3, 4);
        particular(5, QStringLiteral("SN-5"), 1, 1);
        stores::frmItemDesc w;
        QCOMPARE(w.lblStatus->text(), QStringLiteral("First Record"));
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("2"));
        QCOMPARE(w.cmbItem->currentText(), QStringLiteral("LAPTOP"));
        QCOMPARE(w.cmbLoc->currentText(), QStringLiteral("LAB"));
        w.cmdNext_Click();
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("5"));
        // The status gives the particular's number, 5, and not its place in the list, which is 2.
        // The leading blank belongs to the text.
        QCOMPARE(w.lblStatus->text(), QStringLiteral(" 5 Record"));
        QCOMPARE(w.cmbItem->currentText(), QStringLiteral("PROJECTOR"));
        // Past the end nothing changes.
        w.cmdNext_Click();
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("5"));
        // One Previous is enough to reach number 2, so the Next past the end did not move the
        // position beyond the last row.
        w.cmdPrevious_Click();
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("2"));
    }

    void particularsAreAddedChangedAndDeleted()
    {
        itemsAndLocations();
        particular(1, QStringLiteral("SN-1"), 3, 4);
        testsupport::MessageLog log;
        stores::frmItemDesc w;
        w.cmdAdd_Click();
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("2"));
        // The item and location of the particular shown before stay chosen.
        QCOMPARE(w.cmbItem->currentText(), QStringLiteral("LAPTOP"));
        // The identification box is still empty, so this update must be refused with a message.
        w.cmdUpdate_Click();
        QCOMPARE(log.last(), QStringLiteral("Enter Identification No"));
        w.txtFields[1]->setText(QStringLiteral("TAG'S-9"));
        // Only the location is changed. The stored row must then hold item 3, carried over from
        // the particular shown before, and location 1, chosen here.
        w.cmbLoc->selectId(1);
        w.cmdUpdate_Click();
        // The one message is the earlier refusal, so this save raised none.
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ItemDesc WHERE particularid = 2 AND "
                                                   "identifyname = ? AND itemcode = 3 AND locationcode = 1"),
                                    {QStringLiteral("TAG'S-9")}),
                 1);
        // isHidden() is asked rather than isVisible(), because the window is never shown and its
        // children would all count as not visible.
        QVERIFY(!w.cmdAdd->isHidden());
        QVERIFY(w.cmdUpdate->isHidden());

        // Its own number unchanged is accepted on an edit.
        w.cmdEdit_Click();
        w.cmbItem->selectId(1);
        w.cmdUpdate_Click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(stored(QStringLiteral("SELECT itemcode FROM ItemDesc WHERE particularid = 2")).toInt(), 1);

        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdDelete_Click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ItemDesc")), 1);
        // With number 2 gone, the window falls back to the particular that is left.
        QCOMPARE(w.txtFields[0]->text(), QStringLiteral("1"));
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdDelete_Click();
        QCOMPARE(w.lblStatus->text(), QStringLiteral("No Records"));
        QVERIFY(w.txtFields[0]->text().isEmpty());
    }

    // An identification number names one item, whatever its case or trailing blanks.
    void aSecondIdentificationIsRefused_data()
    {
        // Each text is typed against a stored "SN-1", so every row must end in the same refusal.
        QTest::addColumn<QString>("typed");
        QTest::newRow("same") << "SN-1";
        QTest::newRow("other case") << "sn-1";
        QTest::newRow("trailing blanks") << "SN-1   ";
    }
    void aSecondIdentificationIsRefused()
    {
        QFETCH(QString, typed);
        itemsAndLocations();
        particular(1, QStringLiteral("SN-1"), 3, 4);
        testsupport::MessageLog log;
        stores::frmItemDesc w;
        w.cmdAdd_Click();
        w.txtFields[1]->setText(typed);
        w.cmdUpdate_Click();
        QCOMPARE(log.last(), QStringLiteral("Identification No already exists.Try another!"));
        // The entry stays open, so the user can type another number without starting again.
        QVERIFY(w.isAdding());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ItemDesc")), 1);
    }

    // Another workstation stores the same identification between this
    // window's check and its save: the save says so in the window's words,
    // the entry stays open, and the number is stored once.
    void anIdentificationStoredMeanwhileIsRefused()
    {
        // This second reset replaces the database from init(), so the items and locations have to
        // be seeded after it.
        testsupport::resetSharedDatabase();
        itemsAndLocations();
        testsupport::MessageLog log;
        stores::frmItemDesc w;
        w.cmdAdd_Click();
        w.txtFields[1]->setText(QStringLiteral("SN-7"));
        // There is no earlier particular whose item and location could stay chosen, so both are
        // picked by hand.
        w.cmbItem->selectId(3);
        w.cmbLoc->selectId(4);
        {
            // The other writer's insert runs in a transaction that overlaps the update below.
            // finish() returns an error text, and an empty one means that the insert went through.
            testsupport::HeldTransaction other(
                [] {
                    records::MasterRecord record;
                    record.setTable(modMain::gcnMain(), QStringLiteral("ItemDesc"), QStringLiteral("particularid"),
                                    {QStringLiteral("particularid"), QStringLiteral("identifyname"),
                                     QStringLiteral("itemcode"), QStringLiteral("locationcode")});
                    // The other writer follows the same uniqueness rule as the window, otherwise
                    // the two saves would not clash.
                    record.requireUniqueText(QStringLiteral("identifyname"));
                    // "sn-7 " differs from the typed "SN-7" in case and a trailing blank, so the
                    // clash must be found on the folded text. The number is passed as a null
                    // value, as the row has none of its own yet.
                    record.insertRow({QStringLiteral("particularid"), QStringLiteral("identifyname"),
                                      QStringLiteral("itemcode"), QStringLiteral("locationcode")},
                                     {QVariant(), QStringLiteral("sn-7 "), 1, 1}, 32767);
                },
                300);
            w.cmdUpdate_Click();
            QCOMPARE(other.finish(), QString());
        }
        // The whole list is compared, so a second message, such as a raw database error, would
        // fail the test too.
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Identification No already exists.Try another!")});
        QVERIFY(w.isAdding());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ItemDesc")), 1);
    }

    // Two workstations saving the same new code: the second is refused and nothing is doubled.
    void twoWorkstationsAddingTheSameCode()
    {
        testsupport::resetSharedDatabase();
        // Declared before the record that uses it, so the connection outlives that record.
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        stores::Location here(modMain::gcnMain());
        stores::Location there(*other);
        // Both records ask for their new code before either one saves, so both are given the same
        // code. Saving inside the loop would give the second a different one.
        for (stores::Location* location : {&here, &there}) {
            location->setAction(stores::StoresRecord::Adding);
            location->setCode(location->NewCode());
            location->setName(QStringLiteral("ROOM"));
        }
        // Without equal codes the rest of the test would prove nothing.
        QCOMPARE(there.Code(), here.Code());
        here.SaveRecord();
        try {
            there.SaveRecord();
            QFAIL("the same code was saved twice");
        } catch (const std::exception& error) {
            QCOMPARE(db::describe(error), QString::fromLatin1(db::kDuplicateDataMessage));
        }
        // The refused row must not linger in the second record's own list either.
        QCOMPARE(there.recordcount(), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Location")), 1);
    }
};

} // namespace tst_suppliers_vendors_particulars

// The class with Q_OBJECT is defined in this source file, so its generated .moc has to be included
// here as well.
SCHOOL_TEST_MAIN(tst_suppliers_vendors_particulars::SuppliersVendorsParticularsTest)
#include "tst_suppliers_vendors_particulars.moc"
