#pragma once

// Rows the kitchen tests start from: two units, a group, two vendors and
// three kitchen items ('0012' rice, '7' sugar, '30' oil), besides a stores
// item numbered 12 that the kitchen must leave alone.

#include "../stores/stores_fixture.h"

#include "platform/ui/key_filter.h"
#include "support/table_widget_rows.h"
#include "support/test_support.h"

#include <QDate>
#include <QLineEdit>
#include <QTableWidget>

namespace kitchentest {

using namespace storestest;

inline void shopItem(const QString& code, const QString& name, const QString& cost, int unitCode,
                     const QString& opening = QStringLiteral("0"))
{
    exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, CostPrice, OpeningStock, GroupCode, UnitCode) "
                        "VALUES (?, ?, ?, ?, 1, ?)"),
         {code, name, cost, opening, unitCode});
}

inline void seed()
{
    unit(1, QStringLiteral("Kilogram"), QStringLiteral("KG"), QStringLiteral("KG"), QStringLiteral("1"));
    unit(2, QStringLiteral("Bag of 50"), QStringLiteral("BAG"), QStringLiteral("KG"), QStringLiteral("50"));
    category(1, QStringLiteral("FOOD"), QStringLiteral("I"));
    group(1, QStringLiteral("GROCERY"), 1);
    vendor(1, QStringLiteral("ACME FOODS"));
    vendor(2, QStringLiteral("BETA TRADERS"));
    shopItem(QStringLiteral("0012"), QStringLiteral("RICE"), QStringLiteral("2.50"), 1, QStringLiteral("5"));
    shopItem(QStringLiteral("7"), QStringLiteral("SUGAR"), QStringLiteral("1.25"), 2);
    shopItem(QStringLiteral("30"), QStringLiteral("OIL"), QStringLiteral("4"), 1, QStringLiteral("2.5"));
    item(12, QStringLiteral("CHALK"), QStringLiteral("1.25"), 1, 1);
}

// Where each kitchen test starts: a fresh database holding those rows.
inline void freshKitchen()
{
    testsupport::resetDatabase();
    seed();
}

// An invoice of one line straight into the tables.
inline void bought(int invoice, const QDate& day, const QString& code, const QString& qty)
{
    if (testsupport::count(QStringLiteral("SELECT count(*) FROM ShopPurchase WHERE InvoiceNo = ?"), {invoice}) == 0)
        exec(QStringLiteral("INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, VendorId, "
                            "InvoiceDate) VALUES (?, 'B', ?, 1, ?)"),
             {invoice, day, day});
    exec(QStringLiteral("INSERT INTO ShopPurchaseDetails (InvoiceNo, ItemCode, nItemNo, Qty, PurchaseRate) "
                        "VALUES (?, ?, ?, ?, 1)"),
         {invoice, code, code.toInt(), qty});
}

// A consumption note line straight into the tables.
inline void consumed(int note, const QDate& day, int itemNo, const QString& qty)
{
    if (testsupport::count(QStringLiteral("SELECT count(*) FROM Consumption WHERE CNO = ?"), {note}) == 0)
        exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (?, ?, 'N')"), {note, day});
    exec(QStringLiteral("INSERT INTO ConsumptionDetails (CNO, ItemCode, Qty) VALUES (?, ?, ?)"), {note, itemNo, qty});
}

inline QStringList rows(const QTableWidget* grid, int columns)
{
    return testsupport::leadingCellRows(grid, columns);
}

} // namespace kitchentest
