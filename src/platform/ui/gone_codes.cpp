/*
 * Keeps codes missing from the code table visible and chosen in a list, so that a save can still
 * carry them. Entries added here are flagged under kGoneCodeRole, and the functions that take them
 * out again find them by that flag; choosesGoneCode instead compares the words shown, as its
 * entries come from a statement. KeptCodes also remembers the id for each combo box outside the
 * list, so it outlives a refill.
 */
#include "platform/ui/gone_codes.h"

#include "platform/db/kept_rows.h"

#include <QComboBox>
#include <QFont>
#include <QListWidget>
#include <QTreeWidget>

namespace ui {

namespace {

// Marks the entries of gone codes; no list keeps anything else there.
constexpr int kGoneCodeRole = Qt::UserRole + 0x6f6e;

bool isChosen(const QListWidgetItem* item, ChosenBy chosen)
{
    return chosen == ChosenBy::Tick ? item->checkState() == Qt::Checked : item->isSelected();
}

} // namespace

QList<QListWidgetItem*> addGoneCodes(QListWidget* list, const QString& codeTable, const QVariantList& keys,
                                     int keyRole, ChosenBy chosen)
{
    QList<QListWidgetItem*> added;
    for (const QVariant& key : keys) {
        auto* item = new QListWidgetItem(db::goneCodeName(codeTable, key), list);
        item->setData(keyRole, key);
        item->setData(kGoneCodeRole, true);
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
        if (chosen == ChosenBy::Tick) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        } else {
            // Selection is kept by the list, so the entry must already be in it; passing `list` to
            // the constructor above saw to that.
            item->setSelected(true);
        }
        added << item;
    }
    return added;
}

QList<QTreeWidgetItem*> addGoneCodes(QTreeWidget* list, const QString& codeTable, const QStringList& keys,
                                     int wordsColumn)
{
    QList<QTreeWidgetItem*> added;
    for (const QString& key : keys) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, key);
        item->setText(wordsColumn, db::goneCodeName(codeTable, key));
        item->setData(0, kGoneCodeRole, true);
        // A tree item has a font for each column, so italics are set column by column.
        for (int column = 0; column < list->columnCount(); ++column) {
            QFont font = item->font(column);
            font.setItalic(true);
            item->setFont(column, font);
        }
        item->setCheckState(0, Qt::Checked);
        added << item;
    }
    return added;
}

bool isGoneCode(const QListWidgetItem* item)
{
    // A null item, such as a list's current item when there is none, counts as no gone code.
    return item && item->data(kGoneCodeRole).toBool();
}

bool choosesGoneCode(const QComboBox* combo, const QString& codeTable)
{
    return combo->currentIndex() >= 0
           && combo->itemText(combo->currentIndex()) == db::goneCodeName(codeTable, combo->currentData());
}

QList<QListWidgetItem*> takeChosenGoneCodes(QListWidget* list, ChosenBy chosen)
{
    QList<QListWidgetItem*> taken;
    // Going from the end keeps the rows still to be visited in place as entries leave. Prepending
    // restores list order: rows 5 and 2 are met in that order and returned as 2, 5.
    for (int row = list->count() - 1; row >= 0; --row) {
        if (!isGoneCode(list->item(row)))
            continue;
        // Selection belongs to the list: an entry taken out loses it.
        const bool kept = isChosen(list->item(row), chosen);
        // takeItem gives up the list's ownership, so an entry not handed to the caller has to be
        // deleted here.
        QListWidgetItem* item = list->takeItem(row);
        if (kept)
            taken.prepend(item);
        else
            delete item;
    }
    return taken;
}

void removeGoneCodes(QListWidget* list)
{
    for (int row = list->count() - 1; row >= 0; --row)
        if (isGoneCode(list->item(row)))
            delete list->takeItem(row);
}

void KeptCodes::show(QComboBox* combo, const QString& text, const QVariant& id)
{
    // Clearing the earlier entry first leaves each combo box with one kept code at most.
    forget(combo);
    combo->addItem(text, id);
    combo->setItemData(combo->count() - 1, true, kGoneCodeRole);
    combo->setCurrentIndex(combo->count() - 1);
    m_ids.insert(combo, id);
}

QVariant KeptCodes::chosen(const QComboBox* combo) const
{
    const auto kept = m_ids.constFind(combo);
    // With id 9 kept, a list showing nothing still gives 9. Once an ordinary entry with id 3 is
    // chosen the result is invalid, and idOf then falls back to 3.
    if (kept == m_ids.cend() || (combo->currentIndex() >= 0 && !combo->currentData(kGoneCodeRole).toBool()))
        return {};
    return *kept;
}

QVariant KeptCodes::idOf(const QComboBox* combo) const
{
    const QVariant kept = chosen(combo);
    return kept.isValid() ? kept : combo->currentData();
}

void KeptCodes::forget(QComboBox* combo)
{
    m_ids.remove(combo);
    for (int index = combo->count() - 1; index >= 0; --index)
        if (combo->itemData(index, kGoneCodeRole).toBool()) {
            // Removing the current entry would make the combo box choose a neighbour, a code
            // nobody picked, so the choice is cleared first.
            if (combo->currentIndex() == index)
                combo->setCurrentIndex(-1);
            combo->removeItem(index);
        }
}

} // namespace ui
