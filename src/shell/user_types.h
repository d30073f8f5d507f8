#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>

namespace shell {

// The user types (UserTypes: Typeid, Type): the names under which users are
// grouped and menu items granted. Each throws db::DbError.
namespace user_types {

// The type names in id order, without surrounding blanks, for a list of codes
// whose id is the name.
db::BoundQuery namesQuery();
// The same names in name order.
QStringList names(db::Database& database);
// Adds a type under the id shown, or the next free one when another
// workstation took that meanwhile, unless a type of this name (compared
// trimmed and without regard to case) is stored: then false, and nothing
// written. Lists of types refill on the change notice.
bool insertUnlessNamed(db::Database& database, int id, const QString& name);

} // namespace user_types

} // namespace shell
