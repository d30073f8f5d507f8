#include "fees/invoice_generation.h"

#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "platform/ui/long_work.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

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

// Admission numbers by value: digits without their leading zeros compare by
// length, then as text; the stored form breaks ties.
bool admissionBefore(const QString& a, const QString& b)
{
    auto value = [](const QString& number) {
        int i = 0;
        while (i < number.size() && number.at(i) == QLatin1Char('0'))
            ++i;
        return number.mid(i);
    };
    const QString va = value(a.trimmed());
    const QString vb = value(b.trimmed());
    if (va.size() != vb.size())
        return va.size() < vb.size();
    if (va != vb)
        return va < vb;
    return a < b;
}

// Students between two reports to the progress dialog.
constexpr qint64 kProgressEvery = 50;
// A run's fee lines and invoices go many to a statement, as its save writes
// them: a whole school's run is a few dozen statements.
constexpr int kRunLinesPerStatement = 500;
constexpr int kRunInvoicesPerStatement = 250;

struct StudentRow {
    QString admissionNumber;
    QString studentName;
    int account = 0;
    QString alias;
    int classId = 0;
    QString className;
};

struct ClassFee {
    int feeType = 0;
    Money amount;
    QString feeName;
    int feeAccount = 0;
};

struct Group {
    Money balance;
    Money withInterest;
};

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

// The students of a run: those of accounts open for billing, enrolled in the
// invoice year (a student without a class row gets no lines in any mode);
// siblings in a fixed order, so that the first child of an account pays in full.
std::vector<StudentRow> readRunStudents(db::Database& database, const InvoiceRunChoice& choice)
{
    const bool parentChosen = choice.mode == QLatin1String("PCE") || choice.mode == QLatin1String("PCB");
    QString sql = QStringLiteral(
        "SELECT s.sAdmnNo, s.sfirstname, s.smiddlename, s.slastname, a.pnacccode, a.valiascode, sc.nclassid, "
        "c.sclassname FROM ParentMaster p JOIN fac_accmast a ON p.nAccCode = a.pnacccode "
        "JOIN Students s ON p.nParentCode = s.nParentCode "
        "JOIN StudentClass sc ON sc.sadmnno = s.sAdmnNo AND sc.nYearID = ? "
        "LEFT JOIN Classes c ON c.nclassid = sc.nclassid WHERE a.cstatus = 'E'");
    QVariantList params{choice.invoiceYear};
    if (parentChosen) {
        sql += QStringLiteral(" AND a.pnacccode = ?");
        params << choice.parentAccount;
    }
    std::vector<StudentRow> students;
    QSqlQuery rows = database.exec(sql, params);
    while (rows.next()) {
        students.push_back({rows.value(0).toString(),
                            text(rows.value(1)) + QStringLiteral("  ") + text(rows.value(2)) + QLatin1Char(' ')
                                + text(rows.value(3)),
                            rows.value(4).toInt(), text(rows.value(5)), rows.value(6).toInt(), text(rows.value(7))});
    }
    std::sort(students.begin(), students.end(), [](const StudentRow& a, const StudentRow& b) {
        if (a.account != b.account)
            return a.account < b.account;
        return admissionBefore(a.admissionNumber, b.admissionNumber);
    });
    return students;
}

// The fees of every class in the year that have a ledger account.
QHash<int, std::vector<ClassFee>> readClassFees(db::Database& database, int year)
{
    QHash<int, std::vector<ClassFee>> feesOfClass;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT f.nfkClassID, f.nfkFeeTypeID, f.nAmount, m.vFeeDesc, fa.nAccCode "
                       "FROM Fee_Class_Link f JOIN FeeAccounts fa ON fa.nClassId = f.nfkClassID "
                       "AND fa.nFeeID = f.nfkFeeTypeID LEFT JOIN m_Fee_Master m ON m.nFeeId = f.nfkFeeTypeID "
                       "WHERE f.nfkYearID = ? ORDER BY f.nfkClassID, f.nSNo"),
        {year});
    while (rows.next())
        feesOfClass[rows.value(0).toInt()].push_back(
            {rows.value(1).toInt(), Money::fromValue(rows.value(2)), text(rows.value(3)), rows.value(4).toInt()});
    return feesOfClass;
}

// The previous balance of every account: its postings by due date.
QHash<int, std::vector<std::pair<QVariant, Money>>> readAccountPostings(db::Database& database)
{
    QHash<int, std::vector<std::pair<QVariant, Money>>> postings;
    QSqlQuery rows = database.exec(QStringLiteral(
        "SELECT d.nacccode, m.dduedate, SUM(CAST(ROUND(d.namount * 100) AS BIGINT)) "
        "FROM fac_posteddtl d JOIN fac_postedmast m ON m.pvtransno = d.pvtransno AND m.cploccode = d.cploccode "
        "JOIN fac_accmast a ON a.cploccode = d.cploccode AND a.pnacccode = d.nacccode "
        "WHERE a.cstatus = 'E' GROUP BY d.nacccode, m.dduedate "
        "HAVING SUM(CAST(ROUND(d.namount * 100) AS BIGINT)) <> 0"));
    while (rows.next())
        postings[rows.value(0).toInt()].push_back({rows.value(1), Money::fromCents(rows.value(2).toLongLong())});
    return postings;
}

// The parent of each account: named by the account's first ParentMaster row.
QHash<int, QString> readAccountParents(db::Database& database)
{
    QHash<int, QString> names;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT nAccCode, vName FROM ParentMaster WHERE nAccCode IS NOT NULL ORDER BY nParentCode"));
    while (rows.next())
        if (!names.contains(rows.value(0).toInt()))
            names.insert(rows.value(0).toInt(), text(rows.value(1)));
    return names;
}

// An account's invoice of the run, as its fee lines add up.
struct RunInvoice {
    QString alias;
    Money feeTerm;
};

// What a run reads before it writes its work tables.
struct RunSource {
    const InvoiceRunChoice& choice;
    FeeComponents components;
    std::vector<StudentRow> students;
    QHash<int, std::vector<ClassFee>> feesOfClass;
    QString termDescription;
};

// Writes every student's fee lines, a sibling's with the discount; the
// invoice of each account with lines.
std::map<int, RunInvoice> writeFeeLines(db::Database& database, const RunSource& run, qint64 session,
                                        ui::WorkProgress* progress)
{
    std::map<int, RunInvoice> invoices;
    const int year = run.choice.invoiceYear;
    db::RowChunks lines(database,
                        db::insertStatement(QStringLiteral(
                            "INSERT INTO tmpFacStudentFeeBreakup (nSessionId, nYearID, nClassID, sAdmnNo, nfkAccCode, valiascode, "
                            "nFeeID, nAmount, nDiscount, nTotalAmount, vNaration, nStudFeeAcount, nLineNo)")),
                        QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), kRunLinesPerStatement);
    QSet<QPair<int, int>> charged;
    int lineNo = 0;
    if (progress)
        progress->setStep(QStringLiteral("Preparing the fee lines"));
    qint64 done = 0;
    for (const StudentRow& student : run.students) {
        if (progress && done++ % kProgressEvery == 0) {
            progress->setProgress(done - 1, qint64(run.students.size()));
            progress->checkCancelled();
        }
        const auto fees = run.feesOfClass.constFind(student.classId);
        if (fees == run.feesOfClass.cend())
            continue;
        for (const ClassFee& fee : *fees) {
            const bool sibling = charged.contains({student.account, fee.feeType});
            charged.insert({student.account, fee.feeType});
            const int discount = sibling ? run.components.discountPercent : 0;
            // The total is rounded once, to the cent.
            const Money total = sibling ? fee.amount.percent(10000 - qint64(discount) * 100) : fee.amount;
            QString narration = run.termDescription + QLatin1Char(' ') + fee.feeName + QStringLiteral(" of Class ")
                + student.className + QStringLiteral(" for student ") + student.studentName;
            if (sibling)
                narration += QStringLiteral(" with discount of %1%").arg(discount);
            lines.add({session, year, student.classId, student.admissionNumber, student.account, student.alias,
                       fee.feeType, fee.amount.toSqlValue(), discount, total.toSqlValue(), narration, fee.feeAccount,
                       ++lineNo});
            RunInvoice& invoice = invoices[student.account];
            invoice.alias = student.alias;
            invoice.feeTerm += total;
        }
    }
    lines.finish();
    return invoices;
}

// Writes each invoice with the account's previous balance and the interest
// on what is overdue.
void writeParentInvoices(db::Database& database, const RunSource& run, const std::map<int, RunInvoice>& invoices,
                         const QHash<int, std::vector<std::pair<QVariant, Money>>>& postings,
                         const QHash<int, QString>& names, qint64 session)
{
    const InvoiceRunChoice& choice = run.choice;
    db::RowChunks rows(database,
                       db::insertStatement(QStringLiteral(
                           "INSERT INTO tmpFacParentDetails (nSessionId, nYearID, dInvDate, nfkAccCode, valiascode, vName, "
                           "nFeeTerm, nPreviousBalance, InterestPercent, nTotalFeeCharged, vForMonth)")),
                       QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), kRunInvoicesPerStatement);
    const QString interestPercent = Money::fromCents(run.components.interestHundredths).toSqlValue().toString();
    for (const auto& [account, invoice] : invoices) {
        Money balance;
        Money withInterest;
        for (const auto& [due, amount] : postings.value(account)) {
            balance += amount;
            withInterest += amount;
            if (due.isNull() || amount <= Money())
                continue;
            const int months = monthsOverdue(db::toDate(due), choice.invoiceDate);
            if (months > 0)
                withInterest += amount.percent(run.components.interestHundredths * months);
        }
        rows.add({session, choice.invoiceYear, choice.invoiceDate, account, invoice.alias, names.value(account),
                  invoice.feeTerm.toSqlValue(), balance.toSqlValue(), interestPercent,
                  (invoice.feeTerm + withInterest).toSqlValue(), choice.term});
    }
    rows.finish();
}

} // namespace

int InvoiceGeneration::Retrieve(const InvoiceRunChoice& choice, ui::WorkProgress* progress)
{
    if (progress)
        progress->setStep(QStringLiteral("Reading the students and their class fees"));
    RunSource run{choice, Components(), {}, {}, {}};
    run.students = readRunStudents(m_database, choice);
    run.feesOfClass = readClassFees(m_database, choice.invoiceYear);
    run.termDescription = text(m_database.scalar(
        QStringLiteral("SELECT vFeeDescription FROM m_installment_plan_level WHERE nfkYearID = ? AND vFeeMonth = ?"),
        {choice.invoiceYear, choice.term}));
    const auto postings = readAccountPostings(m_database);
    const qint64 session = db::sessionId(m_database);

    std::map<int, RunInvoice> invoices;
    db::runInTransaction(m_database, [&] {
        db::fillWorkTable(m_database, QStringLiteral("tmpFacStudentFeeBreakup"),
                          [&](qint64) { invoices = writeFeeLines(m_database, run, session, progress); });

        if (progress) {
            progress->setProgress(0, 0);
            progress->setStep(QStringLiteral("Preparing the invoices and their previous balances"));
            progress->checkCancelled();
        }
        const QHash<int, QString> names = readAccountParents(m_database);
        db::fillWorkTable(m_database, QStringLiteral("tmpFacParentDetails"),
                          [&](qint64) { writeParentInvoices(m_database, run, invoices, postings, names, session); });
    });
    m_database.announceChange(QStringLiteral("tmpFacParentDetails"));
    return int(invoices.size());
}

Money InvoiceGeneration::GetPreviousBalance(int locationCode, int account, const QDate& start, const QDate& end,
                                            int flag)
{
    const db::ProcedureResult result = db::callProcedure(
        m_database, QStringLiteral("PROC_ACCBAL"), {locationCode, account, start, end, flag});
    return Money::fromValue(result.value());
}

} // namespace fees
