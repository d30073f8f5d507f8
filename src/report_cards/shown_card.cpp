#include "report_cards/shown_card.h"

namespace report_cards {

void refuseReplacedCardEntries(db::Database& database, const ShownCard& shown, const QString& notSaved)
{
    if (!shown.pupils.isEmpty())
        students::refuseReplacedStudents(database, shown.pupils, notSaved);
    if (!shown.entries.isEmpty())
        db::refuseReplacedEntries(database, shown.entries, notSaved);
}

} // namespace report_cards
