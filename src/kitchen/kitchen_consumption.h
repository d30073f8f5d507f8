#pragma once

#include "platform/db/database_fwd.h"
#include "stock/issue_data.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
struct OrphanChange;
}

namespace kitchen {

using stores::Decimal;

// A consumption note is an issue of kitchen items without a receiver; its
// lines name the kitchen item by its code's number.
using ConsumptionLine = stock::IssueLine;
using ConsumptionData = stock::IssueData;

// What the kitchen consumed (Consumption, ConsumptionDetails). A note is
// saved and deleted in one transaction; an edited note keeps its number.
class KitchenConsumption {
public:
    // Saves a new note under the next number or rewrites a stored one; lines
    // of one item are stored as one. Refused (stock::InsufficientStock, nothing
    // written) when an item's kitchen stock would fall below zero on the note's
    // date or later; the items' stock is locked meanwhile. Returns the number.
    static int save(db::Database& database, const ConsumptionData& note);
    static void remove(db::Database& database, int number);
    // The note with its lines, lines of deleted items included.
    static std::optional<ConsumptionData> find(db::Database& database, int number);
    // The numbers of the notes of a day, in number order.
    static QVector<int> numbersOn(db::Database& database, const QDate& day);
    // What the stored note holds of the item when dated on or before the day
    // (an edit of it gives that back to what is available).
    static Decimal heldBy(db::Database& database, int number, int itemNo, const QDate& day);
};

// The check of the list of rows naming deleted entries for consumption lines
// given another kitchen item or note: the kitchen stock floor the note's save
// keeps, under its locks.
void checkConsumptionLineMend(db::Database& database, const db::OrphanChange& change);

} // namespace kitchen
