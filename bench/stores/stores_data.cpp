/*
 * Fills the stores tables with made-up masters whose codes count up from 1, so that other
 * benchmarks can reach any item by a number in the range. One call writes everything in a single
 * transaction, through one row writer for each table. The masters are finished first, then the
 * particulars that point at them, and the statistics are gathered after the commit. A database
 * that already holds items is left as it is.
 */
#include "stores/stores_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "insert_rows.h"
#include "school_data.h"

namespace bench {

void generateStores(db::Database& database)
{
    // Items can answer for the other tables here, since all of them are committed together.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Items")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    // No columns are named, so the values must follow the table's own column order; the same holds
    // for Unit, Category, CategoryGroup and ItemDesc.
    InsertRows location(database, QStringLiteral("INSERT INTO Location"), QStringLiteral("(?, ?, 'Y', 'N', ?)"));
    for (int i = 1; i <= 30; ++i)
        location.add({i, QStringLiteral("ROOM %1").arg(i, 3, 10, QLatin1Char('0')), i % 3 ? "Y" : "N"});
    InsertRows unit(database, QStringLiteral("INSERT INTO Unit"), QStringLiteral("(?, ?, ?, ?, ?)"));
    for (int i = 1; i <= 20; ++i) {
        const QString formal = QStringLiteral("U%1").arg(i);
        // Every second unit is a box of twelve of the unit before it.
        const bool compound = i % 2 == 0;
        // Unit 2 is U2, made of 12 of U1, while unit 1 names itself with a factor of 1.
        unit.add({i, QStringLiteral("UNIT %1").arg(i), formal, compound ? QStringLiteral("U%1").arg(i - 1) : formal,
                  compound ? "12" : "1"});
    }
    InsertRows category(database, QStringLiteral("INSERT INTO Category"), QStringLiteral("(?, ?, ?, NULL)"));
    for (int i = 1; i <= 10; ++i)
        category.add({i, QStringLiteral("CATEGORY %1").arg(i), i <= 7 ? "I" : "P"});
    InsertRows group(database, QStringLiteral("INSERT INTO CategoryGroup"), QStringLiteral("(?, ?, ?)"));
    // The categories are dealt out in turn, so groups 1, 11, 21, 31 and 41 fall in category 1.
    for (int i = 1; i <= 50; ++i)
        group.add({i, QStringLiteral("GROUP %1").arg(i), (i - 1) % 10 + 1});
    const char* words[] = {"RICE", "BEANS", "SOAP", "CHALK", "PAPER", "SUGAR", "SALT", "OIL", "PEN", "BROOM"};
    // Each item with the name key its save keeps.
    InsertRows item(database,
                    QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons, ItemNameKey)"),
                    QStringLiteral("(?, ?, ?, 0, ?, ?, 'Y', name_key(?))"));
    const int items = schoolSize().items;
    for (int i = 1; i <= items; ++i) {
        // The number keeps names distinct although the ten words repeat: item 5 is SUGAR 5 and
        // item 15 is SUGAR 15.
        const QString name = QStringLiteral("%1 %2").arg(QString::fromLatin1(words[i % 10])).arg(i);
        // The name is bound twice, as itself and as the input of name_key(). Items use groups 1 to
        // 35, so groups 36 to 50 stay empty.
        item.add({i, name, QStringLiteral("%1.25").arg(i % 97 + 1), (i - 1) % 35 + 1, (i - 1) % 20 + 1, name});
    }
    InsertRows supplier(database, QStringLiteral("INSERT INTO Supplier (SupplierID, SupplierName, Place)"),
                        QStringLiteral("(?, ?, ?)"));
    for (int i = 1; i <= 200; ++i)
        supplier.add({i, QStringLiteral("SUPPLIER %1").arg(i), QStringLiteral("STREET %1").arg(i)});
    InsertRows vendor(database, QStringLiteral("INSERT INTO Vendor (VendorID, VendorName, VendorAddress)"),
                      QStringLiteral("(?, ?, ?)"));
    for (int i = 1; i <= 500; ++i)
        vendor.add({i, QStringLiteral("VENDOR %1").arg(i), QStringLiteral("PO BOX %1").arg(i)});
    for (InsertRows* rows : {&location, &unit, &category, &group, &item, &supplier, &vendor})
        rows->finish();
    // The particulars name items and locations stored before them.
    InsertRows particular(database, QStringLiteral("INSERT INTO ItemDesc"), QStringLiteral("(?, ?, ?, ?)"));
    // The remainders wrap within the stored codes: particular 30 names location 1, and particular
    // 1 names item 2 when there are 5,000 items.
    for (int i = 1; i <= 2000; ++i)
        particular.add({i, QStringLiteral("SN-%1").arg(i), i % items + 1, i % 30 + 1});
    particular.finish();
    transaction.commit();
    db::gatherStatistics(database);
}

} // namespace bench
