#pragma once

#include "platform/db/database_fwd.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace bench {

// The least the database must do for a batch: the same rows written (or
// read) in one transaction by plain statements, many rows to a statement,
// with no window, record class or report engine. A floor that writes only
// work tables commits as the batch's work rows do (see
// db::Transaction::Access::WorkRows); any other commits as a save does. A
// benchmark names the rows its batch wrote once the batch has run; the floor
// reads them as they stand and times writing them again, leaving them as the
// batch left them.
class Floor {
public:
    explicit Floor(db::Database& database);

    // Rows the batch added: those of `table` that `where` chooses. Taken away
    // before each timed run (untimed) and inserted again. Tables are written
    // in the order named and taken away in the reverse order.
    void inserted(const QString& table, const QString& where, const QVariantList& params = {});
    // Rows the batch replaced ("delete the key's rows and insert them
    // again"): timed as one delete of the chosen rows (before any insert, the
    // last named first) and their inserts.
    void replaced(const QString& table, const QString& where, const QVariantList& params = {});
    // Rows the batch changed: their `columns` written by `keys`, the rows
    // given the same values by one update.
    void updated(const QString& table, const QStringList& keys, const QStringList& columns, const QString& where,
                 const QVariantList& params = {});
    // Rows the batch read: the statement run and every row fetched.
    void read(const QString& sql, const QVariantList& params = {});

    // The seconds of one floor run, the mean of `runs` of them.
    double seconds(int runs);
    // Rows written or read by one floor run.
    int rows() const;

private:
    enum class Kind { Inserted, Replaced, Updated, Read };
    struct Part {
        Kind kind;
        QString table;
        QString where;
        QVariantList params;
        QStringList columns;
        QStringList keys;
        QVector<QVariantList> rows;
    };
    void take(Part part);
    void insert(const Part& part);
    void update(const Part& part);
    bool writesWorkTablesOnly();
    void runOnce(bool workRows);

    db::Database& m_database;
    QVector<Part> m_parts;
};

// Times the batch's own part of each iteration, beside the benchmark's clock.
class BatchClock {
public:
    void start() { m_timer.start(); }
    void stop()
    {
        m_nanoseconds += m_timer.nsecsElapsed();
        ++m_runs;
    }
    double secondsPerRun() const { return m_runs == 0 ? 0.0 : double(m_nanoseconds) / 1e9 / m_runs; }
    int runs() const { return m_runs; }

private:
    QElapsedTimer m_timer;
    qint64 m_nanoseconds = 0;
    int m_runs = 0;
};

} // namespace bench
