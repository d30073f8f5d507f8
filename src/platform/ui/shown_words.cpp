#include "platform/ui/shown_words.h"

#include <QComboBox>

namespace ui {

namespace {

constexpr int kShownWordsRole = Qt::UserRole + 7;

} // namespace

void addShownEntry(QComboBox* combo, const QString& text, const QVariant& id, const QString& words)
{
    combo->addItem(text, id);
    combo->setItemData(combo->count() - 1, words, kShownWordsRole);
}

QString chosenEntryWords(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData(kShownWordsRole).toString();
}

} // namespace ui
