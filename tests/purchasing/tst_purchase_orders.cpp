/*
 * Drives the purchase order window as a user would, by setting boxes, sending keys and clicking
 * buttons, then checks the result in the grid, the buttons, the logged messages, the report text
 * and the database tables. The helpers type a line, look up an order by number, read one value by
 * SQL and save a standard two-line order that many of the tests start from. A saved order must be
 * looked up again before it can be edited or deleted, so the tests call find() first. Answers to
 * message boxes are queued in the log before the click that raises the question.
 */
#include "purchasing_fixture.h"

#include "purchasing/purchase_order.h"
#include "purchasing/purchase_order_window.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/ui/key_filter.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_purchase_orders {

using namespace purchasingtest;
using purchasing::frmPurchaseOrder;

namespace {

// Enters one order line the way a user does. Without a section the combo box keeps its selection,
// which is how the second line of saveOrder() also lands in the kitchen.
void line(frmPurchaseOrder& w, int code, const QString& qty, const QString& rate, const QString& section = {})
{
    // The code goes in first because accepting it fills the rate box with the item's own rate,
    // which would overwrite a rate set earlier.
    typeCode(w, code);
    if (!section.isEmpty())
        w.cmbSection->setCurrentIndex(w.cmbSection->findText(section));
    w.txtQty->setText(qty);
    w.txtRate->setText(rate);
    // Key 13 is Enter; in the rate box it moves the typed values into a new row at the top of the
    // grid, so everything else must be set by then.
    ui::typeKey(w.txtRate, 13);
}

// Loads an order into the window: the number alone does nothing until Enter is sent to the box.
// The tests also use it to make the window notice rows changed behind its back by SQL.
void find(frmPurchaseOrder& w, int number)
{
    w.txtInvNo->setText(QString::number(number));
    ui::typeKey(w.txtInvNo, 13);
}

// The first value of a query as text, for comparing flags such as cSupplied.
QString text(const QString& sql)
{
    return conn().scalar(sql).toString();
}

// A saved order from vendor 1: 3 pencils at 2.50 for the kitchen and 2 pens at 5.00.
void saveOrder(frmPurchaseOrder& w, testsupport::MessageLog& log)
{
    w.cmdOprn.newButton()->click();
    w.txtInvdate->setDate(QDate(2026, 4, 10));
    w.txtSupplier->setText(QStringLiteral("1"));
    // Enter is what looks the vendor up; a save with the number merely typed is refused.
    ui::typeKey(w.txtSupplier, 13);
    line(w, 5, QStringLiteral("3"), QStringLiteral("2.5"), QStringLiteral("KITCHEN"));
    line(w, 7, QStringLiteral("2"), QStringLiteral("5"));
    // Saving asks a question during the click, so the answer has to be waiting beforehand.
    log.answerNext(ui::MsgAnswer::No);
    w.cmdOprn.saveButton()->click();
}

// Text of the last preview the control made, or an empty string when it has made none. A check
// that a word is absent therefore also passes with no preview.
QString reportText(const report::ReportControl& control)
{
    return control.lastPreview() ? report::documentText(control.lastPreview()->document()) : QString();
}

} // namespace

// QtTest runs each private slot as a test, apart from init(), which it calls before each of them.
// No state is kept in the class, so the tests do not depend on their order.
class PurchaseOrdersTest : public QObject {
    Q_OBJECT
private slots:
    // The tests count on a fresh database: the first order saved has to get number 1, which they
    // then use in find() and in SQL.
    void init() { freshPurchasing(); }

    // Walks one order from refused saves to a stored record, then reads it back in a second
    // window.
    void checksSaveAndFind()
    {
        testsupport::MessageLog log;
        frmPurchaseOrder w;
        QVERIFY(!w.cmdPrint->isEnabled());
        w.cmdOprn.newButton()->click();
        // Three saves are refused in turn: with no vendor, with a vendor typed but not confirmed
        // by Enter, and with a confirmed vendor but no lines. The messages are compared together
        // further down, so their order is checked too.
        w.cmdOprn.saveButton()->click();
        w.txtSupplier->setText(QStringLiteral("1"));
        w.cmdOprn.saveButton()->click();
        ui::typeKey(w.txtSupplier, 13);
        QCOMPARE(w.txtSupplierAddr->toPlainText(), QStringLiteral("PO Box 1"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), (QStringList{"Vendor No: cannot be left blank!", "Enter Valid Vendor ID and Press Enter Key!",
                                           "Atleast one item should be in item details!"}));
        typeCode(w, 5);
        QCOMPARE(w.txtCode->text(), QStringLiteral("0005"));
        // The item's own rate is only an offer; the test overtypes it with 2.5, and the amount
        // follows at once as 3 x 2.50 = 7.50.
        QCOMPARE(w.txtRate->text(), QStringLiteral("30.00"));
        w.txtQty->setText(QStringLiteral("3"));
        w.txtRate->setText(QStringLiteral("2.5"));
        QCOMPARE(w.lblAmount->text(), QStringLiteral("7.50"));
        w.cmbSection->setCurrentIndex(w.cmbSection->findText(QStringLiteral("KITCHEN")));
        ui::typeKey(w.txtRate, 13);
        line(w, 7, QStringLiteral("2"), QStringLiteral("5"));
        // While an order is being typed the newest line stands first, so the pen comes before the
        // pencil. The last cell is the department number, 2 for the kitchen.
        QCOMPARE(rows(w.flxDetail, 9), (QStringList{"0007|PEN|Piece||KITCHEN|2|5.00|10.00|2",
                                                    "0005|PENCIL|Dozen||KITCHEN|3|2.50|7.50|2"}));
        // 7.50 for the pencils and 10.00 for the pens.
        QCOMPARE(w.txtGrdTotal->text(), QStringLiteral("17.50"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.txtInvNo->text(), QStringLiteral("000001"));
        // After a save the order can be printed but not edited; editing needs the order to be
        // looked up.
        QVERIFY(w.cmdPrint->isEnabled() && !w.cmdOprn.editButton()->isEnabled());
        QCOMPARE(text(QStringLiteral("SELECT cSupplied FROM PurchaseOrderHdr WHERE POrderID = 1")), QStringLiteral("N"));
        QCOMPARE(purchasing::Money::fromValue(conn().scalar(QStringLiteral("SELECT grdTotal FROM PurchaseOrderHdr"))).toString(),
                 QStringLiteral("17.50"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet WHERE POrderID = 1 AND DeptID = 2")), 2);

        // A separate window has nothing left over from typing, so what it shows must come from the
        // database. The lines now stand in item code order, and the fourth cell, blank while
        // typing, reads 0.
        frmPurchaseOrder other;
        find(other, 1);
        QCOMPARE(rows(other.flxDetail, 9), (QStringList{"0005|PENCIL|Dozen|0|KITCHEN|3|2.50|7.50|2",
                                                        "0007|PEN|Piece|0|KITCHEN|2|5.00|10.00|2"}));
        QVERIFY(other.cmdOprn.editButton()->isEnabled() && other.cmdOprn.deleteButton()->isEnabled() && other.cmdPrint->isEnabled());
        // A number that does not exist gives a message and also empties the grid, so the lines of
        // order 1 do not stay under another number.
        find(other, 9);
        QCOMPARE(log.last(), QStringLiteral("Purchase Order not found. Verify Purchase Order number and try again!"));
        QCOMPARE(other.flxDetail->rowCount(), 0);
    }

    // The vendor list under the supplier box: Escape hides it, Down moves into it, Enter picks the row.
    void theVendorListKeys()
    {
        testsupport::MessageLog log;
        frmPurchaseOrder w;
        // A child widget reports itself visible only once its window is shown, so without this the
        // isVisible() checks could not succeed.
        w.show();
        w.cmdOprn.newButton()->click();
        w.txtSupplier->setText(QStringLiteral("ACME"));
        QVERIFY(w.flxVendor->isVisible());
        QTest::keyClick(w.txtSupplier, Qt::Key_Escape);
        QVERIFY(!w.flxVendor->isVisible());
        // The text differs from the one before, so the box really changes and the list opens again
        // after Escape.
        w.txtSupplier->setText(QStringLiteral("ACM"));
        QVERIFY(w.flxVendor->isVisible());
        QTest::keyClick(w.txtSupplier, Qt::Key_Down);
        QCOMPARE(w.flxVendor->currentRow(), 0);
        // The key goes to the list and not the box, since Down has moved into it. Picking the row
        // fills in the name and address as Enter on a vendor number does.
        QTest::keyClick(w.flxVendor, Qt::Key_Return);
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("ACME SUPPLIES"));
        QCOMPARE(w.txtSupplierAddr->toPlainText(), QStringLiteral("PO Box 1"));
        QVERIFY(!w.flxVendor->isVisible());
        QVERIFY(log.texts().isEmpty());
    }

    // An edit keeps the number and cSupplied and replaces the lines; Cancel reads the order back.
    void editKeepsNumberAndSupplied()
    {
        testsupport::MessageLog log;
        frmPurchaseOrder w;
        saveOrder(w, log);
        // Set behind the window's back to a value other than the N of a new order, so an edit that
        // wrote the default again would be caught.
        conn().exec(QStringLiteral("UPDATE PurchaseOrderHdr SET cSupplied = 'Y'"));
        find(w, 1);
        w.cmdOprn.editButton()->click();
        // After find() the lines are in code order, so row 0 is the pencil; deleting it leaves the
        // pens, 2 x 5.00 = 10.00.
        w.flxDetail->setCurrentCell(0, 0);
        QTest::keyClick(w.flxDetail, Qt::Key_Delete);
        QCOMPARE(w.txtGrdTotal->text(), QStringLiteral("10.00"));
        w.cmdOprn.cancelButton()->click();
        // Cancel undoes the deletion: both lines are back, and the order can be edited again
        // without another find().
        QCOMPARE(w.flxDetail->rowCount(), 2);
        QVERIFY(w.cmdOprn.deleteButton()->isEnabled());
        w.cmdOprn.editButton()->click();
        w.flxDetail->setCurrentCell(0, 0);
        QTest::keyClick(w.flxDetail, Qt::Key_Delete);
        line(w, 12, QStringLiteral("1.5"), QStringLiteral("4"));
        // Overtyped without Enter, so no order 77 is looked up. The save must still go to order 1,
        // and the box must show that number again afterwards.
        w.txtInvNo->setText(QStringLiteral("77"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderHdr")), 1);
        QCOMPARE(text(QStringLiteral("SELECT cSupplied FROM PurchaseOrderHdr WHERE POrderID = 1")), QStringLiteral("Y"));
        // Two lines are stored, items 7 and 12. Had the save added to the old lines instead of
        // replacing them, item 5 would still be there.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet WHERE POrderID = 1")), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet WHERE ItemCode = 5")), 0);
        QCOMPARE(w.txtInvNo->text(), QStringLiteral("000001"));
    }

    // An order an invoice was made from shows the invoice and cannot be changed or deleted.
    void anInvoicedOrderStays()
    {
        testsupport::MessageLog log;
        frmPurchaseOrder w;
        saveOrder(w, log);
        // The invoice is written straight into the table with POrderID 1, the link that ties it to
        // the order. The window learns of it at the next find().
        conn().exec(QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, "
                                   "InvoiceDate, POrderID) VALUES (5, 'X', ?, 1, ?, 1)"),
                    {QDate(2026, 4, 11), QDate(2026, 4, 11)});
        find(w, 1);
        QCOMPARE(w.Label2->text(), QStringLiteral("Invoice No : 5"));
        QVERIFY(!w.cmdOprn.editButton()->isEnabled() && !w.cmdOprn.deleteButton()->isEnabled());
        // Refused at delete time too, should the button be reached.
        w.cmdOprn.deleteButton()->setEnabled(true);
        // The answer is Yes, so the refusal comes from the deletion itself and not from the
        // question.
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(log.last(), QStringLiteral("The purchase order was not deleted."));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet")), 2);

        // With the invoice gone the same order may be deleted. It has to be found again first, as
        // the window still shows the invoiced state.
        conn().exec(QStringLiteral("DELETE FROM Purchase"));
        find(w, 1);
        // No leaves the order alone; the Yes below removes the header together with its lines.
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderHdr")), 1);
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderHdr")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet")), 0);
        // Nothing is shown after a deletion, so there is nothing to print, edit or delete.
        QVERIFY(!w.cmdPrint->isEnabled() && !w.cmdOprn.editButton()->isEnabled() && !w.cmdOprn.deleteButton()->isEnabled());
    }

    // A line whose item was deleted keeps its code, quantity and rate and survives an edit.
    void aLineOfADeletedItemSurvives()
    {
        testsupport::MessageLog log;
        frmPurchaseOrder w;
        saveOrder(w, log);
        conn().exec(QStringLiteral("DELETE FROM Items WHERE Itemcode = 7"));
        find(w, 1);
        // The item's name and unit came from its own row and are lost, so a placeholder names it
        // by number. Code, quantity and rate are stored with the order line and remain. The line
        // is last because of the code order.
        QCOMPARE(rows(w.flxDetail, 8).last(), QStringLiteral("0007|item 7 - no longer exists||0|KITCHEN|2|5.00|10.00"));
        w.cmdOprn.editButton()->click();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet WHERE ItemCode = 7")), 1);
    }

    // An order naming a vendor, an item and a department gone under an
    // earlier release shows them by their words and is saved again as it stands.
    void anOrderOfGoneCodesIsSavedAsItStands()
    {
        testsupport::MessageLog log;
        frmPurchaseOrder w;
        saveOrder(w, log);
        // Gives the pen line no department, so the order holds both cases: a department that is
        // gone (2) and none at all (0).
        exec(QStringLiteral("UPDATE PurchaseOrderDet SET DeptID = 0 WHERE ItemCode = 7"));
        const QString header = QStringLiteral("SELECT POrderDate, VendorId, grdTotal, cSupplied FROM PurchaseOrderHdr");
        const QString lines =
            QStringLiteral("SELECT ItemCode, Qty, PurchaseRate, Accno, DeptID FROM PurchaseOrderDet ORDER BY ItemCode");
        // A picture of header and lines before anything is removed, to compare with the same
        // queries after the save. Ordering by item code keeps the comparison free of row order.
        const QString stored = storedRows(header) + QLatin1Char('/') + storedRows(lines);
        testsupport::deleteAsEarlierRelease(QStringLiteral("Vendor"), QStringLiteral("VendorID = 1"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Items"), QStringLiteral("Itemcode = 5"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("section"), QStringLiteral("tsectionid = 2"));
        find(w, 1);
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("vendor 1 - no longer exists"));
        // A line of no department names none.
        QCOMPARE(rows(w.flxDetail, 5),
                 (QStringList{"0005|item 5 - no longer exists||0|department 2 - no longer exists", "0007|PEN|Piece|0|"}));
        w.cmdOprn.editButton()->click();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        // Being back in Browsing shows that the save was accepted; a refusal would print its last
        // message here.
        QVERIFY2(w.mode() == ui::EntryMode::Browsing, qPrintable(log.last()));
        QCOMPARE(storedRows(header) + QLatin1Char('/') + storedRows(lines), stored);
        // A new order may not name the vendor.
        w.cmdOprn.newButton()->click();
        // The leniency is for codes an order already has. The same vendor number typed into a new
        // order goes through the lookup and is refused.
        w.txtSupplier->setText(QStringLiteral("1"));
        ui::typeKey(w.txtSupplier, 13);
        QCOMPARE(log.last(), QStringLiteral("Vendor not found. Verify vendor code!"));
    }

    // An order is saved whole or not at all: when one line cannot be stored, the header and the
    // good line must not stay behind.
    void aFailingLineLeavesNothing()
    {
        testsupport::MessageLog log;
        frmPurchaseOrder w;
        w.cmdOprn.newButton()->click();
        w.txtSupplier->setText(QStringLiteral("1"));
        ui::typeKey(w.txtSupplier, 13);
        line(w, 5, QStringLiteral("1"), QStringLiteral("1"));
        // Makes a second row with the same item as the first, bypassing the line entry, so that
        // the save fails while storing.
        w.flxDetail->insertRow(1);
        for (int c = 0; c < 9; ++c)
            w.flxDetail->setItem(1, c, new QTableWidgetItem(w.flxDetail->item(0, c)->text()));
        // The window keeps an OrderLine beside the cells of a row, so both have to be copied for
        // the new row to be complete.
        w.setTypedLine(1, w.typedLine<purchasing::OrderLine>(0));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Unexpected error occured. Entries not saved!"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderHdr")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet")), 0);
        // The window stays in Adding, with no order saved, so the user's entries are not dropped
        // by the failure.
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
    }

    // One order, all orders and the pending orders of a period, from the rendered text.
    void theOrderReports()
    {
        testsupport::MessageLog log;
        frmPurchaseOrder w;
        saveOrder(w, log);
        // The second order is saved without the window: 4 of item 12 at 1.25, which is 5.00, for
        // vendor 2 on the last day of April.
        purchasing::PurchaseOrderData other;
        other.date = QDate(2026, 4, 30);
        other.vendorId = 2;
        other.lines = {{{12, {}, {}, stores::Decimal::fromInt(4)}, 0, {}, purchasing::Money::fromCents(125), 1}};
        purchasing::PurchaseOrder::save(conn(), other);
        // Order 1 counts as supplied from here on, which leaves order 2 as the one still pending.
        conn().exec(QStringLiteral("UPDATE PurchaseOrderHdr SET cSupplied = 'Y' WHERE POrderID = 1"));

        find(w, 1);
        w.cmdPrint->click();
        QString printed = reportText(w.rptRep);
        QVERIFY2(printed.contains(QStringLiteral("PENCIL")) && printed.contains(QStringLiteral("17.50")), qPrintable(printed));
        QVERIFY(!printed.contains(QStringLiteral("CHALK")));

        // The period starts and ends on the very dates of the two orders, so both days must be
        // counted in.
        w.dtpFr->setDate(QDate(2026, 4, 10));
        w.dtpTo->setDate(QDate(2026, 4, 30));
        w.cmdAll->click();
        printed = reportText(w.rptRep);
        QVERIFY2(printed.contains(QStringLiteral("PENCIL")) && printed.contains(QStringLiteral("CHALK")), qPrintable(printed));
        // 22.50 is the total over both orders, 17.50 + 5.00.
        QVERIFY(printed.contains(QStringLiteral("Supplied")) && printed.contains(QStringLiteral("22.50")));
        w.cmdPendOrders->click();
        printed = reportText(w.rptRep);
        QVERIFY2(!printed.contains(QStringLiteral("PENCIL")) && printed.contains(QStringLiteral("CHALK")), qPrintable(printed));
        // One day less at the end, and the order of 30 April drops out.
        w.dtpTo->setDate(QDate(2026, 4, 29));
        w.cmdAll->click();
        QVERIFY(!reportText(w.rptRep).contains(QStringLiteral("CHALK")));
    }
};

} // namespace tst_purchase_orders

// The moc output is included after this because the Q_OBJECT class is defined in this source file
// and not in a header.
SCHOOL_TEST_MAIN(tst_purchase_orders::PurchaseOrdersTest)
#include "tst_purchase_orders.moc"
