#pragma once

#include <QString>

namespace db {
class Database;
}

namespace bench {

// The size of a large school. Later subsystems add their own rows here.
struct SchoolSize {
    int years = 5;
    int userTypes = 8;
    int users = 60;
};

// Fills an empty, migrated database with a large school's data.
void generateSchool(db::Database& database, const SchoolSize& size = SchoolSize());

// A folder with database.ini for a file-based SQLite school database, created
// and filled on first use; removed when the benchmark program ends.
QString schoolFolder();

} // namespace bench
