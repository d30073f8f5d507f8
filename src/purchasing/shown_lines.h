#pragma once

// The entries a stores document shows by number and name, as its save checks
// that each number still belongs to the entry shown (db::refuseReplacedEntries).

#include "platform/db/shown_entries.h"

#include <QString>
#include <QVector>

namespace purchasing {

// The vendor of a purchase document, by the number and the name its window showed.
inline db::ShownEntry shownVendor(int vendorId, const QString& vendorName)
{
    return {QStringLiteral("Vendor"), vendorId, vendorName};
}

// The items of a document's lines (QuantityLine or any line of an item code
// and its name), each by the number and the name its line showed, from `list`.
template <class Line>
QVector<db::ShownEntry> shownItems(const QVector<Line>& lines, const QString& list = QStringLiteral("Items"))
{
    QVector<db::ShownEntry> shown;
    for (const Line& line : lines)
        shown << db::ShownEntry{list, line.itemCode, line.itemName};
    return shown;
}

} // namespace purchasing
