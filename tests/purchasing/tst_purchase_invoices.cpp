/*
 * Drives the purchase invoice window as a user would, through its buttons, boxes and Enter keys,
 * and then compares the messages shown, the grid and the stored rows with what is expected. Most
 * tests start from the same direct invoice of 60.00, built by the helpers at the top, and some
 * call the record class directly to show that its refusals don't depend on the window. Saving asks
 * whether to print, so a test that saves successfully queues an answer in its message log first.
 * The tests count on an empty set of invoices at their start, since they look for the first one
 * under number 1.
 */
#include "purchasing_fixture.h"

#include "purchasing/purchase_invoice_window.h"
#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_order.h"
#include "platform/db/db_error.h"
#include "platform/ui/key_filter.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace tst_purchase_invoices {

using namespace purchasingtest;
using purchasing::frmPurchase;

namespace {

// Chooses a vendor by number. The text alone only narrows the vendor list; the Enter key (13) is
// what accepts the vendor and fills in the name, and a save without it is refused.
void vendor(frmPurchase& w, int id)
{
    w.txtSupplier->setText(QString::number(id));
    ui::typeKey(w.txtSupplier, 13);
}

// An item line: code, then quantity, discount and rate as typed, then Enter in the rate box.
void line(frmPurchase& w, int code, const QString& qty, const QString& disc, const QString& rate)
{
    // The code has to come first: accepting an item puts its default rate in the rate box, so a
    // rate set earlier would be overwritten and the line would carry the default instead of the
    // rate asked for.
    typeCode(w, code);
    w.txtQty->setText(qty);
    w.txtDisc->setText(disc);
    w.txtRate->setText(rate);
    // Enter in the rate box is what checks the whole line. It either moves the line into the grid
    // or shows one message and leaves the grid as it was, so callers must look at the row count or
    // the log to know which happened.
    ui::typeKey(w.txtRate, 13);
}

// A direct invoice from vendor 1 with 10 pencils at 5.00 less 5.00 and 3 pens at 5.00.
void fillDirect(frmPurchase& w)
{
    // New must be clicked before the boxes are filled, because an idle window keeps its detail
    // frame disabled. The two lines come to 10 x 5.00 - 5.00 = 45.00 and 3 x 5.00 = 15.00, the
    // 60.00 that many expected totals below are built on.
    w.cmdOprn.newButton()->click();
    w.txtBillNo->setText(QStringLiteral("B-17"));
    vendor(w, 1);
    line(w, 5, QStringLiteral("10"), QStringLiteral("5.00"), QStringLiteral("5.00"));
    line(w, 7, QStringLiteral("3"), QStringLiteral("0.00"), QStringLiteral("5"));
}

// The direct invoice saved (its print answered by the caller's log) and found again by its number.
void saveAndFindTheFirst(frmPurchase& w)
{
    fillDirect(w);
    // The caller must have queued an answer to the print question before this click. The invoice
    // is then looked up again so that the window shows what was stored and enables Edit and Delete
    // for it.
    w.cmdOprn.saveButton()->click();
    w.txtInvNo->setText(QStringLiteral("1"));
    ui::typeKey(w.txtInvNo, 13);
}

// The first value of the query as text, in whatever form the database hands it over. It suits
// codes, flags and names; amounts go through money() instead.
QString scalarText(const QString& sql, const QVariantList& values = {})
{
    return conn().scalar(sql, values).toString();
}

// Reads an amount through the Money type, so that a stored 60 and a stored 60.00 both compare as
// "60.00" and the expected texts need not follow the column's own format.
QString money(const QString& sql, const QVariantList& values = {})
{
    return purchasing::Money::fromValue(conn().scalar(sql, values)).toString();
}

} // namespace

class PurchaseInvoicesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before every test function and before each row of a data-driven one, so
    // no test sees invoices or deleted entries left by another.
    void init() { freshPurchasing(); }

    void theWindowOpensIdle()
    {
        frmPurchase w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Purchase Invoice"));
        // The window's own first button comes after the standard ones and is addressed by index,
        // since it has no named accessor here. Like New and Exit, it is usable with no invoice
        // shown.
        QVERIFY(w.cmdOprn.newButton()->isEnabled() && w.cmdOprn.exitButton()->isEnabled() && w.cmdOprn[w.FirstOwnButton]->isEnabled());
        QVERIFY(!w.cmdOprn.editButton()->isEnabled() && !w.cmdOprn.saveButton()->isEnabled());
        QVERIFY(w.optPurDirect->isChecked());
        QVERIFY(!w.fmeDetail->isEnabled());
    }

    // The checks run in their order and stop at the first that fails.
    void checksComeInTheirOrder()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        // Each Save click below must add exactly one message. Mending one fault at a time brings
        // up the next check, so the list compared at the end proves both the order and that the
        // checks stop at the first failure.
        w.cmdOprn.newButton()->click();
        w.cmdOprn.saveButton()->click();
        w.txtBillNo->setText(QStringLiteral("B1"));
        w.cmdOprn.saveButton()->click();
        // A vendor number typed without Enter counts as not yet accepted, which is a different
        // refusal from an empty box. Only the Enter further down fills the vendor's name and lets
        // the save get as far as the check for item lines.
        w.txtSupplier->setText(QStringLiteral("1"));
        w.cmdOprn.saveButton()->click();
        ui::typeKey(w.txtSupplier, 13);
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("ACME SUPPLIES"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.texts(), (QStringList{"Bill No: cannot be left blank!", "Vendor No: cannot be left blank!",
                                           "Enter Valid Vendor ID and Press Enter Key!",
                                           "Atleast one item should be in item details!"}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 0);
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
    }

    // Look-ups: the default rate is the rate times the unit's conversion, a
    // line needs an accepted item, and a wrong vendor is refused.
    void lookupsAndLineChecks()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        w.cmdOprn.newButton()->click();
        // "ACME" is only the beginning of ACME SUPPLIES. That is enough to list the vendor but not
        // to accept it on Enter, which wants the number or the whole name.
        w.txtSupplier->setText(QStringLiteral("ACME"));
        ui::typeKey(w.txtSupplier, 13);
        QCOMPARE(log.last(), QStringLiteral("Vendor not found. Verify vendor code!"));
        QVERIFY(w.txtSupplierName->text().isEmpty());
        typeCode(w, 5);
        QCOMPARE(w.txtCode->text(), QStringLiteral("0005"));
        QCOMPARE(w.TxtItemName->text(), QStringLiteral("PENCIL"));
        QCOMPARE(w.lblUnit->text(), QStringLiteral("Dozen"));
        QCOMPARE(w.txtRate->text(), QStringLiteral("30.00"));
        // Quantity and rate are both 0 here, yet the rate is the one complained of: it is checked
        // before the quantity. Once the rate is 2 the same Enter reaches the quantity check.
        w.txtQty->setText(QStringLiteral("0"));
        w.txtRate->setText(QStringLiteral("0"));
        ui::typeKey(w.txtRate, 13);
        QCOMPARE(log.last(), QStringLiteral("Enter valid Rate..."));
        w.txtRate->setText(QStringLiteral("2"));
        ui::typeKey(w.txtRate, 13);
        QCOMPARE(log.last(), QStringLiteral("Enter valid Qty..."));
        // A code typed over the accepted one without Enter is no item.
        w.txtCode->setText(QStringLiteral("99"));
        // With quantity and rate both valid now, the changed code is the only thing wrong. Without
        // this refusal the line would be added for the pencil accepted earlier while the box shows
        // 99.
        w.txtQty->setText(QStringLiteral("1"));
        ui::typeKey(w.txtRate, 13);
        QVERIFY(log.last().startsWith(QStringLiteral("Choose the item first")));
        QCOMPARE(w.flxDetail->rowCount(), 0);
        // The name box takes the whole name, whatever its case; an item on the invoice is no longer offered.
        w.TxtItemName->setText(QStringLiteral("pen"));
        ui::typeKey(w.TxtItemName, 13);
        QCOMPARE(w.txtCode->text(), QStringLiteral("0007"));
        // The quantity of 1 is still in its box from the step before and the accepted pen has
        // brought its default rate, so Enter alone completes the line.
        ui::typeKey(w.txtRate, 13);
        QCOMPARE(w.flxDetail->rowCount(), 1);
        w.TxtItemName->setText(QStringLiteral("PEN"));
        QCOMPARE(w.flxItem->rowCount(), 0);
    }

    // A line's number boxes take plain numbers from 0 to what their columns
    // hold: a pasted date, letters, a sign below 0 or too many digits are
    // refused with why, and no line is added.
    void badLineInputIsRefused_data()
    {
        // Each row spoils one box and keeps the other two valid, so the message can only come from
        // the box under test.
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        const QString notANumber = QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.");
        const QString below = testsupport::belowZero();
        const QString range = QStringLiteral("The number entered is out of range: the field holds numbers from 0 to %1.");
        QTest::newRow("date as quantity") << "31/02/2025" << "0" << "5" << notANumber.arg("31/02/2025");
        QTest::newRow("letters after the rate") << "2" << "0" << "12abc" << notANumber.arg("12abc");
        QTest::newRow("negative quantity") << "-5" << "0" << "5" << below;
        QTest::newRow("negative rate") << "2" << "0" << "-2.50" << below;
        QTest::newRow("negative discount") << "2" << "-1" << "5" << below;
        // The limits are the largest values the columns hold: eleven digits before the point and
        // three after for a quantity, ten and two for a rate. 12345678901 has eleven digits before
        // the point and is therefore too large as a rate, though it would fit as a quantity.
        QTest::newRow("sixteen-digit quantity") << "1234567890123456" << "0" << "5" << range.arg("99999999999.999");
        QTest::newRow("eleven-digit rate") << "2" << "0" << "12345678901" << range.arg("9999999999.99");
    }
    void badLineInputIsRefused()
    {
        QFETCH(QString, qty);
        QFETCH(QString, disc);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        frmPurchase w;
        w.cmdOprn.newButton()->click();
        vendor(w, 1);
        line(w, 5, qty, disc, rate);
        QCOMPARE(log.last(), message);
        QCOMPARE(w.flxDetail->rowCount(), 0);
        // A good line typed in the same window straight after the refusal must go in, which shows
        // that a refused entry leaves no state behind that blocks the next one.
        line(w, 5, QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("5"));
        QCOMPARE(w.flxDetail->rowCount(), 1);
    }

    // The same texts through each number box of a line and a charge box:
    // the invoice is saved with the number the whole text holds ("=" and
    // the stored value), or the text is refused with why and kept.
    void typedNumbersAreReadWhole_data()
    {
        // Each box has seven outcomes, matched by position: one for each awkward text and a last
        // one for "12.5". An outcome beginning with "=" is the value expected in the database; one
        // without it is the message expected. Adding a text to the shared list means adding an
        // outcome to every box here, in the same place.
        testsupport::addNumberBoxColumns();
        using testsupport::notAnAmount;
        using testsupport::notANumber;
        const QString below = testsupport::belowZero();
        const auto range = [](const char* largest) {
            return testsupport::outOfRange(QStringLiteral("0"), QString::fromLatin1(largest));
        };
        // For each of testsupport::awkwardNumberTexts(), then "12.5".
        const std::pair<const char*, QStringList> boxes[] = {
            {"txtQty",
             {"=1250000.5", notANumber("12.50.0"), notANumber("31/02/2025"), below, range("99999999999.999"),
              "Enter valid Qty...", "=12.5"}},
            {"txtDisc",
             {"=1250000.50", notANumber("12.50.0"), notANumber("31/02/2025"), below, range("9999999999.99"), "=0.00",
              "=12.50"}},
            {"txtRate",
             {"=1250000.50", notANumber("12.50.0"), notANumber("31/02/2025"), below, range("9999999999.99"),
              "Enter valid Rate...", "=12.50"}},
            // The grand total of the direct invoice (60.00) with the VAT typed.
            {"txtVat",
             {"=1250060.50", notAnAmount("12.50.0"), notAnAmount("31/02/2025"), below,
              "The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99.",
              "=60.00", "=72.50"}},
        };
        // The VAT outcomes are grand totals, not the VAT itself: the 60.00 of the direct invoice
        // plus 1250000.50 gives 1250060.50, and plus 12.5 gives 72.50. The sixth text counts as 0,
        // which VAT and discount accept, while quantity and rate must be more than 0 and refuse
        // it.
        testsupport::addNumberBoxRows(boxes, QStringLiteral("12.5"));
    }
    void typedNumbersAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No); // no print
        frmPurchase w;
        QString sql;
        if (box == QLatin1String("txtVat")) {
            fillDirect(w);
            w.txtVat->setText(typed);
            sql = QStringLiteral("SELECT InvoiceTotal FROM Purchase");
        } else {
            w.cmdOprn.newButton()->click();
            w.txtBillNo->setText(QStringLiteral("B-17"));
            vendor(w, 1);
            // Puts the typed text in the box under test and a harmless value in the other two, so
            // one call to line() serves all three boxes.
            const auto value = [&](const char* name, const char* otherwise) {
                return box == QLatin1String(name) ? typed : QString::fromLatin1(otherwise);
            };
            line(w, 5, value("txtQty", "2"), value("txtDisc", "0"), value("txtRate", "5"));
            sql = QStringLiteral("SELECT %1 FROM PurchaseDetails")
                      .arg(box == QLatin1String("txtQty") ? "Qty" : box == QLatin1String("txtDisc") ? "Discount" : "PurchaseRate");
            // The line boxes are judged on Enter, before any save, so a refusal ends the test
            // here: no line in the grid and the typed text still in its box for the user to
            // correct.
            if (!outcome.startsWith(QLatin1Char('='))) {
                QCOMPARE(log.last(), outcome);
                QCOMPARE(w.flxDetail->rowCount(), 0);
                const QLineEdit* edit = box == QLatin1String("txtQty") ? w.txtQty
                                        : box == QLatin1String("txtDisc") ? w.txtDisc
                                                                          : w.txtRate;
                QCOMPARE(edit->text(), typed);
                return;
            }
        }
        // The VAT box is judged only at this point. A refusal leaves the window out of browsing
        // mode with nothing stored, so the entry can be corrected and saved again.
        w.cmdOprn.saveButton()->click();
        if (!outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(log.last(), outcome);
            QVERIFY(w.mode() != ui::EntryMode::Browsing);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 0);
            return;
        }
        QVERIFY2(w.mode() == ui::EntryMode::Browsing, qPrintable(log.texts().join(QLatin1Char('\n'))));
        const QVariant stored = conn().scalar(sql);
        // Quantities are compared in their short form, without trailing zeros ("12.5"), and
        // amounts with two decimals ("12.50"). mid(1) drops the "=" that marks an accepted
        // outcome.
        QCOMPARE(box == QLatin1String("txtQty") ? purchasing::Decimal::fromValue(stored).toShortString()
                                                : purchasing::Money::fromValue(stored).toString(),
                 outcome.mid(1));
    }

    // Whatever reaches the record class, a line below 0 or beyond its
    // columns, or a charge below 0, is never stored, on either database.
    void aLineBeyondItsColumnsIsNeverStored()
    {
        purchasing::PurchaseInvoiceData invoice;
        invoice.billNo = QStringLiteral("B");
        invoice.billDate = QDate(2026, 5, 1);
        invoice.invoiceDate = QDate(2026, 5, 1);
        invoice.vendorId = 1;
        // The record class is called directly, without the window's checks. The first quantity has
        // fifteen digits where the column holds eleven before the point; the second is just below
        // 0. The rate of 100 cents is valid, so the quantity alone causes the exception.
        for (const QString& qty : {QStringLiteral("123456789012345"), QStringLiteral("-1")}) {
            invoice.lines = {{7, {}, {}, purchasing::Decimal::fromText(qty).value(), {}, purchasing::Money::fromCents(100), {}, {}, {}}};
            QVERIFY_THROWS_EXCEPTION(std::exception, purchasing::PurchaseInvoice::save(conn(), invoice));
        }
        // Nor are charges or a discount below 0.
        invoice.lines = {{7, {}, {}, purchasing::Decimal::fromText(QStringLiteral("1")).value(), {},
                          purchasing::Money::fromCents(100), {}, {}, {}}};
        // Walks over two fields of Charges through pointers to members. The charges are emptied on
        // each round, so that only the field under test is negative and the second round can't
        // pass because of the first one's value.
        for (purchasing::Money purchasing::Charges::*charge : {&purchasing::Charges::otherCharges, &purchasing::Charges::discount}) {
            invoice.charges = {};
            invoice.charges.*charge = purchasing::Money::fromCents(-500);
            QVERIFY_THROWS_EXCEPTION(std::exception, purchasing::PurchaseInvoice::save(conn(), invoice));
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 0);
    }

    // The vendor box lists the vendor of a typed number, or the vendors whose names begin with typed text.
    void theVendorList()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        w.cmdOprn.newButton()->click();
        // No key is pressed here: changing the text is enough to refill the list. Clearing the box
        // lists both vendors again, so the filter must not remember the text before.
        w.txtSupplier->setText(QStringLiteral("A"));
        QCOMPARE(rows(w.flxVendor, 2), QStringList{"1|ACME SUPPLIES"});
        w.txtSupplier->clear();
        QCOMPARE(w.flxVendor->rowCount(), 2);
        w.txtSupplier->setText(QStringLiteral("1"));
        QCOMPARE(rows(w.flxVendor, 2), QStringList{"1|ACME SUPPLIES"});
        w.txtSupplier->setText(QStringLiteral("beta traders"));
        QCOMPARE(rows(w.flxVendor, 2), QStringList{"2|BETA TRADERS"});
        ui::typeKey(w.txtSupplier, 13);
        QCOMPARE(w.txtSupplier->text(), QStringLiteral("2"));
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("BETA TRADERS"));
        QVERIFY(!w.flxVendor->isVisible());
        // The apostrophe is part of the name searched for. It must lead to an empty list, with no
        // error box from a query broken by the quote, which the empty log confirms.
        w.txtSupplier->setText(QStringLiteral("O'BRIEN"));
        QCOMPARE(w.flxVendor->rowCount(), 0);
        QVERIFY(log.texts().isEmpty());
    }

    // The line's discount is taken off once: 10 x 5.00 less 5.00 is 45.00 and
    // so is the grand total; Disc Received shows the discount.
    void aLineDiscountCountsOnce()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        w.cmdOprn.newButton()->click();
        vendor(w, 1);
        line(w, 5, QStringLiteral("10"), QStringLiteral("5.00"), QStringLiteral("5.00"));
        QCOMPARE(rows(w.flxDetail, 7), QStringList{"0005|PENCIL|Dozen|10|5.00|5.00|45.00"});
        QCOMPARE(w.txtInvTotal->text(), QStringLiteral("45.00"));
        // Disc Received only reports the 5.00. The invoice total of 45.00 already has it taken
        // off, so subtracting this box again would make the grand total 40.00.
        QCOMPARE(w.txtDiscount->text(), QStringLiteral("5.00"));
        QCOMPARE(w.txtGrdTotal->text(), QStringLiteral("45.00"));
        // The grand total follows the box as it changes, with no Enter: 45.00 + 16.00 = 61.00.
        w.txtVat->setText(QStringLiteral("16"));
        QCOMPARE(w.txtGrdTotal->text(), QStringLiteral("61.00"));
        // Delete takes the line out of the grid and the totals.
        w.flxDetail->setCurrentCell(0, 0);
        QTest::keyClick(w.flxDetail, Qt::Key_Delete);
        QCOMPARE(w.flxDetail->rowCount(), 0);
        QCOMPARE(w.txtInvTotal->text(), QStringLiteral("0.00"));
    }

    // Supplies the rows for savedInvoiceReadsBackExactly() further down; Qt pairs the two by name,
    // so the slots in between make no difference.
    void savedInvoiceReadsBackExactly_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("grand");
        QTest::addColumn<QString>("pencilCost");
        QTest::addColumn<QString>("penCost");
        // Lines 45.00 (discount 5.00) and 15.00; the discount spread is 5/60 of each rate.
        QTest::newRow("no charges") << "0" << "0" << "60.00" << "4.5833" << "4.5833";
        // Other charges raise the landed cost and the discount lowers it, each in proportion to
        // the lines' 60.00. For a rate of 5.00 that is 5.00 + 5.00 x 12/60 - 5.00 x 5/60 = 5.5833.
        // VAT changes the grand total only.
        QTest::newRow("other charges") << "12" << "0" << "72.00" << "5.5833" << "5.5833";
        QTest::newRow("VAT is not spread") << "0" << "16.50" << "76.50" << "4.5833" << "4.5833";
        // A charge of 0.01 adds 5.00 x 0.01/60 = 0.0008 and the discount takes off 0.4167, each
        // rounded to four places, which gives 4.5841. Rounding only the final sum would give
        // 4.5842, so the order of rounding matters here.
        QTest::newRow("odd charges round") << "0.01" << "0" << "60.01" << "4.5841" << "4.5841";
    }

    // The charge boxes count what was typed or refuse it with why; a slip
    // never counts as the digits before it.
    void chargesAsTyped_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("grand");
        const QString notAnAmount = QStringLiteral("\"%1\" is not an amount: type digits with at most one decimal point.");
        // A comma between thousands is accepted as grouping: 60.00 + 1,200 is 1260.00. An empty
        // message marks a row that must be saved; refused rows leave the grand total empty because
        // nothing is stored to compare.
        QTest::newRow("grouped other charges") << "txtOtherChrg" << "1,200" << "" << "1260.00";
        QTest::newRow("grouped VAT") << "txtVat" << "1,000.50" << "" << "1060.50";
        QTest::newRow("sign inside other charges") << "txtOtherChrg" << "12-5" << notAnAmount.arg("12-5") << "";
        QTest::newRow("two points in VAT") << "txtVat" << "16.5.0" << notAnAmount.arg("16.5.0") << "";
        QTest::newRow("other charges below zero") << "txtOtherChrg" << "-5" << testsupport::belowZero() << "";
        QTest::newRow("VAT below zero") << "txtVat" << "-0.01" << testsupport::belowZero() << "";
    }
    void chargesAsTyped()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, grand);
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No); // no print
        frmPurchase w;
        fillDirect(w);
        (box == QLatin1String("txtVat") ? w.txtVat : w.txtOtherChrg)->setText(typed);
        w.cmdOprn.saveButton()->click();
        if (message.isEmpty()) {
            QCOMPARE(w.mode(), ui::EntryMode::Browsing);
            QCOMPARE(money(QStringLiteral("SELECT InvoiceTotal FROM Purchase WHERE InvoiceNo = 1")), grand);
        } else {
            QCOMPARE(log.last(), message);
            QVERIFY(w.mode() != ui::EntryMode::Browsing);
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 0);
        }
    }

    void savedInvoiceReadsBackExactly()
    {
        QFETCH(QString, other);
        QFETCH(QString, vat);
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No); // no print
        frmPurchase w;
        fillDirect(w);
        w.txtOtherChrg->setText(other);
        w.txtVat->setText(vat);
        w.cmdOprn.saveButton()->click();
        QVERIFY2(w.mode() == ui::EntryMode::Browsing, qPrintable(log.texts().join(QLatin1Char('\n'))));
        // After the save the window shows the number it was given, padded to six digits. Searching
        // takes it with or without the zeros.
        QCOMPARE(w.txtInvNo->text(), QStringLiteral("000001"));
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        QFETCH(QString, grand);
        QCOMPARE(money(QStringLiteral("SELECT InvoiceTotal FROM Purchase WHERE InvoiceNo = 1")), grand);
        QCOMPARE(money(QStringLiteral("SELECT Discount FROM Purchase WHERE InvoiceNo = 1")), QStringLiteral("5.00"));
        QFETCH(QString, pencilCost);
        QFETCH(QString, penCost);
        // Landed costs are kept to four places, finer than an amount, so they are read as Decimal;
        // two places would hide the differences between the rows.
        auto cost = [](int item) {
            return stores::Decimal::fromValue(conn().scalar(
                       QStringLiteral("SELECT nLandedCost FROM PurchaseDetails WHERE InvoiceNo = 1 AND ItemCode = ?"), {item}))
                .toString(4);
        };
        QCOMPARE(cost(5), pencilCost);
        QCOMPARE(cost(7), penCost);
        // Compared as a number because the text form may carry trailing zeros.
        QCOMPARE(scalarText(QStringLiteral("SELECT Qty FROM PurchaseDetails WHERE ItemCode = 5")).toDouble(), 10.0);

        // Found again, it shows the same lines in item-code order and totals.
        frmPurchase again;
        // A second window has none of the first one's state, so what it shows can only come from
        // the stored rows.
        again.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(again.txtInvNo, 13);
        QCOMPARE(rows(again.flxDetail, 7),
                 (QStringList{"0005|PENCIL|Dozen|10|5.00|5.00|45.00", "0007|PEN|Piece|3|0.00|5.00|15.00"}));
        QCOMPARE(again.txtGrdTotal->text(), grand);
        QVERIFY(again.cmdOprn.editButton()->isEnabled() && again.cmdOprn.deleteButton()->isEnabled());
    }

    void chargesOverNothingAreRefusedUpFront()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        w.cmdOprn.newButton()->click();
        w.txtBillNo->setText(QStringLiteral("B"));
        vendor(w, 1);
        // The line comes to 1 x 2.00 - 2.00 = 0.00. Other charges are spread in proportion to the
        // line amounts, and with a sum of 0 there is nothing to spread the 3.00 over, so the save
        // is refused before anything is written.
        line(w, 5, QStringLiteral("1"), QStringLiteral("2.00"), QStringLiteral("2.00"));
        w.txtOtherChrg->setText(QStringLiteral("3"));
        w.cmdOprn.saveButton()->click();
        QVERIFY(log.last().startsWith(QStringLiteral("The lines of this invoice add up to 0.00")));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 0);
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
    }

    // Edit keeps the number and replaces the lines; delete removes everything;
    // both act on the invoice shown, whatever the number box holds.
    void editAndDeleteActOnTheShownInvoice()
    {
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        frmPurchase w;
        saveAndFindTheFirst(w);
        w.cmdOprn.editButton()->click();
        QVERIFY(w.txtInvNo->isReadOnly());
        // Row 1 holds the pens, since an invoice found again lists its lines in item-code order.
        // Four pieces at 1.25 replace them, so the new total is 45.00 + 5.00 = 50.00.
        w.flxDetail->setCurrentCell(1, 0);
        QTest::keyClick(w.flxDetail, Qt::Key_Delete);
        line(w, 12, QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("1.25"));
        log.clear();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails WHERE InvoiceNo = 1")), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails WHERE ItemCode = 7")), 0);
        QCOMPARE(money(QStringLiteral("SELECT InvoiceTotal FROM Purchase")), QStringLiteral("50.00"));

        w.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(w.txtInvNo, 13);
        // There is no Enter after this text, so invoice 1 stays the one shown. Delete must remove
        // that one and not go by the 7 in the box.
        w.txtInvNo->setText(QStringLiteral("7")); // typed over, not found
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 0);
        QVERIFY(!w.cmdOprn.deleteButton()->isEnabled());
    }

    // A failing last line leaves nothing of a new invoice and the old rows of an edited one.
    void aFailingLineLeavesNothingBehind()
    {
        testsupport::MessageLog log;
        frmPurchase w;
        fillDirect(w);
        w.txtBillNo->setText(QStringLiteral("B-1"));
        // A second line of the same item: the key refuses the last insert.
        w.flxDetail->insertRow(w.flxDetail->rowCount());
        // The row is copied straight into the grid because the name list no longer offers an item
        // already on the invoice, so the usual way in is closed to a duplicate.
        for (int c = 0; c < 7; ++c)
            w.flxDetail->setItem(w.flxDetail->rowCount() - 1, c, new QTableWidgetItem(w.flxDetail->item(0, c)->text()));
        // Beside the grid's texts the window keeps a typed line for each row. The copied row needs
        // both, or it would not stand for a complete second line of the item.
        w.setTypedLine(w.flxDetail->rowCount() - 1, w.typedLine<purchasing::InvoiceLine>(0));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Unexpected error occured. Entries not saved!"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 0);
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
        QCOMPARE(w.flxDetail->rowCount(), 3);

        // With the duplicate gone the same window saves the rest, which shows that the failed save
        // kept the user's entries and left the connection usable.
        w.flxDetail->removeRow(2);
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        // A click on a disabled button does nothing in Qt, so Edit is enabled by hand to reach
        // editing mode without finding the invoice again first.
        w.cmdOprn.editButton()->setEnabled(true);
        w.cmdOprn.editButton()->click();
        w.flxDetail->insertRow(2);
        for (int c = 0; c < 7; ++c)
            w.flxDetail->setItem(2, c, new QTableWidgetItem(w.flxDetail->item(0, c)->text()));
        w.setTypedLine(2, w.typedLine<purchasing::InvoiceLine>(0));
        w.txtBillNo->setText(QStringLiteral("CHANGED"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Unexpected error occured. Entries not saved!"));
        // Saving an edit replaces the header values and the lines. When the last insert fails, all
        // of it must be undone together: the old bill number and both old lines are still there.
        QCOMPARE(scalarText(QStringLiteral("SELECT SupplierInvoiceNo FROM Purchase")), QStringLiteral("B-1"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 2);
        QCOMPARE(w.mode(), ui::EntryMode::Editing);
    }

    // An invoice from an open order copies its lines (no discount), marks the
    // order supplied so it is offered no more, and deleting it opens the order again.
    void invoiceFromAnOrder()
    {
        purchasing::PurchaseOrderData order;
        order.date = QDate(2026, 3, 2);
        order.vendorId = 2;
        // The amounts are in cents: 2 pens at 10.00 and 3 chalks at 5.00, which make the 35.00
        // expected below.
        order.lines = {{{7, {}, {}, stores::Decimal::fromInt(2)}, 0, {}, purchasing::Money::fromCents(1000), 1},
                       {{12, {}, {}, stores::Decimal::fromInt(3)}, 0, {}, purchasing::Money::fromCents(500), 2}};
        QCOMPARE(purchasing::PurchaseOrder::save(conn(), order), 1);

        testsupport::MessageLog log;
        frmPurchase w;
        w.cmdOprn.newButton()->click();
        w.optPurOrder->setChecked(true);
        QVERIFY(w.txtPurchaseOrder->isEnabled());
        w.txtPurchaseOrder->setText(QStringLiteral("1"));
        QCOMPARE(w.flxPurOrder->rowCount(), 1);
        // Enter on the order number does the work of choosing the vendor and typing the lines: the
        // vendor's name and both lines come from the order, so only the bill number is left to
        // fill in.
        ui::typeKey(w.txtPurchaseOrder, 13);
        QCOMPARE(rows(w.flxDetail, 7), (QStringList{"0007|PEN|Piece|2|0.00|10.00|20.00", "0012|CHALK|Piece|3|0.00|5.00|15.00"}));
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("BETA TRADERS"));
        QCOMPARE(w.txtInvTotal->text(), QStringLiteral("35.00"));
        QCOMPARE(w.txtGrdTotal->text(), QStringLiteral("35.00"));
        w.txtBillNo->setText(QStringLiteral("BT-9"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(scalarText(QStringLiteral("SELECT cSupplied FROM PurchaseOrderHdr WHERE POrderID = 1")), QStringLiteral("Y"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase WHERE POrderID = 1")), 1);
        QVERIFY(purchasing::PurchaseOrder::openOrders(conn(), 0).isEmpty());
        // A second invoice of the supplied order is refused and leaves nothing.
        auto again = purchasing::PurchaseInvoice::find(conn(), 1);
        QVERIFY(again);
        // Number 0 makes the copy a new invoice instead of a change to invoice 1. It still names
        // order 1, now supplied, and that is what the save must refuse; the counts afterwards are
        // those of the first invoice alone.
        again->number = 0;
        QVERIFY_THROWS_EXCEPTION(db::DbError, purchasing::PurchaseInvoice::save(conn(), *again));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 2);
        QCOMPARE(money(QStringLiteral("SELECT Discount FROM PurchaseDetails WHERE ItemCode = 12")), QStringLiteral("0.00"));

        w.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(w.txtInvNo, 13);
        QVERIFY(w.optPurOrder->isChecked());
        // Yes answers the question asked before deleting. The delete must also put the order's
        // mark back to N, or the order could never be invoiced again.
        log.answerNext(ui::MsgAnswer::Yes);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(scalarText(QStringLiteral("SELECT cSupplied FROM PurchaseOrderHdr WHERE POrderID = 1")), QStringLiteral("N"));
        QCOMPARE(purchasing::PurchaseOrder::openOrders(conn(), 0).size(), 1);
    }

    // The ordered quantity caps the invoiced one.
    void theOrderedQuantityIsTheLimit()
    {
        purchasing::PurchaseOrderData order;
        order.date = QDate(2026, 3, 2);
        order.vendorId = 1;
        order.lines = {{{7, {}, {}, stores::Decimal::fromInt(10)}, 0, {}, purchasing::Money::fromCents(100), 1}};
        purchasing::PurchaseOrder::save(conn(), order);
        testsupport::MessageLog log;
        frmPurchase w;
        w.cmdOprn.newButton()->click();
        w.optPurOrder->setChecked(true);
        w.txtPurchaseOrder->setText(QStringLiteral("1"));
        ui::typeKey(w.txtPurchaseOrder, 13);
        // Lines of an order invoice are taken back for correction by a double click.
        emit w.flxDetail->cellDoubleClicked(0, 0);
        QCOMPARE(w.flxDetail->rowCount(), 0);
        // The double click has taken the line out of the grid for correction, and the order's
        // quantity of 10 still applies to it. The check comes on Enter in the quantity box itself,
        // before the line is complete.
        w.txtQty->setText(QStringLiteral("12"));
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(log.last(), QStringLiteral("Ordered quantity is only 10 !"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Quantity"));
    }

    // An invoice accounted by another workstation while it is shown here: the
    // change is refused in one box saying why, nothing of it written.
    void aChangeRefusedMeanwhileSaysWhyOnce_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("save") << false << QStringList{"Purchase invoice 1 is accounted and cannot be changed."};
        QTest::newRow("delete") << true
                                << QStringList{"You are about to delete current purchase details. Do you wish to continue ?",
                                               "Purchase invoice 1 is accounted and cannot be deleted."};
    }
    void aChangeRefusedMeanwhileSaysWhyOnce()
    {
        QFETCH(bool, deleting);
        QFETCH(QStringList, said);
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        frmPurchase w;
        // The invoice is found while it can still be changed, so its Edit and Delete buttons are
        // enabled. The update below then changes the row behind the window's back, and only a
        // check made at the time of writing can notice it.
        saveAndFindTheFirst(w);
        if (!deleting) {
            w.cmdOprn.editButton()->click();
            w.txtBillNo->setText(QStringLiteral("CHANGED"));
        }
        conn().exec(QStringLiteral("UPDATE Purchase SET Status = 'A'"));
        log.clear();
        // Button 2 is Delete and button 3 is Save. The log was cleared just before, so the
        // comparison covers every box this one click brings up, and a second box about the same
        // refusal would fail the test.
        w.cmdOprn[deleting ? 2 : 3]->click();
        QCOMPARE(log.texts(), said);
        QCOMPARE(scalarText(QStringLiteral("SELECT SupplierInvoiceNo FROM Purchase")), QStringLiteral("B-17"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 2);
    }

    // An accounted invoice can be shown and printed but neither edited nor
    // deleted: one marked so, and one whose voucher, posted by its save, no
    // save could post again, its vendor gone or holding no ledger account
    // (so that a change would leave the voucher saying what it no longer does).
    void anAccountedInvoiceStays_data()
    {
        // The table column names the table that the statement writes to, which the helper needs
        // along with the statement itself.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("statement");
        QTest::newRow("marked accounted") << "Purchase" << "UPDATE Purchase SET Status = 'A'";
        QTest::newRow("posted, its vendor deleted by an earlier release")
            << "Vendor" << "DELETE FROM Vendor WHERE VendorID = 1";
        QTest::newRow("posted, its vendor holding no ledger account now")
            << "Vendor" << "UPDATE Vendor SET nAccCode = NULL WHERE VendorID = 1";
    }
    void anAccountedInvoiceStays()
    {
        QFETCH(QString, table);
        QFETCH(QString, statement);
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        frmPurchase w;
        fillDirect(w);
        w.cmdOprn.saveButton()->click();
        // The vendor rows mean something only if the save has posted a voucher, so that is checked
        // before the vendor is changed.
        QVERIFY(!scalarText(QStringLiteral("SELECT sVoucherNo FROM Purchase")).isEmpty());
        testsupport::writeAsEarlierRelease(table, statement);
        w.txtInvNo->setText(QStringLiteral("000001"));
        ui::typeKey(w.txtInvNo, 13);
        QVERIFY(!w.cmdOprn.editButton()->isEnabled() && !w.cmdOprn.deleteButton()->isEnabled());
        QVERIFY(w.cmdOprn.newButton()->isEnabled() && w.cmdOprn[w.FirstOwnButton]->isEnabled());
        // The disabled buttons are only the window's side of the rule. The record class must
        // refuse the removal too, and below it must refuse a save of the same invoice with a line
        // less, leaving both stored lines in place.
        QVERIFY_THROWS_EXCEPTION(db::DbError, purchasing::PurchaseInvoice::remove(conn(), 1));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 2);
        auto stored = purchasing::PurchaseInvoice::find(conn(), 1);
        QVERIFY(stored && stored->lines.size() == 2);
        stored->lines.removeLast();
        QVERIFY_THROWS_EXCEPTION(db::DbError, purchasing::PurchaseInvoice::save(conn(), *stored));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 2);
        // A search that finds nothing must not leave Delete enabled for the invoice shown before.
        w.txtInvNo->setText(QStringLiteral("2"));
        ui::typeKey(w.txtInvNo, 13);
        QCOMPARE(log.last(), QStringLiteral("Purchase invoice not found. Verify invoice number and try again!"));
        QVERIFY(!w.cmdOprn.deleteButton()->isEnabled());
    }

    // A line whose item was deleted shows its code, quantity and rate and survives an edit.
    void aLineOfADeletedItemSurvives()
    {
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        frmPurchase w;
        fillDirect(w);
        w.cmdOprn.saveButton()->click();
        conn().exec(QStringLiteral("DELETE FROM Items WHERE Itemcode = 7"));
        w.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(w.txtInvNo, 13);
        // With the item gone there is no name or unit to look up, so a phrase stands in for the
        // name and the unit is empty. Quantity, rate and amount come from the invoice's own line
        // and are unchanged.
        QCOMPARE(rows(w.flxDetail, 7).last(), QStringLiteral("0007|item 7 - no longer exists||3|0.00|5.00|15.00"));
        w.cmdOprn.editButton()->click();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails WHERE ItemCode = 7")), 1);
    }

    // An invoice naming a vendor and an item gone under an earlier release
    // shows them by their words and is saved again as it stands. (It has no
    // voucher in the accounts: one posted would keep it as it stands.)
    void anInvoiceOfGoneCodesIsSavedAsItStands()
    {
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No);
        frmPurchase w;
        // This has to come before the invoice is saved: with no ledger account for the vendor, the
        // save posts no voucher. A posted one would block the edit below once the vendor is gone.
        conn().exec(QStringLiteral("UPDATE Vendor SET nAccCode = NULL WHERE VendorID = 1"));
        saveAndFindTheFirst(w);
        const QString header = QStringLiteral("SELECT VendorID, SupplierInvoiceNo, InvoiceDate, InvoiceTotal FROM Purchase");
        const QString lines = QStringLiteral("SELECT ItemCode, Qty, Discount, PurchaseRate FROM PurchaseDetails ORDER BY ItemCode");
        // The header and lines are taken as one text before the deletions, so the comparison at
        // the end covers the codes of the gone vendor and item as well as the amounts.
        const QString stored = storedRows(header) + QLatin1Char('/') + storedRows(lines);
        testsupport::deleteAsEarlierRelease(QStringLiteral("Vendor"), QStringLiteral("VendorID = 1"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Items"), QStringLiteral("Itemcode = 5"));
        w.txtInvNo->setText(QStringLiteral("1"));
        ui::typeKey(w.txtInvNo, 13);
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("vendor 1 - no longer exists"));
        QCOMPARE(rows(w.flxDetail, 2).first(), QStringLiteral("0005|item 5 - no longer exists"));
        w.cmdOprn.editButton()->click();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.saveButton()->click();
        QVERIFY2(w.mode() == ui::EntryMode::Browsing, qPrintable(log.last()));
        QCOMPARE(storedRows(header) + QLatin1Char('/') + storedRows(lines), stored);
    }

    void closingWithPendingWorkIsRefused()
    {
        testsupport::MessageLog log;
        // The window is created on the heap because it deletes itself once closed. QPointer turns
        // null when that happens, without the test holding a dangling pointer.
        QPointer<frmPurchase> w = new frmPurchase;
        w->show();
        w->cmdOprn.newButton()->click();
        QVERIFY(!w->close());
        QCOMPARE(log.last(), QStringLiteral("Pending Operations found. Save or Cancel changes made!"));
        w->cmdOprn.cancelButton()->click();
        QVERIFY(w->close());
        // The deletion comes only after control returns to the event loop, so the check is
        // repeated while events are processed instead of being made once.
        QTRY_VERIFY(w.isNull());
    }
};

} // namespace tst_purchase_invoices

// The include after this line is needed because the Q_OBJECT class is defined in a source file,
// not a header; without it the class's meta-object code would be missing at link time.
SCHOOL_TEST_MAIN(tst_purchase_invoices::PurchaseInvoicesTest)
#include "tst_purchase_invoices.moc"
