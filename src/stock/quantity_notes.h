#pragma once

#include "platform/db/database_fwd.h"
#include "stock/issue_data.h"
#include "stores/stock_quantities.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace stock {

// A line of item, unit (its description) and quantity, as an issue's.
using QuantityLine = IssueLine;

struct QuantityNoteData {
    int number = 0; // 0 for a note not saved yet
    QDate date;
    QString remarks;
    int location = 0; // the destination
    QString locationName; // or the words of one gone under an earlier release
    bool cancelled = false;
    QVector<QuantityLine> lines;
};

// The transfer notes of item quantities to a stock location (kind 'Q' of
// StockTransfer), written through the stock procedures.
class QuantityNote {
public:
    // A new note under the next number of either kind, or the stored one
    // rewritten under its own number, in one transaction.
    static int save(db::Database& database, const QuantityNoteData& note);
    // Cancels the note (it stays, shown "GTN CANCELLED").
    static void cancel(db::Database& database, int number);
    static std::optional<QuantityNoteData> find(db::Database& database, int number);
    static QVector<int> numbersOn(db::Database& database, const QDate& day);
    // The stock locations a note may go to (every stock location but location 1), by name.
    static QVector<QPair<int, QString>> destinations(db::Database& database);
    // The item of a code with its unit's description.
    static std::optional<QPair<QString, QString>> item(db::Database& database, int itemCode);
    // Every item with its unit's description, by code.
    static QVector<QuantityLine> items(db::Database& database);
};

} // namespace stock
