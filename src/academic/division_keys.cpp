#include "academic/division_keys.h"

#include "platform/db/stored_keys.h"

namespace academic {

QString namesDivisionSql(const db::SqlDialect& dialect, const QString& namingColumn, const QString& divnameColumn)
{
    return db::namesEntrySql(dialect, db::kTextNamingTexts, namingColumn, divnameColumn);
}

QString divisionStandsSql(const db::SqlDialect& dialect, const QString& column)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Division standing WHERE %1)")
        .arg(namesDivisionSql(dialect, column, QStringLiteral("standing.divname")));
}

QString divisionKeySql(const db::SqlDialect& dialect, const QString& column)
{
    return db::namedKeySql(dialect, db::kTextNamingTexts, column);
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
    return db::namedKeyText(db::kTextNamingTexts, division);
}

} // namespace academic
