#include "library/loan_titles.h"

#include "platform/db/kept_rows.h"

namespace library {

QString loanTitleSql(const QString& loan, const QString& copy, const QString& title)
{
    return QStringLiteral("CASE WHEN %1.naceno IS NULL THEN %2 ELSE %3 END")
        .arg(copy,
             db::goneCodeNameSql(QStringLiteral("BooksInfo"),
                                 QStringLiteral("COALESCE(%1.naceno, %1.sGoneCopy)").arg(loan)),
             db::codeNameOrGoneSql(QStringLiteral("Titles"), title + QStringLiteral(".stitle"),
                                   title + QStringLiteral(".ntitleid"), copy + QStringLiteral(".ntitleid")));
}

QString loanBookGoneSql(const QString& copy, const QString& title)
{
    return QStringLiteral("(%1.naceno IS NULL OR %2.ntitleid IS NULL)").arg(copy, title);
}

} // namespace library
