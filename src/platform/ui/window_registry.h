#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Windows are created by name. A name can be known before its window is
// built: opening it then reports that the window is not available.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    void declare(const QString& name);
    void registerWindow(const QString& name, Factory factory);
    void unregisterWindow(const QString& name);

    bool isKnown(const QString& name) const;
    bool isBuilt(const QString& name) const;
    QStringList knownNames() const;

    // The one open instance of the window, or nullptr when it is not loaded.
    QWidget* openInstance(const QString& name) const;
    // The open instance, or a new one made by the factory (nullptr when the
    // window is not built).
    QWidget* instanceOf(const QString& name);
    // Every window currently loaded through the registry.
    QList<QWidget*> openInstances() const;

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, bool> m_known;
    mutable QHash<QString, QPointer<QWidget>> m_instances;
};

} // namespace ui
