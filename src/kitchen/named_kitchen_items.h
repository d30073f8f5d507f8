#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>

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

// The items' locks as refuseDeletedKitchenItems takes them, for a save that
// takes its own locks (the items' stock) after them.
void lockNamedKitchenItems(db::Database& database, const QVector<int>& itemNumbers);

// The item numbers of the stored lines of `table` (column `column`) matching
// `where`: those a save writing them again passes as storedNumbers.
QVector<int> storedKitchenItems(db::Database& database, const QString& table, const QString& column,
                                const QString& where, const QVariantList& params);

// The name of the kitchen item (joined as i) a stored line names by its
// number in `numberExpression`, or the words of one gone under an earlier release.
QString kitchenItemNameSql(const QString& numberExpression);

} // namespace kitchen
