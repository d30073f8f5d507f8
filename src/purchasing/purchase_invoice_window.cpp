/*
 * Builds the purchase invoice form on top of StoresDocumentForm, connects its signals and decides
 * which fields can be typed in as the mode changes. Typing in the supplier or order box refills
 * m_vendors or m_orders and shows a popup whose rows match that vector by index, so a picked row
 * leads straight back to its record. A pick or Enter then sets m_vendorId, and copying an order
 * sets m_orderId; these two ids, not the visible text, are what gets saved. Changes in the charge
 * boxes run ShowGrandTotal, so the total follows the typing.
 */
#include "purchasing/purchase_invoice_window.h"

#include "purchasing/purchase_invoice_window_helpers.h"
#include "purchasing/line_entry.h"
#include "platform/accounts/accounts_link.h"
#include "platform/db/kept_rows.h"
#include "platform/report/report_control.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/number_box.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace purchasing {

using namespace invoice_window;

namespace {

// Starts from the shared purchase invoice settings and overrides only what this window words or
// handles differently. The captions go by position, and the constructor connects the button at
// FirstOwnButton to PrintPurchaseInvoice, so a reordered list would put the wrong words on a
// button.
StoresDocumentForm::Settings invoiceSettings()
{
    StoresDocumentForm::Settings s = StoresDocumentForm::purchaseInvoiceSettings();
    s.caption = QStringLiteral("Purchase Invoice");
    s.title = kTitle;
    s.buttonCaptions = {QStringLiteral("&New"),    QStringLiteral("&Edit"),   QStringLiteral("&Delete"),
                        QStringLiteral("&Save"),   QStringLiteral("&Cancel"), QStringLiteral("E&xit"),
                        QStringLiteral("&Print")};
    s.editInIdleStates = false;
    return s;
}

QDateEdit* datePickerPurchaseInvoiceWindow(QWidget* parent, const QString& format)
{
    auto* picker = new QDateEdit(shell::proposedDate(), parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(format);
    return picker;
}

QLineEdit* amountBox(QWidget* parent)
{
    auto* box = new QLineEdit(QStringLiteral("0.00"), parent);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The four build steps must come before ClearAll and CancelAction, because the overrides here,
// such as ClearHeader, write to boxes and date pickers from every section and those pointers are
// null until built. The clearing also has to start from this constructor's body: while the base
// constructor runs, virtual calls do not yet reach frmPurchase's overrides.
frmPurchase::frmPurchase(QWidget* parent) : StoresDocumentForm(invoiceSettings(), parent), rptRep(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmPurchase"));
    buildHeader();
    buildEntryRow();
    buildCharges();
    buildReports();
    fmeDetail->setTitle(QStringLiteral("Bill Details:"));
    connect(cmdOprn[FirstOwnButton], &QPushButton::clicked, this, &frmPurchase::PrintPurchaseInvoice);
    ClearAll();
    CancelAction();
    resize(940, 620);
}

void frmPurchase::buildHeader()
{
    auto* grid = new QGridLayout;
    headerLayout->addLayout(grid);
    fmePur = new QGroupBox(fmeHeader);
    auto* options = new QHBoxLayout(fmePur);
    optPurOrder = new QRadioButton(QStringLiteral("From Order"), fmePur);
    optPurDirect = new QRadioButton(QStringLiteral("Direct"), fmePur);
    options->addWidget(optPurOrder);
    options->addWidget(optPurDirect);
    txtPurchaseOrder = new QLineEdit(fmeHeader);
    txtSupplier = new QLineEdit(fmeHeader);
    txtSupplierName = new QLineEdit(fmeHeader);
    // Wide enough for the words of a vendor that no longer exists.
    txtSupplierName->setMinimumWidth(
        txtSupplierName->fontMetrics().horizontalAdvance(db::goneCodeName(QStringLiteral("Vendor"), 99999)) + 16);
    txtInvNo = new QLineEdit(fmeHeader);
    txtInvdate = datePickerPurchaseInvoiceWindow(fmeHeader, QStringLiteral("dd MMM yyyy"));
    txtBillNo = new QLineEdit(fmeHeader);
    txtBillNo->setMaxLength(15);
    ui::feedsColumn(txtBillNo, QStringLiteral("Purchase"), QStringLiteral("SupplierInvoiceNo"));
    dtpInvoice = datePickerPurchaseInvoiceWindow(fmeHeader, QStringLiteral("dd MMM yyyy"));
    grid->addWidget(fmePur, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Purchase Order No:"), fmeHeader), 1, 0);
    grid->addWidget(txtPurchaseOrder, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Supplier Code:"), fmeHeader), 2, 0);
    grid->addWidget(txtSupplier, 2, 1);
    grid->addWidget(txtSupplierName, 2, 2, 1, 2);
    grid->addWidget(ui::makeCaption(QStringLiteral("Invoice &No:"), txtInvNo, fmeHeader), 0, 4);
    grid->addWidget(txtInvNo, 0, 5);
    grid->addWidget(ui::makeCaption(QStringLiteral("&Invoice Date:"), txtInvdate, fmeHeader), 1, 4);
    grid->addWidget(txtInvdate, 1, 5);
    grid->addWidget(ui::makeCaption(QStringLiteral("Bill &No:"), txtBillNo, fmeHeader), 0, 6);
    grid->addWidget(txtBillNo, 0, 7);
    grid->addWidget(ui::makeCaption(QStringLiteral("Bill &Date:"), dtpInvoice, fmeHeader), 1, 6);
    grid->addWidget(dtpInvoice, 1, 7);

    // Both lists are children of the window rather than of fmeHeader, because Qt clips a child
    // widget to its parent and these drop down below the box they belong to.
    flxVendor = popupList(this, 3, 2);
    flxPurOrder = popupList(this, 3, 2);

    // Switching between the two radio buttons makes both emit toggled, one with false and one with
    // true; testing "on" lets just the newly checked one act. The Adding test keeps a shown or
    // edited invoice from being wiped when its kind is set.
    connect(optPurDirect, &QRadioButton::toggled, this, [this](bool on) {
        if (on && mode() == Adding)
            directChosen();
    });
    connect(optPurOrder, &QRadioButton::toggled, this, [this](bool on) {
        if (on && mode() == Adding)
            orderChosen();
    });
    // The number box serves as a search field while browsing; in the other modes Enter here does
    // nothing.
    onEnter(txtInvNo, [this] {
        if (mode() == Browsing)
            FindInvoice();
    });
    ui::attachKeyFilter(txtBillNo, [](int key) { return key == 13 ? 0 : modMain::UpperKey(key); });
    // Enter (13) accepts the vendor through vendorEntered and yields 0 in place of the key; other
    // keys go on in the form UpperKey gives them.
    ui::attachKeyFilter(txtSupplier, [this](int key) {
        key = modMain::UpperKey(key);
        if (key == 13) {
            vendorEntered();
            return 0;
        }
        return key;
    });
    // Searches again at each change of the text, including changes made by setText. That is why
    // vendorEntered, pickVendor and ClearHeader hide flxVendor after they set the box: hiding it
    // first would let this handler open it again. An order invoice is skipped, since its vendor
    // comes from the order.
    connect(txtSupplier, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (mode() == Browsing || !optPurDirect->isChecked() || flxPurOrder->isVisible() || txtSupplier->isReadOnly())
            return;
        // A failed lookup just empties the list, so a lost connection does not raise a message at
        // each keystroke.
        try {
            m_vendors = PurchaseLookups::vendorsByCodeOrName(modMain::gcnMain(), text);
        } catch (const std::exception&) {
            m_vendors.clear();
        }
        fillVendorList(flxVendor, m_vendors, true);
        flxVendor->setColumnWidth(0, txtSupplier->width());
        flxVendor->setColumnWidth(1, txtSupplierName->width());
        placeUnder(flxVendor, txtSupplier, this, txtSupplier->width() + txtSupplierName->width() + 20);
    });
    connect(flxVendor, &QTableWidget::cellClicked, this, [this](int row, int) { pickVendor(row); });

    onNumberEnter(txtPurchaseOrder, [this] { orderEntered(); });
    // Runs only while adding an invoice from an order. Text that gives no number is passed to
    // openOrders as 0. The rows built here are also what orderEntered checks before it copies
    // anything.
    connect(txtPurchaseOrder, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (mode() != Adding || !optPurOrder->isChecked())
            return;
        try {
            m_orders = PurchaseOrder::openOrders(modMain::gcnMain(), typedId(text));
        } catch (const std::exception&) {
            m_orders.clear();
        }
        flxPurOrder->setRowCount(int(m_orders.size()));
        for (int row = 0; row < m_orders.size(); ++row) {
            flxPurOrder->setItem(row, 0, new QTableWidgetItem(QString::number(m_orders.at(row).number)));
            flxPurOrder->setItem(row, 1, new QTableWidgetItem(m_orders.at(row).vendorName));
        }
        flxPurOrder->setColumnWidth(0, txtPurchaseOrder->width());
        flxPurOrder->setColumnWidth(1, 2 * txtPurchaseOrder->width());
        placeUnder(flxPurOrder, txtPurchaseOrder, this, 3 * txtPurchaseOrder->width() + 20);
    });
    // A click copies the order's lines at once. A pick through the popup keys passes false and
    // fills in just the number and vendor; m_orderId stays as it was until orderEntered loads the
    // order.
    connect(flxPurOrder, &QTableWidget::cellClicked, this, [this](int row, int) { pickOrder(row, true); });
    attachPopupKeys(txtSupplier, flxVendor, [this](int row) { pickVendor(row); }, true);
    attachPopupKeys(txtPurchaseOrder, flxPurOrder, [this](int row) { pickOrder(row, false); }, true);
}

void frmPurchase::buildEntryRow()
{
    txtDisc = amountBox(fmeDetail);
    txtRate = amountBox(fmeDetail);
    for (QLineEdit* box : {txtDisc, txtRate})
        ui::takesNumbers(box, amountBoxKind());
    lblAmount = lineAmountLabel(fmeDetail, true);
    addInvoiceEntryColumns(txtDisc, txtRate, lblAmount, {70, 290, 80, 70, 80, 80, 95});
    // Nine grid columns: code, name, unit, quantity (3), discount (4), rate (5), amount (6) and
    // two of zero width. Other methods use these positions directly: the totals add up columns 4
    // and 6, and takeLineBack reads 0 to 5. The first seven widths are each 2 more than the entry
    // box above, for example 70 and 72, which keeps boxes and columns in line; change both lists
    // together.
    setLineColumns({72, 292, 82, 72, 82, 82, 97, 0, 0}, {3, 4, 5, 6});

    // Enter leads from the name to the quantity and from there straight to the rate, passing over
    // the discount; Enter in the rate commits the line. Enter in the discount box also goes on to
    // the rate.
    onEnter(TxtItemName, [this] { nameEntered(); });
    onNumberEnter(txtQty, [this] { quantityEntered(); });
    onNumberEnter(txtDisc, [this] { txtRate->setFocus(); });
    onNumberEnter(txtRate, [this] { CommitLine(); });
    followLineAmount(lblAmount, txtQty, txtRate, txtDisc);
    for (QLineEdit* box : {txtDisc, txtRate}) {
        // Reformatting waits until editing is finished, because rewriting the text during typing
        // would move the cursor.
        connect(box, &QLineEdit::editingFinished, this, [box] { modMain::FormatTwoDecimals(box); });
        box->installEventFilter(this);
    }
    txtQty->installEventFilter(this);
    connect(flxDetail, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { takeLineBack(row); });
}

void frmPurchase::buildCharges()
{
    fmeOther = new QGroupBox(QStringLiteral("Charges && Discounts:"), this);
    auto* grid = new QGridLayout(fmeOther);
    txtSaleTax = amountBox(fmeOther);
    txtExciseDuty = amountBox(fmeOther);
    txtOtherChrg = amountBox(fmeOther);
    txtVat = amountBox(fmeOther);
    txtLoad = amountBox(fmeOther);
    txtUnload = amountBox(fmeOther);
    txtFrieght = amountBox(fmeOther);
    txtDiscount = amountBox(fmeOther);
    txtInvTotal = amountBox(fmeOther);
    txtGrdTotal = amountBox(fmeOther);
    // The totals are results, not input: RecomputeTotals and ShowGrandTotal overwrite them, so
    // they are never open for typing.
    txtInvTotal->setEnabled(false);
    txtGrdTotal->setEnabled(false);
    // Sales tax, excise duty, surcharge, turnover and resale tax are kept and
    // counted but not offered for typing.
    for (QLineEdit* hidden : {txtSaleTax, txtExciseDuty, txtLoad, txtUnload, txtFrieght})
        hidden->hide();
    grid->addWidget(new QLabel(QStringLiteral("Other Charges:"), fmeOther), 0, 0);
    grid->addWidget(txtOtherChrg, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("VAT:"), fmeOther), 0, 2);
    grid->addWidget(txtVat, 0, 3);
    grid->addWidget(ui::makeCaption(QStringLiteral("&Disc Received:"), txtDiscount, fmeOther), 1, 2);
    grid->addWidget(txtDiscount, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Invoice Total :"), fmeOther), 2, 0);
    grid->addWidget(txtInvTotal, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Grand Total :"), fmeOther), 2, 2);
    grid->addWidget(txtGrdTotal, 2, 3);
    // ShowGrandTotal reads all eight of these boxes at once, so the connections are made only
    // after each box exists. The hidden boxes are connected as well, since their amounts count in
    // the total.
    for (QLineEdit* box : {txtSaleTax, txtExciseDuty, txtOtherChrg, txtVat, txtLoad, txtUnload, txtFrieght, txtDiscount}) {
        // No charge or discount is below zero.
        ui::takesNumbers(box, ui::NumberBox::amount());
        connect(box, &QLineEdit::textChanged, this, &frmPurchase::ShowGrandTotal);
        connect(box, &QLineEdit::editingFinished, this, [box] { modMain::FormatTwoDecimals(box); });
        box->installEventFilter(this);
    }
    const QVector<QPair<QLineEdit*, QWidget*>> chain{
        {txtOtherChrg, txtVat}, {txtVat, txtDiscount}, {txtDiscount, cmdOprn.saveButton()}};
    for (const auto& [box, next] : chain) {
        // The lambda captures a plain copy because a structured binding cannot be captured before
        // C++20.
        QWidget* to = next;
        onNumberEnter(box, [to] { to->setFocus(); });
    }
    belowDetail->addWidget(fmeOther);
}

void frmPurchase::buildReports()
{
    auto* row = new QHBoxLayout;
    cmdCreateVoucher = new QPushButton(QStringLiteral("Create Voucher"), this);
    auto* reports = new QGroupBox(this);
    auto* reportRow = new QHBoxLayout(reports);
    dtpFr = shell::proposedDatePicker(reports);
    dtpTo = shell::proposedDatePicker(reports);
    cmdAll = new QPushButton(QStringLiteral("&All Invoices"), reports);
    reportRow->addWidget(new QLabel(QStringLiteral("from-"), reports));
    reportRow->addWidget(dtpFr);
    reportRow->addWidget(new QLabel(QStringLiteral("to-"), reports));
    reportRow->addWidget(dtpTo);
    reportRow->addWidget(cmdAll);
    row->addWidget(cmdCreateVoucher);
    row->addWidget(reports, 1);
    belowDetail->addLayout(row);
    // The voucher button works on the loaded invoice, while the report button beside the dates
    // ignores it and prints the whole period.
    connect(cmdCreateVoucher, &QPushButton::clicked, this, &frmPurchase::cmdCreateVoucher_Click);
    connect(cmdAll, &QPushButton::clicked, this, &frmPurchase::cmdAll_Click);
}

// ---- states and clearing ----

void frmPurchase::LockEntry(bool locked)
{
    // The number box runs opposite to the rest: it is open while the form is locked, so that an
    // invoice can be looked up, and closed while one is being entered.
    txtInvNo->setReadOnly(!locked);
    for (QLineEdit* box : {txtBillNo, txtSupplier, txtSupplierName, txtPurchaseOrder})
        box->setReadOnly(locked);
    for (QWidget* part : {static_cast<QWidget*>(dtpInvoice), static_cast<QWidget*>(fmeDetail),
                          static_cast<QWidget*>(fmePur), static_cast<QWidget*>(fmeOther)})
        part->setEnabled(!locked);
    // mode() has to be set before LockEntry is called, since this block depends on it.
    if (mode() == Editing) {
        // An invoice keeps its number, vendor, order and kind when it is edited.
        for (QLineEdit* box : {txtInvNo, txtSupplier, txtSupplierName, txtPurchaseOrder})
            box->setReadOnly(true);
        fmePur->setEnabled(false);
    }
    // The loop above may have opened this box. It is closed again in every mode because the name
    // is filled in from the accepted vendor or order and must agree with m_vendorId.
    txtSupplierName->setReadOnly(true);
}

void frmPurchase::ClearHeader()
{
    setLoaded(0);
    m_vendorId = 0;
    m_orderId = 0;
    txtBillNo->clear();
    txtInvNo->clear();
    {
        // Without the blockers, going back to Direct while adding an order invoice would run
        // directChosen, which calls ClearAll and so starts the clearing a second time from within
        // itself.
        const QSignalBlocker blockDirect(optPurDirect);
        const QSignalBlocker blockOrder(optPurOrder);
        optPurDirect->setChecked(true);
    }
    txtPurchaseOrder->setEnabled(false);
    txtSupplier->setEnabled(true);
    txtInvdate->setDate(shell::proposedDate());
    dtpInvoice->setDate(shell::proposedDate());
    txtPurchaseOrder->clear();
    txtSupplier->clear();
    txtSupplierName->clear();
    // Each charge that changes runs ShowGrandTotal, which writes txtGrdTotal. The two totals stand
    // last in the list so that their 0.00 is what remains.
    for (QLineEdit* box : {txtSaleTax, txtExciseDuty, txtOtherChrg, txtDiscount, txtLoad, txtUnload, txtFrieght, txtVat,
                           txtInvTotal, txtGrdTotal})
        box->setText(QStringLiteral("0.00"));
    // Hidden only now because clearing txtSupplier above can run the vendor search and open its
    // list.
    flxVendor->hide();
    flxPurOrder->hide();
    dtpFr->setDate(shell::proposedDate());
    dtpTo->setDate(shell::proposedDate());
}

void frmPurchase::ClearItemEntry()
{
    StoresDocumentForm::ClearItemEntry();
    // Zero means no item is accepted; CommitLine refuses a line until AcceptItem or takeLineBack
    // sets a code.
    m_itemCode = 0;
    txtDisc->setText(QStringLiteral("0.00"));
    txtRate->setText(QStringLiteral("0.00"));
    lblAmount->setText(QStringLiteral("0.00"));
    // Lifts the read-only state that takeLineBack may have put on these boxes.
    for (QLineEdit* box : {txtCode, txtQty, txtDisc, txtRate})
        box->setReadOnly(false);
    hideItemList();
}

void frmPurchase::AfterNew()
{
    // Undoes the disabling done by AfterEdit or orderChosen, which would otherwise carry over into
    // the new invoice.
    flxDetail->setEnabled(true);
    for (QLineEdit* box : {txtOtherChrg, txtVat, txtDiscount})
        box->setEnabled(true);
    txtBillNo->setFocus();
}

void frmPurchase::AfterEdit()
{
    // The lines and charges of an invoice made from an order come from the order.
    if (optPurOrder->isChecked()) {
        flxDetail->setEnabled(false);
        for (QLineEdit* box : {txtOtherChrg, txtVat, txtDiscount})
            box->setEnabled(false);
    }
}

void frmPurchase::AfterCancel(bool)
{
    flxDetail->setEnabled(true);
    // Deleting needs an invoice on screen, and a loaded number of 0 means there is none.
    if (loadedNote() != 0)
        cmdOprn.deleteButton()->setEnabled(true);
}

// ---- vendor ----

void frmPurchase::vendorEntered()
{
    // Works on the result of the last search made while typing and does not query again by itself.
    if (m_vendors.isEmpty() || mode() == Browsing || txtSupplier->isReadOnly())
        return;
    const VendorRow first = m_vendors.first();
    const QString typed = txtSupplier->text().trimmed();
    // Only the first row found is compared. Typed digits must equal its whole id, so "12" accepts
    // vendor 12 but not 120; other text must equal its whole name, with case and outer blanks
    // ignored. A partial match is refused so that Enter cannot take a vendor the user did not
    // mean.
    const bool matches = typedId(typed) != 0 ? QString::number(first.id) == typed
                                                : first.name.trimmed().compare(typed, Qt::CaseInsensitive) == 0;
    if (!matches) {
        message(QStringLiteral("Vendor not found. Verify vendor code!"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    m_vendorId = first.id;
    txtSupplierName->setText(first.name);
    txtSupplier->setText(QString::number(first.id));
    flxVendor->hide();
    txtCode->setFocus();
}

void frmPurchase::pickVendor(int row)
{
    if (row < 0 || row >= m_vendors.size())
        return;
    // Copied rather than referenced, because the setText below can run the search again and
    // replace m_vendors while the record is still in use.
    const VendorRow vendor = m_vendors.at(row);
    m_vendorId = vendor.id;
    txtSupplierName->setText(vendor.name);
    txtSupplier->setText(QString::number(vendor.id));
    flxVendor->hide();
    TxtItemName->setFocus();
}

// ---- keys ----

bool frmPurchase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Reaching the quantity means the choice of an item is over, so its list is put away.
        if (watched == txtQty)
            hideItemList();
        if (watched == txtQty || watched == txtDisc || watched == txtRate || watched == txtOtherChrg
            || watched == txtDiscount) {
            auto* box = static_cast<QLineEdit*>(watched);
            // Queued because the filter sees FocusIn before the box itself does, and the mouse
            // press that gave the focus would then place the cursor and drop the selection. With
            // the box as context, the call is discarded if the box is destroyed first.
            QMetaObject::invokeMethod(box, [box] { modMain::SelectAllText(box); }, Qt::QueuedConnection);
        }
    }
    return StoresDocumentForm::eventFilter(watched, event);
}

} // namespace purchasing

#include "moc_purchase_invoice_window.cpp"
