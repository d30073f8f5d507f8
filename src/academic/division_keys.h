#pragma once

#include <QString>

namespace db {
class SqlDialect;
}

// How rows name a division: by its name (Division.divname), read as every
// stored key is read (platform/db/stored_keys.h): trailing blanks and case do
// not count ('a' and 'A ' name division A), and an empty or blank name names
// none. The naming columns and Division are indexed on the name as read, so
// each of these is a search.
namespace academic {

// The condition that `namingColumn` names the division whose name is
// `divnameColumn` (both SQL expressions): a join from the naming rows to
// their division, a search of Division's key index.
QString namesDivisionSql(const db::SqlDialect& dialect, const QString& namingColumn, const QString& divnameColumn);
// The condition that a division `column` names stands.
QString divisionStandsSql(const db::SqlDialect& dialect, const QString& column);
// The division a row names through `column`, as the column's key index holds
// it: the rows naming a division are those where it equals divisionKey of the
// division's name; two rows name the same division where it is equal.
QString divisionKeySql(const db::SqlDialect& dialect, const QString& column);
QString divisionKey(const QString& division);
// The condition that `column` names the division `division` names (an SQL
// expression: another naming column, or ? bound to a division's name as a
// window holds it), searched through the column's key index.
QString namesSameDivisionSql(const db::SqlDialect& dialect, const QString& column, const QString& division);
// The same of the division bound to its one placeholder.
QString namesChosenDivisionSql(const db::SqlDialect& dialect, const QString& column);

} // namespace academic
