#pragma once

#include "platform/ui/batch_grid_form.h"

namespace shell {

// The program's list of values as the pick list of a batch-edited grid's
// column (BatchGridSettings::pickList): "No Data found" under `title` when the
// list would be empty; nothing when the user cancels.
std::optional<ui::PickedRow> pickGridRow(QWidget* window, const ui::BatchGridPick& pick, const QString& title);

} // namespace shell
