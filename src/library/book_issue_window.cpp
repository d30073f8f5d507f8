/*
 * Builds the desk where copies are picked and lent to one pupil. Ticked categories decide which
 * authors are offered; the ticks of both lists, the copy state and the rows already in flxSelect
 * form the filter by which lvwTitles is read page by page. A double click moves a copy from
 * lvwTitles to flxSelect, from where cmdSave_Click takes the books to lend. Handlers that alter
 * the filter lists or the state start the copy list again from its first page. Signals of the two
 * filter lists are blocked while code fills or unticks them.
 */
#include "library/book_issue_window.h"

#include "library/lending.h"
#include "platform/db/table_changes.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace library {

namespace {

// Compared with the trimmed caption of dbcStatus, upper and lower case included, so copies can be
// picked only while the status list shows exactly this word.
const QString kAvailable = QStringLiteral("Available");
// The copy state chosen last stays chosen while the program runs.
int g_chosenStatus = kCopyAvailable;

// Makes a read-only grid with one column per heading, where a click selects a whole row and one
// row at a time.
QTableWidget* grid(const QStringList& headings, QWidget* parent)
{
    auto* table = new QTableWidget(0, int(headings.size()), parent);
    table->setHorizontalHeaderLabels(headings);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    return table;
}

// The row must already exist: setItem fills cells but adds no rows. The table owns the new items.
void setRow(QTableWidget* table, int row, const QStringList& cells)
{
    for (int column = 0; column < cells.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(cells.at(column)));
}

// Enter in the admission-number box, Escape and Down in the name box.
class KeyHook : public QObject {
public:
    // Callers pass the watched widget as parent, so the hook lives exactly as long as the widget.
    // onKey returns true to swallow the key and false to let the widget handle it.
    KeyHook(QObject* parent, std::function<bool(int)> onKey) : QObject(parent), m_onKey(std::move(onKey)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is tested first because the cast to QKeyEvent is valid for key events only.
        if (event->type() == QEvent::KeyPress && m_onKey(static_cast<QKeyEvent*>(event)->key()))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int)> m_onKey;
};

} // namespace

frmBookSelect::frmBookSelect(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Book Checkout"));
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    db::Database& database = modMain::gcnMain();

    lstCategory = new QListWidget(this);
    lstAuthor = new QListWidget(this);
    dbcStatus = new ui::LookupCombo(this);
    lvwTitles = new QTreeWidget(this);
    lvwTitles->setHeaderLabels({QStringLiteral("Ace No:"), QStringLiteral("Title"), QStringLiteral("Category"),
                                QStringLiteral("Author(s)")});
    lvwTitles->setRootIsDecorated(false);
    lvwTitles->setUniformRowHeights(true);
    flxSelect = grid({QStringLiteral("SlNo"), QStringLiteral("Ace No"), QStringLiteral("Title"),
                      QStringLiteral("Category"), QStringLiteral("Author")},
                     this);
    flxSelect->setContextMenuPolicy(Qt::CustomContextMenu);
    lblFields = new QLabel(
        QStringLiteral(" Double Click on 'Ace No' to select book. Right Click on selected book to remove."), this);
    dtpIssue = shell::proposedDatePicker(this);
    dtpToReturn = shell::proposedDatePicker(this);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClBk = new QPushButton(QStringLiteral("Clear &Books Selected"), this);
    cmdClear = new QPushButton(QStringLiteral("&Clear All"), this);
    cmdClose = new QPushButton(QStringLiteral("Clos&e"), this);

    auto* filters = new QVBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Category:"), this));
    filters->addWidget(lstCategory);
    filters->addWidget(new QLabel(QStringLiteral("Authors:"), this));
    filters->addWidget(lstAuthor);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Status:"), this));
    dates->addWidget(dbcStatus);
    dates->addStretch(1);
    dates->addWidget(new QLabel(QStringLiteral("Date of Issue:"), this));
    dates->addWidget(dtpIssue);
    dates->addWidget(new QLabel(QStringLiteral("Date to Return:"), this));
    dates->addWidget(dtpToReturn);
    auto* copies = new QVBoxLayout;
    copies->addLayout(dates);
    copies->addWidget(new QLabel(QStringLiteral("B O O K   I N F O R M A T I O N"), this));
    copies->addWidget(lvwTitles, 3);
    copies->addWidget(new QLabel(QStringLiteral("S E L E C T E D   B O O K S"), this));
    copies->addWidget(flxSelect, 2);
    copies->addWidget(lblFields);
    auto* middle = new QHBoxLayout;
    middle->addLayout(filters, 1);
    middle->addLayout(copies, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdSave, cmdClBk, cmdClear, cmdClose})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    // borrowerFrame creates the number, name, class and division widgets, which the loading below
    // and the handlers use, so it must be called before them.
    layout->addWidget(borrowerFrame());
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(lstCategory, &QListWidget::itemChanged, this, &frmBookSelect::lstCategory_ItemCheck);
    connect(lstAuthor, &QListWidget::itemChanged, this, &frmBookSelect::lstAuthor_ItemCheck);
    // activated is sent for choices of the user only, so the refill and selectId below do not run
    // dbcStatus_Click and do not overwrite g_chosenStatus.
    connect(dbcStatus, &QComboBox::activated, this, &frmBookSelect::dbcStatus_Click);
    connect(lvwTitles, &QTreeWidget::itemDoubleClicked, this, &frmBookSelect::lvwTitles_DblClick);
    m_copyPages.follow(lvwTitles, [this] { ui::runShowingFailure([this] { LoadMoreCopies(); }, windowTitle()); });
    // rowAt gives -1 for a click below the last row, and flxSelect_RightClick ignores it.
    connect(flxSelect, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { flxSelect_RightClick(flxSelect->rowAt(at.y())); });
    connect(dtpIssue, &QDateEdit::dateChanged, this, &frmBookSelect::dtpIssue_Change);
    connect(cmdSave, &QPushButton::clicked, this, &frmBookSelect::cmdSave_Click);
    connect(cmdClBk, &QPushButton::clicked, this, &frmBookSelect::cmdClBk_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmBookSelect::cmdClear_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmBookSelect::cmdClose_Click);
    // Copies lent, returned or catalogued elsewhere show in the list at once.
    connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
        // Reads the list anew from its first page; the books already chosen in flxSelect stay. As
        // the window is the context object, the connection ends with it.
        if (db::TableChanges::names(table, QStringLiteral("BooksInfo")))
            ui::runShowingFailure([this] { LoadCopyList(); }, windowTitle());
    });

    ui::centerInClientArea(this);
    ui::runShowingFailure(
        [&] {
            // The order matters: authors are read for the ticked categories, and the copy list is
            // read by the status selected, so the status box is filled and set before
            // LoadCopyList. The first failure skips the rest of this block.
            LoadCategories();
            LoadAuthors();
            dbcStatus->setSource(database, BookIssue::Statuses());
            dbcStatus->refill();
            // Falls back to the first status when the remembered one is not in the list.
            if (!dbcStatus->selectId(g_chosenStatus))
                dbcStatus->setCurrentIndex(0);
            LoadCopyList();
            dbcClass->setSource(database, BookIssue::Classes());
            dbcClass->refill();
            // Starts without a class, so that none is taken for the pupil's by mistake.
            dbcClass->setCurrentIndex(-1);
        },
        windowTitle());
    try {
        // Read apart from the lists above, so that a failure here still leaves a usable window;
        // its text is kept for ValidEntry, which shows it when a save is tried.
        m_loanDays = BookIssue::LoanDays(database);
    } catch (const std::exception& error) {
        m_loanDaysFailure = QString::fromUtf8(error.what());
        ui::showFailure(error, windowTitle());
    }
    // Comes after the loan period is read, because the return date is worked out from it.
    resetDates();
}

// Creates the borrower widgets, stores them in the window's members and wires their keys and
// clicks. The search list FlexName starts hidden and is shown by txtName_Change.
QWidget* frmBookSelect::borrowerFrame()
{
    auto* frame = new QGroupBox(this);
    txtAdmnNo = new QLineEdit(frame);
    txtName = new QLineEdit(frame);
    txtGrid = new QToolButton(frame);
    txtGrid->setText(QStringLiteral("..."));
    dbcClass = new ui::LookupCombo(frame);
    dbcDivision = new ui::LookupCombo(frame);
    lblGroup = new QLineEdit(frame);
    lblGroup->setReadOnly(true);
    FlexName = grid({QStringLiteral("Admission No"), QStringLiteral("Name")}, frame);
    FlexName->hide();
    auto* row = new QGridLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("Admn No:"), frame), 0, 0);
    row->addWidget(txtAdmnNo, 0, 1);
    row->addWidget(new QLabel(QStringLiteral("Name :"), frame), 0, 2);
    auto* name = new QHBoxLayout;
    name->addWidget(txtName);
    name->addWidget(txtGrid);
    row->addLayout(name, 0, 3);
    row->addWidget(new QLabel(QStringLiteral("Class:"), frame), 0, 4);
    row->addWidget(dbcClass, 0, 5);
    row->addWidget(new QLabel(QStringLiteral("Division:"), frame), 0, 6);
    row->addWidget(dbcDivision, 0, 7);
    row->addWidget(new QLabel(QStringLiteral("Group:"), frame), 0, 8);
    row->addWidget(lblGroup, 0, 9);
    row->addWidget(FlexName, 1, 3);

    txtAdmnNo->installEventFilter(new KeyHook(txtAdmnNo, [this](int key) {
        // Key_Return is the main key and Key_Enter the one on the number pad; both start the
        // look-up.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        txtAdmnNo_Enter();
        return true;
    }));
    txtName->installEventFilter(new KeyHook(txtName, [this](int key) {
        if (key == Qt::Key_Escape) {
            txtName_Escape();
            return true;
        }
        if (key == Qt::Key_Down) {
            txtName_Change();
            // Must follow the search, which puts the focus back into the name box. The first match
            // is then made current, if there is one, so that Enter can take it at once.
            FlexName->setFocus();
            if (FlexName->rowCount() > 0)
                FlexName->setCurrentCell(0, 0);
            return true;
        }
        return false;
    }));
    // Keys other than Enter and Escape are passed on, so the arrow keys still move through the
    // matches.
    FlexName->installEventFilter(new KeyHook(FlexName, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            FlexName_Click(FlexName->currentRow());
        else if (key == Qt::Key_Escape)
            txtName_Escape();
        else
            return false;
        return true;
    }));
    // textChanged is also sent when code sets the text, so whoever fills or clears txtName must
    // hide FlexName afterwards.
    connect(txtName, &QLineEdit::textChanged, this, &frmBookSelect::txtName_Change);
    connect(txtGrid, &QToolButton::clicked, this, &frmBookSelect::txtGrid_Click);
    connect(dbcClass, &QComboBox::activated, this, &frmBookSelect::dbcClass_Click);
    connect(FlexName, &QTableWidget::cellClicked, this, [this](int row) { FlexName_Click(row); });
    return frame;
}

// Reads column 1, the accession number, in the order of the rows. The result serves both as part
// of the copy filter and as the list of books to lend.
QStringList frmBookSelect::chosenCopies() const
{
    QStringList acenos;
    for (int row = 0; row < flxSelect->rowCount(); ++row)
        acenos << flxSelect->item(row, 1)->text();
    return acenos;
}

QStringList frmBookSelect::chosenTitles() const
{
    QStringList titles;
    for (int row = 0; row < flxSelect->rowCount(); ++row)
        titles << flxSelect->item(row, 2)->text();
    return titles;
}

// Relies on the id that LoadCategories and LoadAuthors store under Qt::UserRole. With nothing
// ticked the list is empty.
QList<int> frmBookSelect::checkedIds(const QListWidget* list) const
{
    QList<int> ids;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            ids << list->item(row)->data(Qt::UserRole).toInt();
    return ids;
}

void frmBookSelect::LoadCategories()
{
    // Storing the id and the tick state each send itemChanged, as the item is already in the list.
    // Unblocked, three categories would mean six needless reloads of authors and copies.
    const QSignalBlocker quiet(lstCategory);
    lstCategory->clear();
    for (const IdName& category : BookIssue::LoadCategories(modMain::gcnMain())) {
        auto* item = new QListWidgetItem(category.name, lstCategory);
        item->setData(Qt::UserRole, category.id);
        item->setCheckState(Qt::Unchecked);
    }
}

// Rebuilds the list for the categories ticked now, so ticks set on authors before are lost. It is
// emptied before the read, and a failed read therefore leaves it empty.
void frmBookSelect::LoadAuthors()
{
    const QSignalBlocker quiet(lstAuthor);
    lstAuthor->clear();
    for (const IdName& author : BookIssue::LoadAuthors(modMain::gcnMain(), checkedIds(lstCategory))) {
        auto* item = new QListWidgetItem(author.name, lstAuthor);
        item->setData(Qt::UserRole, author.id);
        item->setCheckState(Qt::Unchecked);
    }
}

// The rows and the page position must be reset together; otherwise the next read would go on from
// the old position under an empty list.
void frmBookSelect::LoadCopyList()
{
    lvwTitles->clear();
    m_copyPages.restart();
    LoadMoreCopies();
}

// The list shows a page of copies and reads the next when it is scrolled to its end,
// so that a large library is not read whole when the window opens.
void frmBookSelect::LoadMoreCopies()
{
    const ui::BusyPointer busy;
    // Built again for each page from the controls as they stand. Failures are not caught here, so
    // callers wrap the call in runShowingFailure.
    const BookIssue::CopyFilter filter{checkedIds(lstCategory), checkedIds(lstAuthor), dbcStatus->currentId().toInt(),
                                       chosenCopies()};
    QList<QTreeWidgetItem*> items;
    for (const BookIssue::CopyRow& copy : m_copyPages.readOn([&](const db::RowRange& range) {
             return BookIssue::LoadCopyPage(modMain::gcnMain(), filter, range.offset, range.limit);
         }))
        items << new QTreeWidgetItem(QStringList{copy.naceno, copy.title, copy.category, copy.authors});
    // The whole page is handed over in one call, and the tree takes ownership of the items.
    lvwTitles->addTopLevelItems(items);
}

void frmBookSelect::lstCategory_ItemCheck()
{
    // Authors first: LoadAuthors drops the author ticks, and the copy filter must be built from
    // the new list.
    ui::runShowingFailure([this] { LoadAuthors(); LoadCopyList(); }, windowTitle());
}

void frmBookSelect::lstAuthor_ItemCheck()
{
    ui::runShowingFailure([this] { LoadCopyList(); }, windowTitle());
}

void frmBookSelect::dbcStatus_Click()
{
    // Kept outside the window, so that the next one opened starts with the same status.
    g_chosenStatus = dbcStatus->currentId().toInt();
    ui::runShowingFailure([this] { LoadCopyList(); }, windowTitle());
}

// Moves the current copy to the chosen books, provided the status shown is Available and a number
// stands in the admission box. The pupil is not looked up here; ValidEntry does that.
void frmBookSelect::lvwTitles_DblClick()
{
    if (dbcStatus->currentText().trimmed() != kAvailable) {
        ui::MsgBox(QStringLiteral("Check Status"), ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Status"));
        dbcStatus->setFocus();
        return;
    }
    if (txtAdmnNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select Student first"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Book Issue"));
        return;
    }
    QTreeWidgetItem* entry = lvwTitles->currentItem();
    if (!entry)
        return;
    const int row = flxSelect->rowCount();
    flxSelect->insertRow(row);
    // The four texts move one column to the right behind the running number: with two books
    // chosen, the new one gets row index 2 and the number 3.
    setRow(flxSelect, row, {QString::number(row + 1), entry->text(0), entry->text(1), entry->text(2), entry->text(3)});
    flxSelect->item(row, 0)->setTextAlignment(Qt::AlignCenter);
    // Deleting the item also takes it out of the tree, so its texts have to be copied first.
    delete entry;
    cmdSave->setEnabled(true);
}

void frmBookSelect::flxSelect_RightClick(int row)
{
    if (row < 0 || row >= flxSelect->rowCount())
        return;
    flxSelect->removeRow(row);
    // Only the rows below the gap need new numbers: when the second of four is removed, the former
    // 3 and 4 become 2 and 3.
    for (int next = row; next < flxSelect->rowCount(); ++next)
        flxSelect->item(next, 0)->setText(QString::number(next + 1));
    // The removed copy is no longer among the chosen ones in the filter, so the list is read
    // again.
    ui::runShowingFailure([this] { LoadCopyList(); }, windowTitle());
}

void frmBookSelect::resetDates()
{
    // Both dates are set here, so dtpIssue_Change need not run as well.
    const QSignalBlocker quiet(dtpIssue);
    const QDate issued = shell::proposedDate();
    dtpIssue->setDate(issued);
    // With a period of 14 days, an issue on 1 March gives 15 March. A negative period counts as 0
    // days, which makes both dates equal.
    dtpToReturn->setDate(issued.addDays(std::max(0, m_loanDays)));
}

// Works out the return date anew at each change of the issue date, replacing one set by hand.
void frmBookSelect::dtpIssue_Change()
{
    dtpToReturn->setDate(dtpIssue->date().addDays(std::max(0, m_loanDays)));
}

void frmBookSelect::cmdClBk_Click()
{
    // Emptied before the reload, because the filter is built from the rows still in this grid.
    flxSelect->setRowCount(0);
    ui::runShowingFailure([this] { LoadCopyList(); }, windowTitle());
}

// Returns the desk to its empty state for the next borrower; the status chosen stays as it is.
void frmBookSelect::cmdClear_Click()
{
    for (QListWidget* list : {lstCategory, lstAuthor}) {
        // Without the block, each removed tick would reload the copy list, and for categories the
        // authors too.
        const QSignalBlocker quiet(list);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(Qt::Unchecked);
    }
    // Runs once the categories are unticked, so that it reads authors for no ticked category;
    // cmdClBk_Click then reads the copies once for the emptied filter.
    ui::runShowingFailure([this] { LoadAuthors(); }, windowTitle());
    cmdClBk_Click();
    txtAdmnNo->clear();
    txtName->clear();
    dbcClass->setCurrentIndex(-1);
    dbcDivision->clearEntries();
    lblGroup->clear();
    resetDates();
    // Clearing a filled name box above starts a search that shows the list and moves the focus, so
    // hiding it and setting the focus come after.
    FlexName->hide();
    cmdSave->setEnabled(false);
    txtGrid->setEnabled(true);
    txtAdmnNo->setFocus();
}

void frmBookSelect::cmdClose_Click()
{
    // Because of WA_DeleteOnClose this also ends the object, so nothing that uses the window may
    // follow.
    close();
}

} // namespace library

#include "moc_book_issue_window.cpp"
