#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QDate>
#include <QString>

namespace ui {
class WorkProgress;
}

// Preparing a term's invoices: one fee line per student and fee type, and one
// invoice per parent account with the account's previous balance and
// interest, written to this session's rows of the work tables
// tmpFacStudentFeeBreakup and tmpFacParentDetails.
namespace fees {

using platform::Money;

// Which students a run takes, from whether a class and a parent account were
// chosen: "PCBE" neither, "PCE" the parent only, "PEC" the class only, "PCB" both.
QString GetSelectionMode(bool classChosen, bool parentChosen);

// The year a run invoices: the chosen one, or the next when "For Next Year ?" is ticked.
int invoiceYearOf(int chosenYearId, bool nextYear);

struct InvoiceRunChoice {
    int invoiceYear = 0;
    QString term;
    QDate invoiceDate;
    QString mode;
    // The chosen parent's ledger account (modes "PCE" and "PCB").
    int parentAccount = 0;
};

// The percents of m_Fee_Component: interest in hundredths of a percent, as
// stored; the sibling discount a whole percent (halves to the even
// neighbour). A missing row counts as 0.
struct FeeComponents {
    qint64 interestHundredths = 0;
    int discountPercent = 0;
};

class InvoiceGeneration {
public:
    explicit InvoiceGeneration(db::Database& database);

    // The terms of the fee plan of a year: vFeeMonth (column 0 and 1).
    static db::BoundQuery TermsQuery(int invoiceYear);
    // The parent accounts: ledger account (column 0) and name (column 1).
    static db::BoundQuery ParentAccountsQuery(db::Database& database);

    // Saved invoices of an invoice date, in the parent grid's columns.
    static db::BoundQuery SavedInvoicesQuery(const QDate& invoiceDate);
    // Every saved line of an account, in the breakup grid's columns.
    static db::BoundQuery SavedLinesQuery(int account);
    // The saved lines of one invoice, in the breakup grid's columns.
    static db::BoundQuery SavedInvoiceLinesQuery(const QString& invoiceNumber);
    // This session's prepared invoices and an account's prepared lines.
    db::BoundQuery PreparedInvoicesQuery();
    db::BoundQuery PreparedLinesQuery(int account);

    bool InvoicesSavedOn(const QDate& invoiceDate);
    // The pupils enrolled in the year that no run can bill: no parent of
    // theirs has a ledger account open for billing.
    int StudentsWithoutParentAccount(int invoiceYear);
    FeeComponents Components();

    // Fills this session's work rows for the choice, in one transaction.
    // Returns the number of invoices prepared. Given a progress, it reports
    // there what it does and stops at a Cancel (throwing ui::WorkCancelled).
    int Retrieve(const InvoiceRunChoice& choice, ui::WorkProgress* progress = nullptr);

    // The accounts' balance of an account through PROC_ACCBAL.
    Money GetPreviousBalance(int locationCode, int account, const QDate& start, const QDate& end, int flag);

private:
    db::Database& m_database;
};

// Whole months a balance due on dueDate is overdue on invoiceDate (0 when
// it is not overdue).
int monthsOverdue(const QDate& dueDate, const QDate& invoiceDate);

} // namespace fees
