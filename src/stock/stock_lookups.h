#pragma once

#include "platform/db/database_fwd.h"
#include "purchasing/purchase_lookups.h"

#include <QString>
#include <QVector>

namespace stock {

using purchasing::ItemRow;

// The look-ups of the stock windows over the item masters.
class StockLookups {
public:
    // Items whose code is not below the typed code's number, in code order,
    // with the unit's name (every item for an empty text; none for a text
    // that is not a whole number). Items without a unit are left out.
    static QVector<ItemRow> itemsFromCode(db::Database& database, const QString& typed);
};

} // namespace stock
