#pragma once

#include "platform/db/database_fwd.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <type_traits>

namespace kitchen {

// Inside a save's transaction, before lines naming kitchen items by their
// numbers are written: each item's code stays until the save commits, and an
// item deleted meanwhile refuses the save (db::CodeRefusal, `notSaved` after
// it), as db::refuseDeletedCodes does for codes the save names as stored.
// `readStored` gives those the save's own stored lines name, read once the
// items are locked and only when one is missing: an item among them gone under
// an earlier release is kept as it stands.
using StoredKitchenItems = std::function<QVector<int>()>;
void refuseDeletedKitchenItems(db::Database& database, const QVector<int>& itemNumbers, const QString& notSaved,
                               const StoredKitchenItems& readStored = [] { return QVector<int>(); });

// The kitchen items a save names by their numbers, with the codes their
// locks are taken by, looked up once.
struct NamedKitchenItems {
    QVector<int> numbers;
    QHash<int, QString> codes;
};

// The items' codes looked up and their locks taken as refuseDeletedKitchenItems
// takes them, for a save that takes its own locks (the items' stock) after them
// and reads its stored lines only then: it passes the answer to
// refuseDeletedKitchenItems, which looks up no code again.
NamedKitchenItems lockNamedKitchenItems(db::Database& database, const QVector<int>& itemNumbers);
void refuseDeletedKitchenItems(db::Database& database, const NamedKitchenItems& items, const QString& notSaved,
                               const StoredKitchenItems& readStored);

// The kitchen items a document's lines showed, each by its number and the
// name its line showed: under the items' locks, the save is refused
// (db::refuseReplacedEntries) where a number now belongs to another item,
// deleted and given again meanwhile. Lines of an item code and name (the
// consumption's numbers, the purchase's codes as the line shows them).
struct ShownKitchenItem {
    int number = 0;
    QString name;
};
void refuseReplacedKitchenItems(db::Database& database, const QVector<ShownKitchenItem>& items,
                                const QString& notSaved);
template <class Line>
QVector<ShownKitchenItem> shownKitchenItems(const QVector<Line>& lines)
{
    QVector<ShownKitchenItem> shown;
    for (const Line& line : lines) {
        if constexpr (std::is_integral_v<decltype(line.itemCode)>)
            shown << ShownKitchenItem{line.itemCode, line.itemName};
        else
            shown << ShownKitchenItem{line.itemCode.trimmed().toInt(), line.itemName};
    }
    return shown;
}

// The item numbers of the stored lines of `table` (column `column`) matching
// `where`: those a save writing them again gives through readStored.
QVector<int> storedKitchenItems(db::Database& database, const QString& table, const QString& column,
                                const QString& where, const QVariantList& params);

// The name of the kitchen item (joined as i) a stored line names by its
// number in `numberExpression`, or the words of one gone under an earlier release.
QString kitchenItemNameSql(const QString& numberExpression);

// The name the deletion of the kitchen item the number in `numberExpression`
// names noted (its code as it was spelled, '0012', names 12), NULL where none
// did: portable SQL, for words registered before any connection is open.
QString notedKitchenItemNameSql(const QString& numberExpression);

} // namespace kitchen
