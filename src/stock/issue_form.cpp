/*
 * Enters, shows and saves issues of items from stock, on top of the dated note handling in
 * DatedNoteForm. A typed code is looked up by SearchItemsByCode, AcceptItem fills the entry row
 * with the item and its available quantity, and the base class checks that quantity and keeps the
 * lines. SaveNote gathers header and lines into one IssueData; showIssue spreads a stored one over
 * the form again. Data access goes through the functions in Records, and the fields a kind of
 * issue adds pass through headerInto and showHeader.
 */
#include "stock/issue_form.h"

#include "platform/ui/typed_number.h"
#include "stores/stock_floor.h"
#include "stores/stock_quantities.h"
#include "platform/db/procedures.h"
#include "platform/ui/failure.h"
#include "shell/window_opening.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace stock {

namespace {

const QString kIssueFormTitle = QStringLiteral("Stock Issue");
const QString kTransferTitle = QStringLiteral("Stock Transfer");

purchasing::StoresDocumentForm::Settings issueSettings(const QString& deleteFailed)
{
    purchasing::StoresDocumentForm::Settings s;
    s.caption = QStringLiteral("Item Issue Details");
    s.title = kIssueFormTitle;
    // The seventh caption is for the form's own button, which the constructor reaches as
    // FirstOwnButton and connects to ViewReports.
    s.buttonCaptions = {QStringLiteral("New"),   QStringLiteral("Edit"),   QStringLiteral("Delete"),
                        QStringLiteral("&Save"), QStringLiteral("Cancel"), QStringLiteral("Close"),
                        QStringLiteral("  &View   Reports")};
    s.deleteQuestion =
        QStringLiteral("You are about to delete current Goods Transfer Note. Do you wish to continue?");
    s.deleteFailed = deleteFailed;
    s.deleteTitle = kTransferTitle;
    s.closeTitle = QStringLiteral("Stock Issue Details");
    s.unknownCodeRefused = true;
    s.hideEmptyItemList = true;
    return s;
}

} // namespace

// The base class is initialised first and takes copies of the two functions it needs; only then is
// records moved into this class's own m_records, so nothing is read from it after the move.
IssueForm::IssueForm(Records records, const Texts& texts, QWidget* parent)
    : DatedNoteForm(issueSettings(texts.deleteFailed), {records.numbersOn, records.remove}, QuantityTexts{kTransferTitle, -1}, parent),
      m_records(std::move(records))
{
    buildHeader(texts);
    fmeDetail->setTitle(QStringLiteral("Transfer Details:"));
    TxtItemName->setReadOnly(true);
    TxtItemName->setFocusPolicy(Qt::NoFocus);
    txtCode->setMaxLength(texts.codeLength);
    addEntryColumn(QStringLiteral("Item Code"), txtCode, 70);
    addEntryColumn(QStringLiteral("Item Name "), TxtItemName, 300);
    addEntryColumn(QStringLiteral("Unit "), lblUnit, 80);
    addEntryColumn(QStringLiteral("Qty "), txtQty, 80);
    useQuantityEntry(QStringLiteral("Available  Qty :"));
    // The grid columns are each 2 wider than the entry boxes above them (70 and 72, 300 and 302),
    // so the two sets of widths should change together. The last column has no width.
    setLineColumns({72, 302, 82, 82, 0}, {3});
    connect(cmdOprn[FirstOwnButton], &QPushButton::clicked, this, &IssueForm::ViewReports);
    cmdOprn[FirstOwnButton]->setMinimumHeight(40);
}

// Kept apart from the constructor, where a virtual call would not yet reach the overrides of a
// derived class.
void IssueForm::start()
{
    ClearAll();
    LoadNoteList();
    CancelAction();
    resize(760, 480);
}

void IssueForm::buildHeader(const Texts& texts)
{
    m_headerRow = new QHBoxLayout;
    headerLayout->addLayout(m_headerRow);
    txtSTINo = new QLineEdit(fmeHeader);
    txtSTINo->setObjectName(QStringLiteral("txtSTINo"));
    txtSTINo->setReadOnly(true);
    txtSTINo->setFixedWidth(90);
    dtpStIssue = shell::proposedDatePicker(fmeHeader);
    dtpStIssue->setObjectName(QStringLiteral("dtpStIssue"));
    useDatedNote(txtSTINo, dtpStIssue);
    dbcNote->setObjectName(QStringLiteral("dbcSTIssue"));
    dbcNote->setFixedWidth(90);
    m_headerRow->addWidget(new QLabel(texts.numberLabel, fmeHeader));
    m_headerRow->addWidget(txtSTINo);
    m_headerRow->addWidget(dbcNote);
    m_headerRow->addSpacing(16);
    m_headerRow->addWidget(new QLabel(texts.dateLabel, fmeHeader));
    m_headerRow->addWidget(dtpStIssue);
}

// A new issue goes out with number 0, and the number that save returns becomes the note on
// display. If save throws, setLoaded is not reached and the form keeps the number it had. Too
// little stock is turned into SaveRefused with the wording CheckQty uses; other exceptions pass
// through unchanged.
void IssueForm::SaveNote()
{
    IssueData issue;
    issue.number = numberToSave();
    issue.date = dtpStIssue->date();
    headerInto(issue);
    issue.lines = typedLines<IssueLine>();
    try {
        setLoaded(m_records.save(modMain::gcnMain(), issue));
    } catch (const InsufficientStock&) {
        // Another issue took the stock meanwhile, or a later one needs it.
        throw purchasing::SaveRefused(QString::fromLatin1(kInsufficientStock));
    }
    txtSTINo->setText(QString::number(loadedNote()));
}

// When no issue has this number, the display stays as it was.
void IssueForm::showStoredNote(int number)
{
    if (const auto issue = m_records.find(modMain::gcnMain(), number))
        showIssue(*issue);
}

void IssueForm::showIssue(const IssueData& issue)
{
    showNumberAndDate(issue.number, issue.date);
    showHeader(issue);
    // The grid shows the chosen issue alone.
    flxDetail->setRowCount(0);
    for (const IssueLine& line : issue.lines)
        showQuantityLine(line, fourDigitCode(line.itemCode), purchasing::quantityText(line.qty));
}

QVector<ItemRow> IssueForm::SearchItemsByCode(const QString& typed)
{
    try {
        return m_records.itemsFromCode(modMain::gcnMain(), typed);
    } catch (const std::exception& error) {
        ui::showFailure(error, kIssueFormTitle);
        return {};
    }
}

// Asks for the stock on the picked date, then adds back what the edited issue itself holds. If the
// procedure answers 5 and this issue already has 3 of the item, 8 are available; without that,
// saving an unchanged issue's quantities could look like too much. Errors are left to the caller.
Decimal IssueForm::AvailableQty(int itemCode)
{
    db::Database& database = modMain::gcnMain();
    const QVariant qty =
        db::callProcedure(database, m_records.availabilityProcedure, {dtpStIssue->date(), itemCode}).value();
    Decimal available = quantityOf(qty);
    // What the stored issue holds is given back while it is edited.
    if (mode() == Editing && loadedNote() != 0)
        available = plus(available, m_records.heldBy(database, loadedNote(), itemCode, dtpStIssue->date()));
    return available;
}

// The stock is asked for before any box changes, so a failed query leaves the entry row untouched.
void IssueForm::AcceptItem(const ItemRow& item)
{
    Decimal available;
    try {
        available = AvailableQty(item.code);
    } catch (const std::exception& error) {
        ui::showFailure(error, kIssueFormTitle);
        return;
    }
    {
        // Filling the boxes would otherwise emit textChanged just as typing does, and could set
        // off another search for the item just chosen.
        const QSignalBlocker code(txtCode);
        const QSignalBlocker name(TxtItemName);
        txtCode->setText(fourDigitCode(item.code));
        TxtItemName->setText(item.name);
    }
    lblUnit->setText(item.unit);
    showAvailableQuantity(available);
    hideItemList();
    txtQty->setFocus();
    txtQty->selectAll();
}

// Modeless lets the user go on working in this form while the report window is open.
void IssueForm::ViewReports()
{
    shell::openWindowByName(QStringLiteral("frmStockReport"), shell::ShowMode::Modeless);
}

} // namespace stock

#include "moc_issue_form.cpp"
