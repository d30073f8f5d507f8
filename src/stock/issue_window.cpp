/*
 * Runs a window for entering, editing and browsing numbered stock issues on top of
 * StoresDocumentForm. The settings in m_issue supply the record functions, the availability
 * procedure and the texts. A picked item goes through AcceptItem, which shows what AvailableQty
 * works out; SaveNote gathers header and lines into an IssueData, and showIssue puts a stored one
 * back on screen. The staff list exists only when issuedToStaff is set, and a null cmbStaff marks
 * its absence.
 */
#include "stock/issue_window.h"

#include "stock/stock_issue.h"
#include "stock/stock_lookups.h"
#include "stores/stock_floor.h"
#include "stores/stock_quantities.h"
#include "platform/db/procedures.h"
#include "platform/ui/failure.h"
#include "platform/ui/shown_words.h"
#include "shell/window_opening.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace stock {

namespace {

const QString kIssueWindowTitle = QStringLiteral("Stock Issue");
const QString kIssueTransferTitle = QStringLiteral("Stock Transfer");

purchasing::StoresDocumentForm::Settings issueDocumentSettings(const QString& deleteFailed)
{
    purchasing::StoresDocumentForm::Settings s;
    s.caption = QStringLiteral("Item Issue Details");
    s.title = kIssueWindowTitle;
    s.buttonCaptions = {QStringLiteral("New"),   QStringLiteral("Edit"),   QStringLiteral("Delete"),
                        QStringLiteral("&Save"), QStringLiteral("Cancel"), QStringLiteral("Close"),
                        QStringLiteral("  &View   Reports")};
    s.deleteQuestion =
        QStringLiteral("You are about to delete current Goods Transfer Note. Do you wish to continue?");
    s.deleteFailed = deleteFailed;
    s.deleteTitle = kIssueTransferTitle;
    s.closeTitle = QStringLiteral("Stock Issue Details");
    s.unknownCodeRefused = true;
    s.hideEmptyItemList = true;
    return s;
}

} // namespace

// The initialisers must follow the order of the members in IssueSettings. A global in another file
// must not copy this value in its own initialiser, as the order between files is not fixed.
const IssueSettings staffIssue{.windowName = QStringLiteral("frmStockTransfer"),
                               .save = &StockIssue::save,
                               .remove = &StockIssue::remove,
                               .find = &StockIssue::find,
                               .numbersOn = &StockIssue::numbersOn,
                               .heldBy = &StockIssue::heldBy,
                               .itemsFromCode = &StockLookups::itemsFromCode,
                               .availabilityProcedure = QStringLiteral("spc_availqty"),
                               .deleteFailed = QStringLiteral("The issue was not deleted."),
                               .numberLabel = QStringLiteral("STI No:"),
                               .dateLabel = QStringLiteral("STI Date:"),
                               .codeLength = 4,
                               .detailStyle = QStringLiteral("QGroupBox { color: blue; }"),
                               .issuedToStaff = true,
                               .addJoinsLines = false};

// The base class is initialised before the member, so deleteFailed is read while settings is still
// whole. The body must use m_issue, as settings has been moved from.
IssueWindow::IssueWindow(IssueSettings settings, QWidget* parent)
    : StoresDocumentForm(issueDocumentSettings(settings.deleteFailed), parent), m_issue(std::move(settings))
{
    setObjectName(m_issue.windowName);
    buildHeader();
    fmeDetail->setTitle(QStringLiteral("Transfer Details:"));
    fmeDetail->setStyleSheet(m_issue.detailStyle);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtQty->setObjectName(QStringLiteral("txtQty"));
    TxtItemName->setReadOnly(true);
    TxtItemName->setFocusPolicy(Qt::NoFocus);
    txtCode->setMaxLength(m_issue.codeLength);
    addEntryColumn(QStringLiteral("Item Code"), txtCode, 70);
    addEntryColumn(QStringLiteral("Item Name "), TxtItemName, 300);
    addEntryColumn(QStringLiteral("Unit "), lblUnit, 80);
    addEntryColumn(QStringLiteral("Qty "), txtQty, 80);
    useQuantityEntry({QStringLiteral("Available  Qty :"), kIssueTransferTitle, -1, m_issue.addJoinsLines});
    // The first four widths are those of the entry columns plus 2 (70 gives 72, 300 gives 302, 80
    // gives 82), so change both together to keep the boxes in line with the grid.
    setLineColumns({72, 302, 82, 82, 0}, {3});
    connect(cmdOprn[FirstOwnButton], &QPushButton::clicked, this, &IssueWindow::ViewReports);
    cmdOprn[FirstOwnButton]->setMinimumHeight(40);

    // These run once the widgets above stand, and not in the base constructor, where virtual calls
    // would not yet reach this class's overrides.
    ClearAll();
    LoadNoteList();
    CancelAction();
    resize(760, 480);
}

void IssueWindow::buildHeader()
{
    auto* headerRow = new QHBoxLayout;
    headerLayout->addLayout(headerRow);
    txtSTINo = new QLineEdit(fmeHeader);
    txtSTINo->setObjectName(QStringLiteral("txtSTINo"));
    txtSTINo->setReadOnly(true);
    txtSTINo->setFixedWidth(90);
    dtpStIssue = shell::proposedDatePicker(fmeHeader);
    dtpStIssue->setObjectName(QStringLiteral("dtpStIssue"));
    useNoteList(txtSTINo, dtpStIssue, {m_issue.numbersOn, m_issue.remove});
    dbcNote->setObjectName(QStringLiteral("dbcSTIssue"));
    dbcNote->setFixedWidth(90);
    headerRow->addWidget(new QLabel(m_issue.numberLabel, fmeHeader));
    headerRow->addWidget(txtSTINo);
    headerRow->addWidget(dbcNote);
    headerRow->addSpacing(16);
    headerRow->addWidget(new QLabel(m_issue.dateLabel, fmeHeader));
    headerRow->addWidget(dtpStIssue);
    if (m_issue.issuedToStaff)
        addStaffList(headerRow);
    else
        headerRow->addStretch();
}

void IssueWindow::addStaffList(QHBoxLayout* headerRow)
{
    cmbStaff = new QComboBox(fmeHeader);
    cmbStaff->setObjectName(QStringLiteral("cmbStaff"));
    cmbStaff->setMinimumWidth(280);
    cmbStaff->installEventFilter(this);
    // Tab goes from the date to the staff member, as the header reads.
    setTabOrder(dtpStIssue, cmbStaff);
    headerRow->addSpacing(16);
    headerRow->addWidget(new QLabel(QStringLiteral("Issued To :"), fmeHeader));
    headerRow->addWidget(cmbStaff, 1);
    ui::runShowingFailure(
        [this] {
            // Each entry carries the staff id as its data: SaveNote reads it back with
            // currentData, and showIssue finds the entry by it.
            for (const StaffEntry& entry : StockIssue::staffList(modMain::gcnMain()))
                ui::addShownEntry(cmbStaff, entry.text, entry.id, entry.name);
        },
        kIssueWindowTitle);
}

void IssueWindow::LockEntry(bool locked)
{
    StoresDocumentForm::LockEntry(locked);
    if (cmbStaff)
        cmbStaff->setEnabled(!locked);
}

// Index -1 means nobody is chosen, the state ValidateNote refuses. It has to be set outright,
// because a combo box selects its first entry by itself when it is filled.
void IssueWindow::ClearHeader()
{
    StoresDocumentForm::ClearHeader();
    if (cmbStaff)
        cmbStaff->setCurrentIndex(-1);
}

// The base class checks first, so the staff list is looked at only for a note that has passed
// there.
bool IssueWindow::ValidateNote()
{
    if (!StoresDocumentForm::ValidateNote())
        return false;
    if (cmbStaff && cmbStaff->currentIndex() < 0)
        return refuse(QStringLiteral("Staff field can't be left blank!"), cmbStaff);
    return true;
}

void IssueWindow::AfterNew()
{
    StoresDocumentForm::AfterNew();
    if (cmbStaff)
        cmbStaff->setFocus();
}

void IssueWindow::SaveNote()
{
    IssueData issue;
    issue.number = numberToSave();
    issue.date = dtpStIssue->date();
    if (cmbStaff) {
        issue.staffId = cmbStaff->currentData().toString();
        issue.staffName = ui::chosenEntryWords(cmbStaff);
    }
    issue.lines = typedLines<IssueLine>();
    try {
        // The number save returns becomes the loaded note and is shown below, whatever number was
        // sent. When save throws, setLoaded is not reached and the number box keeps its text.
        setLoaded(m_issue.save(modMain::gcnMain(), issue));
    } catch (const InsufficientStock&) {
        // Another issue took the stock meanwhile, or a later one needs it.
        throw purchasing::SaveRefused(QString::fromLatin1(kInsufficientStock));
    }
    txtSTINo->setText(QString::number(loadedNote()));
}

// A number with no stored issue, deleted meanwhile for example, leaves the window as it is.
void IssueWindow::showStoredNote(int number)
{
    if (const auto issue = m_issue.find(modMain::gcnMain(), number))
        showIssue(*issue);
}

void IssueWindow::showIssue(const IssueData& issue)
{
    showNumberAndDate(issue.number, issue.date);
    if (cmbStaff) {
        // An id missing from the list gives -1. An id such as 17 is then added as its own entry
        // and chosen, so saving the issue again keeps it; a blank id selects nothing. The entry
        // stays for later issues with that id.
        const int staff = cmbStaff->findData(issue.staffId);
        if (staff < 0 && !issue.staffId.isEmpty()) {
            // A staff member no longer on the staff list keeps the issue's id.
            cmbStaff->addItem(issue.staffId + QStringLiteral("  "), issue.staffId);
            cmbStaff->setCurrentIndex(cmbStaff->count() - 1);
        } else {
            cmbStaff->setCurrentIndex(staff);
        }
    }
    // The grid shows the chosen issue alone.
    flxDetail->setRowCount(0);
    for (const IssueLine& line : issue.lines)
        showQuantityLine(line, fourDigitCode(line.itemCode), purchasing::quantityText(line.qty));
}

QVector<ItemRow> IssueWindow::SearchItemsByCode(const QString& typed)
{
    try {
        return m_issue.itemsFromCode(modMain::gcnMain(), typed);
    } catch (const std::exception& error) {
        ui::showFailure(error, kIssueWindowTitle);
        return {};
    }
}

// While a stored issue is edited, its own quantity is added to the procedure's figure: 5 available
// and 3 held by the issue give 8. heldBy is asked for the date in the picker, so redating the
// issue can change the answer. A loaded number of 0 gives nothing back.
Decimal IssueWindow::AvailableQty(int itemCode)
{
    db::Database& database = modMain::gcnMain();
    const QVariant qty =
        db::callProcedure(database, m_issue.availabilityProcedure, {dtpStIssue->date(), itemCode}).value();
    Decimal available = quantityOf(qty);
    // What the stored issue holds is given back while it is edited.
    if (mode() == Editing && loadedNote() != 0)
        available = plus(available, m_issue.heldBy(database, loadedNote(), itemCode, dtpStIssue->date()));
    return available;
}

void IssueWindow::AcceptItem(const ItemRow& item)
{
    Decimal available;
    try {
        // Read before anything is shown, so a failed query leaves the entry fields untouched. The
        // figure is only that of the moment; SaveNote still has to handle InsufficientStock.
        available = AvailableQty(item.code);
    } catch (const std::exception& error) {
        ui::showFailure(error, kIssueWindowTitle);
        return;
    }
    showEntryItem(item);
    showAvailableQuantity(available);
    hideItemList();
    txtQty->setFocus();
    txtQty->selectAll();
}

void IssueWindow::ViewReports()
{
    shell::openWindowByName(QStringLiteral("frmStockReport"), shell::ShowMode::Modeless);
}

// Letters and the space carry printable text and stop here, where the combo box would otherwise
// jump to an entry or open its list. Arrow keys carry no text and Tab a control character, so they
// pass on.
bool IssueWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A staff member is only chosen from the list: typed characters are dropped.
    if (cmbStaff && watched == cmbStaff && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty() && static_cast<QKeyEvent*>(event)->text().at(0).isPrint())
        return true;
    return StoresDocumentForm::eventFilter(watched, event);
}

} // namespace stock

#include "moc_issue_window.cpp"
