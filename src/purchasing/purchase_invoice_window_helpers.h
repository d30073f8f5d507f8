#pragma once

// Small helpers shared by the files of the purchase invoice window.

#include "platform/ui/typed_number.h"
#include "purchasing/purchase_amounts.h"
#include "purchasing/purchase_invoice.h"

#include <QString>

namespace purchasing::invoice_window {

inline const QString kTitle = QStringLiteral("Purchases");

inline QString code4(int code)
{
    return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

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
