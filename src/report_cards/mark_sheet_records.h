#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

// What the three mark sheets (primary, reception, secondary) share of their
// records.
namespace report_cards {

// The largest MarkID of a sheet head table plus one, 1 for an empty table;
// refused with "Overflow" past the 32-bit range. Read outside a save: the
// save takes its id inside its own transaction (db::nextId).
int nextSheetMarkId(db::Database& database, const QString& headTable);

} // namespace report_cards
