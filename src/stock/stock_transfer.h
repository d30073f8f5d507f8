#pragma once

#include "platform/db/database_fwd.h"
#include "stores/stock_quantities.h"

#include <QDate>
#include <QString>

namespace stock {

// The headers and lines of transfer notes (StockTransfer,
// StockTransferDetails), as the stock procedures write them. Both kinds of
// note share the tables and the numbering; a header is written as a note of
// item particulars ('I') unless its writer marks it otherwise.
class StockTransfer {
public:
    // A new header; location 0 leaves it without one.
    static void insertHeader(db::Database& database, int number, const QDate& date, const QString& remarks,
                             int location);
    // The header takes the new date, remarks and location, and the note loses
    // its lines (the caller writes the new ones).
    static void updateHeader(db::Database& database, int number, const QDate& date, const QString& remarks,
                             int location);
    // A line moving a quantity of an item to the location.
    static void insertQuantityLine(db::Database& database, int number, int location, int itemCode, Decimal qty);
    // Marks the note cancelled ('Y').
    static void cancel(db::Database& database, int number);
    // Marks the note's kind: 'I' particulars, 'Q' quantities.
    static void setKind(db::Database& database, int number, QChar kind);
    // The next note number of either kind.
    static int nextNumber(db::Database& database);
};

} // namespace stock
