/*
 * Joins the shown pupils and the other shown entries into one list for a single check.
 */
#include "report_cards/shown_card.h"

namespace report_cards {

void refuseReplacedCardEntries(db::Database& database, const ShownCard& shown, const QString& notSaved)
{
    db::refuseReplacedEntries(database, students::shownStudentEntries(shown.pupils, notSaved) + shown.entries, notSaved);
}

} // namespace report_cards
