#pragma once

#include "platform/db/database_fwd.h"
#include "stores/decimal.h"

#include <QDate>
#include <QHash>
#include <QVector>

namespace stock {

using stores::Decimal;

// How much of an item the stores hold: the item's opening stock, plus what
// purchase invoices brought in, less what was issued to staff. Quantities are
// exact to three decimals. An unknown item holds 0.
class StockQuantities {
public:
    // Available on the day: movements dated on or before it count.
    static Decimal available(db::Database& database, const QDate& day, int itemCode);
    // The opening quantity of a period that starts on the day: movements dated
    // strictly before it count. opening(D) + received(D..E) − issued(D..E) = available(E).
    static Decimal opening(db::Database& database, const QDate& day, int itemCode);
    // The lowest stock on the day and on every later day with movements: what
    // an issue dated on the day may take out at most.
    static Decimal lowestFrom(db::Database& database, const QDate& day, int itemCode);
    // For items given with an opening stock each: the first day whose closing
    // stock, counted from that opening stock through every movement, is below
    // zero. Items never short are left out. One query, whatever the number of items.
    static QHash<int, QDate> firstShortDays(db::Database& database, const QHash<int, Decimal>& openings);

    // The figures of one item over a period, both ends included.
    struct PeriodFigures {
        int itemCode = 0;
        Decimal opening;
        Decimal received;
        Decimal issued;
    };
    // The figures of the given items (all in a few statements, whatever their
    // number), in the order given; an item without movements has zeros.
    static QVector<PeriodFigures> periodFigures(db::Database& database, const QDate& from, const QDate& to,
                                                const QVector<int>& itemCodes);
};

// A quantity to three places, halves away from zero, from a database value.
Decimal quantityOf(const QVariant& value);
// The quantity bound for a NUMERIC(14,3) column.
QVariant quantityValue(Decimal quantity);
Decimal plus(Decimal a, Decimal b);
Decimal minus(Decimal a, Decimal b);

} // namespace stock
