#include "kitchen/kitchen_consumption.h"

#include "kitchen/kitchen_lookups.h"
#include "kitchen/kitchen_stock.h"
#include "kitchen/named_kitchen_items.h"
#include "stores/mend_checks.h"
#include "stores/stock_floor.h"
#include "purchasing/note_reading.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/menu_tree.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <limits>

namespace kitchen {

int KitchenConsumption::save(db::Database& database, const ConsumptionData& note)
{
    // One row per item: a second line of an item adds to the first.
    QMap<int, qint64> quantities;
    for (const ConsumptionLine& line : note.lines)
        quantities[line.itemCode] += line.qty.units();
    const QVector<int> items = quantities.keys();
    return db::runInTransaction(database, [&] {
        // The items first, their stock then: the list's mend of a line of a
        // gone item takes the item's lock, then the stock's.
        const NamedKitchenItems named = lockNamedKitchenItems(database, items);
        KitchenStock::lockItems(database, items);
        // A note saved again keeps the items its lines name already as they stand.
        refuseDeletedKitchenItems(database, named, QStringLiteral("the note is not saved."), [&] {
            return note.number == 0 ? QVector<int>()
                                    : storedKitchenItems(database, QStringLiteral("ConsumptionDetails"),
                                                         QStringLiteral("ItemCode"), QStringLiteral("CNO = ?"),
                                                         {note.number});
        });
        refuseReplacedKitchenItems(database, shownKitchenItems(note.lines), QStringLiteral("the note is not saved."));
        int number = note.number;
        if (number == 0) {
            number = db::nextId(database, QStringLiteral("Consumption"), QStringLiteral("CNO"),
                                std::numeric_limits<qint32>::max());
            database.exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (?, ?, 'N')"),
                          {number, note.date});
        } else {
            if (database.execAffected(QStringLiteral("UPDATE Consumption SET ddate = ? WHERE CNO = ?"), {note.date, number})
                != 1)
                throw db::DbError::other(QStringLiteral("Consumption note %1 no longer exists.").arg(number));
            database.exec(QStringLiteral("DELETE FROM ConsumptionDetails WHERE CNO = ?"), {number});
        }
        for (auto it = quantities.cbegin(); it != quantities.cend(); ++it)
            database.exec(QStringLiteral("INSERT INTO ConsumptionDetails (CNO, ItemCode, Qty) VALUES (?, ?, ?)"),
                          {number, it.key(), Decimal::fromUnits(it.value()).toString(3)});
        // The kitchen's stock never falls below zero, on the note's date or after it.
        stock::requireStock(database, note.date, items, &KitchenStock::lowestFrom);
        database.announceChange(QStringLiteral("Consumption"));
        return number;
    });
}

namespace {

// The locks of the items a stored note names, read again once they are held
// until no other is named: a note rewritten meanwhile may name others.
void lockItemsOfNote(db::Database& database, int number)
{
    QSet<int> locked;
    for (;;) {
        QVector<int> more;
        for (int item : storedKitchenItems(database, QStringLiteral("ConsumptionDetails"), QStringLiteral("ItemCode"),
                                           QStringLiteral("CNO = ?"), {number}))
            if (!locked.contains(item))
                more << item;
        if (more.isEmpty())
            return;
        KitchenStock::lockItems(database, more);
        for (int item : std::as_const(more))
            locked.insert(item);
    }
}

} // namespace

void KitchenConsumption::remove(db::Database& database, int number)
{
    db::runInTransaction(database, [&] {
        // What the note took out comes back to its items' stock: under their
        // locks, so that a check of their stock at another workstation reads
        // it whole, before or after.
        lockItemsOfNote(database, number);
        database.exec(QStringLiteral("DELETE FROM ConsumptionDetails WHERE CNO = ?"), {number});
        database.exec(QStringLiteral("DELETE FROM Consumption WHERE CNO = ?"), {number});
        database.announceChange(QStringLiteral("Consumption"));
    });
}

std::optional<ConsumptionData> KitchenConsumption::find(db::Database& database, int number)
{
    QSqlQuery header = database.exec(QStringLiteral("SELECT ddate FROM Consumption WHERE CNO = ?"), {number});
    if (!header.next())
        return std::nullopt;
    ConsumptionData note;
    note.number = number;
    note.date = db::toDate(header.value(0));
    note.lines = purchasing::quantityLinesOf(
        database,
        QStringLiteral("SELECT d.ItemCode, %1, u.Unit, d.Qty FROM ConsumptionDetails d "
                       "LEFT JOIN ShopItems i ON CAST(i.ItemCode AS INTEGER) = d.ItemCode "
                       "LEFT JOIN Unit u ON u.UnitCode = i.UnitCode WHERE d.CNO = ? ORDER BY d.ItemCode")
            .arg(kitchenItemNameSql(QStringLiteral("d.ItemCode"))),
        number);
    return note;
}

QVector<int> KitchenConsumption::numbersOn(db::Database& database, const QDate& day)
{
    return purchasing::noteNumbersOn(
        database, QStringLiteral("SELECT CNO FROM Consumption WHERE ddate = ? ORDER BY CNO"), day);
}

Decimal KitchenConsumption::heldBy(db::Database& database, int number, int itemNo, const QDate& day)
{
    return Decimal::fromValue(database.scalar(
        QStringLiteral("SELECT SUM(d.Qty) FROM ConsumptionDetails d JOIN Consumption n ON n.CNO = d.CNO "
                       "WHERE d.CNO = ? AND d.ItemCode = ? AND n.ddate <= ?"),
        {number, itemNo, day}));
}

namespace {

// A kitchen item as a refusal names it, by the number the lines name it by:
// by its name, or the name its deletion noted.
QString kitchenItemOfNumber(db::Database& database, int number)
{
    const QString code = KitchenLookups::codeText(database, number);
    const QString name =
        (code.isEmpty()
             ? database.scalar(QStringLiteral("SELECT %1").arg(notedKitchenItemNameSql(QStringLiteral("?"))), {number})
             : database.scalar(QStringLiteral("SELECT ItemName FROM ShopItems WHERE ItemCode = ?"), {code}))
            .toString()
            .trimmed();
    return name.isEmpty() ? QStringLiteral("kitchen item %1").arg(number) : QStringLiteral("kitchen item \"%1\"").arg(name);
}

} // namespace

void checkConsumptionLineMend(db::Database& database, const db::OrphanChange& change)
{
    stock::requireStockAsGiven(
        database, change,
        {QStringLiteral("ConsumptionDetails"), QStringLiteral("CNO"), QStringLiteral("ItemCode"),
         QStringLiteral("Consumption"), QStringLiteral("ddate"), QStringLiteral("ShopItems"), &KitchenStock::lowestFrom,
         QStringLiteral("kitchen stock"), &kitchenItemOfNumber,
         QStringLiteral("its Opening Stock in %1, or a purchase in %2")
             .arg(shell::menuPath("mnuShopItems"), shell::menuPath("mnuKitchenPurchase"))});
}

} // namespace kitchen
