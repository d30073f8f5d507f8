#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace ui {
class WorkProgress;
}

// Saving a prepared invoice run: every invoice of this session's work rows
// numbered, stored with its fee lines and posted as one voucher to the
// accounts, all in one transaction.
namespace fees {

// The invoice number of a counter value: prefix, fee term, "/", the two-digit
// calendar years of the academic year's first and last day, "/", and the
// counter with at least ten digits. Empty when the year or the counter row
// is missing. Reads inside the caller's transaction, which holds the
// counter's lock.
QString NextInvoiceNumber(db::Database& database, int invoiceYear, const QString& term);

// The fee term of a plan description: what follows its first blank, or all of it.
QString feeTermOf(const QString& description);

// True when invoices of the year and term are saved already.
bool InvoicesSavedForTerm(db::Database& database, int invoiceYear, const QString& term);

struct InvoiceSaveResult {
    enum class Outcome { Saved, AlreadySaved, DueDateNotAfterInvoiceDate, NoInvoiceNumber };
    Outcome outcome = Outcome::Saved;
    // Per invoice saved, in order: its voucher's document number.
    QStringList documentNumbers;
    QStringList invoiceNumbers;
};

// The invoice date of this session's prepared run; invalid when none is prepared.
QDate PreparedInvoiceDate(db::Database& database);

// Saves this session's prepared run with the due date, posting at the
// accounting location, under the run's own invoice date (`shownDate` is
// checked only when nothing is prepared). Refusals write nothing; a failure
// is thrown and leaves nothing of the run. Given a progress, it reports
// there what it does and stops at a Cancel (throwing ui::WorkCancelled).
InvoiceSaveResult SaveInvoices(db::Database& database, int locationCode, const QDate& dueDate,
                               const QDate& shownDate, ui::WorkProgress* progress = nullptr);

} // namespace fees
