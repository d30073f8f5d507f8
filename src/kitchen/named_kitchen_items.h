#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVector>

namespace kitchen {

// Inside a save's transaction, before lines naming kitchen items by their
// numbers are written: each item's code stays until the save commits, and an
// item deleted meanwhile refuses the save (db::CodeRefusal, `notSaved` after
// it), as db::refuseDeletedCodes does for codes the save names as stored.
void refuseDeletedKitchenItems(db::Database& database, const QVector<int>& itemNumbers, const QString& notSaved);

} // namespace kitchen
