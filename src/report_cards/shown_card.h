#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"
#include "students/shown_students.h"

#include <QString>
#include <QVector>

namespace report_cards {

// The numbered entries a mark sheet or card is saved under (its class, term
// and assessment type, and its pupil or subject) as the window showed them
// chosen: a number deleted and given again meanwhile would otherwise store
// the sheet under an entry the office never chose.
struct ShownCard {
    QVector<db::ShownEntry> entries;
    QVector<students::ShownStudent> pupils;
};

// Inside the save's transaction, before the sheet is written: refuses
// (db::CodeRefusal) an entry shown whose number now names another, in words
// naming both, then `notSaved`.
void refuseReplacedCardEntries(db::Database& database, const ShownCard& shown, const QString& notSaved);

} // namespace report_cards
