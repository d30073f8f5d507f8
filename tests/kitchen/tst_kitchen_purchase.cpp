/*
 * Enters, finds, edits, prints and deletes kitchen purchase invoices through the window's own
 * boxes and buttons, then compares the screen, the messages and the tables ShopPurchase and
 * ShopPurchaseDetails. Small helpers turn compact text into typed input: the header comes first,
 * since it presses New, then the lines, then the charges. Save asks whether to print, so a test
 * queues its answer before the click. Two tests skip the window and call the record class
 * directly, for its refusals and for the number of statements a save runs.
 */
#include "kitchen_fixture.h"

#include "kitchen/kitchen_purchase.h"
#include "kitchen/kitchen_purchase_window.h"

#include "platform/report/report_control.h"
#include "platform/report/report_render.h"
#include "platform/report/report_preview.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_kitchen_purchase {

using namespace kitchentest;
using kitchen::frmShopPurchase;
using platform::Money;

namespace {

// Code (typed as its four characters), quantity, discount and rate, then Enter in the rate box.
void line(frmShopPurchase& w, const QString& code, const QString& qty, const QString& disc, const QString& rate)
{
    // Pads on the left, so "7" is typed as "0007" and "12" as "0012"; a longer code stays as it
    // is, because rightJustified does not cut unless told to.
    w.txtCode->setText(code.rightJustified(4, QLatin1Char('0')));
    ui::typeKey(w.txtCode, 13);
    w.txtQty->setText(qty);
    w.txtDisc->setText(disc);
    // Must follow the Enter on the code, which proposes a rate of its own; set earlier, this rate
    // would be overwritten by the proposal.
    w.txtRate->setText(rate);
    ui::typeKey(w.txtRate, 13);
}

// Starts a new invoice with vendor 1 and leaves the invoice date as the window sets it. New has to
// be pressed before the boxes are filled. Enter in the vendor box runs the vendor lookup, so
// vendor 1 must exist in the fresh kitchen data.
void header(frmShopPurchase& w, const QString& bill = QStringLiteral("K-1"))
{
    w.cmdOprn.newButton()->click();
    w.txtBillNo->setText(bill);
    w.txtSupplier->setText(QStringLiteral("1"));
    ui::typeKey(w.txtSupplier, 13);
}

// Lines "code:qty:disc:rate" separated by ';'.
void lines(frmShopPurchase& w, const QString& spec)
{
    for (const QString& one : spec.split(QLatin1Char(';'))) {
        // Four parts are required, since at() does not accept an index past the end; "12:3:1:7" is
        // item 12, quantity 3, discount 1, rate 7.
        const QStringList p = one.split(QLatin1Char(':'));
        line(w, p.at(0), p.at(1), p.at(2), p.at(3));
    }
}

// Charges "vat,roundoff,loading,unloading,freight,discount".
void charges(frmShopPurchase& w, const QString& spec)
{
    const QStringList c = spec.split(QLatin1Char(','));
    // The order of the boxes is the order of the spec, and the spec must name all six, with 0 for
    // a charge that is not wanted. No Enter follows, so totals checked afterwards have to come
    // from the text change alone.
    QLineEdit* boxes[] = {w.txtSaleTax, w.txtOtherChrg, w.txtLoad, w.txtUnload, w.txtFrieght, w.txtDiscount};
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(c.at(i));
}

QString storedCosts()
{
    QStringList costs;
    // Sorted by item number and not by order of entry, so an expected list starts with item 7 even
    // when item 12 was typed first. The cost as second key fixes the order when an item occurs
    // twice.
    QSqlQuery q = conn().exec(QStringLiteral("SELECT nUnitCost FROM ShopPurchaseDetails ORDER BY nItemNo, nUnitCost"));
    while (q.next())
        costs << stores::Decimal::fromValue(q.value(0)).toString(4);
    return costs.join(QLatin1Char(' '));
}

QString money(const QString& sql)
{
    // Passing the value through Money gives one text form, such as "120.00", whatever type the
    // database returns for the column.
    return Money::fromValue(conn().scalar(sql)).toString();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name, wherever in the class the two stand.
class KitchenPurchaseTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and before each data row, so invoice numbers start again at 1 and no
    // row sees what another one saved.
    void init() { freshKitchen(); }

    // Totals on screen and as stored, and each line's landed cost, exact.
    void totalsAndLandedCosts_data()
    {
        QTest::addColumn<QString>("lineSpec");
        QTest::addColumn<QString>("chargeSpec");
        QTest::addColumn<QString>("invoiceTotal");
        QTest::addColumn<QString>("grandTotal");
        QTest::addColumn<QString>("costs");
        // In these rows the expected unit cost is the rate times grand total over invoice total;
        // without charges the factor is 1 and the cost is the rate itself.
        QTest::newRow("no charges") << "12:10:0:10" << "0,0,0,0,0,0" << "100.00" << "100.00" << "10.0000";
        QTest::newRow("vat and loading") << "12:10:0:10" << "16,0,4,0,0,0" << "100.00" << "120.00" << "12.0000";
        // The round off lowers the total and the cost alike.
        QTest::newRow("round off") << "12:10:0:10" << "16,2,4,0,0,0" << "100.00" << "118.00" << "11.8000";
        // Lines: 3 x 7 - 1 = 20 and 2 x 15 = 30, together 50. Charges: 5 - 1 + 2 + 3 + 4 - 2.5 =
        // 10.5, so the grand total is 60.50 and the factor 1.21. Item 7 costs 15 x 1.21 = 18.15
        // and item 12 costs 7 x 1.21 = 8.47: the line discount lowers the total but not the rate
        // the cost starts from.
        QTest::newRow("every charge, line discount")
            << "12:3:1:7;7:2:0:15" << "5,1,2,3,4,2.5" << "50.00" << "60.50" << "18.1500 8.4700";
        // The factor 4/3 has no exact decimal form, so this row fixes the rounding to four places:
        // 2 x 4/3 is 2.6667 and 1 x 4/3 is 1.3333.
        QTest::newRow("thirds") << "12:1:0:1;7:1:0:2" << "1,0,0,0,0,0" << "3.00" << "4.00" << "2.6667 1.3333";
        QTest::newRow("discount only") << "30:4:0:2.5" << "0,0,0,0,0,1" << "10.00" << "9.00" << "2.2500";
    }
    void totalsAndLandedCosts()
    {
        QFETCH(QString, lineSpec);
        QFETCH(QString, chargeSpec);
        QFETCH(QString, invoiceTotal);
        QFETCH(QString, grandTotal);
        QFETCH(QString, costs);
        testsupport::MessageLog log;
        frmShopPurchase w;
        header(w);
        lines(w, lineSpec);
        charges(w, chargeSpec);
        // Both totals are read before Save, so they show what the window works out while typing
        // and not what it reads back.
        QCOMPARE(w.txtInvTotal->text(), invoiceTotal);
        QCOMPARE(w.txtGrdTotal->text(), grandTotal);
        // Queued before the click because the print question comes up while Save is still running.
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Do you want to print invoice ?"));
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        QCOMPARE(w.txtInvNo->text(), QStringLiteral("000001"));
        // The column InvoiceTotal holds the grand total with the charges in it, not the sum of the
        // lines that the box txtInvTotal shows.
        QCOMPARE(money(QStringLiteral("SELECT InvoiceTotal FROM ShopPurchase")), grandTotal);
        QCOMPARE(storedCosts(), costs);
    }

    // The charge boxes count what was typed or refuse it with why; a slip
    // never counts as the digits before it.
    void chargesAsTyped_data()
    {
        // An index into the array of boxes in chargesAsTyped(); the two orders must be kept the
        // same.
        QTest::addColumn<int>("box"); // vat, round off, loading, unloading, freight, discount
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("grandTotal");
        const QString notAnAmount = QStringLiteral("\"%1\" is not an amount: type digits with at most one decimal point.");
        // The comma groups thousands and is skipped: 100.00 for the line plus 1000.50 makes
        // 1100.50. Reading only up to the comma would give 101.00.
        QTest::newRow("grouped loading") << 2 << "1,000.50" << "" << "1100.50";
        QTest::newRow("grouped VAT") << 0 << "1,000" << "" << "1100.00";
        QTest::newRow("sign inside freight") << 4 << "12-5" << notAnAmount.arg("12-5") << "";
        QTest::newRow("two points in VAT") << 0 << "16.5.0" << notAnAmount.arg("16.5.0") << "";
        // No charge or discount is below zero; a round off, taken off the bill, may be.
        QTest::newRow("loading below zero") << 2 << "-5" << testsupport::belowZero() << "";
        QTest::newRow("discount below zero") << 5 << "-0.01" << testsupport::belowZero() << "";
        // The round off is subtracted, so a negative one raises the bill: 100.00 - (-0.40) =
        // 100.40.
        QTest::newRow("round off below zero") << 1 << "-0.40" << "" << "100.40";
    }

    // Whatever reaches the record class, a charge or a discount below zero is
    // refused; a round off may go either way.
    void chargesBelowZeroAreRefusedByTheRecord()
    {
        kitchen::ShopPurchaseData invoice;
        invoice.lines = {{QStringLiteral("12"), {}, {}, stores::Decimal::fromText(QStringLiteral("1")).value(), {},
                          Money::fromCents(1000), {}}};
        // One cent below zero is the smallest amount that has to be refused.
        invoice.charges.freight = Money::fromCents(-1);
        QCOMPARE(kitchen::ShopPurchase::refusalOf(invoice),
                 QStringLiteral("A charge or discount of the invoice cannot be below 0."));
        // Freight goes back to zero so that the round off is the only negative amount left; an
        // empty refusal then means the record accepts it.
        invoice.charges.freight = Money();
        invoice.charges.roundOff = Money::fromCents(-40);
        QCOMPARE(kitchen::ShopPurchase::refusalOf(invoice), QString());
    }
    void chargesAsTyped()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, grandTotal);
        testsupport::MessageLog log;
        frmShopPurchase w;
        header(w);
        lines(w, QStringLiteral("12:10:0:10"));
        QLineEdit* boxes[] = {w.txtSaleTax, w.txtOtherChrg, w.txtLoad, w.txtUnload, w.txtFrieght, w.txtDiscount};
        boxes[box]->setText(typed);
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        // An empty message marks a row whose input is accepted. Otherwise the window has to say
        // why, stay in entry so the slip can be corrected, and store no invoice.
        if (message.isEmpty()) {
            QCOMPARE(w.mode(), ui::EntryMode::Browsing);
            QCOMPARE(money(QStringLiteral("SELECT InvoiceTotal FROM ShopPurchase")), grandTotal);
        } else {
            QCOMPARE(log.last(), message);
            QVERIFY(w.mode() != ui::EntryMode::Browsing);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchase")), 0);
        }
    }

    // The entry row: a code by its number, the rate proposed from the cost and
    // the unit's conversion, the amount less the line discount; newest line on top.
    void linesAreEnteredAndRemoved()
    {
        testsupport::MessageLog log;
        frmShopPurchase w;
        header(w);
        w.txtCode->setText(QStringLiteral("0007"));
        ui::typeKey(w.txtCode, 13);
        // Enter on the code fills in the name, the unit and a proposed rate, before any quantity
        // is typed.
        QCOMPARE(w.TxtItemName->text(), QStringLiteral("SUGAR"));
        QCOMPARE(w.lblUnit->text(), QStringLiteral("Bag of 50"));
        QCOMPARE(w.txtRate->text(), QStringLiteral("62.50"));
        w.txtQty->setText(QStringLiteral("2"));
        w.txtDisc->setText(QStringLiteral("5"));
        // 2 x 62.50 = 125.00, less the discount of 5.00, is 120.00; the amount is there before
        // Enter adds the line.
        QCOMPARE(w.lblAmount->text(), QStringLiteral("120.00"));
        ui::typeKey(w.txtRate, 13);
        w.TxtItemName->setText(QStringLiteral("rice"));
        // The lookup works by name as well and ignores case: "rice" finds RICE and writes its code
        // into the code box.
        ui::typeKey(w.TxtItemName, 13);
        QCOMPARE(w.txtCode->text(), QStringLiteral("0012"));
        // Only the quantity is typed for this line. The rate of 2.50 expected below is the
        // proposed one, and the 0.00 shows that the discount of 5 from the line before is not
        // carried over.
        w.txtQty->setText(QStringLiteral("1"));
        ui::typeKey(w.txtRate, 13);
        // The code column shows the item's own code, so the sugar typed as "0007" appears as "7"
        // while rice keeps "0012".
        QCOMPARE(rows(w.flxDetail, 7), (QStringList{"0012|RICE|Kilogram|1|0.00|2.50|2.50",
                                                     "7|SUGAR|Bag of 50|2|5.00|62.50|120.00"}));
        QCOMPARE(w.txtInvTotal->text(), QStringLiteral("122.50"));
        // A negative rate is refused; a code no item has is said so.
        w.txtCode->setText(QStringLiteral("0007"));
        ui::typeKey(w.txtCode, 13);
        w.txtQty->setText(QStringLiteral("1"));
        w.txtRate->setText(QStringLiteral("-1"));
        ui::typeKey(w.txtRate, 13);
        QCOMPARE(log.last(), QStringLiteral(" Rate Must be Entered "));
        w.txtCode->setText(QStringLiteral("0013"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(log.last(), QStringLiteral("Item not found. Verify item code!"));
        // Double click takes a line out; the totals follow.
        emit w.flxDetail->cellDoubleClicked(0, 0);
        // Row 0 was the rice, the line added last, so the sugar with its 120.00 remains. A count
        // of 1 also proves that neither the refused rate nor the unknown code added a line.
        QCOMPARE(w.flxDetail->rowCount(), 1);
        QCOMPARE(w.txtInvTotal->text(), QStringLiteral("120.00"));
    }

    // A line's number boxes take plain numbers from 0 to what their columns
    // hold; anything else is refused with why and adds no line.
    void badLineInputIsRefused_data()
    {
        QTest::addColumn<QString>("entry"); // quantity:discount:rate
        QTest::addColumn<QString>("message");
        // A lenient reading would stop at the slash and take 31 as the quantity.
        QTest::newRow("date as quantity")
            << "31/02/2025:0:5" << "\"31/02/2025\" is not a number: type digits with at most one decimal point.";
        QTest::newRow("negative quantity") << "-5:0:5" << "The number entered cannot be below 0.";
        QTest::newRow("negative discount") << "2:-1:5" << "The number entered cannot be below 0.";
        // Sixteen digits form a proper number, but one above the limit of 9999999999.99 that the
        // message names.
        QTest::newRow("sixteen-digit rate")
            << "2:0:1234567890123456" << "The number entered is out of range: the field holds numbers from 0 to 9999999999.99.";
    }
    void badLineInputIsRefused()
    {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        frmShopPurchase w;
        header(w);
        // Item 7 is put in front, so an entry only has to give quantity, discount and rate; the
        // code is good and the refusal can only concern the numbers.
        lines(w, QStringLiteral("7:") + entry);
        QCOMPARE(log.last(), message);
        QCOMPARE(w.flxDetail->rowCount(), 0);
    }

    // In an active window: Enter on the empty code box once a line is in, or
    // on a code of other than four characters, ends the lines at the VAT box
    // with the code box emptied and nothing said; a four-character code no
    // item has is said so and kept.
    void codeBoxKeysEndTheLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("endsLines");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("two characters") << QStringLiteral("12") << true;
        QTest::newRow("five characters") << QStringLiteral("00012") << true;
        QTest::newRow("unknown code") << QStringLiteral("0013") << false;
    }
    void codeBoxKeysEndTheLines()
    {
        QFETCH(QString, typed);
        QFETCH(bool, endsLines);
        testsupport::MessageLog log;
        frmShopPurchase w;
        // Needed for the check on focusWidget() below, which gives a widget only while a window of
        // the application is active.
        QVERIFY(testsupport::showActive(&w));
        header(w);
        // A line has to be in first, as the empty code box ends the lines only once there is one.
        line(w, QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2.50"));
        QCOMPARE(w.flxDetail->rowCount(), 1);
        w.txtCode->setFocus();
        // Real key clicks are used so that the box receives the text one key at a time, as from a
        // keyboard. For the row "empty" no key is sent and Enter meets an empty box.
        QTest::keyClicks(w.txtCode, typed);
        QTest::keyClick(w.txtCode, Qt::Key_Return);
        if (endsLines) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            QCOMPARE(w.txtCode->text(), QString());
            QCOMPARE(QApplication::focusWidget(), w.txtSaleTax);
        } else {
            // The whole list is compared, so the message has to come exactly once; the typed code
            // stays in the box to be corrected.
            QCOMPARE(log.texts(), QStringList{"Item not found. Verify item code!"});
            QCOMPARE(w.txtCode->text(), typed);
        }
        QCOMPARE(w.flxDetail->rowCount(), 1);
    }

    // The printed invoice shows the charges, the discount received and the
    // amount payable (the grand total), whole.
    void printedInvoiceShowsTheGrandTotal()
    {
        testsupport::MessageLog log;
        frmShopPurchase w;
        header(w, QStringLiteral("PRINTED"));
        lines(w, QStringLiteral("12:10:0:10"));
        charges(w, QStringLiteral("16,2,5,5,10,4"));
        // 100 + 16 - 2 + 5 + 5 + 10 - 4 = 130.
        QCOMPARE(w.txtGrdTotal->text(), QStringLiteral("130.00"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        // Loads the saved invoice by its number, so the printout is made from an invoice that was
        // found and not from one just typed.
        w.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(w.txtInvNo, 13);
        w.PrintShopInvoice();
        report::ReportPreview* preview = w.rptShopPurchase.lastPreview();
        QVERIFY(preview);
        const QString text = report::documentText(preview->document());
        for (const QString& shown : {QStringLiteral("VAT : 16.00"), QStringLiteral("Round off : 2.00"),
                                     QStringLiteral("Freight : 10.00"), QStringLiteral("Disc Recieved : 4.00"),
                                     QStringLiteral("Grand Total : 130.00")})
            QVERIFY2(text.contains(shown), qPrintable(shown + QStringLiteral(" not in:\n") + text));
        // An ellipsis in the text would mean that some field was cut to fit its space.
        QVERIFY2(!text.contains(QStringLiteral("…")), qPrintable(text));
        preview->close();
    }

    // The vendor is an existing vendor's id, checked on Enter and on Save;
    // the invoice date is read strictly; charges over a zero total are refused.
    void checksBeforeSaving()
    {
        testsupport::MessageLog log;
        frmShopPurchase w;
        w.cmdOprn.newButton()->click();
        // From here on one gap is closed at a time, and the message moves on to the next check:
        // bill number, vendor, lines, date, charges. Changing the order of the checks in Save
        // changes which message is expected here.
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Bill No: cannot be left blank!"));
        w.txtBillNo->setText(QStringLiteral("K-9"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Vendor No: cannot be left blank!"));
        w.txtSupplier->setText(QStringLiteral("9"));
        ui::typeKey(w.txtSupplier, 13);
        QCOMPARE(log.last(), QStringLiteral("Vendor not found. Verify vendor code!"));
        // The next message has the same text as the last one; clearing the log proves that Save
        // raised it and not the Enter before.
        log.clear();
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Vendor not found. Verify vendor code!"));
        // Set without Enter, so Save has to look the vendor up by itself.
        w.txtSupplier->setText(QStringLiteral("2"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Atleast one item should be in item details!"));
        // 1 x 1 less a discount of 1 is 0: the line is accepted, but the invoice adds up to
        // nothing, which the last check below needs.
        line(w, QStringLiteral("30"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
        // February has no 31st day; the date must be refused and not moved on into March.
        w.txtInvdate->setText(QStringLiteral("31-02-2026"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Invoice date must be a date written dd-mm-yyyy!"));
        w.txtInvdate->setText(QStringLiteral("01-03-2026"));
        // A charge of 3.00 is spread over the lines in proportion to the invoice total, and with a
        // total of 0.00 there is nothing to spread it over.
        w.txtLoad->setText(QStringLiteral("3"));
        w.cmdOprn.saveButton()->click();
        QVERIFY(log.last().contains(QStringLiteral("add up to 0.00")));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchase")), 0);
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
    }

    // Find shows the invoice with its stored grand total; an edit keeps the
    // number; delete removes header and lines.
    void findEditAndDelete()
    {
        testsupport::MessageLog log;
        {
            // The inner scope closes this window before the next one opens. Its invoice takes
            // number 1 and stays in the tables, to show later that the delete touches only invoice
            // 2.
            frmShopPurchase first;
            header(first, QStringLiteral("K-1"));
            lines(first, QStringLiteral("12:1:0:1"));
            log.answerNext(ui::MsgAnswer::No);
            first.cmdOprn.saveButton()->click();
        }
        frmShopPurchase w;
        header(w, QStringLiteral("K-2"));
        lines(w, QStringLiteral("7:2:0:10;12:10:0:10"));
        charges(w, QStringLiteral("16,0,4,0,0,0"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        // Still loaded after the save. Its total is 20 + 100 for the lines plus 16 + 4 in charges,
        // 140.00 in all, which the update below replaces.
        QCOMPARE(w.loadedInvoice(), 2);
        // A stored total that the charges would not give stays on view.
        exec(QStringLiteral("UPDATE ShopPurchase SET InvoiceTotal = 999 WHERE InvoiceNo = 2"));

        w.txtInvNo->setText(QStringLiteral("2"));
        ui::typeKey(w.txtInvNo, 13);
        QCOMPARE(w.txtInvNo->text(), QStringLiteral("2"));
        QCOMPARE(w.txtBillNo->text(), QStringLiteral("K-2"));
        QCOMPARE(w.txtGrdTotal->text(), QStringLiteral("999.00"));
        QCOMPARE(rows(w.flxDetail, 2), (QStringList{"7|SUGAR", "0012|RICE"}));
        QVERIFY(w.cmdOprn.editButton()->isEnabled() && w.cmdOprn.deleteButton()->isEnabled());

        w.cmdOprn.editButton()->click();
        // Row 0 is the sugar line here, as the rows just compared show; its 2 x 10 leave the
        // invoice.
        emit w.flxDetail->cellDoubleClicked(0, 0);
        w.txtBillNo->setText(QStringLiteral("K-2B"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchase")), 2);
        QCOMPARE(conn().scalar(QStringLiteral("SELECT SupplierinvoiceNo FROM ShopPurchase WHERE InvoiceNo = 2")).toString(),
                 QStringLiteral("K-2B"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchaseDetails WHERE InvoiceNo = 2")), 1);
        // Saving an edit works the total out afresh: 100 for the rice plus 16 and 4 is 120.00, so
        // neither 999 nor the earlier 140.00 survives.
        QCOMPARE(money(QStringLiteral("SELECT InvoiceTotal FROM ShopPurchase WHERE InvoiceNo = 2")),
                 QStringLiteral("120.00"));

        // A number no invoice has empties the window.
        w.txtInvNo->setText(QStringLiteral("7"));
        ui::typeKey(w.txtInvNo, 13);
        QCOMPARE(log.last(), QStringLiteral("Purchase invoice not found. Verify invoice number and try again!"));
        QCOMPARE(w.flxDetail->rowCount(), 0);

        w.txtInvNo->setText(QStringLiteral("2"));
        ui::typeKey(w.txtInvNo, 13);
        // Delete asks for confirmation, and this answer has to be waiting before the click.
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchase WHERE InvoiceNo = 2")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchaseDetails WHERE InvoiceNo = 2")), 0);
        // The one line left belongs to invoice 1.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchaseDetails")), 1);
        QVERIFY(w.txtBillNo->text().isEmpty());
    }

    // A failing last line insert rolls the whole save back: a new invoice
    // leaves nothing, an edited one keeps its old header and lines.
    // Each further line of an invoice costs its own statement and nothing
    // more: the lines are steps of the save's one transaction.
    void eachLineIsOneStatement()
    {
        // Saves a new invoice with one line per code, straight through the record class, and
        // returns how far the connection's statement counter moved. Windows and lookups on screen
        // are left out of the count.
        const auto statementsOfSave = [](const QStringList& codes) {
            kitchen::ShopPurchaseData invoice;
            invoice.billNo = QStringLiteral("K-9");
            invoice.billDate = invoice.invoiceDate = QDate(2025, 7, 1);
            invoice.vendorId = 1;
            for (const QString& code : codes)
                invoice.lines.append({code, {}, {}, stores::Decimal::fromInt(2), {}, Money::fromCents(300), {}});
            const int before = conn().statementsRun();
            kitchen::ShopPurchase::save(conn(), invoice);
            return conn().statementsRun() - before;
        };
        // The first save reads what it reads once a connection.
        statementsOfSave({QStringLiteral("0012")});
        // The second save serves as the base, since the first may include reads that are done only
        // once for a connection.
        const int oneLine = statementsOfSave({QStringLiteral("0012")});
        // Three lines are two more than one, hence two more statements. A lookup or a transaction
        // per line would raise the count further.
        QCOMPARE(statementsOfSave({QStringLiteral("0012"), QStringLiteral("7"), QStringLiteral("30")}), oneLine + 2);
    }

    void aFailingLastLineLeavesNothingBehind()
    {
        testsupport::MessageLog log;
        frmShopPurchase w;
        header(w);
        lines(w, QStringLiteral("12:1:0:1;7:1:0:2"));
        // Appends a line that the entry row would not let through, so that the save fails in the
        // database and not at an earlier check. The line goes in at the bottom, which leaves good
        // lines ahead of it to be rolled back.
        auto addBadLine = [&] {
            const int last = w.flxDetail->rowCount();
            w.flxDetail->insertRow(last);
            const QStringList cells{"X9", "BAD", "", "1", "0.00", "1.00", "1.00"};
            for (int c = 0; c < cells.size(); ++c)
                w.flxDetail->setItem(last, c, new QTableWidgetItem(cells.at(c)));
            // The typed line is set beside the cells so that the grid and the window's record of
            // the line agree. The table takes ownership of the cell items created above.
            w.setTypedLine(last, kitchen::ShopPurchaseLine{cells.at(0), cells.at(1), cells.at(2),
                                                           purchasing::typedQuantity(cells.at(3)),
                                                           purchasing::typedAmount(cells.at(4)),
                                                           purchasing::typedAmount(cells.at(5)), stores::Decimal()});
        };
        addBadLine();
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Unexpected error occured. Entries not saved!"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchase")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchaseDetails")), 0);
        QCOMPARE(w.mode(), ui::EntryMode::Adding);

        // The bad line is the third, at index 2. With it gone the same window can save, so the
        // failure has spoiled neither the entry nor the connection.
        w.flxDetail->removeRow(2);
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        w.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(w.txtInvNo, 13);
        w.cmdOprn.editButton()->click();
        w.txtBillNo->setText(QStringLiteral("CHANGED"));
        addBadLine();
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Unexpected error occured. Entries not saved!"));
        // The window stays in Editing with the new bill number on screen, while the tables still
        // hold K-1 and both old lines. Had the header update or the removal of old lines been
        // committed on its own, one of the next two checks would fail.
        QCOMPARE(w.mode(), ui::EntryMode::Editing);
        QCOMPARE(conn().scalar(QStringLiteral("SELECT SupplierinvoiceNo FROM ShopPurchase")).toString(),
                 QStringLiteral("K-1"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchaseDetails WHERE InvoiceNo = 1")), 2);
    }

    // An invoice naming a vendor gone under an earlier release is saved again
    // as it stands; a new invoice naming it is refused.
    void aGoneVendorIsKept()
    {
        testsupport::MessageLog log;
        frmShopPurchase w;
        header(w);
        lines(w, QStringLiteral("12:1:0:1"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        // Joins vendor, bill number and total into one text, so a single comparison shows that the
        // save changed none of the three.
        const QString stored = QStringLiteral("SELECT VendorId || '|' || SupplierinvoiceNo || '|' || InvoiceTotal "
                                              "FROM ShopPurchase WHERE InvoiceNo = 1");
        const QString before = conn().scalar(stored).toString();
        // Leaves the invoice pointing to a vendor that no longer exists, the state this test is
        // about.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Vendor"), QStringLiteral("VendorID = 1"));
        w.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(w.txtInvNo, 13);
        w.cmdOprn.editButton()->click();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QVERIFY2(w.mode() == ui::EntryMode::Browsing, qPrintable(log.last()));
        QCOMPARE(conn().scalar(stored).toString(), before);

        w.cmdOprn.newButton()->click();
        w.txtBillNo->setText(QStringLiteral("K-2"));
        // No Enter here, so the refusal has to come from Save, which lets a missing vendor pass on
        // the old invoice but not on a new one.
        w.txtSupplier->setText(QStringLiteral("1"));
        lines(w, QStringLiteral("12:1:0:1"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Vendor not found. Verify vendor code!"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchase")), 1);
    }

    // A line of a deleted item is still shown and survives an edit; the
    // printout shows the invoice whatever its date.
    void aDeletedItemsLineSurvivesAndThePrintoutShowsTheInvoice()
    {
        testsupport::MessageLog log;
        frmShopPurchase w;
        header(w, QStringLiteral("OLD-BILL"));
        // A date well in the past, to show that the printout does not depend on the invoice being
        // recent.
        w.txtInvdate->setText(QStringLiteral("15-01-2025"));
        lines(w, QStringLiteral("12:1:0:1;30:2:0:3"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        exec(QStringLiteral("DELETE FROM ShopItems WHERE ItemCode = '30'"));
        w.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(w.txtInvNo, 13);
        // The line stays in place with its code and quantity; a substitute text takes the place of
        // the name and the unit is empty, as both came from the deleted item.
        QCOMPARE(rows(w.flxDetail, 4), (QStringList{"0012|RICE|Kilogram|1", "30|kitchen item 30 - no longer exists||2"}));
        w.cmdOprn.editButton()->click();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        // Saving the edit has to write the line again although its item is gone; dropping it would
        // silently change the invoice.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchaseDetails WHERE nItemNo = 30")), 1);

        w.PrintShopInvoice();
        report::ReportPreview* preview = w.rptShopPurchase.lastPreview();
        QVERIFY(preview);
        const QString text = report::documentText(preview->document());
        QVERIFY2(text.contains(QStringLiteral("OLD-BILL")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("RICE")));
        preview->close();
    }
};

} // namespace tst_kitchen_purchase

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file;
// it brings in the generated meta-object code through which Qt Test finds the slots.
SCHOOL_TEST_MAIN(tst_kitchen_purchase::KitchenPurchaseTest)
#include "tst_kitchen_purchase.moc"
