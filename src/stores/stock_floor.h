#pragma once

#include "platform/db/database_fwd.h"
#include "stores/decimal.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>
#include <functional>
#include <stdexcept>

namespace stock {

// The message the notes that take items out of a stock refuse with.
inline constexpr const char* kInsufficientStock = "Insufficient stock to Transfer. Item cannot transfer!";

// A note would take more of an item than the stock holds on its date or on a
// later date with movements; nothing of the note was written. `lowest` is the
// stock the refusal was decided on (below zero), as read under the item's
// lock: a refusal telling by how much the stock falls short tells this, never
// a stock read again, which another workstation may have changed since.
class InsufficientStock : public std::runtime_error {
public:
    InsufficientStock(int itemCode, stores::Decimal lowest);
    int itemCode() const { return m_itemCode; }
    stores::Decimal lowest() const { return m_lowest; }

private:
    int m_itemCode;
    stores::Decimal m_lowest;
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

// A stored receipt of items (a purchase invoice) about to be rewritten or
// deleted: what it brought in may have been taken out since. Made inside the
// change's transaction before anything of it is written, it locks the receipt
// and the items of its stored and new lines, and notes their lowest stock from
// the earlier of its stored and new dates. check(), once the change is
// written, refuses (stores::SaveRefused with `refusal`, its last placeholder filled
// with the item's code) for the first item whose stock now falls below zero on
// some day and lower than it was; a stock already short before the change
// does not stop a change that leaves it no shorter.
class ReceiptChange {
public:
    // storedLinesSql selects the stored receipt's date and each line's item
    // code (null for a receipt without lines) given the receipt's number.
    ReceiptChange(db::Database& database, const QString& stockName, const QString& storedLinesSql, int number,
                  const QVector<int>& newItems, const QDate& newDate, LowestStock lowest);
    void check(const QString& refusal) const;

private:
    db::Database& m_database;
    LowestStock m_lowest;
    QDate m_from;
    QMap<int, stores::Decimal> m_before;
};

// An item's movements in and out of a stock, as the queries below read them
// (date, quantity, 1 in or -1 out): `in` and `out` select those three and end
// with a condition on the item, bound for each; with `dateFrom` each keeps the
// rows whose date column is on or after a day, bound after its item.
QString itemMovementsSql(const QString& in, const QString& inDate, const QString& out, const QString& outDate,
                         bool dateFrom);

// The lowest stock at the end of the days with movements: `before` (the stock
// at the start of the first of them) with the movements added in day order,
// which the query gives as rows of date, quantity and 1 (in) or -1 (out);
// `before` when nothing moved.
stores::Decimal lowestRunningStock(db::Database& database, stores::Decimal before, const QString& movementsSql,
                                   const QVariantList& values);
// The first of those days whose closing stock is below zero; an invalid date when none is.
QDate firstDayBelowZero(db::Database& database, stores::Decimal before, const QString& movementsSql,
                        const QVariantList& values);
// firstDayBelowZero of many items in one query, whose rows are item code,
// date, quantity and 1 (in) or -1 (out); `before` holds each item's stock
// before its first movement. Items that never fall below zero are left out.
QHash<int, QDate> firstDaysBelowZero(db::Database& database, const QHash<int, stores::Decimal>& before,
                                     const QString& movementsSql, const QVariantList& values);

} // namespace stock
