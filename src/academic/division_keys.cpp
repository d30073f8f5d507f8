/*
 * Matches divisions by their plain names, adding no trimming or case folding of its own, so the
 * dialect arguments go unused.
 */
#include "academic/division_keys.h"


namespace academic {

QString namesDivisionSql(const db::SqlDialect&, const QString& namingColumn, const QString& divnameColumn)
{
    return QStringLiteral("%1 = %2").arg(divnameColumn, namingColumn);
}

QString divisionKeySql(const db::SqlDialect&, const QString& column)
{
    return column;
}

QString divisionKey(const QString& division)
{
    return division;
}

} // namespace academic
