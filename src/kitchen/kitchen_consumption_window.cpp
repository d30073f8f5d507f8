#include "kitchen/kitchen_consumption_window.h"

#include "kitchen/kitchen_consumption.h"
#include "kitchen/kitchen_lookups.h"

#include "stock/stock_quantities.h"
#include "platform/db/procedures.h"
#include "platform/ui/failure.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace kitchen {

namespace {

const QString kTitle = QStringLiteral("Stock Issue");
const QString kTransferTitle = QStringLiteral("Stock Transfer");

purchasing::StoresDocumentForm::Settings consumptionSettings()
{
    purchasing::StoresDocumentForm::Settings s;
    s.caption = QStringLiteral("Item Issue Details");
    s.title = kTitle;
    s.buttonCaptions = {QStringLiteral("New"),   QStringLiteral("Edit"),   QStringLiteral("Delete"),
                        QStringLiteral("&Save"), QStringLiteral("Cancel"), QStringLiteral("Close"),
                        QStringLiteral("  &View   Reports")};
    s.deleteQuestion =
        QStringLiteral("You are about to delete current Goods Transfer Note. Do you wish to continue?");
    s.deleteFailed = QStringLiteral("The consumption note was not deleted.");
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

frmKitchenConsumption::frmKitchenConsumption(QWidget* parent)
    : QuantityDocumentForm(consumptionSettings(), {kTransferTitle, -1}, parent)
{
    setObjectName(QStringLiteral("frmKitchenConsumption"));
    buildHeader();
    fmeDetail->setTitle(QStringLiteral("Transfer Details:"));
    TxtItemName->setReadOnly(true);
    TxtItemName->setFocusPolicy(Qt::NoFocus);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtQty->setObjectName(QStringLiteral("txtQty"));
    txtCode->setMaxLength(9);
    addEntryColumn(QStringLiteral("Item Code"), txtCode, 70);
    addEntryColumn(QStringLiteral("Item Name "), TxtItemName, 300);
    addEntryColumn(QStringLiteral("Unit "), lblUnit, 80);
    addEntryColumn(QStringLiteral("Qty "), txtQty, 80);
    useQuantityEntry(QStringLiteral("Available  Qty :"));
    setLineColumns({72, 302, 82, 82, 0}, {3});
    connect(cmdOprn[6], &QPushButton::clicked, this, &frmKitchenConsumption::ViewReports);
    cmdOprn[6]->setMinimumHeight(40);

    ClearAll();
    LoadNoteList();
    CancelAction();
    resize(760, 480);
}

void frmKitchenConsumption::buildHeader()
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
    useNoteList(txtSTINo, dtpStIssue);
    dbcNote->setObjectName(QStringLiteral("dbcSTIssue"));
    dbcNote->setFixedWidth(90);
    row->addWidget(new QLabel(QStringLiteral("No:"), fmeHeader));
    row->addWidget(txtSTINo);
    row->addWidget(dbcNote);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("Consumption Date:"), fmeHeader));
    row->addWidget(dtpStIssue);
    row->addStretch();
}

void frmKitchenConsumption::LockEntry(bool locked)
{
    dtpStIssue->setEnabled(!locked);
    fmeDetail->setEnabled(!locked);
}

void frmKitchenConsumption::ClearHeader()
{
    txtSTINo->clear();
    {
        const QSignalBlocker block(dtpStIssue);
        dtpStIssue->setDate(QDate::currentDate());
    }
    LoadNoteList();
    showNoteList(false);
    m_loaded = 0;
}

bool frmKitchenConsumption::ValidateNote()
{
    if (flxDetail->rowCount() == 0) {
        message(QStringLiteral("Atleast one item should be in item details!"));
        txtCode->setFocus();
        return false;
    }
    return true;
}

void frmKitchenConsumption::SaveNote()
{
    ConsumptionData note;
    note.number = mode() == Editing ? m_loaded : 0;
    note.date = dtpStIssue->date();
    for (int row = 0; row < flxDetail->rowCount(); ++row)
        note.lines.append({int(purchasing::leadingAmount(cell(row, 0)).cents() / 100), cell(row, 1), cell(row, 2),
                           purchasing::leadingQuantity(cell(row, 3))});
    m_loaded = KitchenConsumption::save(modMain::gcnMain(), note);
    txtSTINo->setText(QString::number(m_loaded));
}

void frmKitchenConsumption::AfterSave()
{
    LoadNoteList();
    showNoteList(false);
}

void frmKitchenConsumption::DeleteNote()
{
    if (m_loaded != 0)
        KitchenConsumption::remove(modMain::gcnMain(), m_loaded);
}

void frmKitchenConsumption::AfterDelete()
{
    m_loaded = 0;
    LoadNoteList();
}

void frmKitchenConsumption::AfterNew()
{
    showNoteList(false);
    txtCode->setFocus();
}

void frmKitchenConsumption::AfterEdit()
{
    LoadNoteList();
}

void frmKitchenConsumption::ViewHeader()
{
    if (m_loaded != 0)
        NoteChosen(m_loaded);
}

QVector<int> frmKitchenConsumption::NotesOn(const QDate& day)
{
    return KitchenConsumption::numbersOn(modMain::gcnMain(), day);
}

void frmKitchenConsumption::NoteChosen(int number)
{
    try {
        if (const auto note = KitchenConsumption::find(modMain::gcnMain(), number))
            showNote(*note);
    } catch (const std::exception& error) {
        ui::MsgBox(QStringLiteral("ViewHeader") + QString::fromUtf8(error.what()));
    }
}

void frmKitchenConsumption::showNote(const ConsumptionData& note)
{
    m_loaded = note.number;
    txtSTINo->setText(QString::number(note.number));
    {
        const QSignalBlocker block(dtpStIssue);
        dtpStIssue->setDate(note.date);
    }
    // The grid shows the chosen note alone.
    flxDetail->setRowCount(0);
    for (const ConsumptionLine& line : note.lines)
        insertLine(0, {fourDigits(line.itemNo), line.itemName, line.unit, purchasing::quantityText(line.qty)});
}

QVector<ItemRow> frmKitchenConsumption::SearchItemsByCode(const QString& typed)
{
    try {
        return KitchenLookups::itemsFromCode(modMain::gcnMain(), typed, true);
    } catch (const std::exception& error) {
        ui::showFailure(error, kTitle);
        return {};
    }
}

QVector<ItemRow> frmKitchenConsumption::SearchItemsByName(const QString&)
{
    // The name box only shows the item found by its code.
    return {};
}

stock::Decimal frmKitchenConsumption::AvailableQty(int itemNo)
{
    db::Database& database = modMain::gcnMain();
    const QVariant qty =
        db::callProcedure(database, QStringLiteral("spc_kitchenavailqty"), {dtpStIssue->date(), itemNo}).value();
    stock::Decimal available = stock::quantityOf(qty);
    if (mode() == Editing && m_loaded != 0)
        available = stock::plus(available, KitchenConsumption::heldBy(database, m_loaded, itemNo, dtpStIssue->date()));
    return available;
}

void frmKitchenConsumption::AcceptItem(const ItemRow& item)
{
    stock::Decimal available;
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

void frmKitchenConsumption::cmdAddFlex_Click()
{
    const int code = entryCode();
    if (!CheckQty(linesQuantity(code, settings().quantityColumn)))
        return;
    if (txtCode->text().trimmed().isEmpty() || TxtItemName->text().trimmed().isEmpty())
        return;
    const int row = lineOfItem(code);
    if (row < 0) {
        AddLine();
        return;
    }
    const stock::Decimal total =
        stock::plus(purchasing::leadingQuantity(cell(row, settings().quantityColumn)), purchasing::leadingQuantity(txtQty->text()));
    flxDetail->item(row, settings().quantityColumn)->setText(purchasing::quantityText(total));
    ClearItemEntry();
    txtCode->setFocus();
}

void frmKitchenConsumption::ViewReports()
{
    if (shell::mdiORVIK* main = shell::mdiORVIK::instance()) {
        main->openWindow(QStringLiteral("frmStockReport"), shell::ShowMode::Modeless, true);
        return;
    }
    if (QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmStockReport")))
        window->show();
}

} // namespace kitchen
