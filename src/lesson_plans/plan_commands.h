#pragma once

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace lesson_plans {

// The picture buttons of the plan windows: cmdEdit, cmdDelete, cmdSave,
// cmdCancel and cmdClose ("E&xit"), made in that order in `row`.
void addPlanCommands(QWidget* strip, QHBoxLayout* row, QPushButton*& edit, QPushButton*& remove, QPushButton*& save,
                     QPushButton*& cancel, QPushButton*& close);

} // namespace lesson_plans
