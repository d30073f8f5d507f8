#pragma once

#include "platform/db/database_fwd.h"
#include "purchasing/purchase_amounts.h"
#include "purchasing/quantity_line.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace db {
struct OrphanChange;
}

namespace report {
struct ReportData;
}

namespace purchasing {

// One line of a purchase order: the item and its quantity, for a department, at a rate.
struct OrderLine : QuantityLine {
    int accno = 0;
    QString deptName;
    Money rate;
    int deptId = 0;
    Money amount() const { return times(qty, rate); }
};

struct PurchaseOrderData {
    int number = 0; // 0 for an order not saved yet
    QDate date;
    int vendorId = 0;
    QString vendorName;
    QString vendorAddress;
    Money grandTotal;
    QString supplied = QStringLiteral("N");
    int invoiceNo = 0; // the purchase invoice made from the order, 0 for none
    QVector<OrderLine> lines;
};

// The purchase orders (PurchaseOrderHdr, PurchaseOrderDet), written through
// the order procedures.
class PurchaseOrder {
public:
    // Saves a new order (number 0: the number is drawn under the table's lock
    // inside the transaction) or rewrites a stored one, header and lines in one
    // transaction; the order's cSupplied is kept. Returns the order's number.
    // A line's item or department deleted meanwhile refuses the save
    // (db::CodeRefusal); a vendor deleted meanwhile, the schema.
    static int save(db::Database& database, const PurchaseOrderData& order);
    // Deletes the order with its lines; refused (db::CodeRefusal, nothing
    // deleted) while an invoice names it.
    static void remove(db::Database& database, int number);
    // The stored order with its lines in item-code order and its invoice; lines
    // whose item, unit or department was deleted keep their code, quantity and rate.
    static std::optional<PurchaseOrderData> find(db::Database& database, int number);

    // The open orders (cSupplied 'N') numbered from `from` upwards, with their vendors.
    struct OpenOrder {
        int number = 0;
        int vendorId = 0;
        QString vendorName;
    };
    static QVector<OpenOrder> openOrders(db::Database& database, int from);
    // The ordered quantity of an item on an order; none when the item is not on it.
    static std::optional<Decimal> orderedQuantity(db::Database& database, int order, int itemCode);

    // The rows of the order reports (the report procedure spu_POrder):
    // from date, to date, optionally an order number and a supplied flag.
    static report::ReportData reportRows(db::Database& database, const QStringList& parameters);
};

// The check of the list of rows naming deleted entries for order lines taken
// out: each order's grand total is that of the lines it keeps, written as the
// order's save writes it.
void checkOrderLineMend(db::Database& database, const db::OrphanChange& change);

} // namespace purchasing
