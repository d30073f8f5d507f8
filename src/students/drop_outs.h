#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <optional>

namespace students {

// A student's drop-out from a class and division: when and why.
struct DropOutEntry {
    QDate date;
    QString reason;
};

// The drop-out recorded for the student in the class and division, if any.
// Throws db::DbError.
std::optional<DropOutEntry> FindDropOut(db::Database& database, int classId, const QString& division,
                                        const QString& admnNo);

// Records the drop-out, all or nothing: the first record of the student in the
// class and division takes the student off the roll; a later save only
// changes its date and reason. Throws db::DbError.
void SaveDropOut(db::Database& database, int classId, const QString& division, const QString& admnNo,
                 const DropOutEntry& entry);

} // namespace students
