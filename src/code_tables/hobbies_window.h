#pragma once

#include "platform/ui/master_form.h"

namespace code_tables {

// "Hobbies Setup": the hobbies a student's record can tick, table Hobbies
// (id, Name). A saved hobby is announced, so that an open admission window
// lists it to tick at once.
ui::CodeNavigatorForm* hobbiesWindow(QWidget* parent = nullptr);

} // namespace code_tables
