#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QString>
#include <QVector>

namespace staff {

// The director of studies of each class level in an academic year.
struct DirectorOfStudies {
    // Makes the employee of that code the level's director for the year,
    // stored as storedTeacherCode gives it ("007" is "7"), replacing whoever
    // held it, in one transaction: on a failure the level
    // keeps its director. Refused (db::DbError) when the level was deleted
    // meanwhile, looked for under the level's lock.
    // `shown`: the level and the member of staff as the window showed them,
    // refused (db::CodeRefusal) where a number now belongs to another entry.
    static void SaveDirector(db::Database& database, int levelId, const QString& employeeCode, int yearId,
                             const QVector<db::ShownEntry>& shown = {});
};

} // namespace staff
