/*
 * Runs the purchase order window on top of StoresDocumentForm, which supplies the entry modes and
 * the line grid and is extended here by overrides. The user picks a vendor and an item, and Enter
 * moves from quantity to rate and then puts the line into the grid, whose amount column feeds the
 * totals. Saving collects the header members and the typed lines into a PurchaseOrderData for
 * PurchaseOrder; a stored order comes back through showOrder. The ids of the accepted vendor and
 * item are held apart from the boxes, as the text in a box may change after the choice. One report
 * control serves both the order print and the period lists.
 */
#include "purchasing/purchase_order_window.h"

#include "platform/ui/typed_number.h"
#include "purchasing/line_entry.h"

#include "purchasing/purchase_order.h"
#include "platform/report/report_control.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/number_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace purchasing {

namespace {

// Used as the form's title and as the title of the failure messages, so both read alike.
const QString kPurchaseOrderWindowTitle = QStringLiteral("Purchases");

StoresDocumentForm::Settings orderSettings()
{
    StoresDocumentForm::Settings s;
    s.caption = QStringLiteral("Purchase Order");
    s.title = kPurchaseOrderWindowTitle;
    // One ampersand marks the shortcut letter and a doubled one is shown as a character, so the
    // fourth button reads "Save & Print".
    s.buttonCaptions = {QStringLiteral("&New"),  QStringLiteral("&Edit"),   QStringLiteral("&Delete"),
                        QStringLiteral("&Save && Print"), QStringLiteral("&Cancel"), QStringLiteral("E&xit")};
    s.editInIdleStates = false;
    s.itemNotFound = QStringLiteral("Item not found. Verify item code!");
    s.deleteQuestion = QStringLiteral("You are about to delete current purchase order details. Do you wish to continue ?");
    s.deleteFailed = QStringLiteral("The purchase order was not deleted.");
    return s;
}

} // namespace

// The three build steps create widgets that the clearing and locking methods write to, so they
// have to be finished before ClearAll and CancelAction put the window into its starting state.
frmPurchaseOrder::frmPurchaseOrder(QWidget* parent) : StoresDocumentForm(orderSettings(), parent), rptRep(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmPurchaseOrder"));
    buildHeader();
    buildEntryRow();
    buildTotalsAndReports();
    fmeDetail->setTitle(QStringLiteral("Order Details:"));
    ClearAll();
    CancelAction();
    resize(900, 560);
}

void frmPurchaseOrder::buildHeader()
{
    auto* grid = new QGridLayout;
    headerLayout->addLayout(grid);
    txtInvNo = new QLineEdit(fmeHeader);
    txtInvdate = shell::proposedDatePicker(fmeHeader);
    txtSupplier = new QLineEdit(fmeHeader);
    txtSupplierName = new QLineEdit(fmeHeader);
    txtSupplierName->setReadOnly(true);
    txtSupplierAddr = new QPlainTextEdit(fmeHeader);
    txtSupplierAddr->setReadOnly(true);
    txtSupplierAddr->setMaximumHeight(60);
    auto right = [this](const QString& text, QWidget* box = nullptr) {
        auto* label = ui::makeCaption(text, box, fmeHeader);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    grid->addWidget(right(QStringLiteral("Purchase Order No:")), 0, 0);
    grid->addWidget(txtInvNo, 0, 1);
    grid->addWidget(right(QStringLiteral("Order Date:")), 1, 0);
    grid->addWidget(txtInvdate, 1, 1);
    grid->addWidget(right(QStringLiteral("&Supplier Code:"), txtSupplier), 0, 2);
    grid->addWidget(txtSupplier, 0, 3);
    grid->addWidget(right(QStringLiteral("&Supplier Name:"), txtSupplierName), 1, 2);
    grid->addWidget(txtSupplierName, 1, 3);
    grid->addWidget(right(QStringLiteral("Supplier Address :")), 0, 4);
    grid->addWidget(txtSupplierAddr, 0, 5, 2, 1);

    // Belongs to the window and not to the header frame, because a child widget is cut off at its
    // parent's edge and the list opens downwards past that frame.
    flxVendor = popupList(this, 3, 2);

    // The number box is for finding orders, so Enter does nothing here while an order is being
    // entered or changed.
    onEnter(txtInvNo, [this] {
        if (mode() == Browsing)
            FindOrder();
    });
    ui::attachKeyFilter(txtSupplier, [this](int key) {
        key = modMain::UpperKey(key);
        // 13 is the code of the Enter key. It takes the text as a vendor code and is answered with
        // 0 in place of the key; other keys go on in upper case.
        if (key == 13) {
            if (!txtSupplier->text().trimmed().isEmpty() && mode() != Browsing)
                supplierEntered();
            return 0;
        }
        return key;
    });
    // textChanged also fires when code sets the text, as showOrder and ClearHeader do. Without
    // this check, showing an order while browsing would query the vendors and open the list.
    connect(txtSupplier, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (mode() == Browsing || txtSupplier->isReadOnly())
            return;
        // The rows of the popup and of m_vendors must stay in step, because pickVendor uses the
        // clicked row as an index into m_vendors.
        m_vendors = PurchaseLookups::vendorsByName(modMain::gcnMain(), text);
        fillVendorList(flxVendor, m_vendors, false);
        // The name column is twice as wide as the box and the next one as wide as the box; the
        // popup adds 20 pixels. For a box of 120 that is 240 and 120 in a popup of 380.
        flxVendor->setColumnWidth(0, 2 * txtSupplier->width());
        flxVendor->setColumnWidth(1, txtSupplier->width());
        placeUnder(flxVendor, txtSupplier, this, 3 * txtSupplier->width() + 20);
    });
    // Mouse and keyboard both end in pickVendor, so a vendor is accepted in the same way by
    // either.
    connect(flxVendor, &QTableWidget::cellClicked, this, [this](int row, int) { pickVendor(row); });
    attachPopupKeys(txtSupplier, flxVendor, [this](int row) { pickVendor(row); }, false);
}

void frmPurchaseOrder::buildEntryRow()
{
    cmbSection = new QComboBox(fmeDetail);
    // The department's id travels as the entry's data, where EnterLine reads it back. The list is
    // read once while the window is built, so a department added later is not offered in a window
    // already open.
    for (const SectionRow& section : PurchaseLookups::sections(modMain::gcnMain()))
        cmbSection->addItem(section.name, section.id);
    txtRate = new QLineEdit(fmeDetail);
    txtRate->setAlignment(Qt::AlignRight);
    ui::takesNumbers(txtRate, amountBoxKind());
    lblAmount = lineAmountLabel(fmeDetail, true);
    // Gets no place in the entry row, yet EnterLine reads its text. Empty, it gives the line an
    // account number of 0.
    txtAccountCode = new QLineEdit(fmeDetail);
    txtAccountCode->hide();

    addEntryColumn(QStringLiteral("Item Code"), txtCode, 70);
    addEntryColumn(QStringLiteral("Item Name"), TxtItemName, 250);
    addEntryColumn(QStringLiteral("Unit"), lblUnit, 70);
    addEntryColumn(QStringLiteral("Dept."), cmbSection, 170);
    addEntryColumn(QStringLiteral("Qty"), txtQty, 65);
    addEntryColumn(QStringLiteral("Rate"), txtRate, 75);
    addEntryColumn(QStringLiteral("Amount (TShs)"), lblAmount, 90);
    // The nine widths follow the cell order used by insertLine. The two of width 0 are the account
    // code (3) and the department id (8), which have no entry column; the others are 2 wider than
    // the entry column above them. Columns 5, 6 and 7 are quantity, rate and amount. Moving a
    // column means changing EnterLine, showOrder and RecomputeTotals as well.
    setLineColumns({72, 252, 72, 0, 172, 67, 77, 92, 0}, {5, 6, 7});

    ui::attachKeyFilter(TxtItemName, [](int key) { return modMain::UpperKey(key); });
    // Enter leads from the quantity to the rate, and from the rate into the grid.
    onNumberEnter(txtQty, [this] { txtRate->setFocus(); });
    onNumberEnter(txtRate, [this] { EnterLine(); });
    followLineAmount(lblAmount, txtQty, txtRate, nullptr);
    connect(txtRate, &QLineEdit::editingFinished, this, [this] { modMain::FormatTwoDecimals(txtRate); });
    // These two boxes need the window's eventFilter, which selects their text when they get the
    // focus.
    txtQty->installEventFilter(this);
    txtRate->installEventFilter(this);
}

void frmPurchaseOrder::buildTotalsAndReports()
{
    auto* row = new QHBoxLayout;
    belowDetail->addLayout(row);
    auto* reports = new QGroupBox(QStringLiteral("Reports"), this);
    auto* reportRow = new QHBoxLayout(reports);
    dtpFr = shell::proposedDatePicker(reports);
    dtpTo = shell::proposedDatePicker(reports);
    cmdAll = new QPushButton(QStringLiteral("&All Orders"), reports);
    cmdPendOrders = new QPushButton(QStringLiteral("Pending &Orders"), reports);
    reportRow->addWidget(dtpFr);
    reportRow->addWidget(new QLabel(QStringLiteral("---"), reports));
    reportRow->addWidget(dtpTo);
    reportRow->addWidget(cmdAll);
    reportRow->addWidget(cmdPendOrders);
    row->addWidget(reports);

    fmeOther = new QGroupBox(this);
    auto* totals = new QHBoxLayout(fmeOther);
    Label2 = new QLabel(fmeOther);
    Label2->setAlignment(Qt::AlignCenter);
    txtGrdTotal = new QLineEdit(fmeOther);
    // Not open to typing: the figure comes from the lines or from the stored order, and SaveNote
    // reads it back from this box.
    txtGrdTotal->setEnabled(false);
    txtGrdTotal->setAlignment(Qt::AlignRight);
    txtInvTotal = new QLineEdit(fmeOther);
    // Holds the sum of the lines. When a stored order is shown, the visible box has the stored
    // grand total instead, so the two can differ.
    txtInvTotal->hide();
    totals->addWidget(Label2, 1);
    totals->addWidget(new QLabel(QStringLiteral("Grand Total (TShs):"), fmeOther));
    totals->addWidget(txtGrdTotal);
    row->addWidget(fmeOther, 1);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    // Positions count from 0, so Print goes in ahead of the fifth entry of the button row.
    buttonRow->insertWidget(4, cmdPrint);
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        // With no order loaded the number would be 0, which the report rows take as no number
        // filter, and the print would list every order of that date.
        if (loadedNote() != 0)
            PrintOrder();
    });
    connect(cmdAll, &QPushButton::clicked, this, &frmPurchaseOrder::cmdAll_Click);
    connect(cmdPendOrders, &QPushButton::clicked, this, &frmPurchaseOrder::cmdPendOrders_Click);
}

// The number box works opposite to the rest: locked means that a number may be typed to find an
// order while the supplier, the lines and the totals are closed; unlocked turns this round.
void frmPurchaseOrder::LockEntry(bool locked)
{
    txtInvNo->setReadOnly(!locked);
    txtSupplier->setReadOnly(locked);
    fmeDetail->setEnabled(!locked);
    fmeOther->setEnabled(!locked);
}

void frmPurchaseOrder::ClearHeader()
{
    // With 0 loaded, the Print button does nothing until an order is shown or saved.
    setLoaded(0);
    m_vendorId = 0;
    m_vendorName.clear();
    txtInvNo->clear();
    txtInvdate->setDate(shell::proposedDate());
    dtpFr->setDate(shell::proposedDate());
    dtpTo->setDate(shell::proposedDate());
    txtSupplier->clear();
    txtSupplierName->clear();
    txtSupplierAddr->clear();
    Label2->clear();
    txtGrdTotal->setText(QStringLiteral("0.00"));
    txtInvTotal->setText(QStringLiteral("0.00"));
    // Stays last, since clearing the supplier box above can itself open the vendor list through
    // textChanged.
    flxVendor->hide();
}

void frmPurchaseOrder::ClearItemEntry()
{
    StoresDocumentForm::ClearItemEntry();
    // EnterLine takes no line while this is 0, so an item must be accepted again for each line.
    m_itemCode = 0;
    txtAccountCode->clear();
    txtRate->setText(QStringLiteral("0.00"));
    lblAmount->setText(QStringLiteral("0.00"));
    // Without departments there is no entry to select, and -1 leaves the box without a choice.
    cmbSection->setCurrentIndex(cmbSection->count() > 0 ? 0 : -1);
    hideItemList();
}

void frmPurchaseOrder::supplierEntered()
{
    // The text counts as a code only. One that is no number becomes 0, and unless a vendor has
    // that id the message below follows.
    const int id = ui::typedIdOf(txtSupplier->text()).value_or(0);
    std::optional<VendorRow> vendor;
    ui::runShowingFailure([&] { vendor = PurchaseLookups::vendor(modMain::gcnMain(), id); }, kPurchaseOrderWindowTitle);
    flxVendor->hide();
    if (!vendor) {
        message(QStringLiteral("Vendor not found. Verify vendor code!"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtSupplierName->clear();
        txtSupplierAddr->clear();
        // The former vendor is forgotten together with its name, or the order could be saved for a
        // vendor whose code is no longer in the box.
        m_vendorId = 0;
        m_vendorName.clear();
        txtSupplier->setFocus();
        return;
    }
    m_vendorId = vendor->id;
    // Kept beside the id because the save compares both with the stored vendor, to notice a number
    // that has been given to another one meanwhile.
    m_vendorName = vendor->name;
    txtSupplierName->setText(vendor->name);
    txtSupplierAddr->setPlainText(vendor->address);
    TxtItemName->setFocus();
}

void frmPurchaseOrder::pickVendor(int row)
{
    // The list may have been refilled and be shorter than the row asked for.
    if (row < 0 || row >= m_vendors.size())
        return;
    // Has to be a copy: setting the supplier text below fires textChanged, which refills m_vendors
    // while this vendor is still being used.
    const VendorRow vendor = m_vendors.at(row);
    txtSupplierAddr->setPlainText(vendor.address);
    txtSupplierName->setText(vendor.name);
    txtSupplier->setText(QString::number(vendor.id));
    m_vendorId = vendor.id;
    m_vendorName = vendor.name;
    // After the text is set, because that change opens the list again.
    flxVendor->hide();
    TxtItemName->setFocus();
}

// Items already in the grid are left out, so the list does not offer the same item for a second
// line. No order number is passed, so the search covers the whole item table.
QVector<ItemRow> frmPurchaseOrder::SearchItemsByCode(const QString& typed)
{
    return listedItems([&](db::Database& database) {
        return PurchaseLookups::itemsFromCode(database, typed, lineItemCodes());
    });
}

QVector<ItemRow> frmPurchaseOrder::SearchItemsByName(const QString& typed)
{
    return listedItems([&](db::Database& database) {
        return PurchaseLookups::itemsByName(database, typed, lineItemCodes(), false);
    });
}

void frmPurchaseOrder::AcceptItem(const ItemRow& item)
{
    txtCode->setText(fourDigitCode(item.code));
    TxtItemName->setText(item.name);
    lblUnit->setText(item.unit);
    // Stays at zero when the rate can't be read or the item has none. EnterLine then takes no line
    // until a rate is typed.
    Money rate;
    ui::runShowingFailure([&] { rate = PurchaseLookups::defaultRate(modMain::gcnMain(), item.code); }, kPurchaseOrderWindowTitle);
    txtRate->setText(rate.toString());
    txtAccountCode->clear();
    // Records which item the name, unit and rate belong to; EnterLine compares it with the code
    // box.
    m_itemCode = item.code;
    hideItemList();
    txtCode->setFocus();
}

// Turns the entry boxes into a grid line, or leaves them as they are when something is missing.
// The steps run in a fixed order: check, insert, clear the boxes, then add up the grid with the
// new line in it.
void frmPurchaseOrder::EnterLine()
{
    if (!lineBoxesTaken({txtQty, txtRate}, kPurchaseOrderWindowTitle))
        return;
    const Decimal qty = typedQuantity(txtQty->text());
    const Money rate = typedAmount(txtRate->text());
    // A zero quantity or rate ends the entry without a message, and the typed values stay in the
    // boxes.
    if (qty.isZero() || rate == Money())
        return;
    // Catches a code changed after the item was accepted. With item 42 accepted and 43 now in the
    // box, the line would otherwise pair code 43 with the name, unit and rate of 42.
    if (m_itemCode == 0 || m_itemCode != ui::typedIdOf(txtCode->text()).value_or(0)) {
        message(QStringLiteral("Choose the item first: type its code and press Enter, or pick it from the list."),
                ui::MsgButtons::Ok, ui::MsgIcon::Information);
        txtCode->setFocus();
        return;
    }
    // The line keeps what it shows: the quantity as written in its cell.
    const OrderLine line{{txtCode->text().trimmed().toInt(), TxtItemName->text(), lblUnit->text(),
                          typedQuantity(quantityText(qty))},
                         ui::typedIdOf(txtAccountCode->text()).value_or(0), cmbSection->currentText(), rate,
                         cmbSection->currentData().toInt()};
    // Row 0 puts the newest line on top. The texts are for the cells, while the line object passed
    // last is the typed record behind the row, which SaveNote collects.
    insertLine(0,
               {txtCode->text(), TxtItemName->text(), lblUnit->text(), txtAccountCode->text(), cmbSection->currentText(),
                quantityText(qty), rate.toString(), times(qty, rate).toString(),
                QString::number(cmbSection->currentData().toInt())},
               line);
    ClearItemEntry();
    RecomputeTotals();
    TxtItemName->setFocus();
}

void frmPurchaseOrder::RecomputeTotals()
{
    // Column 7 is the amount. Lines showing 15.00 and 22.50 set both boxes to 37.50.
    const Money sum = columnTotal(flxDetail, 7);
    txtInvTotal->setText(sum.toString());
    txtGrdTotal->setText(sum.toString());
}

void frmPurchaseOrder::LinesChanged()
{
    RecomputeTotals();
}

// A window that is only browsing has nothing to save. Otherwise the accepted vendor's id is
// checked along with the boxes, as text alone does not prove that a vendor was found.
bool frmPurchaseOrder::ValidateNote()
{
    if (mode() == Browsing)
        return false;
    return vendorAndLinesGiven(txtSupplier, txtSupplierName, m_vendorId);
}

void frmPurchaseOrder::SaveNote()
{
    PurchaseOrderData order;
    // A number of 0 makes the save draw a new one; any other rewrites that stored order.
    order.number = numberToSave();
    order.date = txtInvdate->date();
    order.vendorId = m_vendorId;
    order.vendorName = m_vendorName;
    order.grandTotal = typedAmount(txtGrdTotal->text());
    order.lines = typedLines<OrderLine>();
    // The returned number is loaded only if the save did not throw. AfterSave needs it for the
    // print, and the number box then shows what was drawn.
    setLoaded(PurchaseOrder::save(modMain::gcnMain(), order));
    txtInvNo->setText(documentNumberText(loadedNote()));
}

// Runs with the saved order's number already loaded, so the print asks for exactly that order.
void frmPurchaseOrder::AfterSave()
{
    if (message(QStringLiteral("Do you want to print the purchase order ?"), ui::MsgButtons::YesNo,
                ui::MsgIcon::Question)
        == ui::MsgAnswer::Yes)
        PrintOrder();
    cmdPrint->setEnabled(true);
}

void frmPurchaseOrder::DeleteNote()
{
    PurchaseOrder::remove(modMain::gcnMain(), loadedNote());
}

void frmPurchaseOrder::AfterDelete()
{
    // Nothing is shown any more, so nothing can be edited or deleted.
    SetActionButtons(ActionButtons::NothingShown);
    cmdPrint->setEnabled(false);
}

void frmPurchaseOrder::AfterCancel(bool wasEditing)
{
    // Print stays available after a cancelled edit and is switched off after any other cancel.
    cmdPrint->setEnabled(wasEditing);
    flxVendor->hide();
}

void frmPurchaseOrder::AfterNew()
{
    cmdPrint->setEnabled(false);
    txtSupplier->setFocus();
}

void frmPurchaseOrder::AfterEdit()
{
    cmdPrint->setEnabled(false);
}

// Fills the window from a stored order, replacing whatever was shown. It reads nothing from the
// database itself, so ViewHeader and FindOrder can both use it after their own look-up.
void frmPurchaseOrder::showOrder(const PurchaseOrderData& order)
{
    setLoaded(order.number);
    m_vendorId = order.vendorId;
    m_vendorName = order.vendorName;
    txtInvNo->setText(documentNumberText(order.number));
    txtInvdate->setDate(order.date);
    txtSupplier->setText(QString::number(order.vendorId));
    txtSupplierName->setText(order.vendorName);
    txtSupplierAddr->setPlainText(order.vendorAddress);
    txtGrdTotal->setText(order.grandTotal.toString());
    // Old rows go first, or showing a second order would add its lines below those of the first.
    flxDetail->setRowCount(0);
    Money sum;
    for (const OrderLine& line : order.lines) {
        OrderLine shown = line;
        // The quantity is read back from its written form, as EnterLine does, so the record and
        // the cell hold the same figure.
        shown.qty = typedQuantity(quantityText(line.qty));
        // Added at the end, unlike in EnterLine, so the lines keep the item-code order in which
        // find returns them.
        insertLine(flxDetail->rowCount(),
                   {fourDigitCode(line.itemCode), line.itemName, line.unit,
                    QString::number(line.accno), line.deptName, quantityText(line.qty), line.rate.toString(),
                    line.amount().toString(), QString::number(line.deptId)},
                   shown);
        sum += line.amount();
    }
    txtInvTotal->setText(sum.toString());
    // More than a caption: FindOrder takes a text here as the sign that the order has been
    // invoiced.
    Label2->setText(order.invoiceNo == 0 ? QString() : QStringLiteral("Invoice No : %1").arg(order.invoiceNo));
    flxVendor->hide();
}

// Reads the loaded order again and shows it. After a failure, or when the order is gone, the
// window stays as it is.
void frmPurchaseOrder::ViewHeader()
{
    std::optional<PurchaseOrderData> order;
    if (!ui::runShowingFailure([&] { order = PurchaseOrder::find(modMain::gcnMain(), loadedNote()); }, kPurchaseOrderWindowTitle))
        return;
    if (order)
        showOrder(*order);
}

void frmPurchaseOrder::FindOrder()
{
    const int number = ui::typedIdOf(txtInvNo->text()).value_or(0);
    // An empty box or a text that is no number ends here without a message.
    if (number == 0)
        return;
    std::optional<PurchaseOrderData> order;
    if (!ui::runShowingFailure([&] { order = PurchaseOrder::find(modMain::gcnMain(), number); }, kPurchaseOrderWindowTitle))
        return;
    if (!order) {
        // The previous order is cleared before the message appears, so its details don't stand
        // behind a number that was not found.
        ClearAll();
        message(QStringLiteral("Purchase Order not found. Verify Purchase Order number and try again!"));
        SetActionButtons(ActionButtons::NothingShown);
        cmdPrint->setEnabled(false);
        return;
    }
    showOrder(*order);
    SetActionButtons(ActionButtons::DocumentShown);
    // An invoiced order can be viewed and printed, but Edit and Delete stay off.
    // PurchaseOrder::remove refuses such an order too.
    const bool invoiced = !Label2->text().trimmed().isEmpty();
    cmdOprn.editButton()->setEnabled(!invoiced);
    cmdOprn.deleteButton()->setEnabled(!invoiced);
    cmdPrint->setEnabled(true);
}

void frmPurchaseOrder::PrintOrder()
{
    // The month comes first because reportDate tries that form first: 3 April has to be sent as
    // 04/03, since 03/04 would be read as 4 March. The form with the day first is only for the
    // parameter fields.
    const QString date = txtInvdate->date().toString(QStringLiteral("MM/dd/yyyy"));
    rptRep.reset();
    rptRep.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptPOrder.rpt")));
    const QString shown = txtInvdate->date().toString(QStringLiteral("dd/MM/yyyy"));
    rptRep.setParameterField(0, QStringLiteral("@sFromDate;%1;TRUE").arg(shown));
    rptRep.setParameterField(1, QStringLiteral("@sToDate;%1;TRUE").arg(shown));
    // The order's own date is both ends of the period; its number narrows the rows.
    rptRep.setStoredProcParam(0, date);
    rptRep.setStoredProcParam(1, date);
    rptRep.setStoredProcParam(2, QString::number(loadedNote()));
    shell::launchReport(rptRep, kPurchaseOrderWindowTitle);
}

// Prints the orders between the two report dates, whatever order the window is showing.
void frmPurchaseOrder::runListReport(bool pendingOnly)
{
    const QString from = dtpFr->date().toString(QStringLiteral("MM/dd/yyyy"));
    const QString to = dtpTo->date().toString(QStringLiteral("MM/dd/yyyy"));
    // The control is shared with PrintOrder, which sets an order number as parameter 2. For all
    // orders this method sets no such parameter, so it counts on starting from a clean control.
    rptRep.reset();
    rptRep.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptPOrderReport.rpt")));
    // The period is printed as dd/mm/yyyy; the procedure reads its own form.
    rptRep.setParameterField(0, QStringLiteral("@sFromDate;%1;TRUE").arg(dtpFr->date().toString(QStringLiteral("dd/MM/yyyy"))));
    rptRep.setParameterField(1, QStringLiteral("@sToDate;%1;TRUE").arg(dtpTo->date().toString(QStringLiteral("dd/MM/yyyy"))));
    rptRep.setStoredProcParam(0, from);
    rptRep.setStoredProcParam(1, to);
    if (pendingOnly) {
        // The flag is read from position 3, so position 2 is filled with an empty text, which
        // means no order number.
        rptRep.setStoredProcParam(2, QString());
        rptRep.setStoredProcParam(3, QStringLiteral("N"));
    }
    shell::launchReport(rptRep, kPurchaseOrderWindowTitle);
}

void frmPurchaseOrder::cmdAll_Click()
{
    runListReport(false);
}

void frmPurchaseOrder::cmdPendOrders_Click()
{
    runListReport(true);
}

bool frmPurchaseOrder::eventFilter(QObject* watched, QEvent* event)
{
    // Watches the two boxes that had this filter installed, and reacts only when they receive the
    // focus.
    if (event->type() == QEvent::FocusIn && (watched == txtQty || watched == txtRate)) {
        if (watched == txtQty)
            hideItemList();
        auto* box = static_cast<QLineEdit*>(watched);
        // Queued so that it runs once the current event is done. Selecting at once would be undone
        // when the focus came from a mouse click, as the click then places the cursor. Naming the
        // box as context drops the call if the box is destroyed first.
        QMetaObject::invokeMethod(box, [box] { modMain::SelectAllText(box); }, Qt::QueuedConnection);
    }
    // The event is passed on in either case, so the box still handles the focus and the base form
    // sees its own events.
    return StoresDocumentForm::eventFilter(watched, event);
}

} // namespace purchasing

#include "moc_purchase_order_window.cpp"
