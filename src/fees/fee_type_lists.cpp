/*
 * Serves two tables of the same shape, an id and a description, with one class. The DescribedTable
 * given to the constructor supplies the names written into each SQL text, while values are bound
 * as parameters. The base class drives the reading, the duplicate check and the row writes through
 * the overrides here.
 */
#include "fees/fee_type_lists.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"

#include <QSqlQuery>

namespace fees {

namespace {

// Null stays null, but a blank text becomes an empty string, not null.
QVariant trimmedText(const QVariant& value)
{
    return value.isNull() ? value : QVariant(value.toString().trimmed());
}

} // namespace

// Table and column names cannot be bound as parameters, so they pass checkedIdentifier once here;
// the statements below use only these stored names.
FeeTypeList::FeeTypeList(db::Database& database, DescribedTable table)
    : BatchGridRecord(database),
      m_table{db::checkedIdentifier(table.table), db::checkedIdentifier(table.idColumn),
              db::checkedIdentifier(table.descriptionColumn)}
{
}

DescribedTable FeeTypeList::feeTypes()
{
    return {QStringLiteral("m_Fee_Master"), QStringLiteral("nFeeId"), QStringLiteral("vFeeDesc")};
}

DescribedTable FeeTypeList::reductionTypes()
{
    return {QStringLiteral("m_reduction_plan"), QStringLiteral("rdp_id"), QStringLiteral("rdp_long_text")};
}

QVector<records::BatchGridRow> FeeTypeList::readRows()
{
    QVector<records::BatchGridRow> rows;
    // %1 stands twice in the text and both places take the id column, so the rows are selected
    // with their id and sorted by it.
    QSqlQuery query = database().exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                          .arg(m_table.idColumn, m_table.descriptionColumn, m_table.table));
    while (query.next())
        rows << records::BatchGridRow{query.value(0), {query.value(1)}};
    return rows;
}

// Compares through name_key on both sides, so texts that it maps to one key count as duplicates.
// The column is ignored because the grid has just one.
bool FeeTypeList::valueStored(int column, const QString& text, const QVariantList& exceptKeys)
{
    (void)column;
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE name_key(rtrim(%2)) = name_key(rtrim(?))")
                      .arg(m_table.table, m_table.descriptionColumn);
    QVariantList params{text.trimmed()};
    // Keys 4 and 7 add "NOT IN (?,?)" and two parameters after the text. With no keys the clause
    // is left out, since an empty list is not valid SQL.
    if (!exceptKeys.isEmpty()) {
        const QStringList marks(exceptKeys.size(), QStringLiteral("?"));
        sql += QStringLiteral(" AND %1 NOT IN (%2)").arg(m_table.idColumn, marks.join(QLatin1Char(',')));
        params << exceptKeys;
    }
    return database().scalar(sql, params).toInt() > 0;
}

void FeeTypeList::deleteRow(const QVariant& key)
{
    // A fee type the classes' fees or accounts, or saved invoices, still name stays.
    db::refuseCodeInUse(database(), m_table.table, key);
    database().exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table.table, m_table.idColumn), {key});
}

void FeeTypeList::updateRow(const QVariant& key, const QVariantList& values)
{
    database().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                        .arg(m_table.table, m_table.descriptionColumn, m_table.idColumn),
                    {trimmedText(values.value(0)), key});
}

// Gives no id, because the database assigns it.
void FeeTypeList::insertRow(const QVariantList& values)
{
    database().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(m_table.table, m_table.descriptionColumn),
                    {trimmedText(values.value(0))});
}

// The writes above announce no change themselves; this names the table they touch.
QStringList FeeTypeList::tables() const
{
    return {m_table.table};
}

} // namespace fees
