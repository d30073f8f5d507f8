/*
 * Each helper writes one row through exec with bound values, so a test's starting data does not
 * pass through the windows and record classes it is about to check. The helpers check nothing
 * themselves: a code that names another row is stored as given, and a test that needs the named
 * row adds it too.
 */
#pragma once

// Rows the stores tests start from, written straight into the tables.

#include "support/program_database.h"

#include <QString>
#include <QVariantList>

namespace storestest {

// conn, exec, scalar and rowTexts on the program's connection.
using namespace programdb;

// The listed columns leave out nAccCode, so a category starts without a ledger account.
inline void category(int code, const QString& name, const QString& flag)
{
    exec(QStringLiteral("INSERT INTO Category (CategoryCode, Description, Flag) VALUES (?, ?, ?)"), {code, name, flag});
}

inline void group(int code, const QString& name, int category)
{
    exec(QStringLiteral("INSERT INTO CategoryGroup VALUES (?, ?, ?)"), {code, name, category});
}

inline void unit(int code, const QString& description, const QString& formal, const QString& small,
                 const QString& conversion)
{
    exec(QStringLiteral("INSERT INTO Unit VALUES (?, ?, ?, ?, ?)"), {code, description, formal, small, conversion});
}

// The three letters of flags fill the last three columns in order: "YNY" gives Y, N, Y. A shorter
// text leaves nothing for the later columns.
inline void location(int code, const QString& name, const QString& flags = QStringLiteral("YNY"))
{
    exec(QStringLiteral("INSERT INTO Location VALUES (?, ?, ?, ?, ?)"),
         {code, name, flags.mid(0, 1), flags.mid(1, 1), flags.mid(2, 1)});
}

inline void supplier(int id, const QString& name)
{
    exec(QStringLiteral("INSERT INTO Supplier (SupplierID, SupplierName) VALUES (?, ?)"), {id, name});
}

inline void vendor(int id, const QString& name)
{
    exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (?, ?)"), {id, name});
}

// Tax is 0 and Cons 'N' in each row. The default group and unit are both 1.
inline void item(int code, const QString& name, const QString& rate = QStringLiteral("1"), int group = 1,
                 int unit = 1)
{
    exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
                        "VALUES (?, ?, ?, 0, ?, ?, 'N')"),
         {code, name, rate, group, unit});
}

} // namespace storestest
