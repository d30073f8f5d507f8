#pragma once

#include "platform/db/database_fwd.h"
#include "stores/decimal.h"

#include "platform/report/report_data.h"

#include <QDate>
#include <QStringList>
#include <QVector>

namespace kitchen {

// The kitchen's stock, counted by the numeric value of an item's code: the
// opening stock of ShopItems, plus the quantities on kitchen invoices dated
// on or before a day, less the quantities on consumption notes dated on or
// before it. The stores' stock is a matter of its own.
class KitchenStock {
public:
    // The lock of each item's kitchen stock, inside the caller's transaction:
    // every write that changes what the kitchen holds of an item (a purchase,
    // a consumption note, an opening stock, the list's gives of their lines)
    // takes it before it reads the stock it decides on, so that a check made
    // under it reads a stock no other workstation changes until it ends.
    static void lockItems(db::Database& database, const QVector<int>& itemNumbers);
    // What is available of the item at the end of the day; 0 for an unknown item.
    static stores::Decimal available(db::Database& database, const QDate& day, qint64 itemNo);
    // The lowest stock of the item on the day and on every later day with
    // movements: what a note dated on the day may consume at most.
    static stores::Decimal lowestFrom(db::Database& database, const QDate& day, int itemNo);
    // The first day whose closing stock, counted from the given opening stock
    // through every movement of the item, is below zero; an invalid date when none is.
    static QDate firstShortDay(db::Database& database, int itemNo, stores::Decimal opening);
    struct Item {
        QString code;
        QString name;
    };
    // Every kitchen item by code, for choosing.
    static QVector<Item> items(db::Database& database);
    // The items ticked for this program's stock report (the work table shoprptitems).
    static void setReportItems(db::Database& database, const QStringList& codes);
    // Per ticked item, by code: opening stock at the start of `from`, bought and
    // consumed from `from` to `to` (both days in) and closing stock at the end
    // of `to`; columns ItemCode, ItemName, Unit, Opening, Purchased, Consumed, Closing.
    static report::ReportData stockReport(db::Database& database, const QDate& from, const QDate& to);
};

} // namespace kitchen
