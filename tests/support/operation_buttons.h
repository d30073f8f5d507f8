#pragma once

#include "platform/ui/operation_row.h"

#include <QPushButton>
#include <QString>

namespace testsupport {

// The first six operation buttons as, say, "01-3--": a button's index where it
// is enabled, "-" where it is not.
inline QString enabledOperations(const ui::OperationRow& row)
{
    QString on;
    for (int i = 0; i < 6; ++i)
        on += row[i]->isEnabled() ? QString::number(i) : QStringLiteral("-");
    return on;
}

} // namespace testsupport
