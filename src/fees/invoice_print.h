#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fees {

// What the printing of saved invoices reads (facParentFeeDetails), and the
// record selection it hands the invoice report. Failures are thrown as
// db::DbError.
namespace invoiceprint {

// The invoice numbers of the saved invoices, narrowed to one invoice date
// and to one parent account when they are given (a null date, an invalid
// account code: any), by date and number.
QStringList invoiceNumbers(db::Database& database, const QDate& invoiceDate = QDate(),
                           const QVariant& accountCode = QVariant());

// The invoice report's record selection from the choices made: the parent's
// account code (invalid: no parent chosen), the invoice number as typed
// (a null text: none typed; blanks count as a number and are trimmed) and the
// invoice date (null: none). Empty when nothing is chosen.
QString selectionFormula(const QVariant& accountCode, const QString& invoiceNumber, const QDate& invoiceDate);

// Where the invoice report is found, as the window names it.
inline QString reportFile()
{
    return QStringLiteral("\\Reports\\rptGenerateInvoice.rpt");
}

} // namespace invoiceprint

// The fee tokens (TokenHdr, read through vw_Token by the token report).
namespace feetokens {

enum class Tokens { All, Pending, ReceiptPrinted };

// The number of tokens dated from `from` to `to`, both included.
int countBetween(db::Database& database, const QDate& from, const QDate& to);

// The token report's record selection: the tokens of the period by their
// date, bound as dates, and their status for the pending or printed ones.
QString selectionFormula(Tokens tokens, const QDate& from, const QDate& to);

// The report's "between" parameter: the caption of the period.
QString periodParameter(const QDate& from, const QDate& to);

inline QString reportFile()
{
    return QStringLiteral("\\Reports\\rptToken.rpt");
}

} // namespace feetokens

} // namespace fees
