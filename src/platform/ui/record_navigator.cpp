/*
 * Gives record windows their keyboard and button navigation. One RecordKeyActions can serve both
 * ways in: runRecordKey picks an action from a key, and addNavigatorStrip wires the same actions
 * to buttons. installKeyPreview supplies the key presses by putting an event filter on the window
 * and the widgets below it, and its handler decides whether a press goes on to the control.
 */
#include "platform/ui/record_navigator.h"
#include "platform/ui/standard_icon.h"

#include <QChildEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace ui {

bool runRecordKey(int key, Qt::KeyboardModifiers modifiers, const RecordKeyActions& actions)
{
    // Keys on the numeric pad carry KeypadModifier, so it is masked out before the comparison.
    // Ctrl+Shift+Up is not Ctrl alone and moves one row back.
    const bool ctrlOnly = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
    // The action of the key pressed must be set, since calling an empty std::function throws.
    case Qt::Key_Escape: actions.close(); return true;
    case Qt::Key_Home: actions.first(); return true;
    case Qt::Key_End: actions.last(); return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        ctrlOnly ? actions.first() : actions.previous();
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        ctrlOnly ? actions.last() : actions.next();
        return true;
    default: return false;
    }
}

namespace {

// Owned by the window through its QObject parent, so the filter goes when the window does.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* window, std::function<bool(QObject*, const QKeyEvent&)> handler)
        : QObject(window), m_handler(std::move(handler))
    {
        watch(window);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A press the control ignores travels on to its parent widget, which is watched too, so
        // the handler may be asked about one press more than once.
        if (event->type() == QEvent::KeyPress)
            return m_handler(watched, *static_cast<QKeyEvent*>(event));
        // A widget added later gets the filter here, and from then on reports its own new children
        // the same way.
        if (event->type() == QEvent::ChildAdded)
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(child);
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget* widget)
    {
        // Qt keeps a filter once per object, so watching a widget again does not double the calls.
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    std::function<bool(QObject*, const QKeyEvent&)> m_handler;
};

} // namespace

void installKeyPreview(QWidget* window, std::function<bool(const QKeyEvent&)> handler)
{
    new KeyPreview(window, [handler = std::move(handler)](QObject*, const QKeyEvent& key) { return handler(key); });
}

void installKeyPreview(QWidget* window, std::function<bool(QObject* target, const QKeyEvent&)> handler)
{
    new KeyPreview(window, std::move(handler));
}

NavigatorStrip addNavigatorStrip(QWidget* owner, QHBoxLayout* row, const RecordKeyActions& actions)
{
    auto addMove = [owner, row](const char* name, QStyle::StandardPixmap icon, const std::function<void()>& action) {
        auto* button = new QToolButton(owner);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(ui::standardIcon(owner->style(), icon));
        row->addWidget(button);
        // The action is copied into the connection, so the caller's RecordKeyActions need not
        // outlive this call.
        QObject::connect(button, &QToolButton::clicked, owner, [action] { action(); });
        return button;
    };
    NavigatorStrip strip;
    strip.first = addMove("cmdFirst", QStyle::SP_MediaSkipBackward, actions.first);
    strip.previous = addMove("cmdPrevious", QStyle::SP_MediaSeekBackward, actions.previous);
    strip.status = new QLabel(owner);
    strip.status->setObjectName(QStringLiteral("lblStatus"));
    strip.status->setFrameShape(QFrame::StyledPanel);
    strip.status->setMinimumWidth(140);
    // The stretch of 1 gives the status line the spare width. The order of the calls around it is
    // the order on the strip.
    row->addWidget(strip.status, 1);
    strip.next = addMove("cmdNext", QStyle::SP_MediaSeekForward, actions.next);
    strip.last = addMove("cmdLast", QStyle::SP_MediaSkipForward, actions.last);
    return strip;
}

QPushButton* addCommandButton(QWidget* owner, QBoxLayout* row, const char* name, const QString& caption,
                              QStyle::StandardPixmap icon)
{
    auto* button = new QPushButton(ui::standardIcon(owner->style(), icon), caption, owner);
    button->setObjectName(QString::fromLatin1(name));
    // Otherwise a push button in a dialog is auto-default, and Enter in a text box could click it.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace ui
