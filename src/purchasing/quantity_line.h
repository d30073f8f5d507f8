#pragma once

#include "stores/decimal.h"

#include <QString>

namespace purchasing {

// One line of a stores document: an item and its quantity. The documents that
// take quantities out of the stock (an issue, a consumption note, a quantity
// transfer note) hold no more; a purchase line adds its prices.
struct QuantityLine {
    int itemCode = 0;
    QString itemName; // empty when the item was deleted since
    QString unit;
    stores::Decimal qty;
};

} // namespace purchasing
