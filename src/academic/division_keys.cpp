#include "academic/division_keys.h"


namespace academic {

QString namesDivisionSql(const db::SqlDialect&, const QString& namingColumn, const QString& divnameColumn)
{
    return QStringLiteral("%1 = %2").arg(divnameColumn, namingColumn);
}

QString divisionStandsSql(const db::SqlDialect& dialect, const QString& column)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Division standing WHERE %1)")
        .arg(namesDivisionSql(dialect, column, QStringLiteral("standing.divname")));
}

QString divisionKeySql(const db::SqlDialect&, const QString& column)
{
    return column;
}

QString namesSameDivisionSql(const db::SqlDialect& dialect, const QString& column, const QString& division)
{
    return QStringLiteral("%1 = %2").arg(divisionKeySql(dialect, column), divisionKeySql(dialect, division));
}

QString namesChosenDivisionSql(const db::SqlDialect& dialect, const QString& column)
{
    return namesSameDivisionSql(dialect, column, QStringLiteral("?"));
}

QString divisionKey(const QString& division)
{
    return division;
}

} // namespace academic
