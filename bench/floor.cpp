#include "floor.h"

#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"

#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace bench {

namespace {

QString chosen(const QString& table, const QString& where)
{
    return QStringLiteral("%1 WHERE %2").arg(db::checkedIdentifier(table), where);
}

} // namespace

Floor::Floor(db::Database& database) : m_database(database) {}

void Floor::take(Part part)
{
    QSqlQuery query = m_database.exec(QStringLiteral("SELECT * FROM ") + chosen(part.table, part.where), part.params);
    const QSqlRecord record = query.record();
    QStringList all;
    for (int i = 0; i < record.count(); ++i)
        all << record.fieldName(i);
    if (part.kind != Kind::Updated)
        part.columns = all;
    while (query.next()) {
        QVariantList row;
        for (const QString& column : part.columns + part.keys)
            row << query.value(column);
        part.rows << row;
    }
    m_parts << part;
}

void Floor::inserted(const QString& table, const QString& where, const QVariantList& params)
{
    take({Kind::Inserted, table, where, params, {}, {}, {}});
}

void Floor::replaced(const QString& table, const QString& where, const QVariantList& params)
{
    take({Kind::Replaced, table, where, params, {}, {}, {}});
}

void Floor::updated(const QString& table, const QStringList& keys, const QStringList& columns, const QString& where,
                    const QVariantList& params)
{
    take({Kind::Updated, table, where, params, columns, keys, {}});
}

void Floor::read(const QString& sql, const QVariantList& params)
{
    Part part{Kind::Read, QString(), sql, params, {}, {}, {}};
    m_parts << part;
}

int Floor::rows() const
{
    int total = 0;
    for (const Part& part : m_parts)
        total += int(part.rows.size());
    return total;
}

void Floor::runOnce()
{
    db::Transaction transaction(m_database);
    // Replaced rows go first, the last named first, so that a table's rows
    // go before the rows they belong to.
    for (auto part = m_parts.crbegin(); part != m_parts.crend(); ++part)
        if (part->kind == Kind::Replaced)
            m_database.exec(QStringLiteral("DELETE FROM ") + chosen(part->table, part->where), part->params);
    for (const Part& part : m_parts) {
        if (part.kind == Kind::Read) {
            QSqlQuery query = m_database.exec(part.where, part.params);
            int fetched = 0;
            while (query.next())
                ++fetched;
            benchmark::DoNotOptimize(fetched);
            continue;
        }
        if (part.kind == Kind::Updated) {
            QStringList sets;
            for (const QString& column : part.columns)
                sets << QStringLiteral("%1 = ?").arg(db::checkedIdentifier(column));
            QStringList keys;
            for (const QString& key : part.keys)
                keys << QStringLiteral("%1 = ?").arg(db::checkedIdentifier(key));
            db::PreparedStatement update = m_database.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                                  .arg(part.table, sets.join(QStringLiteral(", ")),
                                                                       keys.join(QStringLiteral(" AND "))));
            for (const QVariantList& row : part.rows)
                update.exec(row);
            continue;
        }
        const QString columns = part.columns.join(QStringLiteral(", "));
        const QString row = QStringLiteral("(%1)").arg(QStringList(part.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        if (m_rowsPerInsert > 1) {
            db::RowChunks insert(
                m_database,
                [&](const QString& valueRows) {
                    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(part.table, columns, valueRows);
                },
                row, m_rowsPerInsert);
            for (const QVariantList& values : part.rows)
                insert.add(values);
            insert.finish();
            continue;
        }
        db::PreparedStatement insert =
            m_database.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(part.table, columns, row));
        for (const QVariantList& values : part.rows)
            insert.exec(values);
    }
    transaction.commit();
}

double Floor::seconds(int runs)
{
    qint64 total = 0;
    for (int run = 0; run < runs; ++run) {
        {
            db::Transaction transaction(m_database);
            for (auto part = m_parts.crbegin(); part != m_parts.crend(); ++part)
                if (part->kind == Kind::Inserted)
                    m_database.exec(QStringLiteral("DELETE FROM ") + chosen(part->table, part->where), part->params);
            transaction.commit();
        }
        QElapsedTimer timer;
        timer.start();
        runOnce();
        total += timer.nsecsElapsed();
    }
    return runs == 0 ? 0.0 : double(total) / 1e9 / runs;
}

void reportFloor(benchmark::State& state, const BatchClock& batch, Floor& floor)
{
    const double floorSeconds = floor.seconds(qBound(1, batch.runs(), 5));
    state.counters["floor_ms"] = floorSeconds * 1000.0;
    state.counters["floor_rows"] = floor.rows();
    state.counters["ratio_to_floor"] = floorSeconds > 0.0 ? batch.secondsPerRun() / floorSeconds : 0.0;
}

} // namespace bench
