#pragma once

#include "platform/records/batch_grid_record.h"

namespace report_cards {

// The work habits of one academic year (m_WrkHabits): description, target
// grade and year, in the order of the habit window's grid. Ids are given by
// the database. A habit graded on a card cannot be deleted.
class WorkHabits : public records::BatchGridRecord {
public:
    enum Column { Description = 0, TargetGrade = 1, YearId = 2 };

    WorkHabits(db::Database& database, int yearId);

    QVector<records::BatchGridRow> readRows() override;

protected:
    void deleteRow(const QVariant& key) override;
    void updateRow(const QVariant& key, const QVariantList& values) override;
    void insertRow(const QVariantList& values) override;
    QStringList tables() const override;

private:
    int m_yearId;
};

// The work-habit targets (m_WrkHabits_Target), shared by every year: the
// target code and its description, in the order of the target window's grid.
class WorkHabitTargets : public records::BatchGridRecord {
public:
    enum Column { Code = 0, Description = 1 };

    explicit WorkHabitTargets(db::Database& database);

    QVector<records::BatchGridRow> readRows() override;

protected:
    void deleteRow(const QVariant& key) override;
    void updateRow(const QVariant& key, const QVariantList& values) override;
    void insertRow(const QVariantList& values) override;
    QStringList tables() const override;
};

} // namespace report_cards
