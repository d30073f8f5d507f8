#pragma once

#include "platform/db/database_fwd.h"

#include <QDate>
#include <QString>
#include <QStringList>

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

// The lock of a year's term (a month of the fee plan), held by a save of its
// invoices from its check that the term is not billed yet to its commit, and
// by the deletion of the month from the fee plan.
QString termLockName(int invoiceYear, const QString& term);

// The year and term of the "Data Already Exist" question that the user
// answered Yes before saving this run: parents billed for that term already
// may be billed again. An empty term: no such answer.
struct AnsweredTerm {
    int year = 0;
    QString term;
    bool covers(int invoiceYear, const QString& runTerm) const;
};

struct InvoiceSaveResult {
    // TermAlreadySaved: a parent of the run has an invoice of the run's year
    // and term already (whatever its date), and the user was not asked about it.
    enum class Outcome { Saved, AlreadySaved, DueDateNotAfterInvoiceDate, NoInvoiceNumber, TermAlreadySaved };
    Outcome outcome = Outcome::Saved;
    // Per invoice saved, in order: its voucher's document number.
    QStringList documentNumbers;
    QStringList invoiceNumbers;
    QString term; // the run's term (TermAlreadySaved)
};

// The invoice date of this session's prepared run; invalid when none is prepared.
QDate PreparedInvoiceDate(db::Database& database);

// Saves this session's prepared run with the due date, posting at the
// accounting location, under the run's own invoice date (`shownDate` is
// checked only when nothing is prepared). A parent is billed once a term:
// under a lock on the term, a run with a parent invoiced for its year and
// term already is refused unless `answered` covers that term. Refusals write
// nothing; a failure is thrown and leaves nothing of the run, a fee type of
// the run deleted at another workstation since it was prepared among them
// (db::CodeRefusal, checked under the fee types' locks). Given a progress,
// it reports there what it does and stops at a Cancel (throwing
// ui::WorkCancelled).
InvoiceSaveResult SaveInvoices(db::Database& database, int locationCode, const QDate& dueDate,
                               const QDate& shownDate, ui::WorkProgress* progress = nullptr,
                               const AnsweredTerm& answered = {});

} // namespace fees
