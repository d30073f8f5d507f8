/*
 * Builds and runs the SQL that reads, adds, changes and deletes single rows of one table,
 * identified by an integer key. setTable must come first, since the other row methods use the
 * database pointer, table and key it stores; setLookup optionally adds a joined table. Reads all
 * go through selectSql, while writes announce the changed table to the database object. Table and
 * column names become part of the SQL text, so they pass through db::checkedIdentifier, and values
 * are bound to placeholders.
 */
#include "platform/ui/master_record.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace ui {

// Yields one placeholder per column, so the values must be bound in column order: table T with
// columns a and b gives "INSERT INTO T (a,b) VALUES (?,?)".
QString rowInsertSql(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (const QString& column : columns) {
        db::checkedIdentifier(column);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db::checkedIdentifier(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// The key's placeholder comes last, after those of the assignments; columns must not be empty, or
// the SET clause has nothing in it.
QString rowUpdateSql(const QString& table, const QStringList& columns, const QString& keyColumn)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << db::checkedIdentifier(column) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(db::checkedIdentifier(table), assignments.join(QLatin1Char(',')), db::checkedIdentifier(keyColumn));
}

void MasterRecord::setTable(db::Database& database, const QString& table, const QString& keyColumn,
                            const QStringList& columns)
{
    // Only the address is kept, so the database must outlive this object's use of it.
    m_database = &database;
    m_table = db::checkedIdentifier(table);
    m_key = db::checkedIdentifier(keyColumn);
    for (const QString& column : columns)
        db::checkedIdentifier(column);
    m_columns = columns;
}

void MasterRecord::setLookup(const QString& foreignKey, const QString& lookupTable, const QString& lookupKey,
                             const QStringList& lookupColumns)
{
    m_foreignKey = db::checkedIdentifier(foreignKey);
    m_lookupTable = db::checkedIdentifier(lookupTable);
    m_lookupKey = db::checkedIdentifier(lookupKey);
    for (const QString& column : lookupColumns)
        db::checkedIdentifier(column);
    m_lookupColumns = lookupColumns;
}

QString MasterRecord::qualified(const QString& column) const
{
    // With a join, both tables may have a column of the same name, so the row's own columns need
    // the table prefix.
    return m_lookupTable.isEmpty() ? column : m_table + QLatin1Char('.') + column;
}

QString MasterRecord::selectSql(const QString& where, bool descending, bool keyOnly) const
{
    QStringList columns;
    for (const QString& column : keyOnly ? QStringList{m_key} : m_columns)
        columns << qualified(column);
    QString from = m_table;
    if (!m_lookupTable.isEmpty()) {
        if (!keyOnly)
            for (const QString& column : m_lookupColumns)
                columns << m_lookupTable + QLatin1Char('.') + column;
        // The join stays even when only the key is read, so that rows without a lookup row are
        // left out there too.
        from += QStringLiteral(" INNER JOIN %1 ON %2 = %1.%3").arg(m_lookupTable, qualified(m_foreignKey), m_lookupKey);
    }
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4%5 LIMIT 1")
        .arg(columns.join(QLatin1Char(',')), from, where, qualified(m_key),
             descending ? QStringLiteral(" DESC") : QString());
}

// The id need not exist: with keys 3, 5 and 9, After 5 or 6 finds 9, and Before 5 finds 3 because
// the descending order puts the nearest smaller key first. First and Last ignore the id; no match
// gives nullopt.
std::optional<QSqlRecord> MasterRecord::rowAt(Move move, int id) const
{
    QString where;
    QVariantList params;
    if (move == Move::After || move == Move::Before) {
        where = QStringLiteral(" WHERE %1 %2 ?").arg(qualified(m_key), move == Move::After ? QStringLiteral(">")
                                                                                          : QStringLiteral("<"));
        params << id;
    }
    const bool descending = move == Move::Last || move == Move::Before;
    QSqlQuery query = m_database->exec(selectSql(where, descending), params);
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QVariant MasterRecord::lastKey() const
{
    return m_database->scalar(selectSql(QString(), true, true));
}

int MasterRecord::nextId(qlonglong largest) const
{
    return db::proposedId(*m_database, m_table, m_key, largest);
}

void MasterRecord::deleteRow(int id)
{
    m_database->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_key), {id});
    m_database->announceChange(m_table);
}

int MasterRecord::insertRow(const QStringList& columns, const QVariantList& values, qlonglong largest)
{
    db::Transaction transaction(*m_database);
    QVariantList written = values;
    // The id is claimed inside the transaction that inserts the row, and may differ from the one
    // passed in, so callers must use the returned id. A first value that is no number is passed on
    // as 0.
    const int id = db::claimShownId(*m_database, m_table, m_key, largest, values.value(0).toInt());
    written[0] = id;
    m_database->exec(rowInsertSql(m_table, columns), written);
    m_database->announceChange(m_table);
    transaction.commit();
    return id;
}

void MasterRecord::updateRow(const QStringList& columns, const QVariantList& values)
{
    // The key leads both lists but is bound last, to match the WHERE clause: columns {id, name}
    // with values {7, "X"} bind "X", then 7.
    QVariantList bound = values.mid(1);
    bound << values.value(0);
    m_database->exec(rowUpdateSql(m_table, columns.mid(1), columns.value(0)), bound);
    m_database->announceChange(m_table);
}

db::BoundQuery MasterRecord::lookupQuery(const QString& table, const QString& idColumn, const QString& nameColumn)
{
    return {QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                .arg(db::checkedIdentifier(idColumn), db::checkedIdentifier(nameColumn), db::checkedIdentifier(table)),
            {}};
}

} // namespace ui
