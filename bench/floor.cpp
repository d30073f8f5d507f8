/*
 * Captures the rows a finished batch left behind and times writing them again with few statements.
 * Naming inserted, replaced or updated rows reads them at once through take, while a read keeps
 * just its statement; the parts gather in m_parts in the order named. seconds then removes the
 * inserted rows off the clock and times runOnce, which replays the parts in that order. Parts must
 * therefore be named after the batch has run and before seconds is called.
 */
#include "floor.h"

#include "insert_rows.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"

#include <QHash>
#include <QSqlRecord>

namespace bench {

namespace {

// Only the table name is checked; the condition goes in as written, its ? marks filled from the
// part's params. Capture and delete both use this text, so they choose by the same condition.
QString chosen(const QString& table, const QString& where)
{
    return QStringLiteral("%1 WHERE %2").arg(db::checkedIdentifier(table), where);
}

// Keys an update names in one statement.
constexpr int kKeysPerUpdate = 100;

} // namespace

Floor::Floor(db::Database& database) : m_database(database) {}

void Floor::take(Part part)
{
    QSqlQuery query = m_database.exec(QStringLiteral("SELECT * FROM ") + chosen(part.table, part.where), part.params);
    const QSqlRecord record = query.record();
    QStringList all;
    for (int i = 0; i < record.count(); ++i)
        all << record.fieldName(i);
    // An update keeps the columns its caller named; the other kinds write whole rows, so they take
    // every column the table has.
    if (part.kind != Kind::Updated)
        part.columns = all;
    while (query.next()) {
        QVariantList row;
        // Each row holds the column values first and the key values after them; update splits it
        // again at columns.size().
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
    // Part lists columns before keys, the reverse of this method's arguments.
    take({Kind::Updated, table, where, params, columns, keys, {}});
}

void Floor::read(const QString& sql, const QVariantList& params)
{
    // A read part has no table: its whole statement sits in `where`, and runOnce executes it as it
    // stands.
    m_parts << Part{Kind::Read, QString(), sql, params, {}, {}, {}};
}

int Floor::rows() const
{
    int total = 0;
    for (const Part& part : m_parts)
        total += int(part.rows.size());
    return total;
}

void Floor::insert(const Part& part)
{
    const QString columns = part.columns.join(QStringLiteral(", "));
    const QString row = QStringLiteral("(%1)").arg(db::placeholders(part.columns.size()));
    // InsertRows sizes its statements by the ? marks in one row: eight columns give 1000 / 8 = 125
    // rows to a statement.
    InsertRows rows(m_database, QStringLiteral("INSERT INTO %1 (%2)").arg(db::checkedIdentifier(part.table), columns), row);
    for (const QVariantList& values : part.rows)
        rows.add(values);
    rows.finish();
}

// Rows that take equal values share statements of up to kKeysPerUpdate keys. 250 rows set to one
// value need three, with 100, 100 and 50 keys; 250 rows with different values need 250.
void Floor::update(const Part& part)
{
    // The rows given the same values, in the order first met.
    QVector<QVariantList> values;
    QHash<QString, qsizetype> valuesAt;
    QVector<QVector<QVariantList>> keysOf;
    const qsizetype columns = part.columns.size();
    for (const QVariantList& row : part.rows) {
        const QVariantList set = row.mid(0, columns);
        QString text;
        // The type name keeps the integer 1 and the text "1" in separate groups, and the control
        // character marks where a value ends.
        for (const QVariant& value : set)
            text += QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString() + QChar(0x1f);
        auto found = valuesAt.constFind(text);
        if (found == valuesAt.cend()) {
            found = valuesAt.insert(text, values.size());
            values << set;
            keysOf.append(QVector<QVariantList>());
        }
        keysOf[*found] << row.mid(columns);
    }
    QStringList sets;
    for (const QString& column : part.columns)
        sets << QStringLiteral("%1 = ?").arg(db::checkedIdentifier(column));
    QStringList keyTerms;
    for (const QString& key : part.keys)
        keyTerms << QStringLiteral("%1 = ?").arg(db::checkedIdentifier(key));
    const QString oneKey = QStringLiteral("(%1)").arg(keyTerms.join(QStringLiteral(" AND ")));
    for (qsizetype group = 0; group < values.size(); ++group) {
        const QVector<QVariantList>& keys = keysOf.at(group);
        for (qsizetype first = 0; first < keys.size(); first += kKeysPerUpdate) {
            const qsizetype count = qMin<qsizetype>(kKeysPerUpdate, keys.size() - first);
            // The SET values come before the keys because the ? marks are filled in the order they
            // stand in the statement.
            QVariantList params = values.at(group);
            for (qsizetype k = first; k < first + count; ++k)
                params += keys.at(k);
            // A single key fits one IN list; several keys repeat the bracketed AND term once for
            // each row, joined by OR.
            const QString where = part.keys.size() == 1
                ? QStringLiteral("%1 IN (%2)").arg(db::checkedIdentifier(part.keys.first()), db::placeholders(count))
                : QStringList(count, oneKey).join(QStringLiteral(" OR "));
            m_database.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(db::checkedIdentifier(part.table), sets.join(QStringLiteral(", ")), where),
                            params);
        }
    }
}

// Reads do not count either way, so a floor made up of reads alone returns false and runs with
// ReadWrite access.
bool Floor::writesWorkTablesOnly()
{
    const QStringList workTables = db::workTables(m_database);
    bool writes = false;
    for (const Part& part : std::as_const(m_parts)) {
        if (part.kind == Kind::Read)
            continue;
        writes = true;
        if (!workTables.contains(part.table, Qt::CaseInsensitive))
            return false;
    }
    return writes;
}

void Floor::runOnce(bool workRows)
{
    using Access = db::Transaction::Access;
    db::Transaction transaction(m_database, workRows ? Access::WorkRows : Access::ReadWrite);
    // Replaced rows go first, the last named first, so that a table's rows
    // go before the rows they belong to.
    for (auto part = m_parts.crbegin(); part != m_parts.crend(); ++part)
        if (part->kind == Kind::Replaced)
            m_database.exec(QStringLiteral("DELETE FROM ") + chosen(part->table, part->where), part->params);
    for (const Part& part : std::as_const(m_parts)) {
        if (part.kind == Kind::Read) {
            QSqlQuery query = m_database.exec(part.where, part.params);
            while (query.next()) {
            }
        } else if (part.kind == Kind::Updated) {
            update(part);
        } else {
            insert(part);
        }
    }
    transaction.commit();
}

double Floor::seconds(int runs)
{
    // Settled once before the loop, so that looking up the work tables stays out of the measured
    // time.
    const bool workRows = writesWorkTablesOnly();
    qint64 total = 0;
    for (int run = 0; run < runs; ++run) {
        {
            // The removal commits in a transaction of its own before the timer starts, so the
            // timed commit covers only the floor's writes. Each run needs it, since the run before
            // put the rows back.
            db::Transaction transaction(m_database);
            for (auto part = m_parts.crbegin(); part != m_parts.crend(); ++part)
                if (part->kind == Kind::Inserted)
                    m_database.exec(QStringLiteral("DELETE FROM ") + chosen(part->table, part->where), part->params);
            transaction.commit();
        }
        QElapsedTimer timer;
        timer.start();
        runOnce(workRows);
        total += timer.nsecsElapsed();
    }
    // Three runs totalling 600,000,000 ns give 0.2 seconds; no runs give 0 instead of a division
    // by zero.
    return runs == 0 ? 0.0 : double(total) / 1e9 / runs;
}

} // namespace bench
