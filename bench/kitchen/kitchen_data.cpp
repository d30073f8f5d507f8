/*
 * Fills an empty kitchen with rows worked out by plain arithmetic from their running numbers, so
 * that dates and items come out the same whenever they are generated. The unit and the vendor come
 * first, then the items, the invoices with their lines and the notes with theirs, each batch
 * finished before the next one names it. Everything is committed together at the end, so a later
 * run that finds these items finds the rest as well.
 */
#include "kitchen/kitchen_data.h"

#include "insert_rows.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QDate>

namespace bench {

namespace {

// Invoices and notes are dated 0 to 729 days after this day, so the last of them fall on 30
// December 2025.
const QDate kFirstDayKitchen(2024, 1, 1);

} // namespace

void generateKitchen(db::Database& database)
{
    // A single item is enough for the kitchen to count as filled, which lets each benchmark call
    // this function first.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM ShopItems")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    // The unit and the vendor have fixed numbers that the rows below write out, so each is added
    // only where it is missing.
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Unit WHERE UnitCode = 9001")).toInt() == 0)
        database.exec(QStringLiteral("INSERT INTO Unit (UnitCode, Description, Unit, sUnit, Conversion) "
                                     "VALUES (9001, 'Kilogram', 'KG', 'KG', 1)"));
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Vendor WHERE VendorID = 9001")).toInt() == 0)
        database.exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (9001, 'KITCHEN SUPPLIER')"));
    bench::InsertRows items(database,
                            QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, CostPrice, OpeningStock, GroupCode, "
                                           "UnitCode)"),
                            QStringLiteral("(?, ?, 2.5, 100, 0, 9001)"));
    // Codes are padded to four digits: item 7 is stored as '0007'.
    for (int i = 1; i <= 500; ++i)
        items.add({QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("KITCHEN ITEM %1").arg(i)});
    items.finish();
    bench::InsertRows invoices(database,
                               QStringLiteral("INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, "
                                              "VendorId, InvoiceDate)"),
                               QStringLiteral("(?, 'B', ?, 9001, ?)"));
    bench::InsertRows lines(database,
                            QStringLiteral("INSERT INTO ShopPurchaseDetails (InvoiceNo, ItemCode, nItemNo, Qty, PurchaseRate, "
                                           "nUnitCost)"),
                            QStringLiteral("(?, ?, ?, 20, 2.5, 2.5)"));
    // The invoices and notes are stored before the lines that name them.
    for (int i = 1; i <= 2000; ++i) {
        // Invoice 1 falls on 2 January 2024, invoice 730 on 1 January, and invoice 731 on 2
        // January again.
        const QDate day = kFirstDayKitchen.addDays(i % 730);
        invoices.add({i, day, day});
    }
    invoices.finish();
    for (int i = 1; i <= 2000; ++i) {
        for (int l = 0; l < 10; ++l) {
            // Invoice 1 takes the items 8, 61, 114 and so on. Ten steps of 53 span 477, less than
            // 500, so an invoice does not name an item twice.
            const int no = (i * 7 + l * 53) % 500 + 1;
            lines.add({i, QStringLiteral("%1").arg(no, 4, 10, QLatin1Char('0')), no});
        }
    }
    lines.finish();
    bench::InsertRows notes(database, QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled)"),
                            QStringLiteral("(?, ?, 'N')"));
    bench::InsertRows used(database, QStringLiteral("INSERT INTO ConsumptionDetails (CNO, ItemCode, Qty)"),
                           QStringLiteral("(?, ?, 1.5)"));
    for (int n = 1; n <= 10000; ++n)
        notes.add({n, kFirstDayKitchen.addDays(n % 730)});
    notes.finish();
    // Note 1 gets the numbers 14, 111, 208, 305 and 402. Five steps of 97 span 388, so the numbers
    // within a note differ.
    for (int n = 1; n <= 10000; ++n)
        for (int l = 0; l < 5; ++l)
            used.add({n, (n * 13 + l * 97) % 500 + 1});
    used.finish();
    transaction.commit();
    // The database plans its queries by these statistics, so they are gathered once all the rows
    // are in.
    db::gatherStatistics(database);
}

} // namespace bench
