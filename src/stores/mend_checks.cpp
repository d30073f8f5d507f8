#include "stores/mend_checks.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/transaction.h"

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
        } catch (const InsufficientStock&) {
            throw db::CodeRefusal(QString::fromLatin1(kInsufficientStock));
        }
    });
}

void refuseStrayMovesAsGiven(db::Database& database, const db::OrphanChange& change, const QVector<int>& particulars,
                             const std::function<QString(const StrayMove&)>& refusal)
{
    if (!change.entry.isValid() || particulars.isEmpty())
        return;
    const ParticularMovesChange moves(database, particulars);
    checkAsGiven(database, change, [&] {
        if (const std::optional<StrayMove> stray = moves.strayMade())
            throw db::CodeRefusal(refusal(*stray));
    });
}

} // namespace stock
