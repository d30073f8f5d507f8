/*
 * Takes back the books of one student in three steps: an admission number, then accession numbers
 * one at a time, then the save. ShowStudentName fixes the student in m_sadmnno, LoadIssuedBooks
 * reads that student's loans into m_loans, and txtAceNo_Enter picks from m_loans into m_return
 * together with a fine. SaveEntry hands m_return to the check-in and reads the loans again.
 * flxBooks and flxReturn merely display m_loans and m_return, so a change to either vector has to
 * be matched in its grid.
 */
#include "library/admission_return_window.h"

#include "library/returns.h"
#include "platform/db/db_error.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace library {

namespace {

const QString kAdmissionReturnWindowTitle = QStringLiteral("Issue of Books");

// Both headers are hidden, so a column is known by its position alone: callers must give addRow
// the cells in the same order for each row.
QTableWidget* gridAdmissionReturnWindow(int columns, QWidget* parent)
{
    auto* table = new QTableWidget(0, columns, parent);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return table;
}

// Appends below the last row; the table takes ownership of the new items.
void addRow(QTableWidget* table, const QStringList& cells)
{
    const int row = table->rowCount();
    table->insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

// A number of digits only is shown with five digits at least, any other as stored.
QString shownNumber(const QString& naceno)
{
    const QString shown = naceno.trimmed();
    for (const QChar c : shown)
        if (!c.isDigit())
            return shown;
    // 42 becomes 00042, while 123456 stays whole because rightJustified does not cut longer text
    // by default. A blank number has no character to fail the digit test and comes out as 00000.
    return shown.rightJustified(5, u'0');
}

} // namespace

frmBookReturn::frmBookReturn(QWidget* parent) : OlderDeskWindow(parent)
{
    setWindowTitle(QStringLiteral("Book Return"));
    // The window deletes itself when closed, so it must be created with new and no pointer to it
    // may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    Label2 = new QLabel(QStringLiteral("B O O K  R E T U R N"), this);
    dtpReturn = ui::makeDatePicker(this);
    txtAdmnNo = new QLineEdit(this);
    lblName = new QLabel(this);
    flxBooks = gridAdmissionReturnWindow(5, this);
    txtAceNo = new QLineEdit(this);
    flxReturn = gridAdmissionReturnWindow(4, this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Date of Issue:"), dtpReturn);
    form->addRow(QStringLiteral("Admission No:"), txtAdmnNo);
    form->addRow(QString(), lblName);
    auto* body = new QVBoxLayout;
    body->addWidget(Label2, 0, Qt::AlignRight);
    body->addLayout(form);
    body->addWidget(flxBooks, 1);
    auto* aceRow = new QFormLayout;
    aceRow->addRow(QStringLiteral("Ace No:  "), txtAceNo);
    body->addLayout(aceRow);
    body->addWidget(flxReturn, 1);
    layOutDesk(body);

    // Needs all the entry widgets and both grids to exist, as it writes to them. A virtual call
    // made in a constructor runs this class's own version.
    ResetEntry();
    LockEntry(true);
    ClearEntry();
}

// Empties the widgets and the records behind them together, so that no grid row is left without
// its entry in m_loans or m_return.
void frmBookReturn::ResetEntry()
{
    dtpReturn->setDate(shell::proposedDate(modMain::gdWorkingDate));
    txtAdmnNo->clear();
    lblName->clear();
    txtAceNo->clear();
    m_sadmnno.clear();
    m_loans.clear();
    m_return.clear();
    flxBooks->setRowCount(0);
    flxReturn->setRowCount(0);
}

bool frmBookReturn::ShowStudentName()
{
    OlderDesks::Student student;
    ui::runShowingFailure([&] { student = OlderDesks::FindStudent(modMain::gcnMain(), txtAdmnNo->text()); }, kAdmissionReturnWindowTitle);
    lblName->setText(student.found ? student.name : QString());
    if (student.found && student.sadmnno != m_sadmnno) {
        // The return list belongs to the student it was built for.
        m_return.clear();
        flxReturn->setRowCount(0);
    }
    // A miss leaves m_sadmnno and the return list alone. After picking books for student 12, a
    // mistyped 99 followed by 12 again finds the same stored number, and the picked books are
    // still listed.
    if (student.found)
        m_sadmnno = student.sadmnno;
    return student.found;
}

// Reads by m_sadmnno, the stored number, and not by the text in the box, so ShowStudentName must
// have found a student first.
void frmBookReturn::LoadIssuedBooks()
{
    ui::runShowingFailure([this] { m_loans = OlderDesks::IssuedLoans(modMain::gcnMain(), m_sadmnno); }, kAdmissionReturnWindowTitle);
    flxBooks->setRowCount(0);
    const QString date = QStringLiteral("dd/MM/yyyy");
    for (const OlderDesks::IssuedLoan& loan : m_loans)
        addRow(flxBooks, {QString::number(flxBooks->rowCount() + 1), shownNumber(loan.naceno), loan.title,
                          loan.issued.toString(date), loan.due.toString(date)});
}

void frmBookReturn::txtAdmnNo_Enter()
{
    if (txtAdmnNo->isReadOnly())
        return;
    if (!ShowStudentName()) {
        ui::inform(QStringLiteral("Given admission no: not found."), kAdmissionReturnWindowTitle);
        txtAdmnNo->selectAll();
        return;
    }
    LoadIssuedBooks();
    txtAceNo->setFocus();
}

void frmBookReturn::txtAceNo_Enter()
{
    if (txtAceNo->isReadOnly())
        return;
    const QString typed = txtAceNo->text().trimmed();
    // Enter in an empty box means that no more books follow, and moves on to the save button.
    if (typed.isEmpty()) {
        cmdOprn.saveButton()->setFocus();
        return;
    }
    // The first loan of the number not yet in the return list: two loans of
    // one number (UNKNOWN) are taken in turn.
    const auto selected = [this](int loan) {
        return std::any_of(m_return.cbegin(), m_return.cend(),
                           [loan](const BookReturn::ReturnRow& row) { return row.loan == loan; });
    };
    const OlderDesks::IssuedLoan* found = nullptr;
    bool named = false;
    for (const OlderDesks::IssuedLoan& loan : m_loans)
        if (!found && OlderDesks::SameAccessionNumber(typed, loan.naceno)) {
            // Set even when the loan is already picked, so that the message can tell a repeated
            // number from an unknown one. With two loans of one number, the first two entries take
            // one loan each and the third is told the book is already selected.
            named = true;
            if (!selected(loan.loan))
                found = &loan;
        }
    if (!found) {
        ui::inform(named ? QStringLiteral("Book already selected. Try another accession no:!!")
                         : QStringLiteral("Accession no: not found in list."),
                   kAdmissionReturnWindowTitle);
        txtAceNo->selectAll();
        return;
    }
    platform::Money fine;
    // A book brought back on its due date is not late. The fine rate is read for late books alone,
    // and if that read fails the book is not added.
    const bool late = dtpReturn->date() > found->due;
    if (late && !ui::runShowingFailure([&] {
            fine = OlderDesks::Fine(found->due, dtpReturn->date(), BookReturn::FineRate(modMain::gcnMain()));
        }, kAdmissionReturnWindowTitle))
        return;
    // Copy what is needed from found before anything reloads m_loans, since found points into that
    // vector.
    m_return.append({found->loan, found->naceno, m_sadmnno, fine});
    addRow(flxReturn, {QString::number(flxReturn->rowCount() + 1), shownNumber(found->naceno), found->title,
                       fine.toString(2)});
    txtAceNo->clear();
}

void frmBookReturn::SaveEntry()
{
    if (!readyToSave(!m_return.isEmpty(), kAdmissionReturnWindowTitle))
        return;
    try {
        OlderDesks::CheckIn(modMain::gcnMain(), m_return, dtpReturn->date());
    } catch (const db::DbError& error) {
        ui::MsgBox(QStringLiteral("Unable to insert record.\r\nError: ") + db::describe(error), ui::MsgButtons::Ok,
                   ui::MsgIcon::Exclamation, kAdmissionReturnWindowTitle);
        // A refused check-in keeps both lists as they are.
        return;
    }
    // m_loans was read before the check-in, so it is read again for the same student.
    LoadIssuedBooks();
}

} // namespace library

#include "moc_admission_return_window.cpp"
