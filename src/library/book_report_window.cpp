/*
 * Lets the user pick a kind of book report, fills a check list to match and prints the ticked
 * rows. Choosing all books or publishers fills the list at once, while the authorwise kind goes by
 * steps: the category box, then the author box, then the titles. Each row carries its id as data,
 * and printing writes the ticked ids to a work table before launching the report that reads them.
 * The loads and the printing run inside ui::runShowingFailure.
 */
#include "library/book_report_window.h"

#include "library/book_reports.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "shell/report_launch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace library {

namespace {

const QString kBookReportWindowTitle = QStringLiteral("Books Report");
// LoadBooks and cmdprint_Click recognise this entry by its text. Author entries begin with a
// number, so none can be mistaken for it.
const QString kAll = QStringLiteral("<All>");

} // namespace

frmbookrpt::frmbookrpt(QWidget* parent) : QDialog(parent), rptbooks(modMain::gcnMain())
{
    setWindowTitle(kBookReportWindowTitle);
    // close() deletes the object, so it must be created with new. hide() does not, which is why
    // the choices outlast a print.
    setAttribute(Qt::WA_DeleteOnClose);

    Frame4 = new QGroupBox(this);
    Frame1 = new QGroupBox(QStringLiteral("Books"), Frame4);
    Option1 = new QRadioButton(QStringLiteral("All "), Frame1);
    Option2 = new QRadioButton(QStringLiteral("Authorwise"), Frame1);
    Label1 = new QLabel(QStringLiteral("Category:"), Frame1);
    cmbCategory = new QComboBox(Frame1);
    Label2 = new QLabel(QStringLiteral("Author:"), Frame1);
    cmbauthor = new QComboBox(Frame1);
    auto* books = new QGridLayout(Frame1);
    books->addWidget(Option1, 0, 0);
    books->addWidget(Option2, 0, 1);
    books->addWidget(Label1, 1, 0);
    books->addWidget(cmbCategory, 1, 1);
    books->addWidget(Label2, 2, 0);
    books->addWidget(cmbauthor, 2, 1);
    // Option3 lies outside Frame1, so the window clears the other kind itself.
    Option3 = new QRadioButton(QStringLiteral("Publisherwise"), Frame4);
    auto* kinds = new QVBoxLayout(Frame4);
    kinds->addWidget(Frame1);
    kinds->addWidget(Option3);

    Frame3 = new QGroupBox(this);
    lvwItems = new QTreeWidget(Frame3);
    lvwItems->setRootIsDecorated(false);
    lvwItems->setColumnCount(2);
    lvwItems->setHeaderLabels({QString(), QString()});
    optSelect[0] = new QRadioButton(QStringLiteral("Select All"), Frame3);
    optSelect[1] = new QRadioButton(QStringLiteral("Deselect All"), Frame3);
    auto* selectRow = new QHBoxLayout;
    auto* items = new QVBoxLayout(Frame3);
    items->addWidget(lvwItems, 1);
    items->addLayout(selectRow);
    // The index is what optSelect_Click receives: 0 ticks every row, 1 unticks them.
    for (int index = 0; index < 2; ++index) {
        selectRow->addWidget(optSelect[index]);
        connect(optSelect[index], &QRadioButton::clicked, this, [this, index] { optSelect_Click(index); });
    }

    cmdprint = new QPushButton(QStringLiteral("&Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdprint);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame4);
    layout->addWidget(Frame3, 1);
    layout->addLayout(buttons);
    setTabOrder(cmdprint, cmdClose);

    // clicked comes from the user's click and not from setChecked, so the handlers can change each
    // other's buttons without setting off another load.
    connect(Option1, &QRadioButton::clicked, this, &frmbookrpt::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmbookrpt::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmbookrpt::Option3_Click);
    // activated likewise fires for a user's choice only, so clearing and refilling the boxes in
    // code does not run these handlers.
    connect(cmbCategory, &QComboBox::activated, this, &frmbookrpt::cmbCategory_Click);
    connect(cmbauthor, &QComboBox::activated, this, &frmbookrpt::cmbauthor_Click);
    connect(cmdprint, &QPushButton::clicked, this, &frmbookrpt::cmdprint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmbookrpt::cmdClose_Click);
}

// Called whenever the kind changes, because a new list starts with no row ticked and an old Select
// All mark would no longer describe it.
void frmbookrpt::clearSelectOptions()
{
    ui::clearChoice({optSelect[0], optSelect[1]});
}

void frmbookrpt::Option1_Click()
{
    Option3->setChecked(false);
    clearSelectOptions();
    // Category and author belong to the authorwise kind alone. The author box needs no disabling,
    // since it is left without entries.
    cmbCategory->clear();
    cmbauthor->clear();
    cmbCategory->setEnabled(false);
    ui::runShowingFailure([this] { LoadAllbooks(); }, kBookReportWindowTitle);
}

void frmbookrpt::Option2_Click()
{
    // Nothing can be listed until a category and an author are chosen, so the rows of the previous
    // kind are removed now.
    lvwItems->clear();
    clearSelectOptions();
    Option3->setChecked(false);
    ui::runShowingFailure([this] { LoadCategory(); }, kBookReportWindowTitle);
    cmbCategory->setEnabled(true);
}

void frmbookrpt::Option3_Click()
{
    clearSelectOptions();
    // Option1 and Option2 exclude each other, and Qt ignores setChecked(false) on the checked
    // button of such a pair, so a plain call would not clear them.
    ui::clearChoice({Option1, Option2});
    cmbCategory->clear();
    cmbauthor->clear();
    cmbCategory->setEnabled(false);
    ui::runShowingFailure([this] { LoadPublishers(); }, kBookReportWindowTitle);
}

void frmbookrpt::cmbCategory_Click()
{
    if (cmbCategory->currentText().isEmpty())
        return;
    ui::runShowingFailure([this] {
        cmbauthor->clear();
        cmbauthor->addItem(kAll);
        // Author 7, Ann Lee, is shown with "7-" before the names. The id is also stored as the
        // entry's data, so later steps never parse the text.
        for (const CategoryAuthor& author : authorsOfCategory(modMain::gcnMain(), cmbCategory->currentText()))
            cmbauthor->addItem(QString::number(author.id) + QLatin1Char('-') + author.firstName + author.lastName, author.id);
        // No author is chosen until the user picks one (the list stays as it is till then).
        cmbauthor->setCurrentIndex(-1);
    }, kBookReportWindowTitle);
}

void frmbookrpt::cmbauthor_Click()
{
    if (cmbauthor->currentText().isEmpty())
        return;
    ui::runShowingFailure([this] { LoadBooks(); }, kBookReportWindowTitle);
}

void frmbookrpt::optSelect_Click(int index)
{
    ui::tickAllRows(lvwItems, index == 0);
}

// Qt selects the first entry when items are added to an empty box. Setting the index to -1 undoes
// that and leaves the text empty, which cmdprint_Click takes to mean that no category is chosen.
void frmbookrpt::LoadCategory()
{
    cmbCategory->clear();
    cmbCategory->addItems(bookCategoryNames(modMain::gcnMain()));
    cmbCategory->setCurrentIndex(-1);
}

namespace {

// The rows are read before this is called, so a query that throws leaves the old list standing.
// Each item is owned by the list, and clear() deletes it.
void fillItems(QTreeWidget* list, const QStringList& headers, const QVector<ListedItem>& rows)
{
    list->clear();
    list->setHeaderLabels(headers);
    for (const ListedItem& row : rows) {
        auto* item = new QTreeWidgetItem(list, {QString::number(row.id), row.name.trimmed()});
        item->setData(0, Qt::UserRole, row.id);
        // Setting a state is what makes the check box appear; without it the row could not be
        // ticked.
        item->setCheckState(0, Qt::Unchecked);
    }
}

} // namespace

void frmbookrpt::LoadAllbooks()
{
    ui::BusyPointer busy;
    fillItems(lvwItems, {QStringLiteral("Title Id"), QStringLiteral("Title")}, allTitles(modMain::gcnMain()));
}

void frmbookrpt::LoadBooks()
{
    ui::BusyPointer busy;
    // titlesOfCategory takes 0 as every author, so <All> passes 0 and the entry for author 7
    // passes 7.
    const int author = cmbauthor->currentText() == kAll ? 0 : cmbauthor->currentData().toInt();
    fillItems(lvwItems, {QStringLiteral("Title Id"), QStringLiteral("Title")},
              titlesOfCategory(modMain::gcnMain(), cmbCategory->currentText(), author));
}

void frmbookrpt::LoadPublishers()
{
    ui::BusyPointer busy;
    fillItems(lvwItems, {QStringLiteral("Id"), QStringLiteral("Publisher Name")}, allPublishers(modMain::gcnMain()));
}

// Reads the ids from the row data set in fillItems. They are title ids or publisher ids depending
// on which load ran last, and the result is empty when nothing is ticked.
QVector<int> frmbookrpt::tickedIds() const
{
    QVector<int> ids;
    for (const QTreeWidgetItem* row : ui::tickedRows(lvwItems))
        ids << row->data(0, Qt::UserRole).toInt();
    return ids;
}

void frmbookrpt::InsertBooks()
{
    fillTempBooks(modMain::gcnMain(), tickedIds());
}

void frmbookrpt::InsertPublishers()
{
    fillTempPublishers(modMain::gcnMain(), tickedIds());
}

// The work table must already be filled. One report control serves every print, so it is reset
// first: an empty selection sets no formula here, and one from an earlier print must not carry
// over.
void frmbookrpt::printReport(const QString& file, const QString& selection)
{
    rptbooks.reset();
    rptbooks.setReportFileName(shell::reportFilePath(file));
    if (!selection.isEmpty())
        rptbooks.setSelectionFormula(selection);
    rptbooks.setParameterField(0, sessionParameter(modMain::gcnMain()));
    shell::launchReport(rptbooks, kBookReportWindowTitle);
}

void frmbookrpt::cmdprint_Click()
{
    // Only the authorwise report needs a category and an author, so the other kinds skip these
    // checks.
    if (!Option3->isChecked() && !Option1->isChecked() && Option2->isChecked()) {
        if (cmbCategory->currentText().isEmpty()) {
            ui::MsgBox(QStringLiteral("Select category"));
            cmbCategory->setFocus();
            return;
        }
        if (cmbauthor->currentText().isEmpty()) {
            ui::MsgBox(QStringLiteral("Select Author"));
            cmbauthor->setFocus();
            return;
        }
    }
    // Filling and printing share one guarded block, so a failure thrown while filling ends it
    // before the report is launched.
    ui::runShowingFailure([this] {
        if (Option3->isChecked()) {
            InsertPublishers();
            printReport(QStringLiteral("\\Reports\\rptbookspublisherwise.rpt"), {});
        } else if (Option1->isChecked()) {
            InsertBooks();
            printReport(QStringLiteral("\\Reports\\rptbooks.rpt"), {});
        } else if (Option2->isChecked()) {
            // Within the formula an apostrophe is written twice, so the name stays one text.
            const QString category = modMain::SqlQuote(cmbCategory->currentText());
            InsertBooks();
            // With <All> the formula limits the category only. For author 7 in category Women's it
            // ends with ='Women''s' and {vw_rptbooks.nauthorid}=7.
            if (cmbauthor->currentText() == kAll)
                printReport(QStringLiteral("\\Reports\\rptbookscategorywise.rpt"),
                            QStringLiteral("{vw_rptBooks.ntitleid}={tempbooks.ntitleid}and{vw_rptbooks.scategoryname}='")
                                + category + QStringLiteral(" '"));
            else
                printReport(QStringLiteral("\\Reports\\rptbooksauthorwise.rpt"),
                            QStringLiteral("{vw_rptbooks.ntitleid}={tempbooks.ntitleid} and {vw_rptbooks.scategoryname}='")
                                + category + QStringLiteral("' and {vw_rptbooks.nauthorid}=")
                                + QString::number(cmbauthor->currentData().toInt()));
        }
    }, kBookReportWindowTitle);
    hide();
}

void frmbookrpt::cmdClose_Click()
{
    close();
}

} // namespace library

#include "moc_book_report_window.cpp"
