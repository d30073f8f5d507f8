/*
 * Hands the row-moving keys of an in-cell editor to a callback, and passes each new editor through
 * limitCellEditor and an optional callback of its own. Key presses in that editor reach
 * eventFilter before the editor itself; ctrlArrowRow is separate arithmetic that turns such a key
 * into a row.
 */
#include "platform/ui/editor_key_delegate.h"

#include "platform/ui/column_limits.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

EditorKeyDelegate::EditorKeyDelegate(MoveKeys moveKeys, QObject* parent, EditorReady editorReady)
    : QStyledItemDelegate(parent), m_moveKeys(std::move(moveKeys)), m_editorReady(std::move(editorReady))
{
}

QWidget* EditorKeyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The view makes editors as children of its viewport, so the view is the parent's parent.
    limitCellEditor(editor, qobject_cast<const QAbstractItemView*>(parent ? parent->parentWidget() : nullptr),
                    index.column());
    if (auto* box = qobject_cast<QLineEdit*>(editor); box && m_editorReady)
        m_editorReady(box);
    return editor;
}

bool EditorKeyDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        switch (press->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Dropping the keypad flag lets Ctrl with a keypad arrow equal Qt::ControlModifier,
            // the exact match ctrlArrowRow asks for.
            m_moveKeys(press->key(), press->modifiers() & ~Qt::KeypadModifier);
            return true;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

int ctrlArrowRow(int row, int count, int key, Qt::KeyboardModifiers modifiers, int first)
{
    if (modifiers != Qt::ControlModifier)
        return row;
    // With count 5, Down takes row 3 to 4 and leaves row 4 alone.
    if (key == Qt::Key_Down && row < count - 1)
        return row + 1;
    if (key == Qt::Key_Up && row > first)
        return row - 1;
    return row;
}

} // namespace ui
