#pragma once

#include "platform/ui/batch_grid_form.h"

class QTableWidget;

namespace report_cards {

// A list of work habits kept in a batch-edited grid: the work habits of the
// signed-in year (frmWrkHabits) or the work-habit targets of every year
// (frmWrkHabitTrg).
class WorkHabitListForm final : public ui::BatchGridForm {
    Q_OBJECT
public:
    enum class Kind { Habits, Targets };

    explicit WorkHabitListForm(Kind kind, QWidget* parent = nullptr);

    // The habits' columns: "Work Habit Description", "Target Grade", "YearId"
    // (hidden); the targets': "Work Habit Target", "Target Description". The
    // row's id is the item data of its first cell.
    QTableWidget* dgdWrkHabits = nullptr;
};

} // namespace report_cards
