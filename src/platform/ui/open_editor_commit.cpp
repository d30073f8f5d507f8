#include "platform/ui/open_editor_commit.h"

#include "platform/ui/date_typing.h"
#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace ui {

namespace {

bool acceptable(const QWidget* editor)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(editor))
        return box->hasAcceptableInput();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(editor))
        return spin->hasAcceptableInput();
    return true;
}

QString editorText(const QWidget* editor)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(editor))
        return box->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(editor))
        return spin->text();
    return {};
}

QString headerText(const QAbstractItemModel* model, int section, Qt::Orientation orientation)
{
    const QString text = model->headerData(section, orientation, Qt::DisplayRole).toString().trimmed();
    return text.isEmpty() ? QString::number(section + 1) : text;
}

// Reads a view's editing state, which the view keeps to itself and its members.
struct ViewState : QAbstractItemView {
    static bool editing(const QAbstractItemView* view)
    {
        const auto state = &ViewState::state;
        return (view->*state)() == EditingState;
    }
};

// The editor open on the view's current cell, if any.
QWidget* openEditor(const QAbstractItemView* view)
{
    if (!ViewState::editing(view) || !view->currentIndex().isValid())
        return nullptr;
    return view->indexWidget(view->currentIndex());
}

// Save, Update and OK: the buttons whose work stores or takes what was typed.
bool takesTheEntry(const QAbstractButton* button)
{
    static const QRegularExpression storing(QStringLiteral("^(save|update|ok)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString caption = button->text().remove(QLatin1Char('&')).trimmed();
    return storing.match(caption).hasMatch();
}

class ButtonWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A mouse press on a button that takes no focus, and a mnemonic, leave
        // the editor open; a press that moves the focus has closed it already.
        if (event->type() != QEvent::Shortcut && event->type() != QEvent::MouseButtonPress)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->isEnabled() || !button->window())
            return false;
        // A button that takes no focus leaves a date box as it is: a day
        // still waiting there for its month is settled first. One that takes
        // the focus has settled it already, and a refusal then stops it too.
        if (!settleTypedDates(button->window()) && takesTheEntry(button))
            return true;
        return !commitOpenCellEditors(button->window(), takesTheEntry(button), button);
    }
};

} // namespace

bool commitOpenCellEditors(QWidget* window, bool refuseBadText, const QWidget* pressed)
{
    if (!window)
        return true;
    const QList<QAbstractItemView*> views = window->findChildren<QAbstractItemView*>();
    for (QAbstractItemView* view : views) {
        QWidget* editor = openEditor(view);
        if (!editor || view->window() != window || (pressed && editor->isAncestorOf(pressed)))
            continue;
        const QModelIndex index = view->currentIndex();
        if (!acceptable(editor)) {
            if (!refuseBadText)
                continue;
            const QAbstractItemModel* model = view->model();
            MsgBox(QStringLiteral("\"%1\" in row %2, column \"%3\" is not a valid value. Correct it or clear the cell.")
                       .arg(editorText(editor), headerText(model, index.row(), Qt::Vertical),
                            headerText(model, index.column(), Qt::Horizontal)),
                   MsgButtons::Ok, MsgIcon::Exclamation);
            editor->setFocus();
            return false;
        }
        QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

void commitCellEditorsBeforeButtons()
{
    static ButtonWatch* watch = nullptr;
    if (watch || !qApp)
        return;
    watch = new ButtonWatch(qApp);
    qApp->installEventFilter(watch);
}

} // namespace ui
