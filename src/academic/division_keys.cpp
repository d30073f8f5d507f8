#include "academic/division_keys.h"

#include "platform/db/stored_keys.h"

namespace academic {

namespace {

// A text column naming a list of texts.
constexpr db::KeyReading kDivisionReading{true, true};

} // namespace

QString namesDivisionSql(const db::SqlDialect& dialect, const QString& namingColumn, const QString& divnameColumn)
{
    return db::namesEntrySql(dialect, kDivisionReading, namingColumn, divnameColumn);
}

QString divisionStandsSql(const db::SqlDialect& dialect, const QString& column)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM Division standing WHERE %1)")
        .arg(namesDivisionSql(dialect, column, QStringLiteral("standing.divname")));
}

QString divisionKeySql(const db::SqlDialect& dialect, const QString& column)
{
    return db::namedKeySql(dialect, kDivisionReading, column);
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
    return db::namedKeyText(kDivisionReading, division);
}

} // namespace academic
