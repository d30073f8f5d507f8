#pragma once

namespace report_cards {

// The lists of topics covered, which the new secondary report card names,
// and the columns of the mark sheets, report cards, topics covered and
// records of work that name the school's structure, comments and staff.
void registerCodeReferences();

} // namespace report_cards
