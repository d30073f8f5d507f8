#pragma once

#include "platform/db/database_fwd.h"
#include "purchasing/purchase_amounts.h"

#include <QString>
#include <QVector>
#include <optional>

namespace purchasing {

// The look-ups of the purchase windows over the stores masters.
struct VendorRow {
    int id = 0;
    QString name;
    QString address;
};

struct ItemRow {
    int code = 0;
    QString name;
    QString unit; // the unit's description
};

struct SectionRow {
    int id = 0;
    QString name;
};

class PurchaseLookups {
public:
    // How many rows a look-up list holds at most: the first row is the one Enter takes.
    static constexpr int kListRows = 200;

    static std::optional<VendorRow> vendor(db::Database& database, int id);
    // Vendors whose names begin with the text, case aside, in id order (every vendor for an empty text).
    static QVector<VendorRow> vendorsByName(db::Database& database, const QString& prefix);
    // The vendor whose id is the text's number, or the vendors whose names
    // begin with it when it is no number (the invoice's vendor box).
    static QVector<VendorRow> vendorsByCodeOrName(db::Database& database, const QString& typed);

    // Items with a code not below the typed one, in code order, leaving out
    // the codes given; with an order, only that order's items.
    static QVector<ItemRow> itemsFromCode(db::Database& database, const QString& typed, const QVector<int>& leaveOut,
                                          int orderId = 0);
    // Items by name, case aside: those beginning with the text, or with
    // `wholeName` only the item of exactly that name; in name order.
    static QVector<ItemRow> itemsByName(db::Database& database, const QString& typed, const QVector<int>& leaveOut,
                                        bool wholeName, int orderId = 0);
    // The default purchase rate: the item's rate times its unit's conversion,
    // to the cent; 0.00 when the item, its rate or its unit is missing.
    static Money defaultRate(db::Database& database, int itemCode);
    // The departments an item is ordered for, by name.
    static QVector<SectionRow> sections(db::Database& database);
};

} // namespace purchasing
