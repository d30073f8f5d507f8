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
// `joins` (with their values) come between the students and the conditions.
db::BoundQuery runStudents(const InvoiceRunChoice& choice, const QString& select, const QString& joins,
                           const QVariantList& joinValues = {})
{
    const bool parentChosen = choice.mode == QLatin1String("PCE") || choice.mode == QLatin1String("PCB");
    db::BoundQuery query{select + QStringLiteral(
                             " FROM ParentMaster p JOIN fac_accmast a ON p.nAccCode = a.pnacccode "
                             "JOIN Students s ON p.nParentCode = s.nParentCode "
                             "JOIN StudentClass sc ON sc.sadmnno = s.sAdmnNo AND sc.nYearID = ?")
                             + joins + QStringLiteral(" WHERE a.cstatus = 'E'"),
                         QVariantList{choice.invoiceYear} + joinValues};
    if (parentChosen) {
        query.sql += QStringLiteral(" AND a.pnacccode = ?");
        query.params << choice.parentAccount;
    }
    return query;
}

// A class fee (f) is charged when it has a ledger account (fa).
const QString kFeeAccountOfFee = QStringLiteral("fa.nClassId = f.nfkClassID AND fa.nFeeID = f.nfkFeeTypeID");

// How many students a run takes, and how many fee lines it has.
struct RunSize {
    qint64 students = 0;
    qint64 lines = 0;
};

RunSize runSize(db::Database& database, const InvoiceRunChoice& choice)
{
    const db::BoundQuery query = runStudents(
        choice, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(k.fees), 0)"),
        QStringLiteral(" LEFT JOIN (SELECT f.nfkClassID, COUNT(*) AS fees FROM Fee_Class_Link f JOIN FeeAccounts fa "
                       "ON %1 WHERE f.nfkYearID = ? GROUP BY f.nfkClassID) k ON k.nfkClassID = sc.nclassid")
            .arg(kFeeAccountOfFee),
        {choice.invoiceYear});
    const QVariantList row = database.firstRow(query.sql, query.params).value_or(QVariantList());
    return {row.value(0).toLongLong(), row.value(1).toLongLong()};
}

// "ON CONFLICT" for a work table's rows written again: a row whose key is
// there already is rewritten only where one of its columns changed. SQLite
// reads an "ON" straight after INSERT ... SELECT as a join's, hence the
// WHERE before it.
QString rewrittenWhereChanged(const QString& table, const QString& key, const QStringList& columns)
{
    QStringList set;
    QStringList changed;
    for (const QString& column : columns) {
        set << QStringLiteral("%1 = excluded.%1").arg(column);
        changed << QStringLiteral("%1.%2 IS DISTINCT FROM excluded.%2").arg(table, column);
    }
    return QStringLiteral(" WHERE 1 = 1 ON CONFLICT (nSessionId, %1) DO UPDATE SET %2 WHERE %3")
        .arg(key, set.join(QStringLiteral(", ")), changed.join(QStringLiteral(" OR ")));
}

// The fee lines of a run, worked out by the server from the class fees:
// one line per student and charged fee, numbered account by account,
// siblings by admission number value (999 before 1010), a student's fees in
// the class's order. The first child of an account charged a fee pays it in
// full; each later one pays it less the discount, rounded once to the cent,
// halves away from zero. Amounts are worked in whole cents, so no share
// passes through floating point. The lines already there from this
// session's last run are written again only where they changed.
void writeFeeLines(db::Database& database, const InvoiceRunChoice& choice, const FeeComponents& components,
                   const QString& termDescription, qint64 session)
{
    const db::SqlDialect& dialect = database.dialect();
    const QString value = admissionValue(QStringLiteral("s.sAdmnNo"));
    const db::BoundQuery students = runStudents(
        choice,
        QStringLiteral("SELECT sc.nclassid, sc.nYearID, s.sAdmnNo, a.pnacccode, a.valiascode, "
                       "COALESCE(c.sclassname, '') || ' for student ' || COALESCE(s.sfirstname, '') || '  ' || "
                       "COALESCE(s.smiddlename, '') || ' ' || COALESCE(s.slastname, '') AS student, "
                       "ROW_NUMBER() OVER (ORDER BY a.pnacccode, length(%1), %2, %3) AS place")
            .arg(value, dialect.byCode(value), dialect.byCode(QStringLiteral("s.sAdmnNo"))),
        QStringLiteral(" LEFT JOIN Classes c ON c.nclassid = sc.nclassid"));
    const int discount = components.discountPercent;
    database.execAffected(
        QStringLiteral(
            "INSERT INTO tmpFacStudentFeeBreakup (nSessionId, nYearID, nClassID, sAdmnNo, nfkAccCode, valiascode, "
            "nFeeID, nAmount, nDiscount, nTotalAmount, vNaration, nStudFeeAcount, nLineNo) "
            "SELECT ?, ?, l.nclassid, l.sAdmnNo, l.pnacccode, l.valiascode, l.nfkFeeTypeID, l.cents / 100.0, "
            "CASE WHEN l.payer = 1 THEN 0 ELSE CAST(? AS INTEGER) END, "
            "CASE WHEN l.payer = 1 THEN l.cents WHEN l.paid >= 0 THEN (l.paid + 50) / 100 "
            "ELSE (l.paid - 50) / 100 END / 100.0, "
            "COALESCE(CAST(? AS TEXT), '') || ' ' || l.feeName || ' of Class ' || l.student || "
            "CASE WHEN l.payer = 1 THEN '' ELSE CAST(? AS TEXT) END, l.feeAccount, l.lineNo "
            "FROM (SELECT st.nclassid, st.sAdmnNo, st.pnacccode, st.valiascode, st.student, f.nfkFeeTypeID, "
            "CAST(ROUND(f.nAmount * 100) AS BIGINT) AS cents, "
            "CAST(ROUND(f.nAmount * 100) AS BIGINT) * CAST(? AS INTEGER) AS paid, fa.nAccCode AS feeAccount, "
            "COALESCE(m.vFeeDesc, '') AS feeName, "
            "ROW_NUMBER() OVER (PARTITION BY st.pnacccode, f.nfkFeeTypeID ORDER BY st.place) AS payer, "
            "ROW_NUMBER() OVER (ORDER BY st.place, f.nSNo) AS lineNo "
            "FROM (%1) st JOIN Fee_Class_Link f ON f.nfkClassID = st.nclassid AND f.nfkYearID = st.nYearID "
            "JOIN FeeAccounts fa ON %2 LEFT JOIN m_Fee_Master m ON m.nFeeId = f.nfkFeeTypeID) l")
                .arg(students.sql, kFeeAccountOfFee)
            + rewrittenWhereChanged(QStringLiteral("tmpFacStudentFeeBreakup"), QStringLiteral("nLineNo"),
                                    {QStringLiteral("nYearID"), QStringLiteral("nClassID"), QStringLiteral("sAdmnNo"),
                                     QStringLiteral("nfkAccCode"), QStringLiteral("valiascode"), QStringLiteral("nFeeID"),
                                     QStringLiteral("nAmount"), QStringLiteral("nDiscount"),
                                     QStringLiteral("nTotalAmount"), QStringLiteral("vNaration"),
                                     QStringLiteral("nStudFeeAcount")}),
        QVariantList{session, choice.invoiceYear, discount, termDescription,
                     QStringLiteral(" with discount of %1%").arg(discount), 100 - discount}
            + students.params);
}

// Writes the invoice of each account with lines: its term fee, the
// account's previous balance from its postings, and the interest on what is
// overdue: a posting group of one due date that is owed and due a whole
// month or more before the invoice date carries the rate for every month,
// rounded once to the cent, halves away from zero. The invoice names the
// account's first parent. Invoices already there from this session's last
// run are written again only where they changed; those of accounts without
// lines now go.
//
// The account's lines, posting groups and parents are gathered as one list
// and added up by account, with no join between them: the server need not
// know how many lines this session's rows hold (the work table's statistics
// are of no one run) to add them up quickly. A sum of whole cents is
// NUMERIC on PostgreSQL; the interest is worked in whole numbers.
void writeParentInvoices(db::Database& database, const InvoiceRunChoice& choice, const FeeComponents& components,
                         qint64 session)
{
    const QString interestPercent = Money::fromCents(components.interestHundredths).toSqlValue().toString();
    const int invoiceMonth = choice.invoiceDate.year() * 12 + choice.invoiceDate.month();
    database.execAffected(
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
            "LEFT JOIN ParentMaster pn ON pn.nParentCode = r.parent")
            + rewrittenWhereChanged(QStringLiteral("tmpFacParentDetails"), QStringLiteral("nfkAccCode"),
                                    {QStringLiteral("nYearID"), QStringLiteral("dInvDate"),
                                     QStringLiteral("valiascode"), QStringLiteral("vName"), QStringLiteral("nFeeTerm"),
                                     QStringLiteral("nPreviousBalance"), QStringLiteral("InterestPercent"),
                                     QStringLiteral("nTotalFeeCharged"), QStringLiteral("vForMonth")}),
        {session, choice.invoiceYear, choice.invoiceDate, interestPercent, choice.term, session,
         components.interestHundredths, invoiceMonth});
    database.execAffected(QStringLiteral("DELETE FROM tmpFacParentDetails WHERE nSessionId = ? AND NOT EXISTS "
                                         "(SELECT 1 FROM tmpFacStudentFeeBreakup b WHERE "
                                         "b.nSessionId = tmpFacParentDetails.nSessionId "
                                         "AND b.nfkAccCode = tmpFacParentDetails.nfkAccCode)"),
                          {session});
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

    int invoices = 0;
    db::runInTransaction(m_database, [&] {
        db::updateWorkTable(m_database, QStringLiteral("tmpFacStudentFeeBreakup"), [&](qint64 session) {
            const RunSize size = runSize(m_database, choice);
            if (progress) {
                progress->setStep(QStringLiteral("Preparing the fee lines"));
                progress->setProgress(0, size.students);
                progress->checkCancelled();
            }
            // Lines are numbered from 1: those numbered beyond this run's are of an earlier run.
            m_database.execAffected(
                QStringLiteral("DELETE FROM tmpFacStudentFeeBreakup WHERE nSessionId = ? AND nLineNo > ?"),
                {session, size.lines});
            writeFeeLines(m_database, choice, components, termDescription, session);
        });

        if (progress) {
            progress->setProgress(0, 0);
            progress->setStep(QStringLiteral("Preparing the invoices and their previous balances"));
            progress->checkCancelled();
        }
        db::updateWorkTable(m_database, QStringLiteral("tmpFacParentDetails"), [&](qint64 session) {
            writeParentInvoices(m_database, choice, components, session);
            invoices = m_database
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM tmpFacParentDetails WHERE nSessionId = ?"),
                                   {session})
                           .toInt();
        });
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
