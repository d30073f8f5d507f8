#pragma once

#include "platform/ui/master_form.h"

namespace code_tables {

// "Language Setup": the languages a student's record lists, table Languages
// (nLanguageId, tLanguage). Names are kept as typed, blanks included.
ui::CodeNavigatorForm* languagesWindow(QWidget* parent = nullptr);

} // namespace code_tables
