#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QString>
#include <QStringList>

namespace assessment {

// The small setup tables of assessment (an id and a text, sometimes a flag):
// their rows in id order, as the bound windows open them.
db::BoundQuery setupTableRows(const QString& table, const QStringList& columns, const QString& idColumn);

// The largest value of an id column plus one (1 for an empty table), refused
// with "Overflow" beyond the 16-bit range the ids are kept in.
int nextSmallId(db::Database& database, const QString& table, const QString& idColumn);

} // namespace assessment
