#pragma once

#include "stores/stock_quantities.h"

#include <QString>
#include <QVector>

namespace db {
class Database;
}

namespace stock {

// The opening stock of the items (Items.OpnStk).
class OpeningStock {
public:
    struct Row {
        int itemCode = 0;
        QString itemName;
        QString packing; // the unit's description
        Decimal qty;
    };
    // The items whose unit exists, by name.
    static QVector<Row> list(db::Database& database);
    // Writes every item's opening stock in one transaction; refused, with
    // nothing written, when an item no longer exists.
    static void save(db::Database& database, const QVector<QPair<int, Decimal>>& quantities);
    // The stock locations (StockFlag 'Y'), by name: code and name.
    static QVector<QPair<int, QString>> stockLocations(db::Database& database);
};

} // namespace stock
