#pragma once

#include "assessment/setup_bound_form.h"

namespace assessment {

// The stock comments the report cards offer for each subject. The comment
// box takes several lines.
SetupFormSettings commentsWindow();

// The discipline codes the achievements window offers as a check list; a
// save or delete announces the table, and that window refills its list.
SetupFormSettings disciplineWindow();

// The discipline levels the achievements window offers beside the codes.
SetupFormSettings disciplineLevelWindow();

} // namespace assessment
