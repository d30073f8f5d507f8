#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace academic {

// The main subjects in the order the database returns them, with changes held
// in memory until a save writes them all at once: a new subject, a new name,
// subjects marked for deletion.
class SubjectBatch {
public:
    struct Row {
        int id = 0; // 0 for a new row until it is written
        QString name;
        QVariant roomId;
        bool isNew = false;
        bool deleted = false;
    };

    void open(db::Database& database);
    void close();
    bool isOpen() const { return m_open; }

    // Rows that are not marked deleted.
    int liveCount() const;
    bool hasCurrent() const { return m_current >= 0 && m_current < int(m_rows.size()); }
    const Row& current() const { return m_rows.at(size_t(m_current)); }
    Row& current() { return m_rows.at(size_t(m_current)); }
    bool atFirst() const;
    bool atLast() const;

    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    // Makes the row of that id current; false when it is not loaded.
    bool moveTo(int id);

    void addNew();
    void markCurrentDeleted();
    // Drops every pending change: the new row, renames, deletion marks.
    void cancelBatch();
    // The rows written by a save: deleted rows go, new rows keep their id.
    void acceptBatch();
    std::vector<int> markedIds() const;

private:
    int step(int from, int direction) const;

    std::vector<Row> m_rows;
    int m_current = -1;
    bool m_open = false;
};

} // namespace academic
