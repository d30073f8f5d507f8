/*
 * Runs a two-column list with tick boxes and the pair of radio buttons that tick or untick it as a
 * whole. makeTickList comes first, because the other methods use the widgets it creates.
 * listTickRows then replaces the content, and tickedKeys reads the keys back from the first
 * column.
 */
#include "platform/ui/tick_list_controls.h"

#include "platform/ui/form_widgets.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QList>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace ui {

void TickListControls::makeTickList(QWidget* listParent, QWidget* choiceParent)
{
    lvwItems = new QTreeWidget(listParent);
    lvwItems->setObjectName(QStringLiteral("lvwItems"));
    lvwItems->setRootIsDecorated(false);
    lvwItems->setColumnCount(2);
    lvwItems->header()->setStretchLastSection(true);
    const QString captions[2] = {QStringLiteral("Select All"), QStringLiteral("Deselect All")};
    m_selectChoice = new QButtonGroup(choiceParent);
    for (int index = 0; index < 2; ++index) {
        optSelect[index] = new QRadioButton(captions[index], choiceParent);
        // The group id equals the index that optSelect_Click takes.
        m_selectChoice->addButton(optSelect[index], index);
        // `clicked` fires for the user's clicks but not for setChecked, so clearSelectOptions
        // leaves the ticks alone.
        QObject::connect(optSelect[index], &QRadioButton::clicked, optSelect[index],
                         [this, index] { optSelect_Click(index); });
    }
}

void TickListControls::optSelect_Click(int index)
{
    tickAllRows(lvwItems, index == 0);
}

void TickListControls::clearSelectOptions()
{
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // both are cleared.
    m_selectChoice->setExclusive(false);
    for (QRadioButton* option : optSelect)
        option->setChecked(false);
    m_selectChoice->setExclusive(true);
}

void TickListControls::listTickRows(const QStringList& headings, const QVector<QPair<QString, QString>>& rows)
{
    clearSelectOptions();
    // Deletes the old items, so pointers to them must not be kept across this call.
    lvwItems->clear();
    lvwItems->setHeaderLabels(headings);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const auto& [key, name] : rows) {
        auto* item = new QTreeWidgetItem({key, name});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The tick box appears only once a check state is set; the flag alone does not show it.
        item->setCheckState(0, Qt::Unchecked);
        items << item;
    }
    lvwItems->addTopLevelItems(items);
}

QStringList TickListControls::tickedKeys() const
{
    QStringList keys;
    for (const QTreeWidgetItem* row : tickedRows(lvwItems))
        keys << row->text(0);
    return keys;
}

} // namespace ui
