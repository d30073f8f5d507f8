#include "report_cards/work_habits.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace report_cards {

namespace {

QVector<records::BatchGridRow> readAll(db::Database& database, const QString& sql, const QVariantList& params, int columns)
{
    QVector<records::BatchGridRow> rows;
    QSqlQuery query = database.exec(sql, params);
    while (query.next()) {
        records::BatchGridRow row{query.value(0), {}};
        for (int c = 1; c <= columns; ++c)
            row.values << query.value(c);
        rows << row;
    }
    return rows;
}

} // namespace

WorkHabits::WorkHabits(db::Database& database, int yearId) : BatchGridRecord(database), m_yearId(yearId) {}

QVector<records::BatchGridRow> WorkHabits::readRows()
{
    return readAll(database(),
                   QStringLiteral("SELECT nWrkID, vWrkDesc, cTrgGrd, nYearID FROM m_WrkHabits "
                                  "WHERE nYearID = ? ORDER BY nWrkID"),
                   {m_yearId}, 3);
}

void WorkHabits::deleteRow(const QVariant& key)
{
    database().exec(QStringLiteral("DELETE FROM m_WrkHabits WHERE nWrkID = ?"), {key});
}

void WorkHabits::updateRow(const QVariant& key, const QVariantList& values)
{
    database().exec(QStringLiteral("UPDATE m_WrkHabits SET vWrkDesc = ?, cTrgGrd = ?, nYearID = ? WHERE nWrkID = ?"),
                    {values.value(Description), values.value(TargetGrade), values.value(YearId), key});
}

void WorkHabits::insertRow(const QVariantList& values)
{
    database().exec(QStringLiteral("INSERT INTO m_WrkHabits (vWrkDesc, cTrgGrd, nYearID) VALUES (?, ?, ?)"),
                    {values.value(Description), values.value(TargetGrade), values.value(YearId)});
}

QStringList WorkHabits::tables() const
{
    return {QStringLiteral("m_WrkHabits")};
}

WorkHabitTargets::WorkHabitTargets(db::Database& database) : BatchGridRecord(database) {}

QVector<records::BatchGridRow> WorkHabitTargets::readRows()
{
    return readAll(database(), QStringLiteral("SELECT nWrkID, vWrkIDDesc, vWrkDesc FROM m_WrkHabits_Target ORDER BY nWrkID"),
                   {}, 2);
}

void WorkHabitTargets::deleteRow(const QVariant& key)
{
    database().exec(QStringLiteral("DELETE FROM m_WrkHabits_Target WHERE nWrkID = ?"), {key});
}

void WorkHabitTargets::updateRow(const QVariant& key, const QVariantList& values)
{
    database().exec(QStringLiteral("UPDATE m_WrkHabits_Target SET vWrkIDDesc = ?, vWrkDesc = ? WHERE nWrkID = ?"),
                    {values.value(Code), values.value(Description), key});
}

void WorkHabitTargets::insertRow(const QVariantList& values)
{
    database().exec(QStringLiteral("INSERT INTO m_WrkHabits_Target (vWrkIDDesc, vWrkDesc) VALUES (?, ?)"),
                    {values.value(Code), values.value(Description)});
}

QStringList WorkHabitTargets::tables() const
{
    return {QStringLiteral("m_WrkHabits_Target")};
}

} // namespace report_cards
