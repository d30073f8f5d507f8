/*
 * Shared quantity entry for documents that take items out of stock: it tests the typed quantity,
 * turns the entry row into a line of the grid, or adds the typed quantity to a line already there.
 * CheckQty and UpdateLineQuantity both compare a total with availableQuantity(), whereas AddLine
 * tests nothing and writes what the boxes hold. Both writers format through lineQuantity, so new
 * and updated lines look alike.
 */
#include "stock/quantity_document_form.h"

#include "platform/ui/typed_number.h"
#include "stores/stock_floor.h"
#include "stores/stock_quantities.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace stock {

QuantityDocumentForm::QuantityDocumentForm(Settings settings, QuantityTexts texts, QWidget* parent)
    : StoresDocumentForm(std::move(settings), parent), m_texts(std::move(texts))
{
}

int QuantityDocumentForm::entryCode() const
{
    // Text that yields no id counts as code 0 instead of failing.
    return ui::typedIdOf(txtCode->text()).value_or(0);
}

QString QuantityDocumentForm::lineQuantity(Decimal qty) const
{
    // With lineDecimals at 3, a quantity of 2.5 is written as 2.500.
    return m_texts.lineDecimals < 0 ? purchasing::quantityText(qty) : qty.toString(m_texts.lineDecimals);
}

bool QuantityDocumentForm::CheckQty(Decimal alreadyOnLines)
{
    const Decimal qty = purchasing::typedQuantity(txtQty->text());
    const Decimal available = availableQuantity();
    const QString insufficient = QString::fromLatin1(kInsufficientStock);
    // A pasted text that is no plain number (a date) is no quantity.
    if (qty <= Decimal() || !purchasing::quantityBoxRefusal(txtQty->text()).isEmpty()) {
        message(QStringLiteral("Invalid Transfer Quantity!"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtQty->setFocus();
        return false;
    }
    if (available <= Decimal()) {
        message(insufficient, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        ClearItemEntry();
        txtCode->setFocus();
        return false;
    }
    // Only a sum above the stock is refused: with 6 on the lines and 10 available, 4 more passes
    // and 5 does not.
    if (plus(qty, alreadyOnLines) > available) {
        message(insufficient, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtQty->setFocus();
        txtQty->selectAll();
        return false;
    }
    return true;
}

void QuantityDocumentForm::AddLine()
{
    insertLine(0, {txtCode->text().trimmed(), TxtItemName->text().trimmed(), lblUnit->text().trimmed(),
                   lineQuantity(purchasing::typedQuantity(txtQty->text()))});
    // Clearing comes last because the line is built from these boxes.
    ClearItemEntry();
    txtCode->setFocus();
}

void QuantityDocumentForm::UpdateLineQuantity(int row)
{
    const Decimal typed = purchasing::typedQuantity(txtQty->text());
    // Every line of the item counts against what is available.
    if (plus(linesQuantity(entryCode(), settings().quantityColumn), typed) > availableQuantity()) {
        ui::MsgBox(QStringLiteral("Total quantity exceed available stock. Quantity can't be updated!"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   m_texts.totalTitle.isEmpty() ? settings().title : m_texts.totalTitle);
        return;
    }
    // The typed quantity is added to the line's own and does not replace it: 2 on the line and 3
    // typed give 5.
    flxDetail->item(row, settings().quantityColumn)
        ->setText(lineQuantity(plus(purchasing::typedQuantity(cell(row, settings().quantityColumn)), typed)));
}

} // namespace stock

#include "moc_quantity_document_form.cpp"
