#pragma once

// Rows the purchasing tests start from: two units, a category with a ledger
// account and one without, items in both, two vendors (one with a ledger
// account), two sections.

#include "../stores/stores_fixture.h"

#include "platform/accounts/accounts_link.h"
#include "platform/ui/key_filter.h"
#include "shell/mod_main.h"
#include "support/table_widget_rows.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QTableWidget>

namespace purchasingtest {

using namespace storestest;

struct Accounts {
    int stationery = 0; // the ledger account of category 1
    int vendor = 0;     // the ledger account of vendor 1
};

inline int ledger(const QString& name)
{
    accounts::AccountsLink link(conn());
    int code = 0;
    link.CreateLedger(modMain::gnLocCode, name, name, 1, QString(), code, 1);
    return code;
}

inline Accounts seed()
{
    modMain::gnLocCode = 1;
    Accounts accounts;
    accounts.stationery = ledger(QStringLiteral("Category -1"));
    accounts.vendor = ledger(QStringLiteral("Vendor-1"));
    unit(1, QStringLiteral("Piece"), QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("1"));
    unit(2, QStringLiteral("Dozen"), QStringLiteral("DOZ"), QStringLiteral("PCS"), QStringLiteral("12"));
    category(1, QStringLiteral("STATIONERY"), QStringLiteral("I"));
    exec(QStringLiteral("UPDATE Category SET nAccCode = ? WHERE CategoryCode = 1"), {accounts.stationery});
    category(2, QStringLiteral("SUNDRIES"), QStringLiteral("I"));
    group(1, QStringLiteral("PAPER"), 1);
    group(2, QStringLiteral("MISC"), 2);
    item(5, QStringLiteral("PENCIL"), QStringLiteral("2.50"), 1, 2); // 2.50 a piece, 30.00 a dozen
    item(7, QStringLiteral("PEN"), QStringLiteral("5"), 1, 1);
    item(12, QStringLiteral("CHALK"), QStringLiteral("1.25"), 2, 1);
    item(20, QStringLiteral("STAPLER"), QStringLiteral("40"), 1, 1);
    exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName, VendorAddress, nAccCode) VALUES (1, 'ACME SUPPLIES', "
                        "'PO Box 1', ?)"),
         {accounts.vendor});
    vendor(2, QStringLiteral("BETA TRADERS"));
    exec(QStringLiteral("INSERT INTO section (tsectionid, tsectionname) VALUES (1, 'PRIMARY'), (2, 'KITCHEN')"));
    return accounts;
}

// Where each purchasing test starts: a fresh database holding those rows.
inline void freshPurchasing()
{
    testsupport::resetDatabase();
    seed();
}

// Types the code, presses Enter and fills the rest of the entry row.
template <typename Window>
void typeCode(Window& w, int code)
{
    w.txtCode->setText(QString::number(code));
    ui::typeKey(w.txtCode, 13);
}

// Every row the statement reads, its values joined by "|", the rows by ";".
inline QString storedRows(const QString& sql)
{
    QStringList texts;
    for (const QVariantList& row : conn().readAll(sql).rows) {
        QStringList values;
        for (const QVariant& value : row)
            values << value.toString().trimmed();
        texts << values.join(QLatin1Char('|'));
    }
    return texts.join(QLatin1Char(';'));
}

inline QStringList rows(const QTableWidget* grid, int columns)
{
    return testsupport::leadingCellRows(grid, columns);
}

} // namespace purchasingtest
