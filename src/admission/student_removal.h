#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

namespace admission {

// Removes a student from the whole school database in one transaction: every
// table of the admission-number registry, with the rows that hang on the
// student's rows there (fee receipt lines through their receipts).
// Throws library::OpenLoans, having removed nothing, while a library loan of
// the student is still open (closed loans go with the student), and
// db::DbError, having removed nothing, on any other failure.
void removeStudent(db::Database& database, const QString& number);

} // namespace admission
