#include "stores/stores_data.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "school_data.h"

namespace bench {

void generateStores(db::Database& database)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM Items")).toInt() > 0)
        return;
    db::Transaction transaction(database);
    auto location = database.prepare(QStringLiteral("INSERT INTO Location VALUES (?, ?, 'Y', 'N', ?)"));
    for (int i = 1; i <= 30; ++i)
        location.exec({i, QStringLiteral("ROOM %1").arg(i, 3, 10, QLatin1Char('0')), i % 3 ? "Y" : "N"});
    auto unit = database.prepare(QStringLiteral("INSERT INTO Unit VALUES (?, ?, ?, ?, ?)"));
    for (int i = 1; i <= 20; ++i) {
        const QString formal = QStringLiteral("U%1").arg(i);
        // Every second unit is a box of twelve of the unit before it.
        const bool compound = i % 2 == 0;
        unit.exec({i, QStringLiteral("UNIT %1").arg(i), formal, compound ? QStringLiteral("U%1").arg(i - 1) : formal,
                   compound ? "12" : "1"});
    }
    auto category = database.prepare(QStringLiteral("INSERT INTO Category VALUES (?, ?, ?, NULL)"));
    for (int i = 1; i <= 10; ++i)
        category.exec({i, QStringLiteral("CATEGORY %1").arg(i), i <= 7 ? "I" : "P"});
    auto group = database.prepare(QStringLiteral("INSERT INTO CategoryGroup VALUES (?, ?, ?)"));
    for (int i = 1; i <= 50; ++i)
        group.exec({i, QStringLiteral("GROUP %1").arg(i), (i - 1) % 10 + 1});
    const char* words[] = {"RICE", "BEANS", "SOAP", "CHALK", "PAPER", "SUGAR", "SALT", "OIL", "PEN", "BROOM"};
    auto item = database.prepare(QStringLiteral(
        "INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) VALUES (?, ?, ?, 0, ?, ?, 'Y')"));
    const int items = schoolSize().items;
    for (int i = 1; i <= items; ++i)
        item.exec({i, QStringLiteral("%1 %2").arg(QString::fromLatin1(words[i % 10])).arg(i),
                   QStringLiteral("%1.25").arg(i % 97 + 1), (i - 1) % 35 + 1, (i - 1) % 20 + 1});
    auto supplier = database.prepare(QStringLiteral("INSERT INTO Supplier (SupplierID, SupplierName, Place) VALUES (?, ?, ?)"));
    for (int i = 1; i <= 200; ++i)
        supplier.exec({i, QStringLiteral("SUPPLIER %1").arg(i), QStringLiteral("STREET %1").arg(i)});
    auto vendor = database.prepare(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName, VendorAddress) VALUES (?, ?, ?)"));
    for (int i = 1; i <= 500; ++i)
        vendor.exec({i, QStringLiteral("VENDOR %1").arg(i), QStringLiteral("PO BOX %1").arg(i)});
    auto particular = database.prepare(QStringLiteral("INSERT INTO ItemDesc VALUES (?, ?, ?, ?)"));
    for (int i = 1; i <= 2000; ++i)
        particular.exec({i, QStringLiteral("SN-%1").arg(i), i % items + 1, i % 30 + 1});
    transaction.commit();
}

} // namespace bench
