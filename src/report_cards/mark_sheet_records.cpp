/*
 * Proposes the next MarkID of a head table, whose name must pass the identifier check before any
 * query runs.
 */
#include "report_cards/mark_sheet_records.h"

#include "platform/db/database.h"

#include <limits>

namespace report_cards {

int nextSheetMarkId(db::Database& database, const QString& headTable)
{
    return db::proposedId(database, db::checkedIdentifier(headTable), QStringLiteral("MarkID"),
                          std::numeric_limits<qint32>::max());
}

} // namespace report_cards
