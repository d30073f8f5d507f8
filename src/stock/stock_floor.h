#pragma once

#include "stores/decimal.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace db {
class Database;
}

namespace stock {

// The message the notes that take items out of a stock refuse with.
inline constexpr const char* kInsufficientStock = "Insufficient stock to Transfer. Item cannot transfer!";

// A note would take more of an item than the stock holds on its date or on a
// later date with movements; nothing of the note was written.
class InsufficientStock : public std::runtime_error {
public:
    explicit InsufficientStock(int itemCode);
    int itemCode() const { return m_itemCode; }

private:
    int m_itemCode;
};

// The lowest stock of an item on the day and on every later day with
// movements (what the day's notes already hold counted in).
using LowestStock = std::function<stores::Decimal(db::Database&, const QDate&, int itemCode)>;

// The guard of the saves that take items out of a stock, both inside the
// save's transaction. lockItems comes first, before anything of the note is
// read or written: every other workstation taking one of the items out of the
// same stock waits until the save ends (items in ascending order, each once).
// requireStock comes once the note's lines stand: it throws InsufficientStock
// for the first item whose stock falls below zero from the note's date on.
void lockItems(db::Database& database, const QString& stockName, QVector<int> itemCodes);
void requireStock(db::Database& database, const QDate& day, const QVector<int>& itemCodes, const LowestStock& lowest);

// The lowest stock at the end of the days with movements: `before` (the stock
// at the start of the first of them) with the movements added in day order,
// which the query gives as rows of date, quantity and 1 (in) or -1 (out);
// `before` when nothing moved.
stores::Decimal lowestRunningStock(db::Database& database, stores::Decimal before, const QString& movementsSql,
                                   const QVariantList& values);

} // namespace stock
