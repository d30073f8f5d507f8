#include "library/loan_titles.h"

#include "library/lending.h"

#include "platform/db/kept_rows.h"

namespace library {

QString loanNamesCopySql(const db::SqlDialect&, const QString& loan, const QString& copy)
{
    return QStringLiteral("%1.naceno = %2.naceno").arg(copy, loan);
}

QString copyKeySql(const db::SqlDialect&, const QString& column)
{
    return column;
}

QString copyKey(const QString& naceno)
{
    return naceno;
}

QString codeBeforeNumberSql(const QString& stored)
{
    return QStringLiteral("upper(rtrim(rtrim(rtrim(%1), '0123456789')))").arg(stored);
}

QString loanCopyNumberSql(const db::SqlDialect& dialect, const QString& loan)
{
    // A loan naming an empty or blank number names no copy, as one naming
    // none; one that kept no number in words either is shown as an upgrade
    // shows an open one, UNKNOWN.
    return QStringLiteral("COALESCE(CASE WHEN %1 <> '' THEN %2.naceno END, CASE WHEN rtrim(%2.sGoneCopy) <> '' THEN "
                          "%2.sGoneCopy END, '%3')")
        .arg(copyKeySql(dialect, loan + QStringLiteral(".naceno")), loan, QLatin1String(kCopyNotKept));
}

QString loanTitleSql(const db::SqlDialect& dialect, const QString& loan, const QString& copy, const QString& title)
{
    // A loan shown as of UNKNOWN never named a copy that stood: it is told so,
    // not as a copy that no longer exists.
    const QString number = loanCopyNumberSql(dialect, loan);
    return QStringLiteral("CASE WHEN %1.naceno IS NOT NULL THEN %3 WHEN %4 = '%5' THEN '%6' ELSE %2 END")
        .arg(copy, db::goneCodeNameSql(QStringLiteral("BooksInfo"), number),
             db::codeNameOrGoneSql(QStringLiteral("Titles"), title + QStringLiteral(".stitle"),
                                   title + QStringLiteral(".ntitleid"), copy + QStringLiteral(".ntitleid")),
             number, QLatin1String(kCopyNotKept), QLatin1String(kLoanNamesNoCopy));
}

QString loanBookGoneSql(const QString& copy, const QString& title)
{
    return QStringLiteral("(%1.naceno IS NULL OR %2.ntitleid IS NULL)").arg(copy, title);
}

} // namespace library
