#pragma once

#include "stores/decimal.h"

#include <QString>

namespace purchasing {

// One line of a document that takes quantities out of the stock (an issue, a
// consumption note, a quantity transfer note): an item and its quantity.
struct QuantityLine {
    int itemCode = 0;
    QString itemName; // empty when the item was deleted since
    QString unit;
    stores::Decimal qty;
};

} // namespace purchasing
