#pragma once

// Rows the stock tests start from: the purchasing items (5 PENCIL, 7 PEN,
// 12 CHALK, 20 STAPLER), three staff members, opening stock, one purchase
// invoice and issues on both sides of the days the tests look at.

#include "../purchasing/purchasing_fixture.h"
#include "stores/stock_quantities.h"

#include <QDate>

namespace stocktest {

using namespace purchasingtest;

inline QDate day(int d)
{
    return QDate(2026, 3, d);
}

inline void employee(int code, const QString& otherNames, const QString& surname)
{
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) VALUES (?, 'MR', ?, ?, ?)"),
         {code, otherNames, surname, otherNames.left(3)});
}

inline void invoice(int number, const QDate& date, const QVector<QPair<int, QString>>& lines)
{
    exec(QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, InvoiceDate) "
                        "VALUES (?, 'B', ?, 1, ?)"),
         {number, date, date});
    for (const auto& line : lines)
        exec(QStringLiteral("INSERT INTO PurchaseDetails (InvoiceNo, ItemCode, Qty, PurchaseRate) VALUES (?, ?, ?, 1)"),
             {number, line.first, line.second});
}

inline void issue(int number, const QDate& date, const QString& staff, const QVector<QPair<int, QString>>& lines)
{
    exec(QStringLiteral("INSERT INTO StockIssueHDR (STIid, STDate, tEmpID) VALUES (?, ?, ?)"), {number, date, staff});
    for (const auto& line : lines)
        exec(QStringLiteral("INSERT INTO StockIssueDet (STIid, ItemCode, Qty) VALUES (?, ?, ?)"),
             {number, line.first, line.second});
}

// Opening stock 10 of item 5 and 2 of item 12; invoice 1 of 10 March brings
// 20.5 of item 5 and 4 of item 7; issue 1 of 10 March takes 3 of item 5,
// issue 2 of 15 March 2.25 of item 5 and 1 of item 7.
inline void seedStock()
{
    seed();
    employee(101, QStringLiteral("ANN"), QStringLiteral("LEE"));
    employee(102, QStringLiteral("BEN"), QStringLiteral("OKELLO"));
    employee(103, QStringLiteral("CARL"), QStringLiteral("MUSA"));
    exec(QStringLiteral("UPDATE Items SET OpnStk = 10 WHERE Itemcode = 5"));
    exec(QStringLiteral("UPDATE Items SET OpnStk = 2 WHERE Itemcode = 12"));
    invoice(1, day(10), {{5, QStringLiteral("20.5")}, {7, QStringLiteral("4")}});
    issue(1, day(10), QStringLiteral("101"), {{5, QStringLiteral("3")}});
    issue(2, day(15), QStringLiteral("102"), {{5, QStringLiteral("2.25")}, {7, QStringLiteral("1")}});
}

// Where each stock test starts: a fresh database holding those rows.
inline void freshStock()
{
    testsupport::resetDatabase();
    seedStock();
}

// Where the note tests start: those rows and the two locations notes move
// items between, the main store (1) and the kitchen (2).
inline void freshNotes()
{
    freshStock();
    location(1, QStringLiteral("MAIN STORE"));
    location(2, QStringLiteral("KITCHEN"));
}

} // namespace stocktest
