#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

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
};

} // namespace stores
