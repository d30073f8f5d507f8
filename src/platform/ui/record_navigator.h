#pragma once

#include <QString>
#include <QStyle>
#include <Qt>
#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {

// What the navigator keys of a record window do.
struct RecordKeyActions {
    std::function<void()> close;
    std::function<void()> first;
    std::function<void()> previous;
    std::function<void()> next;
    std::function<void()> last;
};

// Escape closes; Home and End go to the first and last row; Up and Page Up to
// the previous row (the first with Ctrl alone), Down and Page Down to the next
// (the last with Ctrl alone). Returns true when the key was one of these.
bool runRecordKey(int key, Qt::KeyboardModifiers modifiers, const RecordKeyActions& actions);

// The window sees key presses before its controls, those added later included;
// the handler returns true to keep a key from the control.
void installKeyPreview(QWidget* window, std::function<bool(const QKeyEvent&)> handler);
// The same, the handler also told which widget the key was sent to.
void installKeyPreview(QWidget* window, std::function<bool(QObject* target, const QKeyEvent&)> handler);

// The strip of a record window: First, Previous, the status line, Next, Last.
struct NavigatorStrip {
    QToolButton* first = nullptr;
    QToolButton* previous = nullptr;
    QLabel* status = nullptr;
    QToolButton* next = nullptr;
    QToolButton* last = nullptr;
};
NavigatorStrip addNavigatorStrip(QWidget* owner, QHBoxLayout* row, const RecordKeyActions& actions);

// A command button of a record window's button row (or column).
QPushButton* addCommandButton(QWidget* owner, QBoxLayout* row, const char* name, const QString& caption,
                              QStyle::StandardPixmap icon);

} // namespace ui
