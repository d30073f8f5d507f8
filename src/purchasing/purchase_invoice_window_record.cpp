// The purchase invoice window's record side: checks, saving, finding,
// showing and deleting an invoice, its voucher and its reports.
#include "purchasing/purchase_invoice_window.h"

#include "purchasing/line_entry.h"

#include "purchasing/purchase_invoice_window_helpers.h"
#include "purchasing/purchase_voucher.h"
#include "platform/accounts/accounts_link.h"
#include "shell/report_launch.h"
#include "platform/ui/failure.h"
#include "platform/ui/number_box.h"
#include "shell/mod_main.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace purchasing {

using namespace invoice_window;

// ---- the record ----

PurchaseInvoiceData frmPurchase::invoiceOnScreen() const
{
    // ValidateNote and SaveNote each build the invoice here afresh, so what is checked and what is
    // stored come from the same boxes by the same rules.
    PurchaseInvoiceData invoice;
    invoice.number = numberToSave();
    invoice.billNo = txtBillNo->text().trimmed();
    invoice.billDate = dtpInvoice->date();
    // The accepted id is used, not the text in the supplier box, which may have been changed since
    // without a vendor being accepted.
    invoice.vendorId = m_vendorId;
    invoice.vendorName = txtSupplierName->text();
    invoice.charges = charges();
    invoice.invoiceDate = txtInvdate->date();
    // Zero marks a direct invoice; showInvoice reads it the same way when it chooses the radio
    // button.
    invoice.orderId = optPurOrder->isChecked() ? m_orderId : 0;
    // What the save stores of a line: item, quantity, discount and rate; and
    // the item's name as the line showed it, which the save checks.
    for (const InvoiceLine& shown : typedLines<InvoiceLine>()) {
        InvoiceLine line;
        line.itemCode = shown.itemCode;
        line.itemName = shown.itemName;
        line.qty = shown.qty;
        line.discount = shown.discount;
        line.rate = shown.rate;
        invoice.lines.append(line);
    }
    return invoice;
}

bool frmPurchase::ValidateNote()
{
    // Nothing is being entered while browsing, so there is nothing to save.
    if (mode() == Browsing)
        return false;
    if (txtBillNo->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Bill No: cannot be left blank!"), txtBillNo);
    if (!vendorAndLinesGiven(txtSupplier, txtSupplierName, m_vendorId))
        return false;
    // The number may have been typed or picked without its lines being copied; the vendor is then
    // filled in but m_orderId is still 0.
    if (optPurOrder->isChecked() && m_orderId == 0)
        return refuse(QStringLiteral("Choose an open purchase order and press Enter to copy its lines!"),
                      txtPurchaseOrder);
    // A charge typed with a slip ("12-5") would otherwise count as its leading digits.
    for (QLineEdit* box : {txtOtherChrg, txtVat, txtDiscount, txtSaleTax, txtExciseDuty, txtLoad, txtUnload, txtFrieght})
        if (const QString refusal = ui::typedNumberRefusal(box); !refusal.isEmpty())
            return refuse(refusal, box);
    // The invoice's own rules run last, once the boxes are known to hold proper numbers, because
    // invoiceOnScreen converts their text.
    if (const QString refusal = PurchaseInvoice::refusalOf(invoiceOnScreen()); !refusal.isEmpty())
        return refuse(refusal, txtOtherChrg);
    return true;
}

void frmPurchase::SaveNote()
{
    const int number = PurchaseInvoice::save(modMain::gcnMain(), invoiceOnScreen());
    // AfterSave depends on both of these: postVoucher takes the number from loadedNote(), and
    // PrintPurchaseInvoice reads it from txtInvNo. Nothing is caught here, so if save throws,
    // neither is touched.
    setLoaded(number);
    txtInvNo->setText(documentNumberText(number));
}

void frmPurchase::AfterSave()
{
    // The answer decides only about printing; the voucher is posted either way.
    if (message(QStringLiteral("Do you want to print invoice ?"), ui::MsgButtons::YesNo, ui::MsgIcon::Question)
        == ui::MsgAnswer::Yes)
        PrintPurchaseInvoice();
    // The saved invoice's voucher replaces the one posted before the edit.
    postVoucher(PurchaseVoucher::Posting::ReplaceAfterSave);
}

void frmPurchase::DeleteNote()
{
    PurchaseInvoice::remove(modMain::gcnMain(), loadedNote());
}

void frmPurchase::AfterDelete()
{
    SetActionButtons(ActionButtons::NothingShown);
    // The mode is set before LockEntry, which reads it: in Editing it would leave txtInvNo
    // read-only, and no other invoice could be looked up.
    setMode(Browsing);
    LockEntry(true);
}

void frmPurchase::showInvoice(const PurchaseInvoiceData& invoice)
{
    setLoaded(invoice.number);
    m_vendorId = invoice.vendorId;
    m_orderId = invoice.orderId;
    txtInvNo->setText(documentNumberText(invoice.number));
    txtInvdate->setDate(invoice.invoiceDate);
    txtBillNo->setText(invoice.billNo);
    dtpInvoice->setDate(invoice.billDate);
    {
        // With signals on, choosing the kind while adding would run directChosen or orderChosen
        // and wipe what is being filled in, and setting the vendor outside browsing would start a
        // search and open its list.
        const QSignalBlocker blockDirect(optPurDirect);
        const QSignalBlocker blockOrder(optPurOrder);
        const QSignalBlocker blockOrderBox(txtPurchaseOrder);
        const QSignalBlocker blockVendor(txtSupplier);
        txtPurchaseOrder->setText(invoice.orderId == 0 ? QString() : QString::number(invoice.orderId));
        (invoice.orderId != 0 ? optPurOrder : optPurDirect)->setChecked(true);
        // An accounted invoice kept naming no vendor shows the number of the
        // one it named, beside the words that it no longer exists.
        txtSupplier->setText(invoice.keptVendorNumber.isEmpty() ? QString::number(invoice.vendorId)
                                                                : invoice.keptVendorNumber);
    }
    txtSupplierName->setText(invoice.vendorName);
    const Charges& c = invoice.charges;
    // Pairs each box with its amount; this is the reverse of charges() and must stay in step with
    // it.
    const QVector<QPair<QLineEdit*, Money>> boxes{{txtLoad, c.surcharge},     {txtUnload, c.turnoverTax},
                                                  {txtFrieght, c.resaleTax},  {txtVat, c.vat},
                                                  {txtSaleTax, c.salesTax},   {txtExciseDuty, c.exciseDuty},
                                                  {txtDiscount, c.discount},  {txtOtherChrg, c.otherCharges}};
    flxDetail->setRowCount(0);
    for (const InvoiceLine& line : invoice.lines)
        insertLine(flxDetail->rowCount(),
                   {fourDigitCode(line.itemCode), line.itemName, line.unit, quantityText(line.qty), line.discount.toString(),
                    line.rate.toString(), line.amount().toString(), QString(), QString()},
                   shownInvoiceLine(line));
    // Each amount that changes recalculates the grand total from a half-filled form; those passing
    // values are replaced below.
    for (const auto& [box, amount] : boxes)
        box->setText(amount.toString());
    RecomputeTotals();
    // Must come after RecomputeTotals, so that the total shown is the one stored with the invoice
    // and not a new calculation. It stands until a line or charge changes and ShowGrandTotal
    // writes over it.
    txtGrdTotal->setText(invoice.storedTotal.toString());
    flxPurOrder->hide();
    flxVendor->hide();
}

void frmPurchase::ViewHeader()
{
    std::optional<PurchaseInvoiceData> invoice;
    // Reads the loaded invoice from the database again, dropping unsaved changes on screen. If the
    // read fails or the invoice is gone, the screen stays as it is.
    if (!ui::runShowingFailure([&] { invoice = PurchaseInvoice::find(modMain::gcnMain(), loadedNote()); }))
        return;
    if (invoice)
        showInvoice(*invoice);
}

void frmPurchase::FindInvoice()
{
    if (txtInvNo->text().trimmed().isEmpty())
        return;
    // Text that is not a number becomes 0 and is looked up like any other number.
    const int number = typedId(txtInvNo->text());
    std::optional<PurchaseInvoiceData> invoice;
    if (!ui::runShowingFailure([&] { invoice = PurchaseInvoice::find(modMain::gcnMain(), number); }))
        return;
    if (!invoice) {
        // The form is emptied so that an invoice shown earlier cannot be mistaken for the number
        // just typed.
        ClearAll();
        message(QStringLiteral("Purchase invoice not found. Verify invoice number and try again!"));
        SetActionButtons(ActionButtons::NothingShown);
        return;
    }
    showInvoice(*invoice);
    SetActionButtons(ActionButtons::DocumentShown);
    // Applied after SetActionButtons so that the closed state has the last word: a closed invoice
    // can be shown but neither edited nor deleted.
    cmdOprn.editButton()->setEnabled(!invoice->closed);
    cmdOprn.deleteButton()->setEnabled(!invoice->closed);
}

// ---- voucher and reports ----

void frmPurchase::cmdCreateVoucher_Click()
{
    // Asks for a first posting, whereas AfterSave asks for the earlier voucher to be replaced.
    postVoucher(PurchaseVoucher::Posting::First);
}

void frmPurchase::postVoucher(PurchaseVoucher::Posting posting)
{
    // A voucher is made from a stored invoice, and 0 means none is loaded.
    if (loadedNote() == 0)
        return;
    const QString title = QStringLiteral("PURCHASE");
    ui::runShowingFailure([&] {
        // The link sits in a shared global, so it is opened just for this posting. It is released
        // as soon as post returns, before a message box waits for the user.
        modMain::goAccounts = std::make_shared<accounts::AccountsLink>(modMain::gcnMain());
        const VoucherOutcome outcome =
            PurchaseVoucher::post(modMain::gcnMain(), *modMain::goAccounts, modMain::gnLocCode, loadedNote(), posting);
        modMain::goAccounts.reset();
        if (!outcome.posted) {
            ui::MsgBox(outcome.reason, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
            return;
        }
        ui::MsgBox(QStringLiteral("The Document Number Created successfully - ") + outcome.documentNumber,
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
        // The voucher was posted even so; this tells the user which items it does not cover.
        if (!outcome.leftOut.isEmpty())
            ui::MsgBox(QStringLiteral("These items were left out of the voucher, their categories having no ledger "
                                      "account: ")
                           + outcome.leftOut.join(QStringLiteral(", ")),
                       ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    });
    // Covers the case where post throws and the reset inside the lambda is skipped; after a normal
    // run it has no effect.
    modMain::goAccounts.reset();
}

void frmPurchase::PrintPurchaseInvoice()
{
    // rptRep is shared with the period report, so the title and filter of the last run are cleared
    // first.
    rptRep.reset();
    rptRep.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptInvoice.rpt")));
    rptRep.setFormula(0, QStringLiteral("Title='Purchase Invoice'"));
    // The number comes from the box, not from loadedNote(). typedId reduces it to an integer, so
    // no typed text gets into the formula; a box without a number asks for invoice 0.
    rptRep.setSelectionFormula(QStringLiteral("{Purchase.InvoiceNo}=%1").arg(typedId(txtInvNo->text())));
    shell::launchReport(rptRep, kTitle);
}

void frmPurchase::cmdAll_Click()
{
    const QDate from = dtpFr->date();
    const QDate to = dtpTo->date();
    rptRep.reset();
    rptRep.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptInvoice.rpt")));
    rptRep.setFormula(0, QStringLiteral("Title='Purchase Invoice - From %1 To %2'")
                             .arg(from.toString(QStringLiteral("dd/MMM/yyyy")), to.toString(QStringLiteral("dd/MMM/yyyy"))));
    // Both end dates are included. From 5 March 2024 to 31 March 2024 the filter reads
    // >=Date(2024,03,05) and <=Date(2024,03,31), with the parts in year, month, day order, unlike
    // the title. A start date later than the end date selects nothing.
    rptRep.setSelectionFormula(QStringLiteral("{Purchase.InvoiceDate}>=Date(%1) and {Purchase.InvoiceDate}<=Date(%2)")
                                   .arg(from.toString(QStringLiteral("yyyy,MM,dd")), to.toString(QStringLiteral("yyyy,MM,dd"))));
    shell::launchReport(rptRep, kTitle);
}

} // namespace purchasing
