/*
 * Reads and writes the rows of one work-habit table for a batch-edited grid. The two factories
 * choose the table, its columns and whether a year narrows the reading; the other methods build
 * their SQL from those members. The column order set in the factories is also the order of the
 * values in every row read, updated or inserted, so it must match the grid's columns.
 */
#include "report_cards/work_habits.h"

#include "platform/db/database.h"

#include <utility>

namespace report_cards {

std::unique_ptr<WorkHabitList> WorkHabitList::habits(db::Database& database, int yearId)
{
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WorkHabitList>(
        new WorkHabitList(database, QStringLiteral("m_WrkHabits"),
                          {QStringLiteral("vWrkDesc"), QStringLiteral("cTrgGrd"), QStringLiteral("nYearID")}, yearId));
}

std::unique_ptr<WorkHabitList> WorkHabitList::targets(db::Database& database)
{
    // The last argument is a null QVariant, which makes readRows leave out the year condition.
    return std::unique_ptr<WorkHabitList>(new WorkHabitList(
        database, QStringLiteral("m_WrkHabits_Target"), {QStringLiteral("vWrkIDDesc"), QStringLiteral("vWrkDesc")}, {}));
}

WorkHabitList::WorkHabitList(db::Database& database, QString table, QStringList columns, QVariant yearId)
    : BatchGridRecord(database), m_table(std::move(table)), m_columns(std::move(columns)), m_yearId(std::move(yearId))
{
}

QVector<records::BatchGridRow> WorkHabitList::readRows()
{
    // The condition and its bound value must come and go together, or the placeholder count is
    // wrong.
    const bool ofOneYear = !m_yearId.isNull();
    const db::QueryRows stored = database().readAll(
        QStringLiteral("SELECT nWrkID, %1 FROM %2%3 ORDER BY nWrkID")
            .arg(m_columns.join(QStringLiteral(", ")), m_table,
                 ofOneYear ? QStringLiteral(" WHERE nYearID = ?") : QString()),
        ofOneYear ? QVariantList{m_yearId} : QVariantList{});
    QVector<records::BatchGridRow> rows;
    rows.reserve(stored.rows.size());
    // The id is selected first: it becomes the row's key, and the rest its values.
    for (const QVariantList& row : stored.rows)
        rows << records::BatchGridRow{row.first(), row.mid(1)};
    return rows;
}

void WorkHabitList::deleteRow(const QVariant& key)
{
    database().exec(QStringLiteral("DELETE FROM %1 WHERE nWrkID = ?").arg(m_table), {key});
}

QVariantList WorkHabitList::columnValues(const QVariantList& values) const
{
    QVariantList stored;
    // value() gives an invalid QVariant past the end, so a short row still fills every
    // placeholder.
    for (qsizetype column = 0; column < m_columns.size(); ++column)
        stored << values.value(column);
    return stored;
}

void WorkHabitList::updateRow(const QVariant& key, const QVariantList& values)
{
    QStringList assignments;
    for (const QString& column : m_columns)
        assignments << column + QStringLiteral(" = ?");
    // The key is bound last because its placeholder follows those of the columns.
    database().exec(
        QStringLiteral("UPDATE %1 SET %2 WHERE nWrkID = ?").arg(m_table, assignments.join(QStringLiteral(", "))),
        columnValues(values) << key);
}

void WorkHabitList::insertRow(const QVariantList& values)
{
    // Three columns give "?, ?, ?". The year stored is the row's own value, not m_yearId.
    const QStringList places(m_columns.size(), QStringLiteral("?"));
    database().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(m_table, m_columns.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))),
                    columnValues(values));
}

QStringList WorkHabitList::tables() const
{
    return {m_table};
}

} // namespace report_cards
