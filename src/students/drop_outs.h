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
// changes its date and reason. Only a student who still has his row of the
// year in the class and division is recorded (one who has left it is listed
// there too): false, with nothing written, when the student was moved
// elsewhere, renumbered or deleted since he was chosen. Throws db::DbError.
bool SaveDropOut(db::Database& database, int yearId, int classId, const QString& division, const QString& admnNo,
                 const DropOutEntry& entry);

} // namespace students
