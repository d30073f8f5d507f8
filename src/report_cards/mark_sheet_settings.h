#pragma once

#include "assessment/level_sections.h"
#include "report_cards/report_card_form.h"

namespace report_cards {

// The school section a mark sheet serves, by class level: reception below 2,
// primary 2, secondary above 2.
using SheetSection = assessment::LevelSection;

// The report-card window settings of a section's mark sheet (frmRecp,
// frmPrimaryMark, frmSecondaryMarkSheet): object name, caption, heading, the
// section's classes, the failure title ("EXAM MARKSHEET", "RECEPTION
// MARKSHEET"), the word shown while no class of the section is listed,
// Edit's message title ("EXAM MARKSHEET" for the primary sheet,
// "Mark Setup" for the others), the grade list (A to F, N and "-"), the
// Exit tool tip, a roomy Score Sheet button, the sheet head table NewMarkId
// reads and whose sheets the lists reach (with the students of its sheets of a
// gone division or assessment type), the status bar (primary only) and the
// flashing heading (not reception). The member adds its grid layout.
ReportCardForm::Settings markSheetSettings(SheetSection section);

} // namespace report_cards
