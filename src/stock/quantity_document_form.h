#pragma once

#include "purchasing/stores_document_form.h"

namespace stock {

using purchasing::Decimal;

// The stores documents that take quantities out of the stock (issues to
// staff, quantity transfer notes): a line's quantity must be above 0 and,
// with every line of the same item on the document, within the quantity
// available when the item was entered.
class QuantityDocumentForm : public purchasing::StoresDocumentForm {
    Q_OBJECT
protected:
    struct QuantityTexts {
        QString totalTitle;   // of the message refusing a total above the stock
        int lineDecimals = -1; // a line's quantity: -1 as few decimals as it needs, else that many
    };
    QuantityDocumentForm(Settings settings, QuantityTexts texts, QWidget* parent);

    bool CheckQty(Decimal alreadyOnLines) override;
    void AddLine() override;
    void UpdateLineQuantity(int row) override;
    // The entry row's item code as a number.
    int entryCode() const;

private:
    QString lineQuantity(Decimal qty) const;
    QuantityTexts m_texts;
};

} // namespace stock
