#pragma once

#include "platform/db/database_fwd.h"
#include "stores/stock_quantities.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <stdexcept>

namespace stock {

// A change of opening stock refused for a cause the user can mend; nothing was written.
class OpeningStockRefused : public std::runtime_error {
public:
    OpeningStockRefused(const QString& text, int itemCode)
        : std::runtime_error(text.toStdString()), m_itemCode(itemCode)
    {
    }
    // The item refused.
    int itemCode() const { return m_itemCode; }

private:
    int m_itemCode;
};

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
    // Writes the opening stock of the items given (those the user changed, so
    // another workstation's change to any other item stays) in one
    // transaction, under the item locks of the saves that take items out of
    // the stores, in a few statements whatever the number of items. Nothing is
    // written when an item no longer exists, or (OpeningStockRefused, naming
    // the first such item in the order given) when a quantity is below 0 or a
    // lowered opening stock would leave some day's stock below zero, or
    // (db::CodeRefusal) when an item's code now names another item than the
    // name `shownNames` gives it, as the grid showed it (an item given none is
    // not compared).
    static void save(db::Database& database, const QVector<QPair<int, Decimal>>& quantities,
                     const QHash<int, QString>& shownNames = {});
    // The stock locations (StockFlag 'Y'), by name: code and name.
    static QVector<QPair<int, QString>> stockLocations(db::Database& database);
};

} // namespace stock
