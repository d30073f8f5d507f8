/*
 * Edits and paints the cells of a grid by the rules of each column: length, capitals, amounts and
 * a small "..." button. The button is only painted, so clicks on it are caught by an event filter
 * on the grid's viewport and handed to a hook. The same eventFilter also serves the open editors,
 * where Enter saves the cell, closes the editor and then calls another hook. A refused amount is
 * stopped both there and in setModelData.
 */
#include "platform/ui/batch_grid_cells.h"

#include "platform/money.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QValidator>

#include <utility>

namespace ui {

namespace {

// Painting, the click test and the editor's width share this value, so that the button is hit
// where it is seen.
constexpr int BatchCellButtonWidth = 18;

QRect batchCellButtonRect(const QRect& cell)
{
    // QRect::right is the last column inside the rectangle, hence the + 1: a cell from 0 to 99 has
    // its button from 82 to 99.
    return QRect(cell.right() - BatchCellButtonWidth + 1, cell.top(), BatchCellButtonWidth, cell.height());
}

// Takes a money cell's text only when it is an amount its column holds; any
// other text may still be typed on the way to one.
class BatchAmountValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never answers Invalid, which would block the keystroke; Intermediate lets the typing go on
    // while hasAcceptableInput stays false.
    State validate(QString& text, int&) const override
    {
        return amountRefusal(text).isEmpty() ? Acceptable : Intermediate;
    }
};

} // namespace

// The grid must not be null. It is also the delegate's parent, and createEditor finds the view
// through that.
BatchGridCells::BatchGridCells(const QVector<BatchGridColumn>& columns, QString messageTitle, Hooks hooks,
                               QAbstractItemView* grid)
    : QStyledItemDelegate(grid), m_columns(columns), m_messageTitle(std::move(messageTitle)), m_hooks(std::move(hooks)),
      m_grid(grid)
{
    grid->viewport()->installEventFilter(this);
}

QWidget* BatchGridCells::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const BatchGridColumn& column = m_columns.at(index.column());
    if (column.maxLength > 0)
        editor->setMaxLength(column.maxLength);
    limitCellEditor(editor, qobject_cast<const QAbstractItemView*>(this->parent()), index.column());
    // Codes below 32 are control keys such as Backspace and pass unchanged; 97 (a) becomes 65 (A).
    if (column.upperCase)
        attachKeyFilter(editor, [](int code) { return code < 32 ? code : int(QChar(code).toUpper().unicode()); });
    // A text that is no amount is no value to save: Save refuses while the editor holds it.
    if (column.money)
        editor->setValidator(new BatchAmountValidator(editor));
    return editor;
}

void BatchGridCells::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const BatchGridColumn& column = m_columns.at(index.column());
    // Pasted text too is kept in capitals.
    QString text = static_cast<QLineEdit*>(editor)->text();
    if (column.upperCase)
        text = text.toUpper();
    // A blank text skips the check and is stored as typed. Enter tests the amount before
    // committing, so this catches the commits that come another way, such as leaving with Tab.
    if (column.money && !text.trimmed().isEmpty()) {
        // The cell keeps what it held, and the user is told why, so no amount is left at 0 unseen.
        if (const QString refusal = amountRefusal(text); !refusal.isEmpty()) {
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, m_messageTitle);
            return;
        }
        text = platform::Money::fromTextRounded(text.trimmed()).toString();
    }
    model->setData(index, text, Qt::EditRole);
}

bool BatchGridCells::hasButton(const QModelIndex& index) const
{
    return m_columns.at(index.column()).pick && m_hooks.buttonsShown();
}

void BatchGridCells::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell is drawn first, so that the button lies on top of its text.
    QStyledItemDelegate::paint(painter, option, index);
    if (!hasButton(index))
        return;
    QStyleOptionButton button;
    button.rect = batchCellButtonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

void BatchGridCells::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // The editor gives up the button's strip; otherwise it would cover the button and take its
    // clicks.
    if (hasButton(index))
        editor->setGeometry(editor->geometry().adjusted(0, 0, -BatchCellButtonWidth, 0));
}

// Works like a real button: the press is remembered, and the hook runs only if the left button is
// released over the same cell's button. Returning true keeps the event from the view, so such a
// click does not select or edit the cell; a release that follows no such press goes through.
bool BatchGridCells::cellButtonMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_grid->indexAt(at);
    const bool onButton =
        index.isValid() && hasButton(index) && batchCellButtonRect(m_grid->visualRect(index)).contains(at);
    if (type == QEvent::MouseButtonRelease) {
        const QPersistentModelIndex pressed = std::exchange(m_pressedButton, QPersistentModelIndex());
        if (!pressed.isValid())
            return false;
        // A double click arrives as press, release, double click, release. The first release has
        // already called the hook, so the last one must not call it again.
        const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
        if (onButton && index == pressed && !endsDoubleClick)
            m_hooks.onCellButton(index.row(), index.column());
        return true;
    }
    if (!onButton)
        return false;
    m_pressedButton = index;
    m_releaseEndsDoubleClick = type == QEvent::MouseButtonDblClick;
    return true;
}

bool BatchGridCells::eventFilter(QObject* watched, QEvent* event)
{
    // Viewport events stop here and do not reach the base class, whose filter expects an editor.
    if (watched == m_grid->viewport())
        return cellButtonMouse(event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* editor = static_cast<QWidget*>(watched);
            // An amount refused stays in its editor to be corrected.
            if (auto* box = qobject_cast<QLineEdit*>(editor); box && !box->hasAcceptableInput()) {
                MsgBox(amountRefusal(box->text()), MsgButtons::Ok, MsgIcon::Exclamation, m_messageTitle);
                box->setFocus();
                return true;
            }
            // The order matters: the editor's text is saved while it is still open, and the hook
            // runs last, when the model has been given the new value.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_hooks.onEnter();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace ui
