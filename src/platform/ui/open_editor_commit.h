#pragma once

class QWidget;

namespace ui {

// A grid's cell editor that is still open when a button of its window is
// pressed (by the mouse or by its mnemonic, such as Alt+S) is committed to its
// cell first, so what was typed is what the button's work reads. Save, Update
// and OK (and their variants, such as "&Save && Print") are refused while an
// open editor's text is not a value it accepts: the message names the cell,
// the editor stays open and the button does nothing. A date box's day still
// waiting for its month is settled first in the same way
// (ui::settleTypedDates): a refused one stops Save, Update and OK. Installed
// once for the whole program.
void commitCellEditorsBeforeButtons();

// Commits the cell editors open in the grids inside `window`. With
// `refuseBadText`, an editor whose text is not acceptable to it is not
// committed: the message names its cell, the editor takes the focus and false
// is returned. Without it, such an editor is left open as it is. An editor
// holding `pressed` (a button of the editor itself) is left open.
bool commitOpenCellEditors(QWidget* window, bool refuseBadText, const QWidget* pressed = nullptr);

} // namespace ui
