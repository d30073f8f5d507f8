/*
 * Keeps three tables under one window name: that it is known, how to make it, and a weak pointer
 * to the instance last made. A request for a window returns the live instance if there is one and
 * calls the factory otherwise, so a name has one tracked window at a time.
 */
#include "platform/ui/window_registry.h"

#include <QWidget>

namespace ui {

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::declare(const QString& name)
{
    m_known.insert(name, true);
}

void WindowRegistry::registerWindow(const QString& name, Factory factory)
{
    m_known.insert(name, true);
    m_factories.insert(name, std::move(factory));
}

void WindowRegistry::unregisterWindow(const QString& name)
{
    // The name stays known and an open window stays reachable; only making a new one stops.
    m_factories.remove(name);
}

bool WindowRegistry::isKnown(const QString& name) const
{
    return m_known.contains(name);
}

bool WindowRegistry::isBuilt(const QString& name) const
{
    return m_factories.contains(name);
}

QStringList WindowRegistry::knownNames() const
{
    QStringList names = m_known.keys();
    names.sort();
    return names;
}

QWidget* WindowRegistry::openInstance(const QString& name) const
{
    auto it = m_instances.find(name);
    // QPointer turns null when its widget is destroyed, so an entry left behind counts as not
    // open.
    if (it == m_instances.end() || it.value().isNull())
        return nullptr;
    return it.value().data();
}

QWidget* WindowRegistry::instanceOf(const QString& name)
{
    if (QWidget* open = openInstance(name))
        return open;
    auto factory = m_factories.find(name);
    if (factory == m_factories.end())
        return nullptr;
    QWidget* window = factory.value()();
    if (window) {
        // Without this a closed window would only be hidden, and the next request would return it
        // with its old state.
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_instances.insert(name, window);
    }
    return window;
}

QList<QWidget*> WindowRegistry::openInstances() const
{
    QList<QWidget*> result;
    for (auto it = m_instances.cbegin(); it != m_instances.cend(); ++it)
        if (!it.value().isNull())
            result << it.value().data();
    return result;
}

} // namespace ui
