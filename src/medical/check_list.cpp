/*
 * Keeps a list of tickable entries whose items are the only store: the id sits under Qt::UserRole
 * and the tick is the check state. The functions that report ticks walk the rows anew at each
 * call, so results come in list order. A refill replaces the items and so has to carry the ticks
 * over by id.
 */
#include "medical/check_list.h"

#include "platform/ui/gone_codes.h"

namespace medical {

CheckList::CheckList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
}

void CheckList::fill(const QVector<codes::CodeItem>& entries)
{
    // The ticked ids and the gone entries must be taken out before clear(), which deletes the
    // items still in the list. With 3 and 7 ticked and entries 3 and 5 given, 3 comes back ticked
    // and 5 unticked.
    const QVector<int> ticked = tickedIds();
    const QSet<int> keep(ticked.begin(), ticked.end());
    const QList<QListWidgetItem*> gone = ui::takeChosenGoneCodes(this);
    clear();
    for (const codes::CodeItem& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, this);
        item->setData(Qt::UserRole, entry.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(keep.contains(entry.id) ? Qt::Checked : Qt::Unchecked);
    }
    for (QListWidgetItem* item : gone)
        addItem(item);
}

void CheckList::showGoneCodes(const QString& codeTable, const QVariantList& ids)
{
    ui::removeGoneCodes(this);
    ui::addGoneCodes(this, codeTable, ids);
}

void CheckList::tickIds(const QSet<int>& ids)
{
    // Only adds ticks: rows whose id is not in the set stay as they are, and ids without a row are
    // passed over.
    for (int row = 0; row < count(); ++row)
        if (ids.contains(idAt(row)))
            setTicked(row, true);
}

void CheckList::tickAll()
{
    for (int row = 0; row < count(); ++row)
        setTicked(row, true);
}

void CheckList::untickAll()
{
    for (int row = 0; row < count(); ++row)
        setTicked(row, false);
}

QVector<int> CheckList::tickedIds() const
{
    QVector<int> ids;
    for (int row = 0; row < count(); ++row)
        if (isTicked(row))
            ids << idAt(row);
    return ids;
}

QStringList CheckList::tickedTexts() const
{
    QStringList texts;
    for (int row = 0; row < count(); ++row)
        if (isTicked(row))
            texts << item(row)->text();
    return texts;
}

QVector<codes::CodeItem> CheckList::tickedItems() const
{
    QVector<codes::CodeItem> items;
    for (int row = 0; row < count(); ++row)
        if (isTicked(row))
            items.push_back({idAt(row), item(row)->text()});
    return items;
}

QVector<db::ShownEntry> CheckList::tickedEntries(const QString& codeTable) const
{
    QVector<db::ShownEntry> entries;
    for (const codes::CodeItem& item : tickedItems())
        entries << db::ShownEntry{codeTable, item.id, item.text};
    return entries;
}

int CheckList::idAt(int row) const
{
    // The row must lie between 0 and count() - 1, as item() gives null outside that range.
    return item(row)->data(Qt::UserRole).toInt();
}

bool CheckList::isTicked(int row) const
{
    return item(row)->checkState() == Qt::Checked;
}

void CheckList::setTicked(int row, bool ticked)
{
    item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void DropDownCombo::showPopup()
{
    // The signal goes first, so that a directly connected slot can refill the list before it
    // opens.
    emit aboutToDropDown();
    QComboBox::showPopup();
}

} // namespace medical

#include "moc_check_list.cpp"
