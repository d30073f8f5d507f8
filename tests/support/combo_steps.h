#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace testsupport {

// The entries of a list as shown, in their order.
inline QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Chooses the entry with this text as the user does, raising the list's
// choice; a text that is not listed fails the test.
inline void chooseEntry(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("no entry %1 in %2").arg(text, combo->objectName())));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace testsupport
