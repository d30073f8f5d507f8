#pragma once

#include <QComboBox>
#include <QStringList>

namespace testsupport {

// The entries of a list as shown, in their order.
inline QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace testsupport
