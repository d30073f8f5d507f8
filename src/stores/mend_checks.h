#pragma once

#include "platform/db/database_fwd.h"
#include "stores/particular_moves.h"
#include "stores/stock_floor.h"

#include <QString>
#include <QVector>
#include <functional>

namespace db {
struct OrphanChange;
}

namespace stock {

// The checks a save makes once its rows stand (the stock floor, where a
// particular stands), made for a give of the list of rows naming deleted
// entries, whose own check runs before it writes: `check` runs with the
// change's rows already naming the entry, in a savepoint rolled back after
// it, and the list then writes them itself. Take the change's locks before:
// they then outlast the savepoint. A give that would repeat a row is left to
// the list, which refuses it in its own words.
void checkAsGiven(db::Database& database, const db::OrphanChange& change, const std::function<void()>& check);

// Lines that take items out of a stock, each naming its note (whose date
// counts it) and its item: a stock issue's, a consumption note's.
struct StockLines {
    QString table;
    QString noteColumn;
    QString itemColumn;
    QString notes;
    QString dateColumn;
    QString stockName;
    LowestStock lowest;
};

// A give of the lines' item or note keeps the floor their note's save keeps:
// under the locks of the items they then take out, the stock of each never
// falls below zero from the earliest of their notes' dates. Refused in the
// words of the note's window (db::CodeRefusal).
void requireStockAsGiven(db::Database& database, const db::OrphanChange& change, const StockLines& lines);

// A give that changes where particulars stand or go keeps their moves from
// straying, as the particulars' own saves keep them: under the particulars'
// locks, refused (db::CodeRefusal) with the words `refusal` gives of the first
// move it would leave taking a particular from where it does not stand.
void refuseStrayMovesAsGiven(db::Database& database, const db::OrphanChange& change, const QVector<int>& particulars,
                             const std::function<QString(const StrayMove&)>& refusal);

} // namespace stock
