#pragma once

#include <QString>

namespace db {
class SqlDialect;
}

// How rows name a division: by its name exactly as Division.divname spells
// it (the upgrade wrote every other form an earlier release left as the
// entry spells it), so each of these is a plain comparison.
namespace academic {

// The condition that `namingColumn` names the division whose name is
// `divnameColumn` (both SQL expressions).
QString namesDivisionSql(const db::SqlDialect& dialect, const QString& namingColumn, const QString& divnameColumn);
// The division a row names through `column`: the column itself.
QString divisionKeySql(const db::SqlDialect& dialect, const QString& column);
QString divisionKey(const QString& division);

} // namespace academic
