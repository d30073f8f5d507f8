/*
 * Runs a desk where one student's books are gathered in a grid and then saved together. Enter in
 * the admission box finds the student, and Enter in the accession box checks the loan limit, finds
 * an available copy and adds a row. The grid is the only list of chosen books, and each row
 * carries the copy's stored number beside the one shown. SaveEntry finds the student again, reads
 * the grid back and hands everything to BookIssue::SaveRec. Database reads fill variables that
 * already hold an empty default, so a failed read leaves that default in place.
 */
#include "library/older_issue_window.h"

#include "library/lending.h"
#include "library/older_desks.h"
#include "platform/db/code_references.h"
#include "platform/db/db_error.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "platform/ui/form_widgets.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace library {

namespace {

const QString kOlderIssueWindowTitle = QStringLiteral("Issue of Books");

QDateEdit* blankDatePicker(QWidget* parent)
{
    return ui::makeDatePicker(parent);
}

} // namespace

// The boxes and the grid must exist before ResetEntry runs at the end, because it writes to them.
// Those not declared in frmBookIssue come from OlderDeskWindow.
frmBookIssue::frmBookIssue(QWidget* parent) : OlderDeskWindow(parent)
{
    setWindowTitle(QStringLiteral("Book Issue"));
    // Closing destroys the window, so it must be created with new, and pointers to it end with the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = new QLabel(QStringLiteral("B O O K  I S S U E"), this);
    txtAdmnNo = new QLineEdit(this);
    lblName = new QLabel(this);
    dtpIssue = blankDatePicker(this);
    dtpToReturn = blankDatePicker(this);
    txtAceNo = new QLineEdit(this);
    txtTitle = new QLineEdit(this);
    txtTitle->setReadOnly(true);
    // The columns are the row number, the accession number as shown and the title.
    flxBooks = new QTableWidget(0, 3, this);
    flxBooks->horizontalHeader()->hide();
    flxBooks->verticalHeader()->hide();
    // Cells stay read-only so that the number shown cannot drift from the stored number kept in
    // the same item.
    flxBooks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxBooks->horizontalHeader()->setStretchLastSection(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Admission No:"), txtAdmnNo);
    form->addRow(QString(), lblName);
    form->addRow(QStringLiteral("Date of Issue:"), dtpIssue);
    form->addRow(QStringLiteral("Date to Return:"), dtpToReturn);
    form->addRow(QStringLiteral("Ace No:  "), txtAceNo);
    form->addRow(QStringLiteral("Book Title"), txtTitle);
    auto* body = new QVBoxLayout;
    body->addWidget(Label1, 0, Qt::AlignRight);
    body->addLayout(form);
    body->addWidget(flxBooks, 1);
    layOutDesk(body);
    flxBooks->installEventFilter(this);

    // Called from a constructor, this runs the version of frmBookIssue even if a class is derived
    // from it.
    ResetEntry();
    LockEntry(true);
    ClearEntry();
}

// Delete removes the current row, which is how a chosen book is taken back. The key is consumed
// even when no row is current, so the table never handles it itself.
bool frmBookIssue::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flxBooks && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (flxBooks->currentRow() >= 0)
            flxBooks->removeRow(flxBooks->currentRow());
        return true;
    }
    return OlderDeskWindow::eventFilter(watched, event);
}

// The return date is the issue date plus the loan days: with 14 days, 1 March proposes 15 March.
// If the days cannot be read they stay 0 and both dates are equal. Clearing m_sadmnno also makes
// txtAceNo_Enter skip the loan count until a student is found.
void frmBookIssue::ResetEntry()
{
    const QDate issued = shell::proposedDate(modMain::gdWorkingDate);
    dtpIssue->setDate(issued);
    int days = 0;
    ui::runShowingFailure([&days] { days = BookIssue::LoanDays(modMain::gcnMain()); }, kOlderIssueWindowTitle);
    dtpToReturn->setDate(issued.addDays(days));
    txtAdmnNo->clear();
    lblName->clear();
    txtAceNo->clear();
    m_sadmnno.clear();
    flxBooks->setRowCount(0);
}

// Keeps the number as stored, which may differ from the typed one in leading zeros. Each call
// overwrites m_shownPupil, and a miss blanks the name and the number, so nothing of the previous
// student remains.
bool frmBookIssue::LookupStudent()
{
    OlderDesks::Student student;
    ui::runShowingFailure([&] { student = OlderDesks::FindStudent(modMain::gcnMain(), txtAdmnNo->text()); }, kOlderIssueWindowTitle);
    lblName->setText(student.found ? student.name : QString());
    m_sadmnno = student.found ? student.sadmnno : QString();
    m_shownPupil = {m_sadmnno, student.found ? student.firstName : QString()};
    return student.found;
}

void frmBookIssue::txtAdmnNo_Enter()
{
    if (txtAdmnNo->isReadOnly())
        return;
    if (LookupStudent()) {
        txtAceNo->setFocus();
        return;
    }
    ui::inform(QStringLiteral("Given admission no: not found."), kOlderIssueWindowTitle);
    txtAdmnNo->selectAll();
}

// Compares with the text shown in column 1. The zeros added there for display do no harm, because
// SameAccessionNumber takes "00012" and "12" as the same.
bool frmBookIssue::IsBookListed(const QString& typed) const
{
    for (int row = 0; row < flxBooks->rowCount(); ++row)
        if (OlderDesks::SameAccessionNumber(typed, flxBooks->item(row, 1)->text()))
            return true;
    return false;
}

// The order of the checks matters: the limit comes first, then an empty box means the list is
// finished, and only then is a copy looked up.
void frmBookIssue::txtAceNo_Enter()
{
    if (txtAceNo->isReadOnly())
        return;
    int out = 0;
    if (!m_sadmnno.isEmpty())
        ui::runShowingFailure([&] { out = OlderDesks::LoansOut(modMain::gcnMain(), m_sadmnno); }, kOlderIssueWindowTitle);
    // A first warning only: the save counts again under the student's lock.
    if (out >= kMostBooksOnLoan) {
        ui::inform(QStringLiteral("Already Taken 5 Books"));
        return;
    }
    // Rows in the grid count as if already lent: with a limit of 5, three loans and two rows
    // refuse a sixth book. An empty box passes, so that Enter can still lead to the Save button.
    if (out + flxBooks->rowCount() >= kMostBooksOnLoan && !txtAceNo->text().isEmpty()) {
        txtAceNo->clear();
        txtAceNo->setFocus();
        ui::inform(QStringLiteral("Cannot issue more than 5 Books"));
        return;
    }
    if (txtAceNo->text().trimmed().isEmpty()) {
        cmdOprn.saveButton()->setFocus();
        return;
    }
    OlderDesks::Copy copy;
    ui::runShowingFailure([&] { copy = OlderDesks::FindAvailableCopy(modMain::gcnMain(), txtAceNo->text()); }, kOlderIssueWindowTitle);
    if (!copy.found) {
        txtTitle->clear();
        ui::inform(QStringLiteral("Book with given accession no: not currently available."), kOlderIssueWindowTitle);
        txtAceNo->selectAll();
        return;
    }
    txtTitle->setText(copy.title);
    // Tests the stored number of the copy found, not the typed text.
    if (IsBookListed(copy.naceno)) {
        ui::inform(QStringLiteral("Book already selected. Try another accession no:!!"), kOlderIssueWindowTitle);
        txtAceNo->selectAll();
        return;
    }
    // Read before the insert, so the old count is the index of the new row.
    const int row = flxBooks->rowCount();
    flxBooks->insertRow(row);
    flxBooks->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    // The copy as stored; a number of digits only is shown with five at least.
    const QString shown = copy.naceno.trimmed();
    // Starting from false for empty text keeps an empty number from being padded. "12" is shown as
    // "00012", while "123456" and "SCI 12" stay as they are.
    bool digits = !shown.isEmpty();
    for (const QChar c : shown)
        digits = digits && c.isDigit();
    auto* number = new QTableWidgetItem(digits && shown.size() < 5 ? shown.rightJustified(5, u'0') : shown);
    // The save reads this value, since the padded text may not equal the number in the database.
    number->setData(Qt::UserRole, copy.naceno);
    flxBooks->setItem(row, 1, number);
    flxBooks->setItem(row, 2, new QTableWidgetItem(txtTitle->text().trimmed()));
    txtAceNo->clear();
    txtTitle->clear();
}

// m_shownPupil is copied first because LookupStudent replaces it. If the number is unchanged, the
// first name shown earlier goes to SaveRec, even if the database now gives another; if a different
// number was typed since, the fresh lookup is used.
void frmBookIssue::SaveEntry()
{
    // The student is found again by the number typed; one the desk showed
    // under that number is the one the save checks it still belongs to.
    const students::ShownStudent shown = m_shownPupil;
    if (!LookupStudent()) {
        ui::inform(QStringLiteral("Given admission no: not found."), kOlderIssueWindowTitle);
        txtAdmnNo->selectAll();
        return;
    }
    if (!readyToSave(flxBooks->rowCount() > 0, kOlderIssueWindowTitle))
        return;
    // From here on the desk shows the student the number names now.
    const students::ShownStudent checked = shown.number == m_sadmnno ? shown : m_shownPupil;
    // The two lists run in parallel: the same index is the same book.
    QStringList acenos;
    QStringList titles;
    for (int row = 0; row < flxBooks->rowCount(); ++row) {
        acenos << flxBooks->item(row, 1)->data(Qt::UserRole).toString();
        titles << flxBooks->item(row, 2)->text();
    }
    try {
        const BookIssue::LendResult result = BookIssue::SaveRec(modMain::gcnMain(), m_sadmnno, dtpIssue->date(),
                                                                dtpToReturn->date(), acenos, checked.firstName, titles);
        // Books left out do not fail the save; they are only named to the user.
        if (!result.leftOut.isEmpty())
            ui::MsgBox(QStringLiteral("These books were issued meanwhile and were left out: %1")
                           .arg(result.leftOut.join(QStringLiteral(", "))),
                       ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, kOlderIssueWindowTitle);
    } catch (const BookLimitReached& refusal) {
        ui::inform(QString::fromUtf8(refusal.what()));
        // The grid is not cleared here, so the user can remove a row and save again.
        cmdOprn.saveButton()->setEnabled(true);
        LockEntry(false);
    } catch (const db::CodeRefusal& refusal) {
        // The student or a book to be chosen again: the desk opens for it.
        ui::showFailure(refusal, kOlderIssueWindowTitle);
        cmdOprn.saveButton()->setEnabled(true);
        LockEntry(false);
    } catch (const db::DbError& error) {
        ui::MsgBox(QStringLiteral("Unable to insert record.\r\nError: ") + db::describe(error), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, kOlderIssueWindowTitle);
    }
}

} // namespace library

#include "moc_older_issue_window.cpp"
