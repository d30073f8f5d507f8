#include "library/book_return_window.h"

#include "library/lending.h"
#include "platform/db/table_changes.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "platform/ui/standard_icon.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace library {

namespace {

const QString kShownDate = QStringLiteral("dd/MMM/yyyy");

// The title and the student's name.
const int kSharedColumns[] = {1, 3};
const int kTitleColumn = 1;
// Marks a title cell standing for a copy or title gone: its words are shown whole.
const int kGoneBookRole = Qt::UserRole + 1;

// The grid is never narrower than every heading whole and the other columns'
// texts: the columns sharing the room get equal parts of it, each at least
// the widest of their headings and of the titles that stand for a gone copy
// ("book copy LN5-2 - no longer exists"), which are read whole.
void keepLoanColumnsWhole(QTableWidget* table)
{
    const QHeaderView* header = table->horizontalHeader();
    const auto* view = static_cast<const QAbstractItemView*>(table);
    int sharedPart = 0;
    for (const int shared : kSharedColumns)
        sharedPart = std::max(sharedPart, header->sectionSizeHint(shared));
    for (int row = 0; row < table->rowCount(); ++row)
        if (const QTableWidgetItem* title = table->item(row, kTitleColumn); title && title->data(kGoneBookRole).toBool())
            sharedPart = std::max(sharedPart, view->sizeHintForIndex(table->model()->index(row, kTitleColumn)).width());
    int width = table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
    for (int column = 0; column < table->columnCount(); ++column) {
        const bool shared = std::find(std::begin(kSharedColumns), std::end(kSharedColumns), column) != std::end(kSharedColumns);
        width += shared ? sharedPart : std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
    }
    table->setMinimumWidth(width);
}

// A grid of loans under its own column headings: the title and the student's
// name share the room the other columns leave, each of those as wide as its
// heading and its texts, so that a long title or name is cut short instead of
// pushing the dates and the fine out of sight; the grid shows every heading
// whole.
QTableWidget* loanGrid(int columns, QWidget* parent)
{
    const QStringList headings{"Ace No.", "Book Title", "Admn No.", "Student Name", "Issue Date", "Due Date", "Fine Amt"};
    auto* table = new QTableWidget(0, columns, parent);
    table->setHorizontalHeaderLabels(headings.mid(0, columns));
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const int shared : kSharedColumns)
        header->setSectionResizeMode(shared, QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    keepLoanColumnsWhole(table);
    return table;
}

// Columns 0 to 5 of a loan; the due date itself rides in column 5's data.
void putLoan(QTableWidget* table, int row, const BookReturn::Loan& loan)
{
    const QStringList cells{loan.naceno, loan.title, loan.sadmnno, loan.name, QLocale::c().toString(loan.issued, kShownDate),
                            QLocale::c().toString(loan.due, kShownDate)};
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    table->item(row, 5)->setData(Qt::UserRole, loan.due);
    table->item(row, 0)->setData(Qt::UserRole, loan.loan);
    table->item(row, kTitleColumn)->setData(kGoneBookRole, loan.bookGone);
}

// The number of the loan a row of either grid shows.
int loanOfRow(const QTableWidget* table, int row)
{
    return table->item(row, 0)->data(Qt::UserRole).toInt();
}

} // namespace

frmReturnBook::frmReturnBook(QWidget* parent) : QWidget(parent), rptBooks(modMain::gcnMain())
{
    setWindowTitle(QStringLiteral(" Book Return"));
    setAttribute(Qt::WA_DeleteOnClose);

    txtAceNo = new QLineEdit(this);
    txtBookTitle = new QLineEdit(this);
    txtAdmnNo = new QLineEdit(this);
    txtStudName = new QLineEdit(this);
    flxDisplay = loanGrid(6, this);
    flxReturn = loanGrid(7, this);
    flxReturn->setContextMenuPolicy(Qt::CustomContextMenu);
    dtpCheckinDate = new QDateEdit(shell::proposedDate(), this);
    dtpCheckinDate->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    dtpCheckinDate->setCalendarPopup(true);
    optIssue = new QRadioButton(QStringLiteral("Issued Books"), this);
    optMiss = new QRadioButton(QStringLiteral("Missing Books"), this);
    cmdrptIssuedbooks = new QToolButton(this);
    cmdrptIssuedbooks->setToolTip(QStringLiteral("View  Issued Book Report"));
    cmdrptIssuedbooks->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogContentsView));
    cmdrptMissingbooks = new QToolButton(this);
    cmdrptMissingbooks->setToolTip(QStringLiteral("View  Missing Book Report"));
    cmdrptMissingbooks->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogContentsView));
    cmdrptFines = new QToolButton(this);
    cmdrptFines->setObjectName(QStringLiteral("cmdrptFines"));
    cmdrptFines->setToolTip(QStringLiteral("View  Fines Report"));
    cmdrptFines->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogContentsView));
    using Role = ui::OperationRow::Role;
    cmdOprn.build(this, nullptr,
                  {{Role::Other, QStringLiteral("Clear")}, {Role::Save, QStringLiteral("Check In")},
                   {Role::Exit, QStringLiteral("Close")}, {Role::Other, QStringLiteral("Book Missed")}},
                  [this](int index) { cmdOprn_Click(index); }, QString());

    auto* search = new QGridLayout;
    const QStringList headings{"Ace No.", "Book Title", "Admn No.", "Student Name"};
    const QList<QLineEdit*> boxes{txtAceNo, txtBookTitle, txtAdmnNo, txtStudName};
    for (int column = 0; column < boxes.size(); ++column)
        search->addWidget(new QLabel(headings.at(column), this), 0, column);
    for (int column = 0; column < boxes.size(); ++column) {
        search->addWidget(boxes.at(column), 1, column);
        connect(boxes.at(column), &QLineEdit::textEdited, this,
                [this, column](const QString& text) { SearchItem(column, text); });
        connect(boxes.at(column), &QLineEdit::editingFinished, this, [this, column] { searchBoxLeft(column); });
    }
    auto* views = new QHBoxLayout;
    views->addWidget(optIssue);
    views->addWidget(cmdrptIssuedbooks);
    views->addWidget(optMiss);
    views->addWidget(cmdrptMissingbooks);
    views->addSpacing(12);
    views->addWidget(new QLabel(QStringLiteral("Fines"), this));
    views->addWidget(cmdrptFines);
    views->addStretch(1);
    views->addWidget(new QLabel(QStringLiteral("Check In Date:"), this));
    views->addWidget(dtpCheckinDate);
    auto* tools = new QHBoxLayout;
    tools->addStretch(1);
    cmdOprn.placeIn(tools, {ClearButton, CheckInButton, BookMissedButton, CloseButton});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(flxDisplay, 3);
    layout->addWidget(flxReturn, 2);
    layout->addLayout(views);
    layout->addLayout(tools);

    m_loanPages.follow(flxDisplay, [this] {
        QVector<BookReturn::Loan> loans;
        if (readMoreLoans(loans))
            appendLoans(loans);
    });
    connect(flxDisplay, &QTableWidget::cellDoubleClicked, this, [this](int row) { flxDisplay_DblClick(row); });
    connect(flxReturn, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { flxReturn_RightClick(flxReturn->rowAt(at.y())); });
    connect(optIssue, &QRadioButton::clicked, this, &frmReturnBook::ClearflxReturn);
    connect(optMiss, &QRadioButton::clicked, this, &frmReturnBook::ClearflxReturn);
    connect(cmdrptIssuedbooks, &QToolButton::clicked, this, &frmReturnBook::cmdrptIssuedbooks_Click);
    connect(cmdrptMissingbooks, &QToolButton::clicked, this, &frmReturnBook::cmdrptMissingbooks_Click);
    connect(cmdrptFines, &QToolButton::clicked, this, &frmReturnBook::cmdrptFines_Click);
    // Loans opened or closed anywhere show in the list at once.
    connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
        if (db::TableChanges::names(table, QStringLiteral("IssueBook")))
            LoadflxDisplay();
    });

    ui::centerInClientArea(this);
    ui::runShowingFailure([] { BookReturn::FineRate(modMain::gcnMain()); }, windowTitle());
    optIssue->setChecked(true);
    ClearflxReturn();
}

int frmReturnBook::view() const
{
    return optMiss->isChecked() ? kCopyMissing : kCopyIssued;
}

void frmReturnBook::appendLoans(const QVector<BookReturn::Loan>& loans)
{
    const int first = flxDisplay->rowCount();
    flxDisplay->setRowCount(first + int(loans.size()));
    for (int row = 0; row < loans.size(); ++row)
        putLoan(flxDisplay, first + row, loans.at(row));
    keepLoanColumnsWhole(flxDisplay);
}

// The list shows a page of loans and reads the next when it is scrolled to its
// end, so that a large library's loans are not read whole when the window opens.
// The whole list and a search alike leave out the loans already in the return
// list: a loan is listed in one of the two grids, never in both.
bool frmReturnBook::readMoreLoans(QVector<BookReturn::Loan>& loans)
{
    const ui::BusyPointer busy;
    const QSet<int> inReturnList = loansToReturn();
    return ui::runShowingFailure(
        [&] {
            loans = m_loanPages.readOn([&](const db::RowRange& range) {
                BookReturn::LoanPage page =
                    m_search ? BookReturn::SearchLoanPage(modMain::gcnMain(), m_search->column, m_search->text, view(),
                                                          range)
                             : BookReturn::LoadLoanPage(modMain::gcnMain(), view(), range);
                page.rows.removeIf([&](const BookReturn::Loan& loan) { return inReturnList.contains(loan.loan); });
                return page;
            });
        },
        windowTitle());
}

void frmReturnBook::listLoans()
{
    m_boxLeftForGrid.reset();
    m_loanPages.restart();
    QVector<BookReturn::Loan> loans;
    if (!readMoreLoans(loans))
        return;
    flxDisplay->setRowCount(0);
    appendLoans(loans);
}

void frmReturnBook::LoadflxDisplay()
{
    m_search.reset();
    listLoans();
}

void frmReturnBook::SearchItem(int column, const QString& text)
{
    m_search = Search{BookReturn::SearchColumn(column), text};
    listLoans();
}

// Leaving a search box empties it and lists the view again, sorted by the
// box's column. Left for the grid, by the click that begins a double-click,
// the listing waits until that double-click has moved the loan under the
// pointer, or until the time a double-click takes has passed: the loan moved
// is the one the office pointed at, not the one the new listing puts there.
void frmReturnBook::searchBoxLeft(int column)
{
    const QList<QLineEdit*> boxes{txtAceNo, txtBookTitle, txtAdmnNo, txtStudName};
    if (boxes.at(column)->text().isEmpty())
        return;
    boxes.at(column)->clear();
    const QWidget* now = QApplication::focusWidget();
    if (now != flxDisplay && !flxDisplay->isAncestorOf(now)) {
        SearchItem(column, QString());
        return;
    }
    m_boxLeftForGrid = column;
    QTimer::singleShot(QApplication::doubleClickInterval(), this, &frmReturnBook::relistLeftBox);
}

void frmReturnBook::relistLeftBox()
{
    if (const std::optional<int> column = m_boxLeftForGrid)
        SearchItem(*column, QString());
}

QSet<int> frmReturnBook::loansToReturn() const
{
    QSet<int> loans;
    for (int row = 0; row < flxReturn->rowCount(); ++row)
        loans << loanOfRow(flxReturn, row);
    return loans;
}

void frmReturnBook::flxDisplay_DblClick(int row)
{
    if (row < 0 || row >= flxDisplay->rowCount())
        return;
    // A loan goes to the return list once: checked in, it is written once.
    if (loansToReturn().contains(loanOfRow(flxDisplay, row))) {
        flxDisplay->removeRow(row);
        return;
    }
    platform::Money fine;
    const QDate due = flxDisplay->item(row, 5)->data(Qt::UserRole).toDate();
    if (!ui::runShowingFailure(
            [&] {
                fine = BookReturn::CalculateFine(due, dtpCheckinDate->date(), BookReturn::FineRate(modMain::gcnMain()));
            },
            windowTitle()))
        return;
    const int loan = loanOfRow(flxDisplay, row);
    const int target = flxReturn->rowCount();
    flxReturn->insertRow(target);
    for (int column = 0; column < 6; ++column)
        flxReturn->setItem(target, column, flxDisplay->item(row, column)->clone());
    flxReturn->setItem(target, 6, new QTableWidgetItem(fine.toString()));
    keepLoanColumnsWhole(flxReturn);
    // The listing the search box left for, then without the loan moved.
    if (m_boxLeftForGrid) {
        relistLeftBox();
        row = -1;
        for (int listed = 0; listed < flxDisplay->rowCount() && row < 0; ++listed)
            if (loanOfRow(flxDisplay, listed) == loan)
                row = listed;
    }
    if (row >= 0)
        flxDisplay->removeRow(row);
    cmdOprn.at(CheckInButton)->setEnabled(true);
    cmdOprn.at(BookMissedButton)->setEnabled(!optMiss->isChecked());
}

void frmReturnBook::flxReturn_RightClick(int row)
{
    if (row < 0 || row >= flxReturn->rowCount())
        return;
    flxReturn->removeRow(row);
    if (flxReturn->rowCount() == 0) {
        cmdOprn.at(CheckInButton)->setEnabled(false);
        cmdOprn.at(BookMissedButton)->setEnabled(false);
    }
    LoadflxDisplay();
}

void frmReturnBook::ClearflxReturn()
{
    flxReturn->setRowCount(0);
    LoadflxDisplay();
    cmdOprn.at(CheckInButton)->setEnabled(false);
    cmdOprn.at(BookMissedButton)->setEnabled(false);
}

bool frmReturnBook::CheckflxReturn()
{
    if (flxReturn->rowCount() > 0)
        return true;
    ui::MsgBox(QStringLiteral("Atleast one book must be seleted to CheckIn."), ui::MsgButtons::Ok,
               ui::MsgIcon::Exclamation);
    txtAceNo->setFocus();
    return false;
}

namespace {

QVector<BookReturn::ReturnRow> returnRows(const QTableWidget* table)
{
    QVector<BookReturn::ReturnRow> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append({loanOfRow(table, row), table->item(row, 0)->text(), table->item(row, 2)->text(),
                     platform::Money::fromText(table->item(row, 6)->text())});
    return rows;
}

// What a check-in stored, told when it is done: each fine charged and their sum.
QString checkInReport(const QTableWidget* table, const QVector<BookReturn::ReturnRow>& returned)
{
    QHash<int, QString> titles;
    for (int row = 0; row < table->rowCount(); ++row)
        titles.insert(loanOfRow(table, row), table->item(row, 1)->text().trimmed());
    platform::Money total;
    QStringList fined;
    for (const BookReturn::ReturnRow& loan : returned) {
        if (loan.fine <= platform::Money())
            continue;
        total += loan.fine;
        fined << QStringLiteral("%1 %2: %3").arg(loan.naceno.trimmed(), titles.value(loan.loan), loan.fine.toString());
    }
    const QString done = QStringLiteral("%1 book(s) checked in.").arg(returned.size());
    if (fined.isEmpty())
        return done + QStringLiteral(" No fine charged.");
    return done + QStringLiteral("\nFine charged: %1\n").arg(total.toString()) + fined.join(QLatin1Char('\n'));
}

// The loans of the return list found no longer as the desk listed them
// (another workstation changed them meanwhile), said with what follows:
// "the loan of RLN9 to 1002 is", "the loans of RLN9 to 1002, LN5-2 to 1001 are".
QString loansLeft(const QVector<BookReturn::ReturnRow>& left)
{
    QStringList loans;
    for (const BookReturn::ReturnRow& loan : left)
        loans << QStringLiteral("%1 to %2").arg(loan.naceno.trimmed(), loan.sadmnno.trimmed());
    return (left.size() == 1 ? QStringLiteral("the loan of %1 is") : QStringLiteral("the loans of %1 are"))
        .arg(loans.join(QStringLiteral(", ")));
}

} // namespace

void frmReturnBook::SaveCheckIn()
{
    if (!CheckflxReturn())
        return;
    cmdOprn.at(ClearButton)->setFocus();
    cmdOprn.at(CheckInButton)->setEnabled(false);
    const QVector<BookReturn::ReturnRow> listed = returnRows(flxReturn);
    QVector<BookReturn::ReturnRow> returned;
    if (!ui::runShowingFailure(
            [&] { BookReturn::SaveCheckIn(modMain::gcnMain(), listed, dtpCheckinDate->date(), &returned); },
            windowTitle()))
        return;
    const QVector<BookReturn::ReturnRow> left = BookReturn::rowsNotChanged(listed, returned);
    const QString report = checkInReport(flxReturn, returned);
    flxReturn->setRowCount(0);
    if (returned.isEmpty()) {
        ui::MsgBox(QStringLiteral("No book was checked in: %1 no longer out or missing (checked in, or given "
                                  "another copy, at another workstation).")
                       .arg(loansLeft(left)),
                   ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle().trimmed());
        return;
    }
    ui::MsgBox(left.isEmpty() ? report
                              : report + QStringLiteral("\nNot checked in: %1 no longer out or missing.").arg(loansLeft(left)),
               ui::MsgButtons::Ok, ui::MsgIcon::Information, windowTitle().trimmed());
}

void frmReturnBook::SaveMissed()
{
    if (!CheckflxReturn())
        return;
    const QVector<BookReturn::ReturnRow> listed = returnRows(flxReturn);
    QVector<BookReturn::ReturnRow> marked;
    if (!ui::runShowingFailure([&] { BookReturn::SaveMissed(modMain::gcnMain(), listed, &marked); }, windowTitle()))
        return;
    flxReturn->setRowCount(0);
    const QVector<BookReturn::ReturnRow> left = BookReturn::rowsNotChanged(listed, marked);
    if (left.isEmpty())
        return;
    const QString notMarked = QStringLiteral("%1 no longer on loan").arg(loansLeft(left));
    ui::MsgBox(marked.isEmpty()
                   ? QStringLiteral("No book was marked missing: %1 (checked in, marked missing, or given another "
                                    "copy, at another workstation).")
                         .arg(notMarked)
                   : QStringLiteral("%1 book(s) marked missing. Not marked missing: %2.").arg(marked.size()).arg(notMarked),
               ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, windowTitle().trimmed());
}

void frmReturnBook::cmdOprn_Click(int index)
{
    switch (index) {
    case ClearButton: ClearflxReturn(); break;
    case CheckInButton: SaveCheckIn(); break;
    case CloseButton: close(); break;
    case BookMissedButton: SaveMissed(); break;
    default: break;
    }
}

void frmReturnBook::cmdrptIssuedbooks_Click()
{
    rptBooks.reset();
    rptBooks.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptbookstatus.rpt")));
    rptBooks.setSelectionFormula(BookReturn::statusReportSelection(kCopyIssued));
    shell::launchReport(rptBooks, windowTitle());
}

void frmReturnBook::cmdrptMissingbooks_Click()
{
    rptBooks.reset();
    rptBooks.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptbookstatus.rpt")));
    rptBooks.setSelectionFormula(BookReturn::statusReportSelection(kCopyMissing));
    shell::launchReport(rptBooks, windowTitle());
}

void frmReturnBook::cmdrptFines_Click()
{
    rptBooks.reset();
    rptBooks.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptLoanFines.rpt")));
    shell::launchReport(rptBooks, windowTitle());
}

} // namespace library

#include "moc_book_return_window.cpp"
