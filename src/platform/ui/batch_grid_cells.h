#pragma once

#include "platform/ui/batch_grid_form.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QVector>
#include <functional>

namespace ui {

// The cell editors of a batch-edited grid: they keep a column's rules while
// typing (capitals, length, amounts), turn Enter into a move to the next row,
// and draw the cell buttons of the columns with a pick list.
class BatchGridCells : public QStyledItemDelegate {
public:
    struct Hooks {
        std::function<void()> onEnter;
        // Whether the cell buttons are shown (while rows are edited).
        std::function<bool()> buttonsShown;
        std::function<void(int row, int column)> onCellButton;
    };

    BatchGridCells(const QVector<BatchGridColumn>& columns, QString messageTitle, Hooks hooks, QAbstractItemView* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell being typed into leaves its "..." in sight.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasButton(const QModelIndex& index) const;
    // A click on a cell's "..." is the button's alone, whatever cell is
    // current or being typed into: pressed and released on the same button,
    // it opens the list once. True when the grid must not see the event.
    bool cellButtonMouse(QEvent* event);

    QVector<BatchGridColumn> m_columns;
    QString m_messageTitle;
    Hooks m_hooks;
    QAbstractItemView* m_grid;
    QPersistentModelIndex m_pressedButton;
    // The release after a double click on a button only ends it.
    bool m_releaseEndsDoubleClick = false;
};

} // namespace ui
