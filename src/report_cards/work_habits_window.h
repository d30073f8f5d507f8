#pragma once

#include "platform/ui/batch_grid_form.h"

class QTableWidget;

namespace report_cards {

// The work habits of the signed-in year, kept in a batch-edited grid.
class frmWrkHabits : public ui::BatchGridForm {
    Q_OBJECT
public:
    explicit frmWrkHabits(QWidget* parent = nullptr);

    // Columns: "Work Habit Description", "Target Grade", "YearId" (hidden);
    // the habit's id is the item data of the first cell.
    QTableWidget* dgdWrkHabits = nullptr;
};

// The work-habit targets of every year, kept in a batch-edited grid.
class frmWrkHabitTrg : public ui::BatchGridForm {
    Q_OBJECT
public:
    explicit frmWrkHabitTrg(QWidget* parent = nullptr);

    // Columns: "Work Habit Target", "Target Description"; the target's id is
    // the item data of the first cell.
    QTableWidget* dgdWrkHabits = nullptr;
};

} // namespace report_cards
