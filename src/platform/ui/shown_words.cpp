/*
 * Stores the words an entry was shown by next to its id in a combo box, and reads both back for
 * the entry chosen. choosesEntry marks a combo with the column it fills, through dynamic
 * properties, and chosenEntriesByColumn later finds the marked combos by those properties.
 */
#include "platform/ui/shown_words.h"

#include <QComboBox>
#include <QWidget>

namespace ui {

namespace {

// Differs from Qt::UserRole, where addItem puts the id, so neither overwrites the other.
constexpr int kShownWordsRole = Qt::UserRole + 7;
const char* const kChosenColumn = "chosenColumn";
const char* const kChosenList = "chosenList";

} // namespace

void addShownEntry(QComboBox* combo, const QString& text, const QVariant& id, const QString& words)
{
    combo->addItem(text, id);
    combo->setItemData(combo->count() - 1, words, kShownWordsRole);
}

int shownWordsRole()
{
    return kShownWordsRole;
}

QString chosenEntryWords(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData(kShownWordsRole).toString();
}

db::ShownEntry chosenEntry(const QComboBox* combo, const QString& codeTable)
{
    if (combo->currentIndex() < 0)
        return {codeTable, QVariant(), QString()};
    return {codeTable, combo->currentData(), chosenEntryWords(combo)};
}

void choosesEntry(QComboBox* combo, const QString& column, const QString& codeTable)
{
    // Lower case here makes the keys of chosenEntriesByColumn lower case too.
    combo->setProperty(kChosenColumn, column.toLower());
    combo->setProperty(kChosenList, codeTable);
}

db::ShownChoices chosenEntriesByColumn(const QWidget* window)
{
    db::ShownChoices chosen;
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
        const QString column = combo->property(kChosenColumn).toString();
        // A combo never marked has no such property and reads as an empty column, so it is
        // skipped.
        if (!column.isEmpty() && combo->currentIndex() >= 0)
            chosen.insert(column, {combo->property(kChosenList).toString(), combo->currentData(),
                                   chosenEntryWords(combo)});
    }
    return chosen;
}

} // namespace ui
