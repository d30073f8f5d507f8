#pragma once

#include "assessment/setup_bound_form.h"

namespace assessment {

// The assessment types (tests, examinations) that marks, grades and report
// cards are recorded for, each with its number, name and whether it is a
// term examination.
SetupFormSettings examTypesWindow();

} // namespace assessment
