/*
 * Stores and reads the quantity transfer notes. Saving runs as one transaction: the codes named
 * are locked and checked, the header is written through a procedure, then each line through
 * another. Reading uses plain queries limited to kind 'Q', so a note of another kind in the same
 * table is neither found nor listed. The item lookup and the item list share one join, so what the
 * list offers is what the lookup accepts.
 */
#include "stock/quantity_notes.h"

#include "stock/stock_transfer.h"
#include "purchasing/note_reading.h"
#include "purchasing/shown_lines.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/transaction.h"
#include "stores/location.h"
#include "platform/db/kept_rows.h"

#include <QSqlQuery>

namespace stock {

int QuantityNote::save(db::Database& database, const QuantityNoteData& note)
{
    // The item codes are gathered before the transaction starts, as this needs nothing from the
    // database.
    QVariantList items;
    for (const QuantityLine& line : note.lines)
        items << line.itemCode;
    return db::runInTransaction(database, [&] {
        // The items and the location stay until the note is stored: their
        // deletion takes the same locks. A note saved again keeps those it
        // names already as they stand, gone under an earlier release or not,
        // read under those locks.
        const auto stored = [&](const QString& table, const QString& column) {
            // A new note has number 0 and nothing stored, so none of its codes can be excused as
            // already there.
            return note.number == 0 ? QVariantList()
                                    : db::storedCodes(database, table, column, QStringLiteral("STNNo = ?"), {note.number});
        };
        // A location of 0 is passed as a null value and not as code 0. The stored codes returned
        // below stand in the same order as the codes checked: items first, then the location.
        db::refuseDeletedCodes(database,
                               {{QStringLiteral("Items"), items},
                                {QStringLiteral("Location"), {note.location != 0 ? QVariant(note.location) : QVariant()}}},
                               QStringLiteral("the note is not saved."), [&] {
                                   return QVector<QVariantList>{
                                       stored(QStringLiteral("StockTransferDetails"), QStringLiteral("ItemCode")),
                                       stored(QStringLiteral("StockTransfer"), QStringLiteral("LocationCode"))};
                               });
        // The items and the location are still those the window showed.
        db::refuseReplacedEntries(database,
                                  QVector<db::ShownEntry>{{QStringLiteral("Location"), note.location, note.locationName}}
                                      + purchasing::shownItems(note.lines),
                                  QStringLiteral("the note is not saved."));
        int number = note.number;
        // This list holds the number as it came in, which is 0 for a new note, so only the update
        // uses it; the insert builds its own list after the number is drawn.
        const QVariantList header{number, note.date, note.remarks.trimmed(), QString::number(note.location)};
        if (number == 0) {
            // The number is drawn inside the transaction that also writes the header using it.
            number = StockTransfer::nextNumber(database);
            db::callProcedure(database, QStringLiteral("spc_stnhdrins"),
                              {number, note.date, note.remarks.trimmed(), QString::number(note.location)});
            // The insert procedure is not given the kind. Without this mark, find and numbersOn
            // would pass over the new note.
            StockTransfer::setKind(database, number, QLatin1Char('Q'));
        } else {
            db::callProcedure(database, QStringLiteral("spc_stnhdrupd"), header);
        }
        // Each line carries the note's number and destination, and its quantity as text with three
        // decimals, so 2.5 goes as 2.500.
        for (const QuantityLine& line : note.lines)
            db::callProcedure(database, QStringLiteral("spc_stndetins"),
                              {number, note.location, line.itemCode, line.qty.toString(3)});
        // The caller needs this result for a new note, whose number it could not know before.
        return number;
    });
}

void QuantityNote::cancel(db::Database& database, int number)
{
    db::callProcedure(database, QStringLiteral("spc_stndel"), {number});
}

std::optional<QuantityNoteData> QuantityNote::find(db::Database& database, int number)
{
    // The left join keeps a note whose location row no longer exists; the name column then comes
    // from the expression put in for %1.
    QSqlQuery header = database.exec(
        QStringLiteral("SELECT t.dDate, t.remarks, t.cancelled, t.LocationCode, %1 FROM StockTransfer t "
                       "LEFT JOIN Location l ON l.LocationCode = t.LocationCode WHERE t.STNNo = ? AND t.NoteKind = 'Q'")
            .arg(db::codeNameOrGoneSql(QStringLiteral("Location"), QStringLiteral("l.LocationName"),
                                       QStringLiteral("l.LocationCode"), QStringLiteral("t.LocationCode"))),
        {number});
    // A number that is unknown, or that belongs to a note of another kind, gives no result and no
    // error.
    if (!header.next())
        return std::nullopt;
    QuantityNoteData note;
    note.number = number;
    note.date = db::toDate(header.value(0));
    note.remarks = header.value(1).toString().trimmed();
    // Only 'Y' counts as cancelled; a null or any other value reads as not cancelled.
    note.cancelled = header.value(2).toString() == QLatin1String("Y");
    note.location = header.value(3).toInt();
    note.locationName = header.value(4).toString().trimmed();
    // The left joins keep lines whose item or unit is gone, whereas rows without an item code are
    // left out.
    note.lines = purchasing::quantityLinesOf(
        database,
        QStringLiteral("SELECT d.ItemCode, %1, u.Description, d.Qty FROM StockTransferDetails d "
                       "LEFT JOIN Items i ON i.Itemcode = d.ItemCode LEFT JOIN Unit u ON u.UnitCode = i.UnitCode "
                       "WHERE d.STNNO = ? AND d.ItemCode IS NOT NULL ORDER BY d.ItemCode")
            .arg(purchasing::itemNameSql(QStringLiteral("d.ItemCode"))),
        number);
    return note;
}

QVector<int> QuantityNote::numbersOn(db::Database& database, const QDate& day)
{
    return purchasing::noteNumbersOn(
        database, QStringLiteral("SELECT STNNo FROM StockTransfer WHERE dDate = ? AND NoteKind = 'Q' ORDER BY STNNo"),
        day);
}

QVector<QPair<int, QString>> QuantityNote::destinations(db::Database& database)
{
    return stores::Location::byName(database, true, 1);
}

std::optional<QPair<QString, QString>> QuantityNote::item(db::Database& database, int itemCode)
{
    // The inner join leaves out an item whose unit has no row, so CodeEntered reports such a code
    // as not found.
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT i.ITEMNAME, u.Description FROM Items i INNER JOIN Unit u ON u.UnitCode = i.UnitCode "
                       "WHERE i.Itemcode = ?"),
        {itemCode});
    if (!query.next())
        return std::nullopt;
    return QPair<QString, QString>{query.value(0).toString().trimmed(), query.value(1).toString().trimmed()};
}

QVector<QuantityLine> QuantityNote::items(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral(
        "SELECT i.Itemcode, i.ITEMNAME, u.Description FROM Items i INNER JOIN Unit u ON u.UnitCode = i.UnitCode "
        "ORDER BY i.Itemcode"));
    QVector<QuantityLine> rows;
    // The quantity stays at its default, since these rows only describe items.
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed(), query.value(2).toString().trimmed(), {}});
    return rows;
}

} // namespace stock
