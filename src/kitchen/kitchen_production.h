#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

namespace kitchen {

// The meals of a day, produced and eaten (KitchenProduction). Rows are told
// apart by their hidden nRowId, so an update or a delete touches one row even
// when two rows hold the same day and counts.
class KitchenProduction {
public:
    static QString table() { return QStringLiteral("KitchenProduction"); }
    static QString RowsSql();
    // The largest row id plus one (1 for an empty table).
    static int NextRowId(db::Database& database);
};

} // namespace kitchen
