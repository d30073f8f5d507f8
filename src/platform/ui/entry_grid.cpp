/*
 * Sends Enter and F4 in the grid to the window's callbacks, and lets a caller finish a cell's
 * typing before it reads the rows.
 */
#include "platform/ui/entry_grid.h"

#include <QKeyEvent>

namespace ui {

EntryGrid::EntryGrid(std::function<void()> onEnter, std::function<void()> onListKey, QWidget* parent)
    : QTableWidget(parent), m_onEnter(std::move(onEnter)), m_onListKey(std::move(onListKey))
{
}

void EntryGrid::commitTyping()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The text is written to the model before the editor closes; NoHint keeps the closing from
        // opening another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void EntryGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_onEnter();
        return;
    }
    if (event->key() == Qt::Key_F4 && m_onListKey) {
        m_onListKey();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace ui
