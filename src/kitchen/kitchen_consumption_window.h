#pragma once

#include "stock/issue_window.h"

namespace kitchen {

// "Item Issue Details" of the kitchen ("frmKitchenConsumption"): its
// consumption notes, one line per kitchen item, each within what the kitchen
// holds of it on the note's date; a second line of an item added with the
// add button adds to its first line, checked on the item's total.
extern const stock::IssueSettings consumptionIssue;

} // namespace kitchen
