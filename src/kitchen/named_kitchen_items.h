#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace kitchen {

// Inside a save's transaction, before lines naming kitchen items by their
// numbers are written: each item's code stays until the save commits, and an
// item deleted meanwhile refuses the save (db::CodeRefusal, `notSaved` after
// it), as db::refuseDeletedCodes does for codes the save names as stored.
// `storedNumbers` are those the save's own stored lines name: an item among
// them gone under an earlier release is kept as it stands.
void refuseDeletedKitchenItems(db::Database& database, const QVector<int>& itemNumbers, const QString& notSaved,
                               const QVector<int>& storedNumbers = {});

// The item numbers of the stored lines of `table` (column `column`) matching
// `where`: those a save writing them again passes as storedNumbers.
QVector<int> storedKitchenItems(db::Database& database, const QString& table, const QString& column,
                                const QString& where, const QVariantList& params);

// The name of the kitchen item (joined as i) a stored line names by its
// number in `numberExpression`, or the words of one gone under an earlier release.
QString kitchenItemNameSql(const QString& numberExpression);

} // namespace kitchen
