/*
 * Holds the main subjects in memory as a list with one current row, so that additions and
 * deletions can wait for a save. Deleting only marks a row, and the moves skip marked rows through
 * step(). A save takes markedIds() and then calls acceptBatch(), while cancelBatch() removes new
 * rows and clears the marks.
 */
#include "academic/subject_batch.h"

#include "platform/db/database.h"
#include "academic/main_subjects.h"

namespace academic {

void SubjectBatch::open(db::Database& database)
{
    m_rows.clear();
    for (const MainSubject& subject : mainSubjectsOf(database))
        m_rows.push_back({subject.id, subject.name, subject.roomId, false, false});
    m_current = m_rows.empty() ? -1 : 0;
    m_open = true;
}

void SubjectBatch::close()
{
    m_rows.clear();
    m_current = -1;
    m_open = false;
}

int SubjectBatch::liveCount() const
{
    int count = 0;
    for (const Row& row : m_rows)
        if (!row.deleted)
            ++count;
    return count;
}

int SubjectBatch::step(int from, int direction) const
{
    // Starts beside `from`, which may lie just outside the list (-1 or the size). With the middle
    // one of three rows deleted, step(0, 1) gives 2 and step(2, 1) gives -1.
    for (int i = from + direction; i >= 0 && i < int(m_rows.size()); i += direction)
        if (!m_rows.at(size_t(i)).deleted)
            return i;
    return -1;
}

bool SubjectBatch::atFirst() const
{
    return hasCurrent() && step(m_current, -1) < 0;
}

bool SubjectBatch::atLast() const
{
    return hasCurrent() && step(m_current, 1) < 0;
}

void SubjectBatch::moveFirst()
{
    const int first = step(-1, 1);
    if (first >= 0)
        m_current = first;
}

void SubjectBatch::moveLast()
{
    const int last = step(int(m_rows.size()), -1);
    if (last >= 0)
        m_current = last;
}

void SubjectBatch::moveNext()
{
    // With no live row ahead it falls back to the last live one, which also leaves a current row
    // that was just marked deleted.
    const int next = step(m_current, 1);
    if (next >= 0)
        m_current = next;
    else
        moveLast();
}

void SubjectBatch::movePrevious()
{
    const int previous = step(m_current, -1);
    if (previous >= 0)
        m_current = previous;
    else
        moveFirst();
}

bool SubjectBatch::moveTo(int id)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).id == id && !m_rows.at(i).deleted) {
            m_current = int(i);
            return true;
        }
    return false;
}

void SubjectBatch::addNew()
{
    m_rows.push_back({0, QString(), QVariant(), true, false});
    m_current = int(m_rows.size()) - 1;
}

void SubjectBatch::markCurrentDeleted()
{
    if (hasCurrent())
        current().deleted = true;
}

void SubjectBatch::cancelBatch()
{
    std::erase_if(m_rows, [](const Row& row) { return row.isNew; });
    for (Row& row : m_rows)
        row.deleted = false;
    // Dropping new rows can leave the index past the end: index 3 of four rows becomes 2 when the
    // fourth goes.
    m_current = m_rows.empty() ? -1 : qMin(m_current, int(m_rows.size()) - 1);
}

void SubjectBatch::acceptBatch()
{
    // Remembered by id because erasing rows shifts the indexes. If that row was itself deleted,
    // moveTo finds nothing and the first row stays current.
    const int currentId = hasCurrent() ? current().id : -1;
    std::erase_if(m_rows, [](const Row& row) { return row.deleted; });
    for (Row& row : m_rows)
        row.isNew = false;
    m_current = m_rows.empty() ? -1 : 0;
    moveTo(currentId);
}

std::vector<int> SubjectBatch::markedIds() const
{
    // A row added and then deleted before a save is left out, as the database never held it.
    std::vector<int> ids;
    for (const Row& row : m_rows)
        if (row.deleted && !row.isNew)
            ids.push_back(row.id);
    return ids;
}

} // namespace academic
