#include "stores/mend_checks.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/transaction.h"
#include "stores/location.h"

namespace stock {

void checkAsGiven(db::Database& database, const db::OrphanChange& change, const std::function<void()>& check)
{
    const db::OrphanRows& group = change.group;
    // A column of text naming a list numbered by whole numbers holds the
    // number's digits, as the list writes it.
    const QVariant value = db::isTextColumn(database, group.table, group.column)
                               ? QVariant(change.entry.toString().trimmed())
                               : change.entry;
    // A trial, undone whatever it finds.
    db::runInTransaction(database, [&]() -> bool {
        try {
            database.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                              .arg(db::checkedIdentifier(group.table), db::checkedIdentifier(group.column),
                                   change.rows.sql),
                          QVariantList{value} + change.rows.params);
        } catch (const db::DbError& error) {
            if (error.kind() != db::DbError::Kind::DuplicateKey)
                throw;
            db::rollBackWith(false);
        }
        check();
        db::rollBackWith(true);
    });
}

namespace {

// The stock refusal of a give, told from the stock the check found short
// while the lines stood given, under the item's lock: what the item would
// fall short by from the day (the stock is not read again: what the refusal
// says is what decided it), and the two ways out, another entry holding them
// or the stock added first on or before that day.
QString shortStockRefusal(db::Database& database, const db::OrphanChange& change, const StockLines& lines,
                          const InsufficientStock& found, const QDate& from)
{
    const QString shortBy = stores::Decimal::fromUnits(-found.lowest().units()).toShortString();
    const auto wordsOf = [](const QString& table) {
        const std::optional<db::CodeTable> list = db::registeredCodeTable(table);
        return list ? list->words : table;
    };
    const QString items = wordsOf(lines.stockName);
    const QString another =
        change.gives(qPrintable(lines.itemColumn))
            ? QStringLiteral("%1 %2 holding enough for them from that day on")
                  .arg(QStringLiteral("aeiou").contains(items.left(1)) ? QStringLiteral("an") : QStringLiteral("a"), items)
            : QStringLiteral("another %1").arg(wordsOf(lines.notes));
    const QString day = from.toString(QStringLiteral("dd/MM/yyyy"));
    return QStringLiteral("The %1 of the %2 would fall %3 short from %4 on with these lines. Give them %5, or first add "
                          "at least %3 to its stock on or before %4 (%6): nothing is changed.")
        .arg(lines.stockWords, lines.itemInWords(database, found.itemCode()), shortBy, day, another, lines.stockAddedIn);
}

} // namespace

void requireStockAsGiven(db::Database& database, const db::OrphanChange& change, const StockLines& lines)
{
    if (!change.entry.isValid())
        return;
    const db::QueryRows stored =
        database.readAll(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                             .arg(db::checkedIdentifier(lines.noteColumn), db::checkedIdentifier(lines.itemColumn),
                                  db::checkedIdentifier(lines.table), change.rows.sql),
                         change.rows.params);
    const bool newNote = change.gives(qPrintable(lines.noteColumn));
    const bool newItem = change.gives(qPrintable(lines.itemColumn));
    QVector<int> notes;
    QVector<int> items;
    for (const QVariantList& line : stored.rows) {
        notes << (newNote ? change.entry : line.value(0)).toInt();
        items << (newItem ? change.entry : line.value(1)).toInt();
    }
    if (items.isEmpty())
        return;
    lockItems(database, lines.stockName, items);
    // Lines of a note no longer there are counted by no stock.
    const QDate from = db::toDate(database.scalar(
        QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 IN %4")
            .arg(db::checkedIdentifier(lines.dateColumn), db::checkedIdentifier(lines.notes),
                 db::checkedIdentifier(lines.noteColumn), database.dialect().numberList()),
        {db::numberListValue(notes)}));
    if (!from.isValid())
        return;
    checkAsGiven(database, change, [&] {
        try {
            requireStock(database, from, items, lines.lowest);
        } catch (const InsufficientStock& short_) {
            throw db::CodeRefusal(shortStockRefusal(database, change, lines, short_, from));
        }
    });
}

namespace {

// The rows of particulars that name where one stands or goes: its first
// place, and its moves' two ends.
struct PlaceColumn {
    const char* table;
    const char* particular;
    const char* place;
};
constexpr PlaceColumn kPlaceColumns[] = {{"ItemDesc", "particularid", "locationcode"},
                                         {"StockTransferDetails", "ParticularId", "ToLoc"},
                                         {"StockTransferDetails", "ParticularId", "fromLoc"}};

// The particulars' rows naming the gone place, beside the change's own (which
// the list writes), given the place the change gives.
void carryGonePlace(db::Database& database, const db::OrphanChange& change, const QVector<int>& particulars)
{
    const QVariant gone = change.group.missingKey.trimmed().toInt();
    const QVariant given = change.entry.toInt();
    const QVariant ofThem = db::numberListValue(particulars);
    const QVariantList turned = database
                                    .firstRow(QStringLiteral("SELECT STNNO, ParticularId FROM StockTransferDetails "
                                                             "WHERE ParticularId IN %1 AND ((fromLoc = ? AND ToLoc = ?) "
                                                             "OR (ToLoc = ? AND fromLoc = ?)) ORDER BY STNNO LIMIT 1")
                                                  .arg(database.dialect().numberList()),
                                              {ofThem, gone, given, gone, given})
                                    .value_or(QVariantList{});
    if (!turned.isEmpty())
        throw db::CodeRefusal(QStringLiteral("Note %1 would then move particular %2 from %3 to %3: give them another "
                                             "place: nothing is changed.")
                                  .arg(turned.value(0).toInt())
                                  .arg(turned.value(1).toInt())
                                  .arg(stores::Location::nameOf(database, given.toInt())));
    for (const PlaceColumn& column : kPlaceColumns) {
        if (change.group.table.compare(QLatin1String(column.table), Qt::CaseInsensitive) == 0
            && change.group.column.compare(QLatin1String(column.place), Qt::CaseInsensitive) == 0)
            continue;
        if (database.execAffected(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 IN %4 AND %2 = ?")
                                      .arg(QLatin1String(column.table), QLatin1String(column.place),
                                           QLatin1String(column.particular), database.dialect().numberList()),
                                  {given, ofThem, gone})
            > 0)
            database.announceChange(QLatin1String(column.table));
    }
}

} // namespace

void refuseStrayMovesAsGiven(db::Database& database, const db::OrphanChange& change, const QVector<int>& particulars,
                             const std::function<QString(const StrayMove&)>& refusal, bool givesPlace)
{
    if (!change.entry.isValid() || particulars.isEmpty())
        return;
    const ParticularMovesChange moves(database, particulars);
    if (givesPlace)
        carryGonePlace(database, change, particulars);
    checkAsGiven(database, change, [&] {
        if (const std::optional<StrayMove> stray = moves.strayMade())
            throw db::CodeRefusal(refusal(*stray));
    });
}

} // namespace stock
