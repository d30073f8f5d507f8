#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <QVariant>

namespace school_year {

// The school's own details (table SchoolInfo): name, address, contacts,
// timings, the heads' names and the emblem picture.
class SchoolInfo {
public:
    // Every school row with the columns the school window shows.
    static QString RowsSql();
    // One above the largest id; 1 for the first school.
    static int NextSchoolId(db::Database& database);
    // Whether the school is stored, and its emblem's bytes (null when it has none).
    struct Emblem {
        bool found = false;
        QVariant bytes;
    };
    static Emblem EmblemOf(db::Database& database, int schoolId);
};

} // namespace school_year
