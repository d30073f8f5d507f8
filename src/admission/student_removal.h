#pragma once

#include <QString>

namespace db {
class Database;
}

namespace admission {

// Removes a student from the whole school database in one transaction: the
// rows found through the student's registered rows (fee receipt lines through
// their receipts) first, then every table of the admission-number registry.
// Throws db::DbError, having removed nothing, on any failure.
void removeStudent(db::Database& database, const QString& number);

} // namespace admission
