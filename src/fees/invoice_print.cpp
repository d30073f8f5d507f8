/*
 * Turns the choices made for printing into database reads and report text. For invoices and for
 * tokens alike, one function queries the tables directly while another builds a record selection
 * string for the report engine, so the two must keep filtering on the same conditions. Both
 * selection builders share the date helper, and nothing here keeps state between calls.
 */
#include "fees/invoice_print.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace fees {

namespace {

// A date as the selection language writes it: date(2007,3,5).
QString formulaDate(const QDate& date)
{
    return QStringLiteral("date(%1,%2,%3)").arg(date.year()).arg(date.month()).arg(date.day());
}

// A text as the selection language writes it, its apostrophes doubled; the
// engine binds it.
QString formulaText(const QString& text)
{
    // QString(text) makes a copy because replace() edits in place; O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

namespace invoiceprint {

QStringList invoiceNumbers(db::Database& database, const QDate& invoiceDate, const QVariant& accountCode)
{
    QStringList conditions;
    // Values are bound by position, so each condition must be appended together with its value, in
    // the same order.
    QVariantList values;
    if (invoiceDate.isValid()) {
        conditions << QStringLiteral("dInvDate = ?");
        values << invoiceDate;
    }
    // A valid variant can still hold null, which toLongLong() would turn into a filter on account
    // 0.
    if (accountCode.isValid() && !accountCode.isNull()) {
        conditions << QStringLiteral("nfkAccCode = ?");
        values << accountCode.toLongLong();
    }
    QString sql = QStringLiteral("SELECT vInvoiceNumber FROM facParentFeeDetails");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY dInvDate, vInvoiceNumber");
    QStringList numbers;
    QSqlQuery query = database.exec(sql, values);
    while (query.next())
        numbers << query.value(0).toString();
    return numbers;
}

QString selectionFormula(const QVariant& accountCode, const QString& invoiceNumber, const QDate& invoiceDate)
{
    QStringList parts;
    if (accountCode.isValid() && !accountCode.isNull())
        parts << QStringLiteral("{facParentFeeDetails.nfkAccCode} = %1").arg(accountCode.toLongLong());
    // Emptiness is tested before trimming, so an entry of blanks alone still adds a condition,
    // comparing with ''.
    if (!invoiceNumber.isNull() && !invoiceNumber.isEmpty())
        parts << QStringLiteral("{facParentFeeDetails.vInvoiceNumber} = ") + formulaText(invoiceNumber.trimmed());
    if (invoiceDate.isValid())
        parts << QStringLiteral("{facParentFeeDetails.dInvDate} = ") + formulaDate(invoiceDate);
    return parts.join(QStringLiteral(" and "));
}

} // namespace invoiceprint

namespace feetokens {

int countBetween(db::Database& database, const QDate& from, const QDate& to)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM TokenHdr WHERE dreceiptdate BETWEEN ? AND ?"), {from, to})
        .toInt();
}

QString selectionFormula(Tokens tokens, const QDate& from, const QDate& to)
{
    // Both ends are included, matching the BETWEEN in countBetween.
    const QString period = QStringLiteral("{vw_Token.dreceiptdate} >= %1 and {vw_Token.dreceiptdate} <= %2")
                               .arg(formulaDate(from), formulaDate(to));
    switch (tokens) {
    case Tokens::Pending:
        return QStringLiteral("(") + period + QStringLiteral(") AND {vw_Token.status}='N'");
    case Tokens::ReceiptPrinted:
        return QStringLiteral("(") + period + QStringLiteral(") AND {vw_Token.status}='Y'");
    case Tokens::All:
        // No status condition: the bare period is returned below.
        break;
    }
    return period;
}

QString periodParameter(const QDate& from, const QDate& to)
{
    // Semicolons separate the parts; 5 to 9 March 2007 gives "between;Tokens Between 05/03/2007
    // AND 09/03/2007;TRUE".
    return QStringLiteral("between;Tokens Between %1 AND %2;TRUE")
        .arg(from.toString(QStringLiteral("dd/MM/yyyy")), to.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace feetokens

} // namespace fees
