// The purchase invoice window's lines: items found by code or name, the
// entry row, the totals, and the lines copied from an open order.
#include "purchasing/purchase_invoice_window.h"

#include "purchasing/line_entry.h"

#include "purchasing/purchase_invoice_window_helpers.h"

#include "platform/ui/failure.h"
#include "shell/mod_main.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace purchasing {

using namespace invoice_window;

// ---- orders ----

int frmPurchase::orderNumber() const
{
    // In an edit the order box is locked and m_orderId holds the order the invoice was saved with;
    // otherwise the number is taken from what is typed, and is 0 if that is no number.
    return mode() == Editing ? m_orderId : typedId(txtPurchaseOrder->text());
}

// Starts over with an empty form, then opens the parts that orderChosen had closed. The supplier
// becomes the user's choice again and the order box is shut.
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
    // The fields are cleared one by one here because ClearHeader would check Direct again and undo
    // the choice just made. The supplier, entry row and charges are then closed, as their contents
    // are to come from the order.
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
    // An empty list means the last search found no open order, so there is nothing to load. The
    // typed number itself is not compared with the rows; LoadOrderLines looks it up and checks its
    // state.
    if (flxPurOrder->rowCount() == 0 || txtPurchaseOrder->text().trimmed().isEmpty())
        return;
    flxPurOrder->hide();
    const int order = typedId(txtPurchaseOrder->text());
    if (order <= 0)
        return;
    LoadOrderLines(order);
    flxVendor->hide();
    // The entry row and charges stay closed for an order invoice, whether or not its lines could
    // be loaded.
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
    // A copy, since setting the order number below runs the order search, which replaces m_orders.
    // The lists are hidden after the boxes are set for the same reason: the search would open one
    // again.
    const PurchaseOrder::OpenOrder order = m_orders.at(row);
    txtPurchaseOrder->setText(QString::number(order.number));
    txtSupplier->setText(QString::number(order.vendorId));
    txtSupplierName->setText(order.vendorName);
    m_vendorId = order.vendorId;
    flxPurOrder->hide();
    flxVendor->hide();
    if (copyLines)
        orderEntered();
    // After an order's lines are copied the detail frame is disabled, and the focus is then left
    // where it is.
    if (TxtItemName->isEnabled() && fmeDetail->isEnabled())
        TxtItemName->setFocus();
}

void frmPurchase::LoadOrderLines(int number)
{
    std::optional<PurchaseOrderData> order;
    // If the lookup fails, the user is told and the lines already on screen are kept.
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
    // An order can be copied only if it is marked "N" and has at least one line. By now its vendor
    // is already shown, so the user sees whose order was refused.
    if (order->supplied != QLatin1String("N") || order->lines.isEmpty()) {
        ui::MsgBox(QStringLiteral("Purchase Order not available"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Purchase Order"));
        return;
    }
    // Set only past the checks above, because ValidateNote takes a nonzero value as the sign that
    // an order's lines were copied.
    m_orderId = number;
    flxDetail->setRowCount(0);
    // Lines are added at the end to keep the order's own sequence, whereas CommitLine puts a typed
    // line on top.
    for (const OrderLine& line : order->lines)
        // A copied line carries no discount: the order has none.
        insertLine(flxDetail->rowCount(),
                   {fourDigitCode(line.itemCode), line.itemName, line.unit, quantityText(line.qty), QStringLiteral("0.00"),
                    line.rate.toString(), line.amount().toString(), QStringLiteral("0.00"), QStringLiteral("0.00")},
                   shownInvoiceLine({QuantityLine(line), Money(), line.rate, Money(), Money(), Decimal()}));
    RecomputeTotals();
}

// ---- items and lines ----

QVector<ItemRow> frmPurchase::SearchItemsByCode(const QString& typed)
{
    // A direct invoice passes 0 as the order number; otherwise the search is given the order in
    // use. The codes already in the grid go along with it.
    const int order = optPurOrder->isChecked() ? orderNumber() : 0;
    return listedItems([&](db::Database& database) {
        return PurchaseLookups::itemsFromCode(database, typed, lineItemCodes(), order);
    });
}

QVector<ItemRow> frmPurchase::SearchItemsByName(const QString& typed)
{
    const int order = optPurOrder->isChecked() ? orderNumber() : 0;
    return listedItems([&](db::Database& database) {
        return PurchaseLookups::itemsByName(database, typed, lineItemCodes(), true, order);
    });
}

void frmPurchase::AcceptItem(const ItemRow& item)
{
    showEntryItem(item);
    // If the rate lookup fails, this keeps its default value and the item is accepted all the
    // same. CommitLine refuses a rate equal to that default, so the user has to type one before
    // the line can go in.
    Money rate;
    ui::runShowingFailure([&] { rate = PurchaseLookups::defaultRate(modMain::gcnMain(), item.code); }, kTitle);
    txtRate->setText(rate.toString());
    // Records which item the entry row was filled for; CommitLine compares it with the code box.
    m_itemCode = item.code;
    hideItemList();
    txtQty->setFocus();
}

void frmPurchase::ItemChosen(const ItemRow& item)
{
    // A pick from the list takes the same path as a typed name, so there is one place where an
    // item is matched and accepted.
    TxtItemName->setText(item.name);
    nameEntered();
}

void frmPurchase::nameEntered()
{
    // Three outcomes: the first row's name equals the typed one, apart from case and outer blanks,
    // and is accepted; rows exist but the first differs, and a message says so; or no row is
    // found, which ends line entry unless the code box holds four characters.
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
    // Goes to the first charge that can be typed in. If all are disabled, as for an order invoice,
    // the focus does not move.
    for (QLineEdit* box : {txtOtherChrg, txtVat, txtDiscount})
        if (box->isEnabled() && box->isVisibleTo(this)) {
            box->setFocus();
            return;
        }
}

void frmPurchase::quantityEntered()
{
    const int order = optPurOrder->isChecked() ? orderNumber() : 0;
    // Stays empty for a direct invoice or after a failed lookup, and the quantity is then not
    // limited.
    std::optional<Decimal> ordered;
    if (order != 0)
        ui::runShowingFailure([&] { ordered = PurchaseOrder::orderedQuantity(modMain::gcnMain(), order, m_itemCode); },
                              kTitle);
    // With 10 ordered, typing 12 is refused and the focus stays here, while 10 or less goes on to
    // the rate.
    if (ordered && *ordered < typedQuantity(txtQty->text())) {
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
    if (!lineBoxesTaken({txtQty, txtDisc, txtRate}, QStringLiteral("Purchase")))
        return;
    if (typedAmount(txtRate->text()) == Money()) {
        ui::MsgBox(QStringLiteral("Enter valid Rate..."), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Purchase"));
        txtRate->setFocus();
        txtRate->selectAll();
        return;
    }
    if (typedQuantity(txtQty->text()).isZero()) {
        ui::MsgBox(QStringLiteral("Enter valid Qty..."), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Purchase"));
        txtQty->setFocus();
        return;
    }
    // Catches a code changed after its item was accepted. If item 12 was accepted and the box now
    // reads 0015, then 12 differs from 15 and the line is refused; otherwise it would pair the new
    // code with the old name, unit and rate.
    if (m_itemCode == 0 || m_itemCode != typedId(txtCode->text())) {
        ui::MsgBox(QStringLiteral("Choose the item first: type its code and press Enter, or pick it from the list."),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Purchase"));
        txtCode->setFocus();
        return;
    }
    // All three values are read before ClearItemEntry sets the boxes back to zero.
    const Money discount = typedAmount(txtDisc->text());
    const Decimal qty = typedQuantity(txtQty->text());
    const Money rate = typedAmount(txtRate->text());
    // Row 0 puts the newest line on top. The grid receives the nine cell texts and, beside them,
    // the InvoiceLine that invoiceOnScreen later reads for saving, so both must describe the same
    // values.
    insertLine(0,
               {txtCode->text(), TxtItemName->text(), lblUnit->text(), quantityText(qty), discount.toString(),
                rate.toString(), lineAmount(qty, rate, discount).toString(), QString(), QString()},
               shownInvoiceLine(
                   {{typedId(txtCode->text()), TxtItemName->text(), lblUnit->text(), qty}, discount, rate, Money(), Money(), Decimal()}));
    ClearItemEntry();
    // With line discounts of 5.00 and 2.50, the step after this writes 7.50 into txtDiscount over
    // whatever was typed there, and that change runs ShowGrandTotal once more.
    RecomputeTotals();
    // Disc Received is the sum of the lines' discounts.
    txtDiscount->setText(columnTotal(flxDetail, 4).toString());
    txtCode->setFocus();
}

void frmPurchase::takeLineBack(int row)
{
    if (row < 0 || row >= flxDetail->rowCount())
        return;
    // The cells are read first because removeLine takes the row away.
    const QStringList cells{cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3), cell(row, 4), cell(row, 5)};
    removeLine(row);
    {
        // These boxes are being filled, not typed in, so their change handlers must not react.
        const QSignalBlocker blockCode(txtCode);
        const QSignalBlocker blockName(TxtItemName);
        txtCode->setText(cells.at(0));
        TxtItemName->setText(cells.at(1));
    }
    lblUnit->setText(cells.at(2));
    txtQty->setText(cells.at(3));
    txtDisc->setText(cells.at(4));
    txtRate->setText(cells.at(5));
    // Restores the accepted item from the cell, for example "0012" gives 12, so the line can be
    // committed again without choosing the item anew.
    m_itemCode = typedId(cells.at(0));
    // The lines of an edited order invoice belong to the order, so they can be looked at but not
    // changed.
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
    // Some box names do not match what they hold: txtLoad is the surcharge, txtUnload the turnover
    // tax and txtFrieght the resale tax. showInvoice fills the boxes by the same pairs, so a
    // change to one method must be made in the other, or amounts would move between taxes on the
    // next save.
    Charges c;
    c.salesTax = typedAmount(txtSaleTax->text());
    c.exciseDuty = typedAmount(txtExciseDuty->text());
    c.otherCharges = typedAmount(txtOtherChrg->text());
    c.surcharge = typedAmount(txtLoad->text());
    c.turnoverTax = typedAmount(txtUnload->text());
    c.resaleTax = typedAmount(txtFrieght->text());
    c.vat = typedAmount(txtVat->text());
    c.discount = typedAmount(txtDiscount->text());
    return c;
}

void frmPurchase::RecomputeTotals()
{
    // txtInvTotal is the sum of the amount column. A change in that box is not connected to
    // anything, so the grand total has to be refreshed by the call that follows.
    txtInvTotal->setText(columnTotal(flxDetail, 6).toString());
    ShowGrandTotal();
}

void frmPurchase::ShowGrandTotal()
{
    // grandTotal is given the lines' discount sum separately from Disc Received, which is already
    // part of charges().
    txtGrdTotal->setText(
        grandTotal(typedAmount(txtInvTotal->text()), charges(), columnTotal(flxDetail, 4)).toString());
}

} // namespace purchasing
