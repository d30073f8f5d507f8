#pragma once

#include <QObject>
#include <QString>

namespace db {

// The notice that a table's rows changed. Record classes announce it through
// Database::announceChange after their work is committed; lists and grids that
// show the table refill themselves when they hear it.
class TableChanges : public QObject {
    Q_OBJECT
public:
    static TableChanges& instance();

    void announce(const QString& table);
    // True when `announced` names `table` (names compare without regard to case,
    // as the databases do).
    static bool names(const QString& announced, const QString& table);

signals:
    void tableChanged(const QString& table);

private:
    TableChanges() = default;
};

} // namespace db
