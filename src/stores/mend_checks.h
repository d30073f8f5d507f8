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
// counts it) and its item: a stock issue's, a consumption note's. The stock
// is told in a refusal as `stockWords` ("kitchen stock"), an item of it by
// `itemInWords` (from the number the lines name it by), and `stockAddedIn`
// says where the office adds to an item's stock on a day ("its Opening Stock
// in Kitchen, Items, or a purchase in Kitchen, Purchase").
struct StockLines {
    QString table;
    QString noteColumn;
    QString itemColumn;
    QString notes;
    QString dateColumn;
    QString stockName;
    LowestStock lowest;
    QString stockWords;
    std::function<QString(db::Database&, int itemNumber)> itemInWords;
    QString stockAddedIn;
};

// A give of the lines' item or note keeps the floor their note's save keeps:
// under the locks of the items they then take out, the stock of each never
// falls below zero from the earliest of their notes' dates. Refused
// (db::CodeRefusal) naming the item that would fall short, by how much and
// from which day, and the ways that work: another entry that holds them, or
// that stock added first.
void requireStockAsGiven(db::Database& database, const db::OrphanChange& change, const StockLines& lines);

// A give that changes where particulars stand or go keeps their moves from
// straying, as the particulars' own saves keep them: under the particulars'
// locks, refused (db::CodeRefusal) with the words `refusal` gives of the first
// move it would leave taking a particular from where it does not stand. A
// gone place given another where a particular first stood or where a move
// took it (`givesPlace`) is the particular's place wherever its rows name the
// gone one: its moves leaving from there leave from the place given, and its
// other rows naming it name the place given, written with the change, so that
// its path stays whole; refused where a move would then go from a place to
// itself.
void refuseStrayMovesAsGiven(db::Database& database, const db::OrphanChange& change, const QVector<int>& particulars,
                             const std::function<QString(const StrayMove&)>& refusal, bool givesPlace = false);

} // namespace stock
