#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

namespace staff {

// The director of studies of each class level in an academic year.
struct DirectorOfStudies {
    // Makes the employee of that code the level's director for the year,
    // stored as storedTeacherCode gives it ("007" is "7"), replacing whoever
    // held it, in one transaction: on a failure the level
    // keeps its director. Refused (db::DbError) when the level was deleted
    // meanwhile, looked for under the level's lock.
    static void SaveDirector(db::Database& database, int levelId, const QString& employeeCode, int yearId);
};

} // namespace staff
