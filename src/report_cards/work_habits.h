#pragma once

#include "platform/records/batch_grid_record.h"

#include <memory>

namespace report_cards {

// A list of work habits kept in a batch-edited grid: the rows of one table by
// their id (nWrkID, given by the database), with the table's columns in the
// order of the list window's grid.
class WorkHabitList : public records::BatchGridRecord {
public:
    // The work habits of one academic year (m_WrkHabits): description, target
    // grade and year. A habit graded on a card cannot be deleted.
    static std::unique_ptr<WorkHabitList> habits(db::Database& database, int yearId);
    // The work-habit targets (m_WrkHabits_Target), shared by every year: the
    // target code and its description.
    static std::unique_ptr<WorkHabitList> targets(db::Database& database);

    QVector<records::BatchGridRow> readRows() override;

protected:
    void deleteRow(const QVariant& key) override;
    void updateRow(const QVariant& key, const QVariantList& values) override;
    void insertRow(const QVariantList& values) override;
    QStringList tables() const override;

private:
    // yearId null: the rows of every year.
    WorkHabitList(db::Database& database, QString table, QStringList columns, QVariant yearId);
    // A grid row's values, one per column (NULL for a column the row lacks).
    QVariantList columnValues(const QVariantList& values) const;

    QString m_table;
    QStringList m_columns;
    QVariant m_yearId;
};

} // namespace report_cards
