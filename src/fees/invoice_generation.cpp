#include "fees/invoice_generation.h"

#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "platform/ui/long_work.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace fees {

namespace {

const QString kParentColumns = QStringLiteral(
    "nfkAccCode, valiascode, vName, nFeeTerm, nPreviousBalance, InterestPercent, nTotalFeeCharged");
const QString kLineColumns = QStringLiteral(
    "b.nYearID, b.nfkAccCode, b.sAdmnNo, b.valiascode, b.nAmount, b.nDiscount, b.nTotalAmount, b.vNaration, "
    "b.nStudFeeAcount, m.vFeeDesc, b.nFeeID, c.sclassname");
const QString kLineJoins = QStringLiteral(
    " LEFT JOIN m_Fee_Master m ON m.nFeeId = b.nFeeID LEFT JOIN Classes c ON c.nclassid = b.nClassID");

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

QString GetSelectionMode(bool classChosen, bool parentChosen)
{
    if (!classChosen)
        return parentChosen ? QStringLiteral("PCE") : QStringLiteral("PCBE");
    return parentChosen ? QStringLiteral("PCB") : QStringLiteral("PEC");
}

int invoiceYearOf(int chosenYearId, bool nextYear)
{
    return nextYear ? chosenYearId + 1 : chosenYearId;
}

int monthsOverdue(const QDate& dueDate, const QDate& invoiceDate)
{
    const int months = (invoiceDate.year() - dueDate.year()) * 12 + (invoiceDate.month() - dueDate.month());
    return std::max(months, 0);
}

InvoiceGeneration::InvoiceGeneration(db::Database& database) : m_database(database) {}

db::BoundQuery InvoiceGeneration::TermsQuery(int invoiceYear)
{
    return {QStringLiteral("SELECT vFeeMonth, vFeeMonth FROM m_installment_plan_level WHERE nfkYearID = ? "
                           "ORDER BY vFeeMonth"),
            {invoiceYear}};
}

int InvoiceGeneration::StudentsWithoutParentAccount(int invoiceYear)
{
    return m_database
        .scalar(QStringLiteral("SELECT COUNT(DISTINCT s.sAdmnNo) FROM Students s "
                               "JOIN StudentClass sc ON sc.sadmnno = s.sAdmnNo AND sc.nYearID = ? "
                               "WHERE NOT EXISTS (SELECT 1 FROM ParentMaster p JOIN fac_accmast a "
                               "ON p.nAccCode = a.pnacccode WHERE p.nParentCode = s.nParentCode AND a.cstatus = 'E')"),
                {invoiceYear})
        .toInt();
}

db::BoundQuery InvoiceGeneration::ParentAccountsQuery(db::Database& database)
{
    return {QStringLiteral("SELECT nAccCode, vName FROM ParentMaster WHERE nAccCode IS NOT NULL ORDER BY %1, nParentCode")
                .arg(database.dialect().nameOrder(QStringLiteral("vName"))),
            {}};
}

db::BoundQuery InvoiceGeneration::SavedInvoicesQuery(const QDate& invoiceDate)
{
    return {QStringLiteral("SELECT %1, vInvoiceNumber, pvtransno, vNaration FROM facParentFeeDetails "
                           "WHERE dInvDate = ? ORDER BY nfkAccCode, vInvoiceNumber")
                .arg(kParentColumns),
            {invoiceDate}};
}

db::BoundQuery InvoiceGeneration::SavedLinesQuery(int account)
{
    return {QStringLiteral("SELECT %1 FROM facStudentFeeBreakup b%2 WHERE b.nfkAccCode = ? "
                           "ORDER BY b.vInvoiceNumber, b.nLineNo")
                .arg(kLineColumns, kLineJoins),
            {account}};
}

db::BoundQuery InvoiceGeneration::SavedInvoiceLinesQuery(const QString& invoiceNumber)
{
    return {QStringLiteral("SELECT %1 FROM facStudentFeeBreakup b%2 WHERE b.vInvoiceNumber = ? ORDER BY b.nLineNo")
                .arg(kLineColumns, kLineJoins),
            {invoiceNumber}};
}

db::BoundQuery InvoiceGeneration::PreparedInvoicesQuery()
{
    return {QStringLiteral("SELECT %1, NULL, NULL, NULL FROM tmpFacParentDetails WHERE nSessionId = ? "
                           "ORDER BY nfkAccCode")
                .arg(kParentColumns),
            {db::sessionId(m_database)}};
}

db::BoundQuery InvoiceGeneration::PreparedLinesQuery(int account)
{
    return {QStringLiteral("SELECT %1 FROM tmpFacStudentFeeBreakup b%2 WHERE b.nSessionId = ? AND b.nfkAccCode = ? "
                           "ORDER BY b.nLineNo")
                .arg(kLineColumns, kLineJoins),
            {db::sessionId(m_database), account}};
}

bool InvoiceGeneration::InvoicesSavedOn(const QDate& invoiceDate)
{
    return m_database.scalar(QStringLiteral("SELECT 1 FROM facParentFeeDetails WHERE dInvDate = ? LIMIT 1"),
                             {invoiceDate})
        .isValid();
}

FeeComponents InvoiceGeneration::Components()
{
    FeeComponents components;
    QSqlQuery rows = m_database.exec(QStringLiteral("SELECT vComponentID, nPercentageVal FROM m_Fee_Component"));
    while (rows.next()) {
        const QString code = rows.value(0).toString().trimmed();
        const qint64 hundredths = Money::fromValue(rows.value(1)).cents();
        if (code == QLatin1String("INT"))
            components.interestHundredths = hundredths;
        else if (code == QLatin1String("DIS"))
            components.discountPercent = int(std::nearbyint(double(hundredths) / 100.0)); // halves to even
    }
    return components;
}

namespace {

// Whitespace taken from around an admission number before its value is read.
const QString kBlanks = QStringLiteral("' \t\n\r\v\f'");

// An admission number's value: without the blanks around it and its leading zeros.
QString admissionValue(const QString& column)
{
    return QStringLiteral("ltrim(ltrim(rtrim(%1, %2), %2), '0')").arg(column, kBlanks);
}

// The students of a run: those of accounts open for billing, enrolled in the
// invoice year (a student without a class row gets no lines in any mode).
// `joins` come between the students and the conditions.
db::BoundQuery runStudents(const InvoiceRunChoice& choice, const QString& select, const QString& joins)
{
    const bool parentChosen = choice.mode == QLatin1String("PCE") || choice.mode == QLatin1String("PCB");
    db::BoundQuery query{select + QStringLiteral(
                             " FROM ParentMaster p JOIN fac_accmast a ON p.nAccCode = a.pnacccode "
                             "JOIN Students s ON p.nParentCode = s.nParentCode "
                             "JOIN StudentClass sc ON sc.sadmnno = s.sAdmnNo AND sc.nYearID = ?")
                             + joins + QStringLiteral(" WHERE a.cstatus = 'E'"),
                         {choice.invoiceYear}};
    if (parentChosen) {
        query.sql += QStringLiteral(" AND a.pnacccode = ?");
        query.params << choice.parentAccount;
    }
    return query;
}

// The fee lines of a run, written by the server from the class fees of the
// year that have a ledger account: one line per student and fee, numbered
// account by account, siblings by admission number value (999 before 1010),
// a student's fees in the class's order. The first child of an account
// charged a fee pays it in full; each later one pays it less the discount,
// rounded once to the cent, halves away from zero. Amounts are worked in
// whole cents, so no sum or share passes through floating point.
// Gives the lines written.
int writeFeeLines(db::Database& database, const InvoiceRunChoice& choice, const FeeComponents& components,
                  const QString& termDescription, qint64 session)
{
    const db::SqlDialect& dialect = database.dialect();
    const QString value = admissionValue(QStringLiteral("s.sAdmnNo"));
    const QString siblingOrder = QStringLiteral("admissionLength, %1, %2")
                                     .arg(dialect.byCode(QStringLiteral("admissionValue")),
                                          dialect.byCode(QStringLiteral("sAdmnNo")));
    db::BoundQuery charged = runStudents(
        choice,
        QStringLiteral("SELECT sc.nclassid, s.sAdmnNo, a.pnacccode, a.valiascode, f.nfkFeeTypeID, f.nSNo, "
                       "CAST(ROUND(f.nAmount * 100) AS BIGINT) AS cents, fa.nAccCode AS feeAccount, "
                       "COALESCE(m.vFeeDesc, '') || ' of Class ' || COALESCE(c.sclassname, '') || ' for student ' || "
                       "COALESCE(s.sfirstname, '') || '  ' || COALESCE(s.smiddlename, '') || ' ' || "
                       "COALESCE(s.slastname, '') AS charge, length(%1) AS admissionLength, %1 AS admissionValue")
            .arg(value),
        QStringLiteral(" LEFT JOIN Classes c ON c.nclassid = sc.nclassid "
                       "JOIN Fee_Class_Link f ON f.nfkClassID = sc.nclassid AND f.nfkYearID = sc.nYearID "
                       "JOIN FeeAccounts fa ON fa.nClassId = f.nfkClassID AND fa.nFeeID = f.nfkFeeTypeID "
                       "LEFT JOIN m_Fee_Master m ON m.nFeeId = f.nfkFeeTypeID"));
    const int discount = components.discountPercent;
    const QVariantList params = QVariantList{session, choice.invoiceYear, discount, termDescription,
                                             QStringLiteral(" with discount of %1%").arg(discount), 100 - discount}
                                + charged.params;
    return database.execAffected(
        QStringLiteral(
            "INSERT INTO tmpFacStudentFeeBreakup (nSessionId, nYearID, nClassID, sAdmnNo, nfkAccCode, valiascode, "
            "nFeeID, nAmount, nDiscount, nTotalAmount, vNaration, nStudFeeAcount, nLineNo) "
            "SELECT ?, ?, l.nclassid, l.sAdmnNo, l.pnacccode, l.valiascode, l.nfkFeeTypeID, l.cents / 100.0, "
            "CASE WHEN l.payer = 1 THEN 0 ELSE CAST(? AS INTEGER) END, "
            "CASE WHEN l.payer = 1 THEN l.cents WHEN l.paid >= 0 THEN (l.paid + 50) / 100 "
            "ELSE (l.paid - 50) / 100 END / 100.0, "
            "COALESCE(CAST(? AS TEXT), '') || ' ' || l.charge || "
            "CASE WHEN l.payer = 1 THEN '' ELSE CAST(? AS TEXT) END, l.feeAccount, l.lineNo "
            "FROM (SELECT k.*, k.cents * CAST(? AS INTEGER) AS paid, "
            "ROW_NUMBER() OVER (PARTITION BY k.pnacccode, k.nfkFeeTypeID ORDER BY %1) AS payer, "
            "ROW_NUMBER() OVER (ORDER BY k.pnacccode, %1, k.nSNo) AS lineNo FROM (%2) k) l")
            .arg(siblingOrder, charged.sql),
        params);
}

// Writes the invoice of each account with lines: its term fee, the
// account's previous balance from its postings, and the interest on what is
// overdue: a posting group of one due date that is owed and due a whole
// month or more before the invoice date carries the rate for every month,
// rounded once to the cent, halves away from zero. The invoice names the
// account's first parent. Gives the invoices written.
//
// The account's lines, posting groups and parents are gathered as one list
// and added up by account, with no join between them: the server need not
// know how many lines this session's rows hold (the work table's statistics
// are of no one run) to add them up quickly. A sum of whole cents is
// NUMERIC on PostgreSQL; the interest is worked in whole numbers.
int writeParentInvoices(db::Database& database, const InvoiceRunChoice& choice, const FeeComponents& components,
                        qint64 session)
{
    const QString interestPercent = Money::fromCents(components.interestHundredths).toSqlValue().toString();
    const int invoiceMonth = choice.invoiceDate.year() * 12 + choice.invoiceDate.month();
    return database.execAffected(
        QStringLiteral(
            "INSERT INTO tmpFacParentDetails (nSessionId, nYearID, dInvDate, nfkAccCode, valiascode, vName, "
            "nFeeTerm, nPreviousBalance, InterestPercent, nTotalFeeCharged, vForMonth) "
            "SELECT ?, ?, ?, r.account, r.alias, pn.vName, r.fee / 100.0, r.balance / 100.0, ?, "
            "(r.fee + r.balance + r.interest) / 100.0, ? "
            "FROM (SELECT u.account, MIN(u.alias) AS alias, SUM(u.fee) AS fee, SUM(u.balance) AS balance, "
            "SUM(u.interest) AS interest, MIN(u.parent) AS parent FROM ("
            "SELECT nfkAccCode AS account, valiascode AS alias, 1 AS line, "
            "CAST(ROUND(nTotalAmount * 100) AS BIGINT) AS fee, 0 AS balance, 0 AS interest, "
            "CAST(NULL AS INTEGER) AS parent FROM tmpFacStudentFeeBreakup WHERE nSessionId = ? "
            "UNION ALL SELECT g.nacccode, NULL, 0, 0, g.cents, "
            "CASE WHEN g.cents <= 0 OR g.months <= 0 THEN 0 "
            "WHEN g.cents * g.rate * g.months >= 0 THEN (g.cents * g.rate * g.months + 5000) / 10000 "
            "ELSE (g.cents * g.rate * g.months - 5000) / 10000 END, NULL "
            "FROM (SELECT d.nacccode, CAST(SUM(CAST(ROUND(d.namount * 100) AS BIGINT)) AS BIGINT) AS cents, "
            "CAST(? AS BIGINT) AS rate, CASE WHEN m.dduedate IS NULL THEN 0 "
            "ELSE CAST(? AS INTEGER) - (year(m.dduedate) * 12 + month(m.dduedate)) END AS months "
            "FROM fac_posteddtl d JOIN fac_postedmast m ON m.pvtransno = d.pvtransno AND m.cploccode = d.cploccode "
            "JOIN fac_accmast a ON a.cploccode = d.cploccode AND a.pnacccode = d.nacccode "
            "WHERE a.cstatus = 'E' GROUP BY d.nacccode, m.dduedate "
            "HAVING SUM(CAST(ROUND(d.namount * 100) AS BIGINT)) <> 0) g "
            "UNION ALL SELECT nAccCode, NULL, 0, 0, 0, 0, nParentCode FROM ParentMaster WHERE nAccCode IS NOT NULL"
            ") u GROUP BY u.account HAVING SUM(u.line) > 0) r "
            "LEFT JOIN ParentMaster pn ON pn.nParentCode = r.parent"),
        {session, choice.invoiceYear, choice.invoiceDate, interestPercent, choice.term, session,
         components.interestHundredths, invoiceMonth});
}

} // namespace

int InvoiceGeneration::Retrieve(const InvoiceRunChoice& choice, ui::WorkProgress* progress)
{
    if (progress)
        progress->setStep(QStringLiteral("Reading the students and their class fees"));
    const FeeComponents components = Components();
    const QString termDescription = text(m_database.scalar(
        QStringLiteral("SELECT vFeeDescription FROM m_installment_plan_level WHERE nfkYearID = ? AND vFeeMonth = ?"),
        {choice.invoiceYear, choice.term}));
    const qint64 session = db::sessionId(m_database);

    int invoices = 0;
    db::runInTransaction(m_database, [&] {
        db::fillWorkTable(m_database, QStringLiteral("tmpFacStudentFeeBreakup"), [&](qint64) {
            if (progress) {
                const db::BoundQuery students = runStudents(choice, QStringLiteral("SELECT COUNT(*)"), QString());
                progress->setStep(QStringLiteral("Preparing the fee lines"));
                progress->setProgress(0, m_database.scalar(students.sql, students.params).toLongLong());
                progress->checkCancelled();
            }
            writeFeeLines(m_database, choice, components, termDescription, session);
        });

        if (progress) {
            progress->setProgress(0, 0);
            progress->setStep(QStringLiteral("Preparing the invoices and their previous balances"));
            progress->checkCancelled();
        }
        db::fillWorkTable(m_database, QStringLiteral("tmpFacParentDetails"),
                          [&](qint64) { invoices = writeParentInvoices(m_database, choice, components, session); });
    });
    m_database.announceChange(QStringLiteral("tmpFacParentDetails"));
    return invoices;
}

Money InvoiceGeneration::GetPreviousBalance(int locationCode, int account, const QDate& start, const QDate& end,
                                            int flag)
{
    const db::ProcedureResult result = db::callProcedure(
        m_database, QStringLiteral("PROC_ACCBAL"), {locationCode, account, start, end, flag});
    return Money::fromValue(result.value());
}

} // namespace fees
