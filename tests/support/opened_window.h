#pragma once

#include "platform/ui/window_registry.h"

#include <QPointer>
#include <QString>

namespace testsupport {

// A window opened by its registered name, as a menu or another window would,
// and deleted with the test.
template <class Form>
class OpenedWindow {
public:
    explicit OpenedWindow(const QString& name) { open(name); }
    ~OpenedWindow() { delete m_window.data(); }
    OpenedWindow(const OpenedWindow&) = delete;
    OpenedWindow& operator=(const OpenedWindow&) = delete;

    Form* operator->() const { return m_window.data(); }
    Form* get() const { return m_window.data(); }
    bool isOpen() const { return !m_window.isNull(); }

protected:
    // For a window that needs rows of its own stored before it opens.
    OpenedWindow() = default;
    void open(const QString& name)
    {
        m_window = qobject_cast<Form*>(ui::WindowRegistry::instance().instanceOf(name));
    }

private:
    QPointer<Form> m_window;
};

} // namespace testsupport
