#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QLineEdit;

namespace ui {

// An item delegate whose text editor hands Up, Down, Enter and Return to the
// window instead of acting on them itself, so the window decides whether the
// current cell moves (and the editor with it).
class EditorKeyDelegate : public QStyledItemDelegate {
public:
    using MoveKeys = std::function<void(int key, Qt::KeyboardModifiers modifiers)>;
    using EditorReady = std::function<void(QLineEdit* editor)>;
    EditorKeyDelegate(MoveKeys moveKeys, QObject* parent, EditorReady editorReady = {});

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    MoveKeys m_moveKeys;
    EditorReady m_editorReady;
};

// The row that Ctrl+Down or Ctrl+Up (Ctrl alone held) makes current, within
// rows first..count-1; the same row for any other key or at the ends.
int ctrlArrowRow(int row, int count, int key, Qt::KeyboardModifiers modifiers, int first = 0);

} // namespace ui
