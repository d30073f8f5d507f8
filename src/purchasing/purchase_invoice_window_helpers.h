#pragma once

// Small helpers shared by the files of the purchase invoice window.

#include "platform/ui/typed_number.h"
#include "purchasing/purchase_amounts.h"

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

} // namespace purchasing::invoice_window
