#include "purchasing/purchase_invoice_window.h"

#include "purchasing/purchase_voucher.h"
#include "platform/accounts/accounts_link.h"
#include "platform/report/report_control.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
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

namespace {

const QString kTitle = QStringLiteral("Purchases");

StoresDocumentForm::Settings invoiceSettings()
{
    StoresDocumentForm::Settings s;
    s.caption = QStringLiteral("Purchase Invoice");
    s.title = kTitle;
    s.buttonCaptions = {QStringLiteral("&New"),    QStringLiteral("&Edit"),   QStringLiteral("&Delete"),
                        QStringLiteral("&Save"),   QStringLiteral("&Cancel"), QStringLiteral("E&xit"),
                        QStringLiteral("&Print")};
    s.editInIdleStates = false;
    s.itemNotFound = QStringLiteral("Item not found. Verify item code!");
    s.deleteQuestion = QStringLiteral("You are about to delete current purchase details. Do you wish to continue ?");
    s.deleteFailed = QStringLiteral("Unexpected error on deleting purchase invoice. Entry not deleted!");
    return s;
}

QDateEdit* datePicker(QWidget* parent, const QString& format)
{
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(format);
    return picker;
}

QTableWidget* popupList(QWidget* parent, int columns)
{
    auto* list = new QTableWidget(0, columns, parent);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->hide();
    return list;
}

void placeUnder(QTableWidget* list, QWidget* box, QWidget* window, int width)
{
    const QPoint corner = box->mapTo(window, QPoint(0, box->height()));
    list->setGeometry(corner.x(), corner.y(), width, 8 * 22 + 4);
    list->show();
    list->raise();
}

QLineEdit* amountBox(QWidget* parent)
{
    auto* box = new QLineEdit(QStringLiteral("0.00"), parent);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QString code4(int code)
{
    return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

int leadingInt(const QString& text)
{
    return int(leadingAmount(text).cents() / 100);
}

} // namespace

frmPurchase::frmPurchase(QWidget* parent) : StoresDocumentForm(invoiceSettings(), parent), rptRep(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmPurchase"));
    buildHeader();
    buildEntryRow();
    buildCharges();
    buildReports();
    fmeDetail->setTitle(QStringLiteral("Bill Details:"));
    connect(cmdOprn[6], &QPushButton::clicked, this, &frmPurchase::PrintPurchaseInvoice);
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
    txtInvNo = new QLineEdit(fmeHeader);
    txtInvdate = datePicker(fmeHeader, QStringLiteral("dd MMM yyyy"));
    txtBillNo = new QLineEdit(fmeHeader);
    txtBillNo->setMaxLength(15);
    dtpInvoice = datePicker(fmeHeader, QStringLiteral("dd MMM yyyy"));
    grid->addWidget(fmePur, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Purchase Order No:"), fmeHeader), 1, 0);
    grid->addWidget(txtPurchaseOrder, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Supplier Code:"), fmeHeader), 2, 0);
    grid->addWidget(txtSupplier, 2, 1);
    grid->addWidget(txtSupplierName, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Invoice &No:"), fmeHeader), 0, 4);
    grid->addWidget(txtInvNo, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("&Invoice Date:"), fmeHeader), 1, 4);
    grid->addWidget(txtInvdate, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Bill &No:"), fmeHeader), 0, 6);
    grid->addWidget(txtBillNo, 0, 7);
    grid->addWidget(new QLabel(QStringLiteral("Bill &Date:"), fmeHeader), 1, 6);
    grid->addWidget(dtpInvoice, 1, 7);

    flxVendor = popupList(this, 3);
    flxVendor->setColumnHidden(2, true);
    flxPurOrder = popupList(this, 3);
    flxPurOrder->setColumnHidden(2, true);

    connect(optPurDirect, &QRadioButton::toggled, this, [this](bool on) {
        if (on && mode() == Adding)
            directChosen();
    });
    connect(optPurOrder, &QRadioButton::toggled, this, [this](bool on) {
        if (on && mode() == Adding)
            orderChosen();
    });
    ui::attachKeyFilter(txtInvNo, [this](int key) {
        if (key == 13) {
            if (mode() == Browsing)
                FindInvoice();
            return 0;
        }
        return key;
    });
    ui::attachKeyFilter(txtBillNo, [](int key) { return key == 13 ? 0 : modMain::UpperKey(key); });
    ui::attachKeyFilter(txtSupplier, [this](int key) {
        key = modMain::UpperKey(key);
        if (key == 13) {
            vendorEntered();
            return 0;
        }
        return key;
    });
    connect(txtSupplier, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (mode() == Browsing || !optPurDirect->isChecked() || flxPurOrder->isVisible() || txtSupplier->isReadOnly())
            return;
        try {
            m_vendors = PurchaseLookups::vendorsByCodeOrName(modMain::gcnMain(), text);
        } catch (const std::exception&) {
            m_vendors.clear();
        }
        flxVendor->setRowCount(int(m_vendors.size()));
        for (int row = 0; row < m_vendors.size(); ++row) {
            flxVendor->setItem(row, 0, new QTableWidgetItem(QString::number(m_vendors.at(row).id)));
            flxVendor->setItem(row, 1, new QTableWidgetItem(m_vendors.at(row).name));
        }
        flxVendor->setColumnWidth(0, txtSupplier->width());
        flxVendor->setColumnWidth(1, txtSupplierName->width());
        placeUnder(flxVendor, txtSupplier, this, txtSupplier->width() + txtSupplierName->width() + 20);
    });
    connect(flxVendor, &QTableWidget::cellClicked, this, [this](int row, int) { pickVendor(row); });

    ui::attachKeyFilter(txtPurchaseOrder, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtPurchaseOrder->text());
        if (key == 13) {
            orderEntered();
            return 0;
        }
        return key;
    });
    connect(txtPurchaseOrder, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (mode() != Adding || !optPurOrder->isChecked())
            return;
        try {
            m_orders = PurchaseOrder::openOrders(modMain::gcnMain(), leadingInt(text));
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
    connect(flxPurOrder, &QTableWidget::cellClicked, this, [this](int row, int) { pickOrder(row, true); });
    for (QWidget* watched : {static_cast<QWidget*>(txtSupplier), static_cast<QWidget*>(flxVendor),
                             static_cast<QWidget*>(txtPurchaseOrder), static_cast<QWidget*>(flxPurOrder)})
        watched->installEventFilter(this);
}

void frmPurchase::buildEntryRow()
{
    txtDisc = amountBox(fmeDetail);
    txtRate = amountBox(fmeDetail);
    lblAmount = new QLabel(fmeDetail);
    lblAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAmount->setFrameShape(QFrame::Box);
    lblAmount->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    addEntryColumn(QStringLiteral("Item Code"), txtCode, 70);
    addEntryColumn(QStringLiteral("Item Name"), TxtItemName, 290);
    addEntryColumn(QStringLiteral("Unit"), lblUnit, 80);
    addEntryColumn(QStringLiteral("Qty"), txtQty, 70);
    addEntryColumn(QStringLiteral("Discount"), txtDisc, 80);
    addEntryColumn(QStringLiteral("Rate"), txtRate, 80);
    addEntryColumn(QStringLiteral("Amount"), lblAmount, 95);
    setLineColumns({72, 292, 82, 72, 82, 82, 97, 0, 0}, {3, 4, 5, 6});

    ui::attachKeyFilter(TxtItemName, [this](int key) {
        if (key == 13) {
            nameEntered();
            return 0;
        }
        return key;
    });
    ui::attachKeyFilter(txtQty, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtQty->text());
        if (key == 13) {
            quantityEntered();
            return 0;
        }
        return key;
    });
    ui::attachKeyFilter(txtDisc, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtDisc->text());
        if (key == 13) {
            txtRate->setFocus();
            return 0;
        }
        return key;
    });
    ui::attachKeyFilter(txtRate, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtRate->text());
        if (key == 13) {
            CommitLine();
            return 0;
        }
        return key;
    });
    auto amount = [this] {
        lblAmount->setText(
            lineAmount(leadingQuantity(txtQty->text()), leadingAmount(txtRate->text()), leadingAmount(txtDisc->text()))
                .toString());
    };
    for (QLineEdit* box : {txtQty, txtDisc, txtRate})
        connect(box, &QLineEdit::textChanged, this, amount);
    for (QLineEdit* box : {txtDisc, txtRate}) {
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
    grid->addWidget(new QLabel(QStringLiteral("&Disc Received:"), fmeOther), 1, 2);
    grid->addWidget(txtDiscount, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Invoice Total :"), fmeOther), 2, 0);
    grid->addWidget(txtInvTotal, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Grand Total :"), fmeOther), 2, 2);
    grid->addWidget(txtGrdTotal, 2, 3);
    for (QLineEdit* box : {txtSaleTax, txtExciseDuty, txtOtherChrg, txtVat, txtLoad, txtUnload, txtFrieght, txtDiscount}) {
        connect(box, &QLineEdit::textChanged, this, &frmPurchase::ShowGrandTotal);
        connect(box, &QLineEdit::editingFinished, this, [box] { modMain::FormatTwoDecimals(box); });
        box->installEventFilter(this);
    }
    const QVector<QPair<QLineEdit*, QWidget*>> chain{
        {txtOtherChrg, txtVat}, {txtVat, txtDiscount}, {txtDiscount, cmdOprn[3]}};
    for (const auto& [box, next] : chain) {
        QLineEdit* from = box;
        QWidget* to = next;
        ui::attachKeyFilter(from, [from, to](int key) {
            key = modMain::SignedNumberKeyFilter(key, from->text());
            if (key == 13) {
                to->setFocus();
                return 0;
            }
            return key;
        });
    }
    belowDetail->addWidget(fmeOther);
}

void frmPurchase::buildReports()
{
    auto* row = new QHBoxLayout;
    cmdCreateVoucher = new QPushButton(QStringLiteral("Create Voucher"), this);
    auto* reports = new QGroupBox(this);
    auto* reportRow = new QHBoxLayout(reports);
    dtpFr = datePicker(reports, QStringLiteral("dd/MM/yyyy"));
    dtpTo = datePicker(reports, QStringLiteral("dd/MM/yyyy"));
    cmdAll = new QPushButton(QStringLiteral("&All Invoices"), reports);
    reportRow->addWidget(new QLabel(QStringLiteral("from-"), reports));
    reportRow->addWidget(dtpFr);
    reportRow->addWidget(new QLabel(QStringLiteral("to-"), reports));
    reportRow->addWidget(dtpTo);
    reportRow->addWidget(cmdAll);
    row->addWidget(cmdCreateVoucher);
    row->addWidget(reports, 1);
    belowDetail->addLayout(row);
    connect(cmdCreateVoucher, &QPushButton::clicked, this, &frmPurchase::cmdCreateVoucher_Click);
    connect(cmdAll, &QPushButton::clicked, this, &frmPurchase::cmdAll_Click);
}

// ---- states and clearing ----

void frmPurchase::LockEntry(bool locked)
{
    txtInvNo->setReadOnly(!locked);
    for (QLineEdit* box : {txtBillNo, txtSupplier, txtSupplierName, txtPurchaseOrder})
        box->setReadOnly(locked);
    for (QWidget* part : {static_cast<QWidget*>(dtpInvoice), static_cast<QWidget*>(fmeDetail),
                          static_cast<QWidget*>(fmePur), static_cast<QWidget*>(fmeOther)})
        part->setEnabled(!locked);
    if (mode() == Editing) {
        // An invoice keeps its number, vendor, order and kind when it is edited.
        for (QLineEdit* box : {txtInvNo, txtSupplier, txtSupplierName, txtPurchaseOrder})
            box->setReadOnly(true);
        fmePur->setEnabled(false);
    }
    txtSupplierName->setReadOnly(true);
}

void frmPurchase::ClearHeader()
{
    m_loaded = 0;
    m_vendorId = 0;
    m_orderId = 0;
    txtBillNo->clear();
    txtInvNo->clear();
    {
        const QSignalBlocker blockDirect(optPurDirect);
        const QSignalBlocker blockOrder(optPurOrder);
        optPurDirect->setChecked(true);
    }
    txtPurchaseOrder->setEnabled(false);
    txtSupplier->setEnabled(true);
    txtInvdate->setDate(QDate::currentDate());
    dtpInvoice->setDate(QDate::currentDate());
    txtPurchaseOrder->clear();
    txtSupplier->clear();
    txtSupplierName->clear();
    for (QLineEdit* box : {txtSaleTax, txtExciseDuty, txtOtherChrg, txtDiscount, txtLoad, txtUnload, txtFrieght, txtVat,
                           txtInvTotal, txtGrdTotal})
        box->setText(QStringLiteral("0.00"));
    flxVendor->hide();
    flxPurOrder->hide();
    dtpFr->setDate(QDate::currentDate());
    dtpTo->setDate(QDate::currentDate());
}

void frmPurchase::ClearItemEntry()
{
    StoresDocumentForm::ClearItemEntry();
    m_itemCode = 0;
    txtDisc->setText(QStringLiteral("0.00"));
    txtRate->setText(QStringLiteral("0.00"));
    lblAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit* box : {txtCode, txtQty, txtDisc, txtRate})
        box->setReadOnly(false);
    hideItemList();
}

void frmPurchase::AfterNew()
{
    flxDetail->setEnabled(true);
    txtBillNo->setFocus();
}

void frmPurchase::AfterEdit()
{
    if (optPurOrder->isChecked())
        flxDetail->setEnabled(false);
}

void frmPurchase::AfterCancel(bool)
{
    flxDetail->setEnabled(true);
    if (m_loaded != 0)
        cmdOprn[2]->setEnabled(true);
}

// ---- vendor ----

void frmPurchase::vendorEntered()
{
    if (m_vendors.isEmpty() || mode() == Browsing || txtSupplier->isReadOnly())
        return;
    const VendorRow first = m_vendors.first();
    const QString typed = txtSupplier->text().trimmed();
    const bool matches = leadingInt(typed) != 0 ? QString::number(first.id) == typed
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
    const VendorRow vendor = m_vendors.at(row);
    m_vendorId = vendor.id;
    txtSupplierName->setText(vendor.name);
    txtSupplier->setText(QString::number(vendor.id));
    flxVendor->hide();
    TxtItemName->setFocus();
}

// ---- orders ----

int frmPurchase::orderNumber() const
{
    return mode() == Editing ? m_orderId : leadingInt(txtPurchaseOrder->text());
}

void frmPurchase::directChosen()
{
    ClearAll();
    txtPurchaseOrder->setEnabled(false);
    txtSupplier->setEnabled(true);
    fmeDetail->setEnabled(true);
    for (QLineEdit* box : {txtOtherChrg, txtVat, txtDiscount})
        box->setEnabled(true);
    txtCode->setFocus();
}

void frmPurchase::orderChosen()
{
    txtBillNo->clear();
    txtSupplierName->clear();
    txtSupplier->clear();
    m_vendorId = 0;
    m_orderId = 0;
    ClearItemEntry();
    flxDetail->setRowCount(0);
    RecomputeTotals();
    txtPurchaseOrder->setEnabled(true);
    txtSupplier->setEnabled(false);
    txtSupplierName->setEnabled(false);
    fmeDetail->setEnabled(false);
    for (QLineEdit* box : {txtOtherChrg, txtVat, txtDiscount})
        box->setEnabled(false);
    txtPurchaseOrder->setFocus();
}

void frmPurchase::orderEntered()
{
    if (flxPurOrder->rowCount() == 0 || txtPurchaseOrder->text().trimmed().isEmpty())
        return;
    flxPurOrder->hide();
    bool number = false;
    const int order = txtPurchaseOrder->text().trimmed().toInt(&number);
    if (!number || order <= 0)
        return;
    LoadOrderLines(order);
    flxVendor->hide();
    const bool direct = optPurDirect->isChecked();
    fmeDetail->setEnabled(direct);
    for (QLineEdit* box : {txtOtherChrg, txtVat, txtDiscount})
        box->setEnabled(direct);
    if (direct)
        txtCode->setFocus();
}

void frmPurchase::pickOrder(int row, bool copyLines)
{
    if (row < 0 || row >= m_orders.size())
        return;
    const PurchaseOrder::OpenOrder order = m_orders.at(row);
    txtPurchaseOrder->setText(QString::number(order.number));
    txtSupplier->setText(QString::number(order.vendorId));
    txtSupplierName->setText(order.vendorName);
    m_vendorId = order.vendorId;
    flxPurOrder->hide();
    flxVendor->hide();
    if (copyLines)
        orderEntered();
    if (TxtItemName->isEnabled() && fmeDetail->isEnabled())
        TxtItemName->setFocus();
}

void frmPurchase::LoadOrderLines(int number)
{
    std::optional<PurchaseOrderData> order;
    if (!ui::runShowingFailure([&] { order = PurchaseOrder::find(modMain::gcnMain(), number); }, kTitle))
        return;
    if (!order) {
        ui::MsgBox(QStringLiteral("Purchase Order not available"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Purchase Order"));
        return;
    }
    m_vendorId = order->vendorId;
    txtSupplier->setText(QString::number(order->vendorId));
    txtSupplierName->setText(order->vendorName);
    txtInvTotal->setText(QStringLiteral("0.00"));
    txtGrdTotal->setText(QStringLiteral("0.00"));
    if (order->supplied != QLatin1String("N") || order->lines.isEmpty()) {
        ui::MsgBox(QStringLiteral("Purchase Order not available"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Purchase Order"));
        return;
    }
    m_orderId = number;
    flxDetail->setRowCount(0);
    for (const OrderLine& line : order->lines)
        // A copied line carries no discount: the order has none.
        insertLine(flxDetail->rowCount(), {code4(line.itemCode), line.itemName, line.unit, quantityText(line.qty),
                                           QStringLiteral("0.00"), line.rate.toString(), line.amount().toString(),
                                           QStringLiteral("0.00"), QStringLiteral("0.00")});
    RecomputeTotals();
}

// ---- items and lines ----

QVector<ItemRow> frmPurchase::SearchItemsByCode(const QString& typed)
{
    try {
        return PurchaseLookups::itemsFromCode(modMain::gcnMain(), typed, lineItemCodes(),
                                              optPurOrder->isChecked() ? orderNumber() : 0);
    } catch (const std::exception&) {
        return {};
    }
}

QVector<ItemRow> frmPurchase::SearchItemsByName(const QString& typed)
{
    try {
        return PurchaseLookups::itemsByName(modMain::gcnMain(), typed, lineItemCodes(), true,
                                            optPurOrder->isChecked() ? orderNumber() : 0);
    } catch (const std::exception&) {
        return {};
    }
}

void frmPurchase::AcceptItem(const ItemRow& item)
{
    {
        const QSignalBlocker blockCode(txtCode);
        const QSignalBlocker blockName(TxtItemName);
        txtCode->setText(code4(item.code));
        TxtItemName->setText(item.name);
    }
    lblUnit->setText(item.unit);
    Money rate;
    ui::runShowingFailure([&] { rate = PurchaseLookups::defaultRate(modMain::gcnMain(), item.code); }, kTitle);
    txtRate->setText(rate.toString());
    m_itemCode = item.code;
    hideItemList();
    txtQty->setFocus();
}

void frmPurchase::ItemChosen(const ItemRow& item)
{
    TxtItemName->setText(item.name);
    nameEntered();
}

void frmPurchase::nameEntered()
{
    const QVector<ItemRow> rows = SearchItemsByName(TxtItemName->text());
    if (!rows.isEmpty()) {
        if (rows.first().name.trimmed().compare(TxtItemName->text().trimmed(), Qt::CaseInsensitive) == 0) {
            AcceptItem(rows.first());
            return;
        }
        message(settings().itemNotFound, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        return;
    }
    if (txtCode->text().trimmed().size() != 4) {
        txtCode->clear();
        hideItemList();
        LeaveLineEntry();
    }
}

void frmPurchase::LeaveLineEntry()
{
    for (QLineEdit* box : {txtOtherChrg, txtVat, txtDiscount})
        if (box->isEnabled() && box->isVisibleTo(this)) {
            box->setFocus();
            return;
        }
}

void frmPurchase::quantityEntered()
{
    const int order = optPurOrder->isChecked() ? orderNumber() : 0;
    std::optional<Decimal> ordered;
    if (order != 0)
        ui::runShowingFailure([&] { ordered = PurchaseOrder::orderedQuantity(modMain::gcnMain(), order, m_itemCode); },
                              kTitle);
    if (ordered && *ordered < leadingQuantity(txtQty->text())) {
        ui::MsgBox(QStringLiteral("Ordered quantity is only %1 !").arg(quantityText(*ordered)), ui::MsgButtons::Ok,
                   ui::MsgIcon::Information, QStringLiteral("Quantity"));
        txtQty->selectAll();
        txtQty->setFocus();
        return;
    }
    txtRate->setFocus();
}

void frmPurchase::CommitLine()
{
    if (leadingAmount(txtRate->text()) == Money()) {
        ui::MsgBox(QStringLiteral("Enter valid Rate..."), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Purchase"));
        txtRate->setFocus();
        txtRate->selectAll();
        return;
    }
    if (leadingQuantity(txtQty->text()).isZero()) {
        ui::MsgBox(QStringLiteral("Enter valid Qty..."), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Purchase"));
        txtQty->setFocus();
        return;
    }
    if (m_itemCode == 0 || m_itemCode != leadingInt(txtCode->text())) {
        ui::MsgBox(QStringLiteral("Choose the item first: type its code and press Enter, or pick it from the list."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Purchase"));
        txtCode->setFocus();
        return;
    }
    const Money discount = leadingAmount(txtDisc->text());
    const Decimal qty = leadingQuantity(txtQty->text());
    const Money rate = leadingAmount(txtRate->text());
    insertLine(0, {txtCode->text(), TxtItemName->text(), lblUnit->text(), quantityText(qty), discount.toString(),
                   rate.toString(), lineAmount(qty, rate, discount).toString(), QString(), QString()});
    ClearItemEntry();
    RecomputeTotals();
    // Disc Received is the sum of the lines' discounts.
    Money discounts;
    for (int row = 0; row < flxDetail->rowCount(); ++row)
        discounts += leadingAmount(cell(row, 4));
    txtDiscount->setText(discounts.toString());
    txtCode->setFocus();
}

void frmPurchase::takeLineBack(int row)
{
    if (row < 0 || row >= flxDetail->rowCount())
        return;
    const QStringList cells{cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3), cell(row, 4), cell(row, 5)};
    removeLine(row);
    {
        const QSignalBlocker blockCode(txtCode);
        const QSignalBlocker blockName(TxtItemName);
        txtCode->setText(cells.at(0));
        TxtItemName->setText(cells.at(1));
    }
    lblUnit->setText(cells.at(2));
    txtQty->setText(cells.at(3));
    txtDisc->setText(cells.at(4));
    txtRate->setText(cells.at(5));
    m_itemCode = leadingInt(cells.at(0));
    const bool locked = mode() == Editing && optPurOrder->isChecked();
    for (QLineEdit* box : {txtQty, txtRate, txtDisc, txtCode})
        box->setReadOnly(locked);
    hideItemList();
}

void frmPurchase::LinesChanged()
{
    RecomputeTotals();
}

Charges frmPurchase::charges() const
{
    Charges c;
    c.salesTax = leadingAmount(txtSaleTax->text());
    c.exciseDuty = leadingAmount(txtExciseDuty->text());
    c.otherCharges = leadingAmount(txtOtherChrg->text());
    c.surcharge = leadingAmount(txtLoad->text());
    c.turnoverTax = leadingAmount(txtUnload->text());
    c.resaleTax = leadingAmount(txtFrieght->text());
    c.vat = leadingAmount(txtVat->text());
    c.discount = leadingAmount(txtDiscount->text());
    return c;
}

void frmPurchase::RecomputeTotals()
{
    Money sum;
    for (int row = 0; row < flxDetail->rowCount(); ++row)
        sum += leadingAmount(cell(row, 6));
    txtInvTotal->setText(sum.toString());
    ShowGrandTotal();
}

void frmPurchase::ShowGrandTotal()
{
    Money discounts;
    for (int row = 0; row < flxDetail->rowCount(); ++row)
        discounts += leadingAmount(cell(row, 4));
    txtGrdTotal->setText(grandTotal(leadingAmount(txtInvTotal->text()), charges(), discounts).toString());
}

// ---- the record ----

PurchaseInvoiceData frmPurchase::invoiceOnScreen() const
{
    PurchaseInvoiceData invoice;
    invoice.number = mode() == Editing ? m_loaded : 0;
    invoice.billNo = txtBillNo->text().trimmed();
    invoice.billDate = dtpInvoice->date();
    invoice.vendorId = m_vendorId;
    invoice.charges = charges();
    invoice.invoiceDate = txtInvdate->date();
    invoice.orderId = optPurOrder->isChecked() ? m_orderId : 0;
    for (int row = 0; row < flxDetail->rowCount(); ++row) {
        InvoiceLine line;
        line.itemCode = leadingInt(cell(row, 0));
        line.qty = leadingQuantity(cell(row, 3));
        line.discount = leadingAmount(cell(row, 4));
        line.rate = leadingAmount(cell(row, 5));
        invoice.lines.append(line);
    }
    return invoice;
}

bool frmPurchase::ValidateNote()
{
    if (mode() == Browsing)
        return false;
    auto refuse = [this](const QString& text, QWidget* focus) {
        message(text);
        focus->setFocus();
        return false;
    };
    if (txtBillNo->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Bill No: cannot be left blank!"), txtBillNo);
    if (txtSupplier->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Vendor No: cannot be left blank!"), txtSupplier);
    if (txtSupplierName->text().trimmed().isEmpty() || m_vendorId == 0)
        return refuse(QStringLiteral("Enter Valid Vendor ID and Press Enter Key!"), txtSupplier);
    if (flxDetail->rowCount() == 0)
        return refuse(QStringLiteral("Atleast one item should be in item details!"), txtCode);
    if (optPurOrder->isChecked() && m_orderId == 0)
        return refuse(QStringLiteral("Choose an open purchase order and press Enter to copy its lines!"),
                      txtPurchaseOrder);
    if (const QString refusal = PurchaseInvoice::refusalOf(invoiceOnScreen()); !refusal.isEmpty())
        return refuse(refusal, txtOtherChrg);
    return true;
}

void frmPurchase::SaveNote()
{
    const int number = PurchaseInvoice::save(modMain::gcnMain(), invoiceOnScreen());
    m_loaded = number;
    txtInvNo->setText(QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')));
}

void frmPurchase::AfterSave()
{
    if (message(QStringLiteral("Do you want to print invoice ?"), ui::MsgButtons::YesNo, ui::MsgIcon::Question)
        == ui::MsgAnswer::Yes)
        PrintPurchaseInvoice();
    cmdCreateVoucher_Click();
}

void frmPurchase::DeleteNote()
{
    PurchaseInvoice::remove(modMain::gcnMain(), m_loaded);
}

void frmPurchase::AfterDelete()
{
    SetActionButtons(5);
    setMode(Browsing);
    LockEntry(true);
}

void frmPurchase::showInvoice(const PurchaseInvoiceData& invoice)
{
    m_loaded = invoice.number;
    m_vendorId = invoice.vendorId;
    m_orderId = invoice.orderId;
    txtInvNo->setText(QStringLiteral("%1").arg(invoice.number, 6, 10, QLatin1Char('0')));
    txtInvdate->setDate(invoice.invoiceDate);
    txtBillNo->setText(invoice.billNo);
    dtpInvoice->setDate(invoice.billDate);
    {
        const QSignalBlocker blockDirect(optPurDirect);
        const QSignalBlocker blockOrder(optPurOrder);
        const QSignalBlocker blockOrderBox(txtPurchaseOrder);
        const QSignalBlocker blockVendor(txtSupplier);
        txtPurchaseOrder->setText(invoice.orderId == 0 ? QString() : QString::number(invoice.orderId));
        (invoice.orderId != 0 ? optPurOrder : optPurDirect)->setChecked(true);
        txtSupplier->setText(QString::number(invoice.vendorId));
    }
    txtSupplierName->setText(invoice.vendorName);
    const Charges& c = invoice.charges;
    const QVector<QPair<QLineEdit*, Money>> boxes{{txtLoad, c.surcharge},     {txtUnload, c.turnoverTax},
                                                  {txtFrieght, c.resaleTax},  {txtVat, c.vat},
                                                  {txtSaleTax, c.salesTax},   {txtExciseDuty, c.exciseDuty},
                                                  {txtDiscount, c.discount},  {txtOtherChrg, c.otherCharges}};
    flxDetail->setRowCount(0);
    for (const InvoiceLine& line : invoice.lines)
        insertLine(flxDetail->rowCount(), {code4(line.itemCode), line.itemName, line.unit, quantityText(line.qty),
                                           line.discount.toString(), line.rate.toString(), line.amount().toString(),
                                           QString(), QString()});
    for (const auto& [box, amount] : boxes)
        box->setText(amount.toString());
    RecomputeTotals();
    txtGrdTotal->setText(invoice.storedTotal.toString());
    flxPurOrder->hide();
    flxVendor->hide();
}

void frmPurchase::ViewHeader()
{
    std::optional<PurchaseInvoiceData> invoice;
    if (!ui::runShowingFailure([&] { invoice = PurchaseInvoice::find(modMain::gcnMain(), m_loaded); }))
        return;
    if (invoice)
        showInvoice(*invoice);
}

void frmPurchase::FindInvoice()
{
    if (txtInvNo->text().trimmed().isEmpty())
        return;
    const int number = leadingInt(txtInvNo->text());
    std::optional<PurchaseInvoiceData> invoice;
    if (!ui::runShowingFailure([&] { invoice = PurchaseInvoice::find(modMain::gcnMain(), number); }))
        return;
    if (!invoice) {
        ClearAll();
        message(QStringLiteral("Purchase invoice not found. Verify invoice number and try again!"));
        SetActionButtons(5);
        return;
    }
    showInvoice(*invoice);
    SetActionButtons(6);
    cmdOprn[1]->setEnabled(!invoice->accounted());
    cmdOprn[2]->setEnabled(!invoice->accounted());
}

// ---- voucher and reports ----

void frmPurchase::cmdCreateVoucher_Click()
{
    if (m_loaded == 0)
        return;
    const QString title = QStringLiteral("PURCHASE");
    ui::runShowingFailure([&] {
        modMain::goAccounts = std::make_shared<accounts::AccountsLink>(modMain::gcnMain());
        const VoucherOutcome outcome =
            PurchaseVoucher::post(modMain::gcnMain(), *modMain::goAccounts, modMain::gnLocCode, m_loaded);
        modMain::goAccounts.reset();
        if (!outcome.posted) {
            ui::MsgBox(outcome.reason, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
            return;
        }
        ui::MsgBox(QStringLiteral("The Document Number Created successfully - ") + outcome.documentNumber,
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
        if (!outcome.leftOut.isEmpty())
            ui::MsgBox(QStringLiteral("These items were left out of the voucher, their categories having no ledger "
                                      "account: ")
                           + outcome.leftOut.join(QStringLiteral(", ")),
                       ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    });
    modMain::goAccounts.reset();
}

void frmPurchase::PrintPurchaseInvoice()
{
    rptRep.reset();
    rptRep.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptInvoice.rpt")));
    rptRep.setFormula(0, QStringLiteral("Title='Purchase Invoice'"));
    rptRep.setSelectionFormula(QStringLiteral("{Purchase.InvoiceNo}=%1").arg(leadingInt(txtInvNo->text())));
    shell::launchReport(rptRep, kTitle);
}

void frmPurchase::cmdAll_Click()
{
    const QDate from = dtpFr->date();
    const QDate to = dtpTo->date();
    rptRep.reset();
    rptRep.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptInvoice.rpt")));
    rptRep.setFormula(0, QStringLiteral("Title='Purchase Invoice - From %1 To %2'")
                             .arg(from.toString(QStringLiteral("dd/MMM/yyyy")), to.toString(QStringLiteral("dd/MMM/yyyy"))));
    rptRep.setSelectionFormula(QStringLiteral("{Purchase.InvoiceDate}>=Date(%1) and {Purchase.InvoiceDate}<=Date(%2)")
                                   .arg(from.toString(QStringLiteral("yyyy,MM,dd")), to.toString(QStringLiteral("yyyy,MM,dd"))));
    shell::launchReport(rptRep, kTitle);
}

// ---- keys ----

bool frmPurchase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == txtSupplier && flxVendor->isVisible() && key->key() == Qt::Key_Down) {
            flxVendor->setFocus();
            flxVendor->setCurrentCell(0, 0);
            return true;
        }
        if (watched == txtPurchaseOrder && flxPurOrder->isVisible() && key->key() == Qt::Key_Down) {
            flxPurOrder->setFocus();
            flxPurOrder->setCurrentCell(0, 0);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            if (watched == txtSupplier || watched == flxVendor) {
                flxVendor->hide();
                return true;
            }
            if (watched == txtPurchaseOrder || watched == flxPurOrder) {
                flxPurOrder->hide();
                return true;
            }
        }
        if (enter && watched == flxVendor) {
            pickVendor(flxVendor->currentRow());
            return true;
        }
        if (enter && watched == flxPurOrder) {
            pickOrder(flxPurOrder->currentRow(), false);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == txtQty)
            hideItemList();
        if (watched == txtQty || watched == txtDisc || watched == txtRate || watched == txtOtherChrg
            || watched == txtDiscount) {
            auto* box = static_cast<QLineEdit*>(watched);
            QMetaObject::invokeMethod(box, [box] { modMain::SelectAllText(box); }, Qt::QueuedConnection);
        }
    }
    return StoresDocumentForm::eventFilter(watched, event);
}

} // namespace purchasing
