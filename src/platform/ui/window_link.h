#pragma once

#include "platform/ui/window_registry.h"

#include <QString>
#include <QWidget>
#include <stdexcept>

namespace ui {

// One window calls another through a small interface that the owning
// subsystem declares and its window implements, never through object or
// method names given as text. A window that does not offer the interface is
// a fault of the program and is reported, not passed over.
class WindowLinkError : public std::runtime_error {
public:
    explicit WindowLinkError(const QString& windowName)
        : std::runtime_error(QStringLiteral("The window %1 does not offer what was asked of it.")
                                 .arg(windowName)
                                 .toStdString())
    {
    }
};

// `window` as the interface it offers; throws WindowLinkError when it is null
// or does not offer it.
template <class Link>
Link& linkOf(QWidget* window, const QString& windowName)
{
    auto* link = dynamic_cast<Link*>(window);
    if (!link)
        throw WindowLinkError(windowName);
    return *link;
}

// The open window of that name as its interface, or nullptr when it is not
// open; throws WindowLinkError when it is open but does not offer it.
template <class Link>
Link* openLink(const QString& windowName)
{
    QWidget* window = WindowRegistry::instance().openInstance(windowName);
    return window ? &linkOf<Link>(window, windowName) : nullptr;
}

} // namespace ui
