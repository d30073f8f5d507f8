#include "platform/ui/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

namespace ui {

namespace {

int keyCodeOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return -1; // arrows, Home, function keys: not character keys
    return text.at(0).unicode();
}

class KeyFilterObject : public QObject {
public:
    KeyFilterObject(QObject* parent, KeyFilter filter) : QObject(parent), m_filter(std::move(filter)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int code = keyCodeOf(keyEvent);
        if (code < 0)
            return false;
        const int result = m_filter(code);
        if (result == code)
            return false;
        if (result == 0 || result == 1)
            return true;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (!line->isReadOnly())
                line->insert(QString(QChar(result)));
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
            if (!text->isReadOnly())
                text->insertPlainText(QString(QChar(result)));
        }
        return true;
    }

private:
    KeyFilter m_filter;
};

} // namespace

void attachKeyFilter(QWidget* box, KeyFilter filter)
{
    box->installEventFilter(new KeyFilterObject(box, std::move(filter)));
}

void typeKey(QWidget* box, int keyCode)
{
    int key = 0;
    QString text;
    switch (keyCode) {
    case 13: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case 8: key = Qt::Key_Backspace; text = QStringLiteral("\b"); break;
    case 27: key = Qt::Key_Escape; text = QString(QChar(27)); break;
    case 9: key = Qt::Key_Tab; text = QStringLiteral("\t"); break;
    default:
        text = QString(QChar(keyCode));
        key = QChar(keyCode).toUpper().unicode();
        break;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

} // namespace ui
