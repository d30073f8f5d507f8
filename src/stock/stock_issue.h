#pragma once

#include "platform/db/database_fwd.h"
#include "stock/issue_data.h"
#include "stores/stock_quantities.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace db {
struct OrphanChange;
}

namespace stock {

// A staff member as the issue window lists them.
struct StaffEntry {
    QString id;
    QString text; // the id, two blanks and the name
    QString name = {}; // Teacher::name
};

// The issues of store items to staff (StockIssueHDR, StockIssueDet).
class StockIssue {
public:
    // Saves a new issue under the next number, or rewrites a stored one under
    // its own number (header updated, lines replaced), in one transaction;
    // the member of staff is stored as staff::storedTeacherCode gives his
    // code ("007" is "7").
    // Refused (InsufficientStock, nothing written) when an item's stock would
    // fall below zero on the issue's date or on a later one; the items' stock
    // is locked meanwhile. Returns the number.
    static int save(db::Database& database, const IssueData& issue);
    // Deletes the issue, its lines first, in one transaction.
    static void remove(db::Database& database, int number);
    // The issue with its lines; lines whose item was deleted keep their code
    // and quantity with an empty name.
    static std::optional<IssueData> find(db::Database& database, int number);
    // The numbers of the issues of a day, in number order.
    static QVector<int> numbersOn(db::Database& database, const QDate& day);
    // The quantity of the item that the stored issue holds, when it is dated on
    // or before the day (what an edit of it gives back to the available stock).
    static Decimal heldBy(db::Database& database, int number, int itemCode, const QDate& day);
    // Every staff member once, by name.
    static QVector<StaffEntry> staffList(db::Database& database);
};

// The check of the list of rows naming deleted entries for issue lines given
// another item or issue: the stock floor the issue's save keeps, under its locks.
void checkIssueLineMend(db::Database& database, const db::OrphanChange& change);

} // namespace stock
