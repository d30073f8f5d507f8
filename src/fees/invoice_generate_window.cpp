/*
 * Runs a term's invoicing from choice to saved vouchers. Retrieve either shows the invoices
 * already saved on the chosen date or has InvoiceGeneration prepare new ones, which the two grids
 * then read from the database: parents above, the lines of one parent below. Edit checks the term
 * and opens Save; Save has SaveInvoices write the run and then shows the result. Edit and Save are
 * tied by setEditing, which switches the buttons, and by m_answered, which carries the user's
 * consent to invoice a term again. Preparing and saving go through runLongWork, and their results
 * are shown only when it reports Done.
 */
#include "fees/invoice_generate_window.h"

#include "academic/class_lists.h"
#include "fees/invoice_generation.h"
#include "fees/invoice_save.h"
#include "platform/money.h"
#include "platform/ui/failure.h"
#include "platform/ui/long_work.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "school_year/academic_year.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace fees {

namespace {

const QString kInvoiceGenerateWindowTitle = QStringLiteral("INVOICE GENERATION");

// Shows the amounts of the given columns as money, with two decimals and to
// the right, whichever form the database returned them in.
class MoneyColumns : public QIdentityProxyModel {
public:
    MoneyColumns(QAbstractItemModel* source, QSet<int> columns, QObject* parent)
        : QIdentityProxyModel(parent), m_columns(std::move(columns))
    {
        setSourceModel(source);
    }

    // Only the display text and the alignment change; other roles pass through. A stored 1500 is
    // shown as 1500.00, while the handlers of this window read the unformatted value from the
    // source model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant value = QIdentityProxyModel::data(index, role);
        if (!m_columns.contains(index.column()))
            return value;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        // Null and empty cells stay blank instead of turning into an amount of zero.
        if (role != Qt::DisplayRole || value.isNull() || value.toString().isEmpty())
            return value;
        bool ok = false;
        const platform::Money amount = platform::Money::fromValue(value, &ok);
        // A value that does not read as money is shown as it came, so odd data stays visible.
        return ok ? QVariant(amount.toString()) : value;
    }

private:
    QSet<int> m_columns;
};

QTableView* grid(QWidget* parent, ui::QueryTableModel* model, const QSet<int>& moneyColumns)
{
    auto* view = new QTableView(parent);
    // The view owns the proxy, while the source model belongs to the caller. An identity proxy
    // keeps rows and columns in place, so a row number taken from the view is also valid in the
    // model.
    view->setModel(new MoneyColumns(model, moneyColumns, view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setWordWrap(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    // Widths from the headings and the first rows, so a whole school's run stays quick to show.
    view->horizontalHeader()->setResizeContentsPrecision(50);
    // Naming the view as context ends the connection when the view is destroyed, so the lambda
    // cannot run on a dead pointer.
    QObject::connect(model, &ui::QueryTableModel::refilled, view, [view] { view->resizeColumnsToContents(); });
    // Until the first refill there are no rows, so this sizes the columns by their headings; the
    // constructor therefore sets the headings before it calls grid.
    view->resizeColumnsToContents();
    return view;
}

} // namespace

frmInvoiceGenerate::frmInvoiceGenerate(QWidget* parent)
    : QDialog(parent), m_parents(new ui::QueryTableModel(this)), m_lines(new ui::QueryTableModel(this))
{
    setObjectName(QStringLiteral("frmInvoiceGenerate"));
    setWindowTitle(QStringLiteral("Invoice Generation"));
    db::Database& database = modMain::gcnMain();

    dbcYear = new ui::LookupCombo(this);
    dbcYear->setSource(database, school_year::AcademicYears::UnorderedListQuery(), 0, 1);
    dbcClass = new ui::LookupCombo(this);
    dbcClass->setSource(database, academic::classListQuery(), 0, 1);
    // The blank first entry stands for no class chosen: cmdRetrieve_Click tests for empty text,
    // and the parent box below works the same way.
    dbcClass->addLeadingEntry(QString());
    dbcParentDetails = new ui::LookupCombo(this);
    dbcParentDetails->setSource(database, InvoiceGeneration::ParentAccountsQuery(database), 0, 1);
    dbcParentDetails->addLeadingEntry(QString());
    // A class or a parent's ledger account made while this window is open is offered at once.
    dbcClass->refillOn({QStringLiteral("Classes")});
    dbcParentDetails->refillOn({QStringLiteral("ParentMaster")});
    // The terms depend on the year, so this box gets its source in dbcYear_Click and not here.
    dbcMonth = new ui::LookupCombo(this);
    dtpInvDate = shell::proposedDatePicker(this);
    dtpDueDate = shell::proposedDatePicker(this);
    chkNextYr = new QCheckBox(QStringLiteral("For Next Year ?"), this);
    cmdRetrieve = new QPushButton(QStringLiteral("Retrieve"), this);
    // The three refills share one handler, so a failure in the first leaves the later lists
    // unfilled as well, but the window is still built.
    ui::runShowingFailure([&] {
        dbcYear->refill();
        dbcClass->refill();
        dbcParentDetails->refill();
    }, kInvoiceGenerateWindowTitle, ui::MsgIcon::Critical);
    dbcYear->setCurrentIndex(-1);
    dbcClass->setCurrentIndex(0);
    dbcParentDetails->setCurrentIndex(0);

    auto* heading = new QLabel(QStringLiteral("Invoice Generation"), this);
    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("For Year :"), dbcYear);
    choices->addRow(QStringLiteral("Class :"), dbcClass);
    choices->addRow(QStringLiteral("Parent :"), dbcParentDetails);
    choices->addRow(QStringLiteral("For the Term :"), dbcMonth);
    choices->addRow(QStringLiteral("Invoice Date :"), dtpInvDate);
    choices->addRow(QStringLiteral("Due Date :"), dtpDueDate);
    choices->addRow(chkNextYr, cmdRetrieve);

    // Headings go by position, and both the prepared and the saved invoices query fill this grid,
    // so their columns must keep this order. Code below relies on column 0 for the parent's ledger
    // account and on column 7 for the invoice number.
    m_parents->setHeadings({QStringLiteral("ParentAcccode"), QStringLiteral("Parent Code"), QStringLiteral("Parent Name"),
                            QStringLiteral("Fee for the Term"), QStringLiteral("Previous Balance "),
                            QStringLiteral("Interest (%)"), QStringLiteral("Total Fee Charged "),
                            QStringLiteral("Invoice Number"), QStringLiteral("Document Number"),
                            QStringLiteral("Naration")});
    m_lines->setHeadings({QStringLiteral("nYearID"), QStringLiteral("Parent Acc Code"), QStringLiteral("Admission Number"),
                          QStringLiteral("Code"), QStringLiteral("Amount"), QStringLiteral("Discount"),
                          QStringLiteral("Total Amount"), QStringLiteral("Naration"), QStringLiteral("Student AccountNo."),
                          QStringLiteral("Fee Description"), QStringLiteral("FeeId"), QStringLiteral("Class")});
    // The sets hold column positions counted from 0, so they must move with the headings: here 3
    // is "Fee for the Term" and 6 the total. In the lines grid 4 is the amount and 6 the total,
    // while the discount in column 5 is shown as stored.
    dgdParentDet = grid(this, m_parents, {3, 4, 5, 6});
    dgdStudentDet = grid(this, m_lines, {4, 6});
    auto* framParent = new QGroupBox(QStringLiteral("Parent Information"), this);
    (new QVBoxLayout(framParent))->addWidget(dgdParentDet);
    auto* framStudent = new QGroupBox(QStringLiteral("Corresponding Student Information"), this);
    (new QVBoxLayout(framStudent))->addWidget(dgdStudentDet);

    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdNew->setToolTip(QStringLiteral("Click to add a NEW record"));
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setToolTip(QStringLiteral("Click to DELETE the current record"));
    cmdNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdNew, cmdEdit, cmdSave, cmdCancel, cmdDelete})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(choices);
    layout->addWidget(framParent);
    layout->addWidget(framStudent);
    layout->addLayout(buttons);
    resize(960, 680);
    setEditing(false);

    // QComboBox::activated fires for a choice by the user, not for one made in code, which is why
    // the constructor calls dbcYear_Click itself after selecting the signed-in year.
    connect(dbcYear, &QComboBox::activated, this, &frmInvoiceGenerate::dbcYear_Click);
    // The tick changes what invoiceYear returns, so the terms have to be listed again just as for
    // a new year.
    connect(chkNextYr, &QCheckBox::toggled, this, &frmInvoiceGenerate::dbcYear_Click);
    connect(cmdRetrieve, &QPushButton::clicked, this, &frmInvoiceGenerate::cmdRetrieve_Click);
    connect(dgdParentDet, &QTableView::clicked, this, &frmInvoiceGenerate::dgdParentDet_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmInvoiceGenerate::cmdEdit_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmInvoiceGenerate::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInvoiceGenerate::cmdCancel_Click);
    // The run opens on the signed-in year with its terms listed.
    if (shell::selectSignedInYear(*dbcYear))
        dbcYear_Click();
}

// The term list, Retrieve and Edit take the year from here, so that the "For Next Year ?" tick
// counts alike in all three.
int frmInvoiceGenerate::invoiceYear() const
{
    return invoiceYearOf(dbcYear->currentId().toInt(), chkNextYr->isChecked());
}

// Edit and Save are never enabled together, so a save has to pass the checks of cmdEdit_Click
// first.
void frmInvoiceGenerate::setEditing(bool editing)
{
    cmdEdit->setEnabled(!editing);
    cmdSave->setEnabled(editing);
    cmdCancel->setEnabled(editing);
    // Consent to invoice a term again holds for one round of editing; kept longer, it could reach
    // a later save for which nobody was asked.
    if (!editing)
        m_answered = {};
}

void frmInvoiceGenerate::dbcYear_Click()
{
    // With no year selected there is nothing to list terms for, as when only the tick is changed.
    if (dbcYear->currentText().isEmpty())
        return;
    ui::runShowingFailure([&] {
        dbcMonth->setSource(modMain::gcnMain(), InvoiceGeneration::TermsQuery(invoiceYear()), 0, 1);
        dbcMonth->refill();
    }, kInvoiceGenerateWindowTitle, ui::MsgIcon::Critical);
}

// Points the lower grid at the prepared lines of one ledger account. It handles no errors itself,
// so callers wrap it in runShowingFailure.
void frmInvoiceGenerate::showLines(int account)
{
    InvoiceGeneration generation(modMain::gcnMain());
    m_lines->setSource(modMain::gcnMain(), generation.PreparedLinesQuery(account));
    m_lines->refill();
}

void frmInvoiceGenerate::cmdRetrieve_Click()
{
    db::Database& database = modMain::gcnMain();
    const QDate date = dtpInvDate->date();
    bool saved = false;
    // Three cases end the method here: the check failed, the date already has invoices, or showing
    // those failed. The flag is set before the grids are filled, so even in the last case no new
    // run is prepared for an invoiced date.
    if (!ui::runShowingFailure([&] {
            saved = InvoiceGeneration(database).InvoicesSavedOn(date);
            if (saved)
                showSavedInvoices(date, SavedLines::OfAccount);
        }, kInvoiceGenerateWindowTitle, ui::MsgIcon::Critical)
        || saved)
        return;

    InvoiceRunChoice choice;
    choice.invoiceYear = invoiceYear();
    choice.term = dbcMonth->currentText();
    choice.invoiceDate = date;
    // The mode rests on whether a class and a parent are chosen, judged by the text because the
    // blank entry is a selected row too.
    choice.mode = GetSelectionMode(!dbcClass->currentText().isEmpty(), !dbcParentDetails->currentText().isEmpty());
    // An id that does not read as a number gives 0, which the code below takes as no single parent
    // chosen.
    choice.parentAccount = dbcParentDetails->currentId().toInt();
    // A cancelled or failed run leaves the work rows and the grids as they were.
    ui::LongWorkSettings settings;
    settings.failureIcon = ui::MsgIcon::Critical;
    if (ui::runLongWork(this, database, kInvoiceGenerateWindowTitle,
                        [&](ui::WorkProgress& progress) { InvoiceGeneration(database).Retrieve(choice, &progress); },
                        settings)
        != ui::LongWorkOutcome::Done)
        return;
    ui::runShowingFailure([&] {
        m_parents->setSource(database, InvoiceGeneration(database).PreparedInvoicesQuery());
        m_parents->refill();
        // The lines may belong to a parent of the run before; without this they would stay on
        // screen when the new run has no invoices.
        m_lines->clearRows();
        // The first parent's lines are shown at once, without waiting for a click. With no rows,
        // the reason is looked up only if no single parent was chosen, because the count behind
        // that message covers the pupils of the whole year.
        if (m_parents->recordCount() > 0)
            showLines(m_parents->valueAt(0, 0).toInt());
        else if (choice.parentAccount == 0)
            sayWhyNothingWasPrepared(choice.invoiceYear);
    }, kInvoiceGenerateWindowTitle, ui::MsgIcon::Critical);
}

void frmInvoiceGenerate::showSavedInvoices(const QDate& date, SavedLines lines)
{
    db::Database& database = modMain::gcnMain();
    m_parents->setSource(database, InvoiceGeneration::SavedInvoicesQuery(date));
    m_parents->refill();
    // Emptied before the count is tested, so a date without invoices leaves both grids empty.
    m_lines->clearRows();
    if (m_parents->recordCount() == 0)
        return;
    // The invoice number column: an account billed for an earlier term has
    // that term's lines saved too, which belong to its own invoice.
    constexpr int invoiceNumberColumn = 7;
    // Only the first invoice's lines are loaded. After a save they are found by the invoice number
    // in column 7; when Retrieve meets an invoiced date, they are found by the ledger account in
    // column 0.
    m_lines->setSource(database, lines == SavedLines::OfInvoice
                                     ? InvoiceGeneration::SavedInvoiceLinesQuery(
                                           m_parents->valueAt(0, invoiceNumberColumn).toString())
                                     : InvoiceGeneration::SavedLinesQuery(m_parents->valueAt(0, 0).toInt()));
    m_lines->refill();
}

// Two empty grids would leave the user guessing: pupils whose parent has no
// ledger account are the usual cause on a new school's first run.
void frmInvoiceGenerate::sayWhyNothingWasPrepared(int invoiceYear)
{
    const int unbilled = InvoiceGeneration(modMain::gcnMain()).StudentsWithoutParentAccount(invoiceYear);
    // A count of 0 means this is not the cause, so nothing is said rather than something
    // misleading.
    if (unbilled == 0)
        return;
    // Both menu paths go into one arg call, which fills %2 and %3 in a single pass; in separate
    // calls, a percent sign and digit inside the first path could be taken for a placeholder.
    ui::MsgBox(QStringLiteral("No invoice was prepared: %1 pupil(s) of the year have no parent with a ledger account, "
                              "which is made with \"Create ledger\" under %2 for the parent named in %3.")
                   .arg(unbilled)
                   .arg(shell::menuPath("mnuParent"), shell::menuPath("mnuActAdmn")),
               ui::MsgButtons::Ok, ui::MsgIcon::Information, kInvoiceGenerateWindowTitle);
}

void frmInvoiceGenerate::dgdParentDet_Click()
{
    const int row = dgdParentDet->currentIndex().row();
    // The row is -1 when no cell is current, and the count guards against a row the model no
    // longer has.
    if (row < 0 || row >= m_parents->recordCount())
        return;
    ui::runShowingFailure([&] { showLines(m_parents->valueAt(row, 0).toInt()); }, kInvoiceGenerateWindowTitle, ui::MsgIcon::Critical);
}

// Opens Save for the chosen term. A term without saved invoices opens it at once; one that has
// some needs a Yes first, and on No the buttons stay as they are.
void frmInvoiceGenerate::cmdEdit_Click()
{
    if (dbcMonth->currentText().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Select the TERM before proceeding"), ui::MsgButtons::Ok, ui::MsgIcon::Critical,
                   kInvoiceGenerateWindowTitle);
        return;
    }
    ui::runShowingFailure([&] {
        if (!InvoicesSavedForTerm(modMain::gcnMain(), invoiceYear(), dbcMonth->currentText())) {
            setEditing(true);
            m_answered = {};
            return;
        }
        if (ui::MsgBox(QStringLiteral("Data Already Exist. An Entry may be highlighted in Finance.\n\rDo You want to proceed?"),
                       ui::MsgButtons::YesNo, ui::MsgIcon::Question, kInvoiceGenerateWindowTitle)
            == ui::MsgAnswer::Yes) {
            setEditing(true);
            // The consent is stored with the year and term it was given for, and cmdSave_Click
            // passes it to SaveInvoices. Picking another term afterwards does not change it.
            // Calling setEditing(true) first does no harm, as only setEditing(false) empties the
            // answer.
            m_answered = {invoiceYear(), dbcMonth->currentText()};
        }
    }, kInvoiceGenerateWindowTitle, ui::MsgIcon::Critical);
}

// Empties the grids and drops any consent; the prepared rows in the database are not touched here.
void frmInvoiceGenerate::cmdCancel_Click()
{
    setEditing(false);
    m_parents->clearRows();
    m_lines->clearRows();
}

void frmInvoiceGenerate::cmdSave_Click()
{
    db::Database& database = modMain::gcnMain();
    // Each return inside the lambda leaves only the lambda, and an exception ends up as a message
    // under the window's title.
    ui::runShowingFailure([&] {
        const QDate prepared = PreparedInvoiceDate(database);
        // The date the run was prepared with wins over the date box, which may have been changed
        // since Retrieve; the box counts only when no prepared date is found.
        const QDate invoiceDate = prepared.isValid() ? prepared : dtpInvDate->date();
        // The due date must be at least one day after the invoice date: the same day is refused,
        // the next day passes.
        if (dtpDueDate->date() <= invoiceDate) {
            ui::MsgBox(QStringLiteral("Due Date cannot be less than Invoice Date"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Critical, kInvoiceGenerateWindowTitle);
            dtpDueDate->setFocus();
            return;
        }
        if (ui::MsgBox(QStringLiteral("Do you want to Pass an entry to the Finance"), ui::MsgButtons::YesNo,
                       ui::MsgIcon::None, kInvoiceGenerateWindowTitle)
            == ui::MsgAnswer::No) {
            // Answering No ends the editing with nothing saved; the grids keep their rows, and
            // Edit has to be clicked again before another try.
            setEditing(false);
            return;
        }
        using Outcome = InvoiceSaveResult::Outcome;
        // The whole run in one transaction: a Cancel or a failure leaves nothing
        // of it, and the messages below follow the commit.
        InvoiceSaveResult result;
        ui::LongWorkSettings settings;
        settings.failureIcon = ui::MsgIcon::Critical;
        if (ui::runLongWork(this, database, kInvoiceGenerateWindowTitle,
                            [&](ui::WorkProgress& progress) {
                                // SaveInvoices gets the same invoiceDate that was checked above,
                                // so the check and the saved run cannot differ. Its result lands
                                // in a variable outside the work, to be read once the work is
                                // done.
                                result = SaveInvoices(database, modMain::gnLocCode, dtpDueDate->date(), invoiceDate,
                                                      &progress, m_answered);
                            },
                            settings)
            != ui::LongWorkOutcome::Done)
            return;
        // Refusals differ in what they leave behind. When the date or the term is already
        // invoiced, editing ends, since another click on Save would meet the same invoices. A
        // wrong due date or missing numbering can be put right, so Save stays enabled and the
        // consent is kept. Only Saved goes on past the switch.
        switch (result.outcome) {
        case Outcome::AlreadySaved:
            ui::MsgBox(QStringLiteral("Data Already Exists for the selected Date\n\rSave Failed"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Critical, kInvoiceGenerateWindowTitle);
            setEditing(false);
            return;
        case Outcome::TermAlreadySaved:
            ui::MsgBox(QStringLiteral("Data Already Exists for the selected Term ") + result.term
                           + QStringLiteral("\n\rSave Failed"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Critical, kInvoiceGenerateWindowTitle);
            setEditing(false);
            return;
        case Outcome::DueDateNotAfterInvoiceDate:
            ui::MsgBox(QStringLiteral("Due Date cannot be less than Invoice Date"), ui::MsgButtons::Ok,
                       ui::MsgIcon::Critical, kInvoiceGenerateWindowTitle);
            dtpDueDate->setFocus();
            return;
        case Outcome::NoInvoiceNumber:
            ui::MsgBox(QStringLiteral("The invoice number cannot be made: set up the invoice numbering of the year "
                                      "(Control Number Generation) before saving.\n\rSave Failed"),
                       ui::MsgButtons::Ok, ui::MsgIcon::Critical, kInvoiceGenerateWindowTitle);
            return;
        case Outcome::Saved:
            break;
        }
        // One message for the whole run, each voucher's reference in its details.
        QStringList passed;
        // One detail line per voucher, so the number in the summary is the number of documents:
        // three documents give "3 voucher(s)".
        for (const QString& document : result.documentNumbers)
            passed << QStringLiteral("Voucher passed successfully to finance and the Reference Number is ") + document;
        // The invoices as saved, each with its number and voucher.
        showSavedInvoices(invoiceDate, SavedLines::OfInvoice);
        ui::MsgBoxSummary(QStringLiteral("Data Saved Successfully\n%1 voucher(s) passed to finance.").arg(passed.size()),
                          passed, ui::MsgButtons::Ok, ui::MsgIcon::Information, kInvoiceGenerateWindowTitle);
        // Closes the round, so a second save needs a new click on Edit, which will then find this
        // term's invoices and ask.
        setEditing(false);
    }, kInvoiceGenerateWindowTitle, ui::MsgIcon::Critical);
}

} // namespace fees

#include "moc_invoice_generate_window.cpp"
