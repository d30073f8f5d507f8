/*
 * Narrows the saved invoices by date, parent and number and hands the choice to the invoice
 * report. chosenDate and chosenAccount turn an unticked box or a blank parent into an invalid date
 * or a null id, and both the number list and the report's selection are built from those values.
 * Choosing a date or a parent refills the list through fillInvoiceNumbers, while Print reads the
 * three choices afresh. The refills and the printing run inside ui::runShowingFailure under the
 * window's title.
 */
#include "fees/invoice_print_window.h"

#include "fees/invoice_generation.h"
#include "fees/invoice_print.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fees {

namespace {

const QString kInvoicePrintWindowTitle = QStringLiteral("INVOICE PRINT");

} // namespace

frmPrintInvoice::frmPrintInvoice(QWidget* parent) : QWidget(parent), rptGeneral(modMain::gcnMain())
{
    setWindowTitle(QStringLiteral("Invoice Print"));
    // The window deletes itself when closed, so it has to be created with new and not used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);

    lblBanner = new QLabel(QStringLiteral("PRINT INVOICE(S)"), this);
    QFont bannerFont = lblBanner->font();
    bannerFont.setBold(true);
    bannerFont.setPointSize(bannerFont.pointSize() + 2);
    lblBanner->setFont(bannerFont);
    lblBanner->setAlignment(Qt::AlignCenter);

    chkInvoiceDate = new QCheckBox(this);
    dtpInvoiceDate = shell::proposedDatePicker(this);
    // The box starts unticked and toggled has not fired yet, so the picker is disabled here to
    // match it.
    dtpInvoiceDate->setEnabled(false);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(chkInvoiceDate);
    dateRow->addWidget(dtpInvoiceDate, 1);

    dbcParentName = new ui::LookupCombo(this);
    dbcParentName->setSource(modMain::gcnMain(), InvoiceGeneration::ParentAccountsQuery(modMain::gcnMain()), 0, 1);
    // The blank entry stands for no parent: chosenAccount answers a null id for it.
    dbcParentName->addLeadingEntry(QString());
    dbcParentName->setMinimumWidth(240);

    dbcInvoiceNo = new QComboBox(this);
    dbcInvoiceNo->setEditable(true);
    dbcInvoiceNo->setInsertPolicy(QComboBox::NoInsert);

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Invoice Date :"), dateRow);
    choices->addRow(QStringLiteral("Parent Name :"), dbcParentName);
    choices->addRow(QStringLiteral("Invoice No. :"), dbcInvoiceNo);

    cmdOK = new QPushButton(QStringLiteral("&Print"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setToolTip(QStringLiteral("Cancel the entry"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblBanner);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    // Ticking the box counts as choosing the date already in the picker, so the numbers are
    // narrowed at once, without waiting for a dateChanged.
    connect(chkInvoiceDate, &QCheckBox::toggled, this, [this](bool ticked) {
        dtpInvoiceDate->setEnabled(ticked);
        dtpInvoiceDate_Click();
    });
    connect(dtpInvoiceDate, &QDateEdit::dateChanged, this, [this] { dtpInvoiceDate_Click(); });
    // activated follows a choice by the user and not setCurrentIndex, so selecting the blank entry
    // below starts no query.
    connect(dbcParentName, qOverload<int>(&QComboBox::activated), this, [this] { dbcParentName_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintInvoice::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrintInvoice::cmdCancel_Click);

    ui::runShowingFailure([this] { dbcParentName->refill(); }, kInvoicePrintWindowTitle, ui::MsgIcon::Critical);
    dbcParentName->setCurrentIndex(0);
    ui::centerInClientArea(this);
    LoadInvoiceNumbers();
}

QDate frmPrintInvoice::chosenDate() const
{
    return chkInvoiceDate->isChecked() ? dtpInvoiceDate->date() : QDate();
}

QVariant frmPrintInvoice::chosenAccount() const
{
    return dbcParentName->currentText().isEmpty() ? QVariant() : dbcParentName->currentId();
}

void frmPrintInvoice::fillInvoiceNumbers(const QDate& invoiceDate, const QVariant& accountCode)
{
    ui::runShowingFailure(
        [&] {
            const QStringList numbers = invoiceprint::invoiceNumbers(modMain::gcnMain(), invoiceDate, accountCode);
            if (numbers.isEmpty())
                return;
            // clear() empties the edit text, and adding items to an empty combo makes the first
            // one current. Without this copy the first number listed would replace what was typed
            // and would be the one printed.
            const QString typed = dbcInvoiceNo->currentText();
            dbcInvoiceNo->clear();
            dbcInvoiceNo->addItems(numbers);
            dbcInvoiceNo->setEditText(typed);
        },
        kInvoicePrintWindowTitle, ui::MsgIcon::Critical);
}

void frmPrintInvoice::LoadInvoiceNumbers()
{
    fillInvoiceNumbers(QDate(), QVariant());
}

void frmPrintInvoice::dbcParentName_Click()
{
    if (dbcParentName->currentText().isEmpty())
        return;
    fillInvoiceNumbers(chosenDate(), chosenAccount());
}

void frmPrintInvoice::dtpInvoiceDate_Click()
{
    if (!chosenDate().isValid())
        return;
    fillInvoiceNumbers(chosenDate(), chosenAccount());
}

void frmPrintInvoice::cmdOK_Click()
{
    ui::BusyPointer busy;
    ui::runShowingFailure(
        [this] {
            // The control lives as long as the window and serves the next Print too, so it is
            // reset before the report file and the selection are set.
            rptGeneral.reset();
            rptGeneral.setReportFileName(shell::reportFilePath(invoiceprint::reportFile()));
            // The text is read, not the current index, so a number typed by hand counts even when
            // the list does not hold it. A blank one is passed on as a null string.
            const QString number = dbcInvoiceNo->currentText();
            rptGeneral.setSelectionFormula(invoiceprint::selectionFormula(
                chosenAccount(), number.isEmpty() ? QString() : number, chosenDate()));
            shell::launchReport(rptGeneral, kInvoicePrintWindowTitle);
        },
        kInvoicePrintWindowTitle, ui::MsgIcon::Critical);
}

void frmPrintInvoice::cmdCancel_Click()
{
    close();
}

} // namespace fees

#include "moc_invoice_print_window.cpp"
