/*
 * Builds and runs the SQL that walks, counts, inserts, updates and deletes the rows of one table,
 * optionally joined to a lookup table. setTable has to come first, because the statements read the
 * database pointer and the names it stores. Reads assemble their text from whereClause, fromClause
 * and selectSql, and the list of bound values grows in the same order as the placeholders. Writes
 * run their checks, the statement and the change announcement inside one transaction, so a refusal
 * is thrown before the row is touched.
 */
#include "platform/records/master_record.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

namespace records {

QString rowInsertSql(const QString& table, const QStringList& columns)
{
    QStringList marks;
    // The statement joins the names from the list itself, so checkedIdentifier is called here for
    // its check alone.
    for (const QString& column : columns) {
        db::checkedIdentifier(column);
        marks << QStringLiteral("?");
    }
    // Columns a and b of table t give "INSERT INTO t (a,b) VALUES (?,?)".
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db::checkedIdentifier(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString rowUpdateSql(const QString& table, const QStringList& columns, const QString& keyColumn)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << db::checkedIdentifier(column) + QStringLiteral(" = ?");
    // Columns a and b with key id give "UPDATE t SET a = ?,b = ? WHERE id = ?", so the key's value
    // is bound last.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(db::checkedIdentifier(table), assignments.join(QLatin1Char(',')), db::checkedIdentifier(keyColumn));
}

void MasterRecord::setTable(db::Database& database, const QString& table, const QString& keyColumn,
                            const QStringList& columns)
{
    // Only the address is kept: the database must outlive this object, and until this call the
    // pointer is null.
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
    // A non-empty lookup table name is what switches the join on in fromClause, qualified and
    // selectSql.
    m_lookupTable = db::checkedIdentifier(lookupTable);
    m_lookupKey = db::checkedIdentifier(lookupKey);
    for (const QString& column : lookupColumns)
        db::checkedIdentifier(column);
    m_lookupColumns = lookupColumns;
}

void MasterRecord::setRowFilter(const QString& condition, const QVariantList& values)
{
    // The text goes into the SQL as it stands, with its placeholders in the order of the values.
    // With a lookup table set, a column name found in both tables has to be written with its
    // table.
    m_rowFilter = condition;
    m_rowFilterValues = values;
}

// Adds only the filter's values to params; the caller appends the value of its own condition after
// the call, because the filter stands first in the text. Filter "a = ?" with 5 and condition "id >
// ?" with 12 give " WHERE (a = ?) AND id > ?" and the values 5, 12.
QString MasterRecord::whereClause(const QString& condition, QVariantList& params) const
{
    QStringList parts;
    if (!m_rowFilter.isEmpty()) {
        // Without the parentheses an OR inside the filter would bind more loosely than the AND
        // that follows, and rows outside the filter would be read.
        parts << QLatin1Char('(') + m_rowFilter + QLatin1Char(')');
        params << m_rowFilterValues;
    }
    if (!condition.isEmpty())
        parts << condition;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QString MasterRecord::qualified(const QString& column) const
{
    // Once two tables are joined, a bare name that both hold would be ambiguous.
    return m_lookupTable.isEmpty() ? column : m_table + QLatin1Char('.') + column;
}

QString MasterRecord::fromClause() const
{
    if (m_lookupTable.isEmpty())
        return m_table;
    // Gives for example "t INNER JOIN l ON t.fk = l.k". The lookup key has to be unique in its
    // table: a key held twice would return the row twice and count it twice.
    return m_table + (m_keepRowsWithoutLookup ? QStringLiteral(" LEFT JOIN") : QStringLiteral(" INNER JOIN"))
           + QStringLiteral(" %1 ON %2 = %1.%3").arg(m_lookupTable, qualified(m_foreignKey), m_lookupKey);
}

QString MasterRecord::selectSql(const QString& where, bool descending, bool keyOnly, bool oneRow) const
{
    QStringList columns;
    for (const QString& column : keyOnly ? QStringList{m_key} : m_columns)
        columns << qualified(column);
    if (!m_lookupTable.isEmpty() && !keyOnly)
        for (const QString& column : m_lookupColumns)
            columns << m_lookupTable + QLatin1Char('.') + column;
    const QString from = fromClause();
    // One arg call with all the parts replaces the markers in a single pass, so a filter
    // containing LIKE '%1' is not mistaken for a marker. Chained calls would lose that.
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4%5%6")
        .arg(columns.join(QLatin1Char(',')), from, where, qualified(m_key),
             descending ? QStringLiteral(" DESC") : QString(), oneRow ? QStringLiteral(" LIMIT 1") : QString());
}

// Before reads in descending order so that LIMIT 1 takes the nearest smaller key, not the
// smallest. With keys 3, 5 and 9, Before 9 gives 5 and After 5 gives 9. The id itself need not
// exist.
std::optional<QSqlRecord> MasterRecord::rowAt(Move move, int id) const
{
    QString condition;
    QVariantList params;
    if (move == Move::After || move == Move::Before)
        condition = QStringLiteral("%1 %2 ?").arg(qualified(m_key), move == Move::After ? QStringLiteral(">")
                                                                                         : QStringLiteral("<"));
    const QString where = whereClause(condition, params);
    // First and Last have no placeholder for the id, so it is bound only when there is a
    // condition.
    if (!condition.isEmpty())
        params << id;
    const bool descending = move == Move::Last || move == Move::Before;
    QSqlQuery query = m_database->exec(selectSql(where, descending), params);
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QVector<QSqlRecord> MasterRecord::rows() const
{
    QVariantList params;
    const QString where = whereClause(QString(), params);
    QSqlQuery query = m_database->exec(selectSql(where, false, false, false), params);
    QVector<QSqlRecord> rows;
    while (query.next())
        rows << query.record();
    return rows;
}

std::optional<QSqlRecord> MasterRecord::rowOf(int id) const
{
    QVariantList params;
    const QString where = whereClause(qualified(m_key) + QStringLiteral(" = ?"), params);
    params << id;
    QSqlQuery query = m_database->exec(selectSql(where, false), params);
    if (!query.next())
        return std::nullopt;
    return query.record();
}

int MasterRecord::rowCount() const
{
    QVariantList params;
    const QString where = whereClause(QString(), params);
    // Counting over the same join and filter as rows() keeps the two in agreement when an inner
    // join drops rows.
    return m_database->scalar(QStringLiteral("SELECT count(*) FROM %1%2").arg(fromClause(), where), params).toInt();
}

QVariant MasterRecord::lastKey() const
{
    QVariantList params;
    const QString where = whereClause(QString(), params);
    // Descending order with LIMIT 1 puts the largest key in the single row read. The filter
    // applies here, unlike in nextId.
    return m_database->scalar(selectSql(where, true, true), params);
}

int MasterRecord::nextId(qlonglong largest) const
{
    return db::proposedId(*m_database, m_table, m_key, largest);
}

void MasterRecord::deleteRow(int id)
{
    db::runInTransaction(*m_database, [&] {
        // A row that other tables name stays, whichever window deletes it.
        db::refuseCodeInUse(*m_database, m_table, id);
        // The key alone decides: the row filter is not consulted.
        m_database->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_key), {id});
        m_database->announceChange(m_table);
    });
}

void MasterRecord::requireUniqueText(const QString& column)
{
    m_uniqueTexts << db::checkedIdentifier(column);
}

void MasterRecord::refuseTakenTexts(const QStringList& columns, const QVariantList& values, const QVariant& exceptId)
{
    if (m_uniqueTexts.isEmpty())
        return;
    // The lock comes before the search; taken after it, two writers could both find the text free.
    // One lock serves all the unique columns of the table.
    db::lockName(*m_database, m_table + QStringLiteral(".names"));
    for (const QString& column : m_uniqueTexts) {
        // Searches backwards and leaves the position plus one, with 0 meaning the column is not
        // written. For columns id, Name and the unique column "name", it stops at 2 and the text
        // is values[1].
        qsizetype at = columns.size();
        while (at > 0 && columns.at(at - 1).compare(column, Qt::CaseInsensitive) != 0)
            --at;
        const QString text = at == 0 ? QString() : values.value(at - 1).toString().trimmed();
        // Blank texts and columns absent from this write are not checked, so several rows may stay
        // blank.
        if (text.isEmpty())
            continue;
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE name_key(rtrim(%2)) = name_key(rtrim(?))").arg(m_table, column);
        QVariantList params{text};
        // An update passes the row's own key; otherwise a row saved with its text unchanged would
        // collide with itself. An insert passes an invalid value.
        if (exceptId.isValid() && !exceptId.isNull()) {
            sql += QStringLiteral(" AND %1 <> ?").arg(m_key);
            params << exceptId;
        }
        if (m_database->scalar(sql + QStringLiteral(" LIMIT 1"), params).isValid())
            throw TextTaken(column);
    }
}

void MasterRecord::refuseDeletedCodes(const QStringList& columns, const QVariantList& values)
{
    db::refuseDeletedCodesOfRow(*m_database, m_table, columns, values, QStringLiteral("the entry is not saved."));
    refuseReplacedEntries(columns, values);
}

void MasterRecord::refuseReplacedEntries(const QStringList& columns, const QVariantList& values)
{
    // The shown choices are not cleared by a write; they hold until setShownChoices is called
    // again.
    db::refuseReplacedEntries(*m_database, db::shownEntriesOfRow(columns, values, m_shownChoices),
                              QStringLiteral("the entry is not saved."));
}

int MasterRecord::insertRow(const QStringList& columns, const QVariantList& values, qlonglong largest)
{
    return db::runInTransaction(*m_database, [&] {
        refuseTakenTexts(columns, values, QVariant());
        refuseDeletedCodes(columns, values);
        QVariantList written = values;
        // A null first value means no number was shown, so the next one is taken.
        const int id = values.value(0).isNull()
            ? db::nextId(*m_database, m_table, m_key, largest)
            : db::claimShownId(*m_database, m_table, m_key, largest, values.value(0).toInt());
        // values needs a slot for the key even when that is null: null, "A" becomes 8, "A" when 8
        // is the number taken.
        written[0] = id;
        m_database->exec(rowInsertSql(m_table, columns), written);
        m_database->announceChange(m_table);
        return id;
    });
}

void MasterRecord::updateRow(const QStringList& columns, const QVariantList& values, const QSqlRecord& rowShown)
{
    db::runInTransaction(*m_database, [&] {
        // The check runs only for a registered list of codes whose shown row has both the name and
        // the key, and only when that key is the one being written. The default empty record
        // contains no fields and skips it. Keys are compared as trimmed text, so a number and its
        // text form agree.
        if (const std::optional<db::CodeTable> list = db::registeredCodeTable(m_table);
            list && rowShown.contains(list->nameColumn) && rowShown.contains(m_key)
            && rowShown.value(m_key).toString().trimmed() == values.value(0).toString().trimmed())
            db::refuseReplacedEditedEntry(*m_database, m_table, values.value(0),
                                          rowShown.value(list->nameColumn).toString(),
                                          QStringLiteral("the entry is not saved."));
        refuseTakenTexts(columns, values, values.value(0));
        // The row written again may keep the codes it holds.
        db::refuseDeletedCodesOfStoredRow(*m_database, m_table, columns, values,
                                          QStringLiteral("the entry is not saved."), m_key, values.value(0));
        refuseReplacedEntries(columns, values);
        // Moves the key from first to last to match rowUpdateSql: 7, "A", "B" is bound as "A",
        // "B", 7. The WHERE column is the first of columns, not m_key, so callers must put the key
        // there.
        QVariantList bound = values.mid(1);
        bound << values.value(0);
        m_database->exec(rowUpdateSql(m_table, columns.mid(1), columns.value(0)), bound);
        m_database->announceChange(m_table);
    });
}

db::BoundQuery MasterRecord::lookupQuery(const QString& table, const QString& idColumn, const QString& nameColumn)
{
    return {QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                .arg(db::checkedIdentifier(idColumn), db::checkedIdentifier(nameColumn), db::checkedIdentifier(table)),
            {}};
}

} // namespace records
