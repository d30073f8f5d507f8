#pragma once

#include "platform/db/database_fwd.h"
#include "purchasing/purchase_lookups.h"

#include <QString>
#include <QVector>

namespace kitchen {

// The kitchen items as the purchase and consumption windows list them:
// ItemRow's code is the numeric value of the item's code, its unit the
// unit's description (or its short name, `shortUnit`). Items without a unit
// are listed too, with an empty unit.
class KitchenLookups {
public:
    // Items numbered from the typed number on, in number order.
    static QVector<purchasing::ItemRow> itemsFromCode(db::Database& database, const QString& typed,
                                                      bool shortUnit = false);
    // Items whose names begin with the text (case aside, % and _ literal), by name.
    static QVector<purchasing::ItemRow> itemsByName(db::Database& database, const QString& typed,
                                                    bool shortUnit = false);
    // The stored code text of the item of that number (empty when none).
    static QString codeText(db::Database& database, qint64 itemNo);
    // The proposed purchase rate: cost price times the unit's conversion, to the cent.
    static platform::Money defaultRate(db::Database& database, qint64 itemNo);
};

} // namespace kitchen
