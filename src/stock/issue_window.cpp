#include "stock/issue_window.h"

#include "stock/stock_issue.h"
#include "stock/stock_lookups.h"
#include "platform/db/procedures.h"
#include "platform/ui/failure.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"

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

const QString kTitle = QStringLiteral("Stock Issue");
const QString kTransferTitle = QStringLiteral("Stock Transfer");

purchasing::StoresDocumentForm::Settings issueSettings()
{
    purchasing::StoresDocumentForm::Settings s;
    s.caption = QStringLiteral("Item Issue Details");
    s.title = kTitle;
    s.buttonCaptions = {QStringLiteral("New"),   QStringLiteral("Edit"),   QStringLiteral("Delete"),
                        QStringLiteral("&Save"), QStringLiteral("Cancel"), QStringLiteral("Close"),
                        QStringLiteral("  &View   Reports")};
    s.deleteQuestion =
        QStringLiteral("You are about to delete current Goods Transfer Note. Do you wish to continue?");
    s.deleteFailed = QStringLiteral("The issue was not deleted.");
    s.deleteTitle = kTransferTitle;
    s.closeTitle = QStringLiteral("Stock Issue Details");
    s.unknownCodeRefused = true;
    s.hideEmptyItemList = true;
    return s;
}

QString fourDigits(int code)
{
    return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

} // namespace

frmStockTransfer::frmStockTransfer(QWidget* parent)
    : QuantityDocumentForm(issueSettings(), {kTransferTitle, -1}, parent)
{
    setObjectName(QStringLiteral("frmStockTransfer"));
    buildHeader();
    fmeDetail->setTitle(QStringLiteral("Transfer Details:"));
    fmeDetail->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    TxtItemName->setReadOnly(true);
    TxtItemName->setFocusPolicy(Qt::NoFocus);
    txtCode->setMaxLength(4);
    addEntryColumn(QStringLiteral("Item Code"), txtCode, 70);
    addEntryColumn(QStringLiteral("Item Name "), TxtItemName, 300);
    addEntryColumn(QStringLiteral("Unit "), lblUnit, 80);
    addEntryColumn(QStringLiteral("Qty "), txtQty, 80);
    useQuantityEntry(QStringLiteral("Available  Qty :"));
    setLineColumns({72, 302, 82, 82, 0}, {3});
    connect(cmdOprn[6], &QPushButton::clicked, this, &frmStockTransfer::ViewReports);
    cmdOprn[6]->setMinimumHeight(40);

    LoadStaffList();
    ClearAll();
    cmbStaff->setEnabled(false);
    LoadNoteList();
    CancelAction();
    resize(760, 480);
}

void frmStockTransfer::buildHeader()
{
    auto* row = new QHBoxLayout;
    headerLayout->addLayout(row);
    txtSTINo = new QLineEdit(fmeHeader);
    txtSTINo->setObjectName(QStringLiteral("txtSTINo"));
    txtSTINo->setReadOnly(true);
    txtSTINo->setFixedWidth(90);
    dtpStIssue = new QDateEdit(QDate::currentDate(), fmeHeader);
    dtpStIssue->setObjectName(QStringLiteral("dtpStIssue"));
    dtpStIssue->setCalendarPopup(true);
    dtpStIssue->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cmbStaff = new QComboBox(fmeHeader);
    cmbStaff->setObjectName(QStringLiteral("cmbStaff"));
    cmbStaff->setMinimumWidth(280);
    cmbStaff->installEventFilter(this);
    useNoteList(txtSTINo, dtpStIssue);
    dbcNote->setObjectName(QStringLiteral("dbcSTIssue"));
    dbcNote->setFixedWidth(90);
    row->addWidget(new QLabel(QStringLiteral("STI No:"), fmeHeader));
    row->addWidget(txtSTINo);
    row->addWidget(dbcNote);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("STI Date:"), fmeHeader));
    row->addWidget(dtpStIssue);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("Issued To :"), fmeHeader));
    row->addWidget(cmbStaff, 1);
}

void frmStockTransfer::LoadStaffList()
{
    ui::runShowingFailure(
        [this] {
            for (const StaffEntry& entry : StockIssue::staffList(modMain::gcnMain()))
                cmbStaff->addItem(entry.text, entry.id);
        },
        kTitle);
}

void frmStockTransfer::LockEntry(bool locked)
{
    dtpStIssue->setEnabled(!locked);
    fmeDetail->setEnabled(!locked);
    cmbStaff->setEnabled(!locked);
}

void frmStockTransfer::ClearHeader()
{
    txtSTINo->clear();
    {
        const QSignalBlocker block(dtpStIssue);
        dtpStIssue->setDate(QDate::currentDate());
    }
    LoadNoteList();
    showNoteList(false);
    cmbStaff->setCurrentIndex(-1);
    m_loaded = 0;
}

bool frmStockTransfer::ValidateNote()
{
    if (flxDetail->rowCount() == 0) {
        message(QStringLiteral("Atleast one item should be in item details!"));
        txtCode->setFocus();
        return false;
    }
    if (cmbStaff->currentIndex() < 0) {
        message(QStringLiteral("Staff field can't be left blank!"));
        cmbStaff->setFocus();
        return false;
    }
    return true;
}

void frmStockTransfer::SaveNote()
{
    IssueData issue;
    issue.number = mode() == Editing ? m_loaded : 0;
    issue.date = dtpStIssue->date();
    issue.staffId = cmbStaff->currentData().toString();
    for (int row = 0; row < flxDetail->rowCount(); ++row)
        issue.lines.append({int(purchasing::leadingAmount(cell(row, 0)).cents() / 100), cell(row, 1), cell(row, 2),
                            purchasing::leadingQuantity(cell(row, 3))});
    m_loaded = StockIssue::save(modMain::gcnMain(), issue);
    txtSTINo->setText(QString::number(m_loaded));
}

void frmStockTransfer::AfterSave()
{
    LoadNoteList();
    showNoteList(false);
}

void frmStockTransfer::DeleteNote()
{
    if (m_loaded != 0)
        StockIssue::remove(modMain::gcnMain(), m_loaded);
}

void frmStockTransfer::AfterDelete()
{
    LoadNoteList();
}

void frmStockTransfer::AfterNew()
{
    showNoteList(false);
    cmbStaff->setFocus();
}

void frmStockTransfer::AfterEdit()
{
    LoadNoteList();
}

void frmStockTransfer::ViewHeader()
{
    if (m_loaded == 0)
        return;
    NoteChosen(m_loaded);
}

QVector<int> frmStockTransfer::NotesOn(const QDate& day)
{
    return StockIssue::numbersOn(modMain::gcnMain(), day);
}

void frmStockTransfer::NoteChosen(int number)
{
    try {
        if (const auto issue = StockIssue::find(modMain::gcnMain(), number))
            showIssue(*issue);
    } catch (const std::exception& error) {
        ui::MsgBox(QStringLiteral("ViewHeader") + QString::fromUtf8(error.what()));
    }
}

void frmStockTransfer::showIssue(const IssueData& issue)
{
    m_loaded = issue.number;
    txtSTINo->setText(QString::number(issue.number));
    {
        const QSignalBlocker block(dtpStIssue);
        dtpStIssue->setDate(issue.date);
    }
    const int staff = cmbStaff->findData(issue.staffId);
    if (staff < 0 && !issue.staffId.isEmpty()) {
        // A staff member no longer on the staff list keeps the issue's id.
        cmbStaff->addItem(issue.staffId + QStringLiteral("  "), issue.staffId);
        cmbStaff->setCurrentIndex(cmbStaff->count() - 1);
    } else {
        cmbStaff->setCurrentIndex(staff);
    }
    flxDetail->setRowCount(0);
    for (const IssueLine& line : issue.lines)
        insertLine(0, {fourDigits(line.itemCode), line.itemName, line.unit, purchasing::quantityText(line.qty)});
}

QVector<ItemRow> frmStockTransfer::SearchItemsByCode(const QString& typed)
{
    try {
        return StockLookups::itemsFromCode(modMain::gcnMain(), typed);
    } catch (const std::exception& error) {
        ui::showFailure(error, kTitle);
        return {};
    }
}

QVector<ItemRow> frmStockTransfer::SearchItemsByName(const QString&)
{
    // The name box only shows the item found by its code.
    return {};
}

Decimal frmStockTransfer::AvailableQty(int itemCode)
{
    db::Database& database = modMain::gcnMain();
    const QVariant qty =
        db::callProcedure(database, QStringLiteral("spc_availqty"), {dtpStIssue->date(), itemCode}).value();
    Decimal available = quantityOf(qty);
    // What the stored issue holds is given back while it is edited.
    if (mode() == Editing && m_loaded != 0)
        available = plus(available, StockIssue::heldBy(database, m_loaded, itemCode, dtpStIssue->date()));
    return available;
}

void frmStockTransfer::AcceptItem(const ItemRow& item)
{
    Decimal available;
    try {
        available = AvailableQty(item.code);
    } catch (const std::exception& error) {
        ui::showFailure(error, kTitle);
        return;
    }
    {
        const QSignalBlocker code(txtCode);
        const QSignalBlocker name(TxtItemName);
        txtCode->setText(fourDigits(item.code));
        TxtItemName->setText(item.name);
    }
    lblUnit->setText(item.unit);
    showAvailableQuantity(available);
    hideItemList();
    txtQty->setFocus();
    txtQty->selectAll();
}

void frmStockTransfer::ViewReports()
{
    if (shell::mdiORVIK* main = shell::mdiORVIK::instance()) {
        main->openWindow(QStringLiteral("frmStockReport"), shell::ShowMode::Modeless, true);
        return;
    }
    if (QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmStockReport")))
        window->show();
}

bool frmStockTransfer::eventFilter(QObject* watched, QEvent* event)
{
    // A staff member is only chosen from the list: typed characters are dropped.
    if (watched == cmbStaff && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty() &&
        static_cast<QKeyEvent*>(event)->text().at(0).isPrint())
        return true;
    return QuantityDocumentForm::eventFilter(watched, event);
}

} // namespace stock
