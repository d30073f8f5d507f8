// The stores' masters that other rows name (items, locations, particulars,
// suppliers, vendors, departments, kitchen items) stay when their window's
// Delete is pressed, and the window says who uses them.
#include "stores_fixture.h"

#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QAbstractButton>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace tst_rows_in_use {

using namespace storestest;

namespace {

// The rows below carry the same day as the text 2025-03-04, and the messages show it day first, as
// 04/03/2025.
const QDate kDay(2025, 3, 4);

// One row of each master, numbered 7, which the window opens on.
void masters()
{
    // Unit, category and group go in before the item that names them.
    unit(1, QStringLiteral("Piece"), QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("1"));
    category(1, QStringLiteral("STATIONERY"), QStringLiteral("I"));
    group(1, QStringLiteral("PAPER"), 1);
    item(7, QStringLiteral("PEN"));
    location(7, QStringLiteral("MAIN STORE"));
    supplier(7, QStringLiteral("CITY MOTORS"));
    vendor(7, QStringLiteral("ACME SUPPLIES"));
    // This particular ties item 7 to location 7. It is the user that the location case looks for,
    // and the item cases must delete it first, so that the message names only the order or the
    // issue.
    exec(QStringLiteral("INSERT INTO ItemDesc (particularid, identifyname, itemcode, locationcode) VALUES (7, 'P-7', 7, 7)"));
    exec(QStringLiteral("INSERT INTO section (tsectionid, tsectionname) VALUES (7, 'PRIMARY')"));
    // The code of a kitchen item is a text, hence the quotes here and in the query that counts the
    // row.
    exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, GroupCode, UnitCode) VALUES ('7', 'RICE', 1, 1)"));
}

// Finds the button by its caption, since the windows share no member name for it. The shortcut
// mark is taken out, so "&Delete" matches. Gives null when no such button can be pressed.
QAbstractButton* deleteButton(QWidget* window)
{
    // isHidden is asked rather than isVisible: the children of a window that has not been shown
    // are not visible, yet only those hidden on purpose count as hidden.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->text().remove(QLatin1Char('&')).trimmed() == QLatin1String("Delete") && !button->isHidden()
            && button->isEnabled())
            return button;
    return nullptr;
}

} // namespace

// One test body runs once for each row of its data table; a further master or user needs only a
// new row there.
class RowsInUseTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test. init then gives each data row a fresh database, so the
    // number 7 can be used again.
    void initTestCase() { modMain::gdWorkingDate = kDay; }
    void init() { testsupport::resetDatabase(); }

    // The window's Delete on the row shown, while another row names it: the
    // row stays and the window names its users.
    void deleteIsRefusedWhileNamed_data()
    {
        // window is the name the registry knows the window by; naming holds the statements that
        // make another row use the master, parted by semicolons; kept is a query that must still
        // count 1 afterwards; message is the whole text expected.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("naming");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        // The order line names the item, while the number and date in the message come from the
        // order's header, so both rows are needed.
        QTest::newRow("item of a purchase order")
            << "frmItems"
            << "DELETE FROM ItemDesc;"
               "INSERT INTO PurchaseOrderHdr (POrderID, POrderDate, VendorId) VALUES (1, '2025-03-04', 7);"
               "INSERT INTO PurchaseOrderDet (POrderID, ItemCode, Qty, PurchaseRate) VALUES (1, 7, 2, 10)"
            << "SELECT count(*) FROM Items WHERE Itemcode = 7"
            << "The item \"PEN\" is used by purchase orders: no. 1 of 04/03/2025: it cannot be deleted.";
        // Again the particular goes first; the issue is then the item's only user.
        QTest::newRow("item of a stock issue")
            << "frmItems"
            << "DELETE FROM ItemDesc;"
               "INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (1, '2025-03-04', '5');"
               "INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (1, 7, 1)"
            << "SELECT count(*) FROM Items WHERE Itemcode = 7"
            << "The item \"PEN\" is used by stock issues: no. 1 of 04/03/2025: it cannot be deleted.";
        // No statement is needed: the particular from masters() already names location 7. It is
        // reported by its identifyname, P-7, not by its number.
        QTest::newRow("location of a particular")
            << "frmLocation" << "" << "SELECT count(*) FROM Location WHERE LocationCode = 7"
            << "The location \"MAIN STORE\" is used by item particulars: P-7: it cannot be deleted.";
        // The note moves the particular from location 7 to 8, so a second location is added before
        // it.
        QTest::newRow("particular of a transfer note")
            << "frmItemDesc"
            << "INSERT INTO Location (LocationCode, LocationName) VALUES (8, 'OFFICE');"
               "INSERT INTO StockTransfer (STNNo, dDate, cancelled, NoteKind) VALUES (1, '2025-03-04', 'N', 'I');"
               "INSERT INTO StockTransferDetails (STNNO, ParticularId, fromLoc, ToLoc) VALUES (1, 7, 7, 8)"
            << "SELECT count(*) FROM ItemDesc WHERE particularid = 7"
            << "The item particular \"P-7\" is used by transfer notes: no. 1 of 04/03/2025: it cannot be deleted.";
        // A vehicle is reported by its registration, without a number or date.
        QTest::newRow("supplier of a vehicle")
            << "frmSupplier" << "INSERT INTO VehicleDetails (VehicleId, RegNo, SupplierID) VALUES (1, 'KAA 100A', 7)"
            << "SELECT count(*) FROM Supplier WHERE SupplierID = 7"
            << "The supplier \"CITY MOTORS\" is used by vehicles: KAA 100A: it cannot be deleted.";
        // The number reported is the InvoiceNo, 1, and not the supplier's own number, B1.
        QTest::newRow("vendor of a purchase invoice")
            << "frmVendor"
            << "INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, InvoiceDate) "
               "VALUES (1, 'B1', '2025-03-04', 7, '2025-03-04')"
            << "SELECT count(*) FROM Vendor WHERE VendorID = 7"
            << "The vendor \"ACME SUPPLIES\" is used by purchase invoices: no. 1 of 04/03/2025: it cannot be deleted.";
        // The same vendor and numbers as above, but in ShopPurchase: the two kinds of purchase
        // must be told apart in the message.
        QTest::newRow("vendor of a kitchen purchase")
            << "frmVendor"
            << "INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, VendorId, InvoiceDate) "
               "VALUES (1, 'B1', '2025-03-04', 7, '2025-03-04')"
            << "SELECT count(*) FROM Vendor WHERE VendorID = 7"
            << "The vendor \"ACME SUPPLIES\" is used by kitchen purchases: no. 1 of 04/03/2025: it cannot be deleted.";
        // The department is named on the order line, not in the header. The line also names item
        // 7, which must not matter when the department is deleted.
        QTest::newRow("department of a purchase order")
            << "frmSection"
            << "INSERT INTO PurchaseOrderHdr (POrderID, POrderDate, VendorId) VALUES (1, '2025-03-04', 7);"
               "INSERT INTO PurchaseOrderDet (POrderID, ItemCode, Qty, PurchaseRate, DeptID) VALUES (1, 7, 2, 10, 7)"
            << "SELECT count(*) FROM section WHERE tsectionid = 7"
            << "The department \"PRIMARY\" is used by purchase orders: no. 1 of 04/03/2025: it cannot be deleted.";
        // The item is stored under the text '7' and the note is given the number 7; the two must
        // still be matched.
        QTest::newRow("kitchen item of a consumption note")
            << "frmShopItems"
            << "INSERT INTO Consumption (CNO, ddate) VALUES (1, '2025-03-04');"
               "INSERT INTO ConsumptionDetails (CNO, ItemCode, Qty) VALUES (1, 7, 1)"
            << "SELECT count(*) FROM ShopItems WHERE ItemCode = '7'"
            << "The kitchen item \"RICE\" is used by consumption notes: no. 1 of 04/03/2025: it cannot be deleted.";
    }
    void deleteIsRefusedWhileNamed()
    {
        QFETCH(QString, window);
        QFETCH(QString, naming);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        // All rows must be in place before the window is made, since it opens on the rows it
        // finds.
        masters();
        // Cut at each semicolon, so no value in a statement may contain one. Skipping empty parts
        // lets an empty text run nothing.
        for (const QString& statement : naming.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            exec(statement);
        testsupport::MessageLog log;
        // The test owns the window and deletes it at the end of each data row. A name that gives
        // no window fails the next check.
        const std::unique_ptr<QWidget> shown(ui::WindowRegistry::instance().instanceOf(window));
        QVERIFY(shown);
        QAbstractButton* remove = deleteButton(shown.get());
        QVERIFY(remove);
        // The Yes is queued before the click, in case the window asks before deleting. Even after
        // it, the last message must be the refusal.
        log.answerNext(ui::MsgAnswer::Yes);
        remove->click();
        QCOMPARE(log.last(), message);
        // The message alone is not enough: the row itself must still be there.
        QCOMPARE(testsupport::count(kept), 1);
    }
};

} // namespace tst_rows_in_use

SCHOOL_TEST_MAIN(tst_rows_in_use::RowsInUseTest)
#include "tst_rows_in_use.moc"
