#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace stock {

// The lists and work tables of the stock reports.
class StockReport {
public:
    struct Entry {
        QString code; // an item code, or a staff id
        QString name;
    };
    // Every item, in code order.
    static QVector<Entry> allItems(db::Database& database);
    // The items on issues dated in the period (both ends included), once each, in code order.
    static QVector<Entry> itemsIssued(db::Database& database, const QDate& from, const QDate& to);
    // The staff members with issues dated in the period, once each, in id
    // order; a staff id no longer on the staff list is left out.
    static QVector<Entry> staffIssued(db::Database& database, const QDate& from, const QDate& to);
    // This workstation's rows of stockreportitems: each item's opening
    // quantity on the first day, and what was received and issued in the
    // period; in one transaction.
    static void fillItems(db::Database& database, const QDate& from, const QDate& to, const QVector<int>& itemCodes);
    // This workstation's rows of itemIssueEmploy, one per staff id.
    static void fillStaff(db::Database& database, const QStringList& staffIds);
};

} // namespace stock
