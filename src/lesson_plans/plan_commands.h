#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace lesson_plans {

// The picture buttons of the plan windows, which the windows hold under these
// names: cmdEdit, cmdDelete, cmdSave, cmdCancel and cmdClose ("E&xit").
struct PlanCommands {
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
};

// Makes the buttons in `row`, in the order of PlanCommands.
void addPlanCommands(QWidget* strip, QHBoxLayout* row, PlanCommands& commands);

} // namespace lesson_plans
