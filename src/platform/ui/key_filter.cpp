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

// The filters of one box, run in the order they were attached; each sees the
// code the one before it returned.
class KeyFilterChain : public QObject {
public:
    explicit KeyFilterChain(QObject* parent) : QObject(parent) {}

    void add(KeyFilter filter) { m_filters.push_back(std::move(filter)); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int code = keyCodeOf(keyEvent);
        if (code < 0)
            return false;
        int result = code;
        for (const KeyFilter& filter : m_filters) {
            result = filter(result);
            // Ctrl+A comes as code 1, the code a filter returns to insert nothing: a filter
            // that hands it on unchanged leaves it to the box, which selects all its text.
            if (result == 0 || (result == 1 && code != 1))
                return true;
        }
        if (result == code)
            return false;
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
    std::vector<KeyFilter> m_filters;
};

} // namespace

void attachKeyFilter(QWidget* box, KeyFilter filter)
{
    static const QString chainName = QStringLiteral("keyFilterChain");
    auto* chain = static_cast<KeyFilterChain*>(box->findChild<QObject*>(chainName, Qt::FindDirectChildrenOnly));
    if (!chain) {
        chain = new KeyFilterChain(box);
        chain->setObjectName(chainName);
        box->installEventFilter(chain);
    }
    chain->add(std::move(filter));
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
