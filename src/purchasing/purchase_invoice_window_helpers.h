#pragma once

// Small helpers shared by the files of the purchase invoice window.

#include "platform/ui/typed_number.h"
#include "purchasing/purchase_amounts.h"
#include "purchasing/purchase_invoice.h"

#include <QString>

namespace purchasing::invoice_window {

inline const QString kTitle = QStringLiteral("Purchases");

inline int typedId(const QString& text)
{
    return ui::typedIdOf(text).value_or(0);
}

// A line as the grid keeps it beside its cells: the quantity as its cell writes it.
inline InvoiceLine shownInvoiceLine(InvoiceLine line)
{
    line.qty = typedQuantity(quantityText(line.qty));
    return line;
}

} // namespace purchasing::invoice_window
