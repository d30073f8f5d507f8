#pragma once

namespace ui {
class CodeTableForm;
}

namespace academic {

// The keys of the code-table windows with a short name (rooms, subjects):
// letters are typed as capitals; Enter in the name goes on to the next box,
// Enter in the short name to Save.
void attachShortNameKeys(ui::CodeTableForm& window);

} // namespace academic
