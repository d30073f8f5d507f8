#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
struct OrphanChange;
}

namespace records {
class MasterRecord;
}

namespace stores {

// The item particulars (table ItemDesc): identified single items with the
// location each was first placed at. An identification number names one
// particular only, compared without regard to case or trailing blanks.
class ItemParticulars {
public:
    static QString table() { return QStringLiteral("ItemDesc"); }
    static QString key() { return QStringLiteral("particularid"); }
    // Whether another particular (not exceptId) has the identification number.
    static bool identificationInUse(db::Database& database, const QString& identification, int exceptId);
    // Rewrites a particular's row (its id first) through the record in one
    // transaction, under the lock the moves of the particular take: a changed
    // original location is refused (SaveRefused, naming the move) when a move
    // of the particular would then leave from a place where it does not stand.
    static void update(records::MasterRecord& record, const QStringList& columns, const QVariantList& values);
};

// The check of the list of rows naming deleted entries for particulars given
// another original location: refused as their save refuses it, under the
// same locks, where a move of one would then leave from where it does not stand.
void checkOriginalLocationMend(db::Database& database, const db::OrphanChange& change);

} // namespace stores
