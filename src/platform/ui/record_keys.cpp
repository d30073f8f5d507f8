/*
 * Lets a window see key presses before its child widgets do, and maps navigation keys to record
 * actions. runRecordKey returns whether it used the key, the same answer a preview handler gives
 * to stop one.
 */
#include "platform/ui/record_keys.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

bool runRecordKey(int key, Qt::KeyboardModifiers modifiers, const RecordKeyActions& actions)
{
    // The keypad flag is ignored, so Ctrl with a keypad arrow counts as Ctrl. Ctrl+Shift+Up does
    // not, and goes to the previous record.
    const bool ctrlOnly = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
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

class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* window, std::function<bool(const QKeyEvent&)> handler)
        : QObject(window), m_handler(std::move(handler))
    {
        watch(window);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // True from the handler ends the event here; the focused widget never receives the key.
        if (event->type() == QEvent::KeyPress)
            return m_handler(*static_cast<QKeyEvent*>(event));
        // Covers widgets added later, along with children they already have.
        if (event->type() == QEvent::ChildAdded)
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(child);
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget* widget)
    {
        // Installing the same filter again does not double it, so a widget reached twice is
        // harmless.
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    std::function<bool(const QKeyEvent&)> m_handler;
};

} // namespace

void installKeyPreview(QWidget* window, std::function<bool(const QKeyEvent&)> handler)
{
    // The window owns the filter as its QObject parent and deletes it.
    new KeyPreview(window, std::move(handler));
}

} // namespace ui
