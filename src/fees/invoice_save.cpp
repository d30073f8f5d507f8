#include "fees/invoice_save.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "platform/ui/long_work.h"
#include "platform/money.h"
#include "shell/academic_years.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <memory>
#include <vector>

namespace fees {

namespace {

using platform::Money;

constexpr qint64 kInvoiceProgressIntervalMs = 100;

QString variantText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

struct Counter {
    int controlId = 0;
    QString prefix;
    qint64 next = 0;
};

// The invoice year's 'INVOICE' row, else the first one of any year.
std::optional<Counter> invoiceCounter(db::Database& database, int invoiceYear)
{
    const QString sql = QStringLiteral("SELECT nControlId, vPreFixVal, nLastIncreNo FROM tblControlId "
                                       "WHERE vTblName = 'INVOICE'%1 ORDER BY nControlId LIMIT 1");
    QSqlQuery row = database.exec(sql.arg(QStringLiteral(" AND nYearID = ?")), {invoiceYear});
    if (!row.next()) {
        row = database.exec(sql.arg(QString()));
        if (!row.next())
            return std::nullopt;
    }
    return Counter{row.value(0).toInt(), variantText(row.value(1)).trimmed(), row.value(2).toLongLong()};
}

// The number without its counter; empty when the academic year is missing.
QString numberHead(db::Database& database, int invoiceYear, const QString& term, const QString& prefix)
{
    const auto year = shell::academic_years::daysOfYear(database, invoiceYear);
    if (!year)
        return QString();
    const QDate from = year->from;
    const QDate to = year->to;
    if (!from.isValid() || !to.isValid())
        return QString();
    const QString description = variantText(database.scalar(
        QStringLiteral("SELECT vFeeDescription FROM m_installment_plan_level WHERE vFeeMonth = ? AND nfkYearID = ?"),
        {term, invoiceYear}));
    return prefix + feeTermOf(description) + QStringLiteral("/%1/%2/")
                                                 .arg(from.year() % 100, 2, 10, QLatin1Char('0'))
                                                 .arg(to.year() % 100, 2, 10, QLatin1Char('0'));
}

QString withCounter(const QString& head, qint64 counter)
{
    return head + QStringLiteral("%1").arg(counter, 10, 10, QLatin1Char('0'));
}

// A prepared invoice of the run, as the work table holds it.
struct PreparedInvoice {
    int year = 0;
    QDate date;
    int account = 0;
    QVariantList copied; // valiascode, vName, nFeeTerm, nPreviousBalance, InterestPercent, nTotalFeeCharged
    Money feeTerm;
    QString term;
};

std::vector<PreparedInvoice> readPreparedInvoices(db::Database& database, qint64 session)
{
    std::vector<PreparedInvoice> invoices;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT nYearID, dInvDate, nfkAccCode, valiascode, vName, nFeeTerm, nPreviousBalance, "
                       "InterestPercent, nTotalFeeCharged, vForMonth FROM tmpFacParentDetails "
                       "WHERE nSessionId = ? ORDER BY nfkAccCode"),
        {session});
    while (rows.next())
        invoices.push_back({rows.value(0).toInt(), db::toDate(rows.value(1)), rows.value(2).toInt(),
                            {rows.value(3), rows.value(4), Money::fromValue(rows.value(5)).toSqlValue(),
                             Money::fromValue(rows.value(6)).toSqlValue(),
                             Money::fromValue(rows.value(7)).toSqlValue(),
                             Money::fromValue(rows.value(8)).toSqlValue()},
                            Money::fromValue(rows.value(5)), variantText(rows.value(9))});
    return invoices;
}

// A prepared line of an invoice, as stored and as posted.
struct PreparedLine {
    QVariantList copied; // nYearID .. nStudFeeAcount
    accounts::VoucherLine voucher;
};

// Every prepared line, by account.
QHash<int, std::vector<PreparedLine>> readPreparedLines(db::Database& database, qint64 session)
{
    QHash<int, std::vector<PreparedLine>> lines;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT nYearID, nClassID, sAdmnNo, nfkAccCode, valiascode, nFeeID, nAmount, nDiscount, "
                       "nTotalAmount, vNaration, nStudFeeAcount FROM tmpFacStudentFeeBreakup "
                       "WHERE nSessionId = ? ORDER BY nLineNo"),
        {session});
    while (rows.next()) {
        const Money total = Money::fromValue(rows.value(8));
        PreparedLine line{{rows.value(0), rows.value(1), rows.value(2), rows.value(3), rows.value(4), rows.value(5),
                           Money::fromValue(rows.value(6)).toSqlValue(), rows.value(7), total.toSqlValue(),
                           rows.value(9), rows.value(10)},
                          {}};
        line.voucher.accountCode = rows.value(10).toInt();
        line.voucher.narration = variantText(rows.value(9));
        line.voucher.amount = total;
        lines[rows.value(3).toInt()].push_back(std::move(line));
    }
    return lines;
}

// The fee types the session's prepared lines name, each once: a fee type
// deleted at another workstation since the run was prepared refuses the save
// instead of leaving invoice lines that name no fee.
void refuseDeletedFeeTypes(db::Database& database, qint64 session)
{
    QVariantList feeTypes;
    for (const QVariantList& row :
         database.readAll(QStringLiteral("SELECT DISTINCT nFeeID FROM tmpFacStudentFeeBreakup WHERE nSessionId = ?"),
                          {session})
             .rows)
        feeTypes << row.value(0);
    db::refuseDeletedCodes(database, {{QStringLiteral("m_Fee_Master"), feeTypes}},
                           QStringLiteral("the invoices are not saved."));
}

// Why the prepared invoices may not be saved, checked under the counter's
// lock; nothing when they may. A term of the run already billed is named in
// `term`.
std::optional<InvoiceSaveResult::Outcome> refusalToSave(db::Database& database, qint64 session,
                                                        const std::vector<PreparedInvoice>& invoices,
                                                        const QDate& invoiceDate, const QDate& dueDate,
                                                        const AnsweredTerm& answered, QString& term)
{
    using Outcome = InvoiceSaveResult::Outcome;
    if (database.scalar(QStringLiteral("SELECT 1 FROM facParentFeeDetails WHERE dInvDate = ? LIMIT 1"), {invoiceDate})
            .isValid())
        return Outcome::AlreadySaved;
    if (!invoices.empty()) {
        // One bill per parent and term: a workstation saving the same term
        // under another date waits here and then finds this run's invoices.
        const PreparedInvoice& first = invoices.front();
        db::lockName(database, termLockName(first.year, first.term));
        if (!answered.covers(first.year, first.term)
            && database
                   .scalar(QStringLiteral("SELECT 1 FROM facParentFeeDetails f JOIN tmpFacParentDetails t "
                                          "ON t.nfkAccCode = f.nfkAccCode AND t.nYearID = f.nYearID "
                                          "AND name_key(rtrim(t.vForMonth)) = name_key(rtrim(f.vForMonth)) "
                                          "WHERE t.nSessionId = ? LIMIT 1"),
                           {session})
                   .isValid()) {
            term = first.term.trimmed();
            return Outcome::TermAlreadySaved;
        }
    }
    if (dueDate <= invoiceDate)
        return Outcome::DueDateNotAfterInvoiceDate;
    return std::nullopt;
}

// Under the term's lock: the fee plan's month that the run invoices was not
// deleted since the run was prepared. Invoices of the term saved before, when
// a month could be deleted while named, let the run through.
void refuseDeletedTerm(db::Database& database, const PreparedInvoice& invoice)
{
    const QString term = invoice.term.trimmed();
    if (database
            .scalar(QStringLiteral("SELECT 1 FROM m_installment_plan_level WHERE nfkYearID = ? AND vFeeMonth = ?"),
                    {invoice.year, term})
            .isValid()
        || InvoicesSavedForTerm(database, invoice.year, term))
        return;
    throw db::CodeRefusal(
        QStringLiteral("The fee plan month %1 was deleted: the invoices are not saved.").arg(term));
}

} // namespace

QString feeTermOf(const QString& description)
{
    const QString trimmed = description.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.mid(blank + 1);
}

QString NextInvoiceNumber(db::Database& database, int invoiceYear, const QString& term)
{
    const std::optional<Counter> counter = invoiceCounter(database, invoiceYear);
    if (!counter)
        return QString();
    const QString head = numberHead(database, invoiceYear, term, counter->prefix);
    return head.isEmpty() ? QString() : withCounter(head, counter->next);
}

bool InvoicesSavedForTerm(db::Database& database, int invoiceYear, const QString& term)
{
    return database
        .scalar(QStringLiteral("SELECT 1 FROM facParentFeeDetails WHERE nYearID = ? AND vForMonth = ? LIMIT 1"),
                {invoiceYear, term.trimmed()})
        .isValid();
}

QString termLockName(int invoiceYear, const QString& term)
{
    return QStringLiteral("facParentFeeDetails.%1.%2").arg(invoiceYear).arg(term.trimmed().toUpper());
}

bool AnsweredTerm::covers(int invoiceYear, const QString& runTerm) const
{
    return !term.trimmed().isEmpty() && year == invoiceYear
        && term.trimmed().compare(runTerm.trimmed(), Qt::CaseInsensitive) == 0;
}

QDate PreparedInvoiceDate(db::Database& database)
{
    return db::toDate(database.scalar(
        QStringLiteral("SELECT dInvDate FROM tmpFacParentDetails WHERE nSessionId = ? LIMIT 1"),
        {db::sessionId(database)}));
}

namespace {

// Invoices of a run are written and posted this many at a time, with a few
// statements of many rows each, so that a run costs a handful of round trips
// per batch on PostgreSQL rather than one per row.
constexpr std::size_t kInvoicesPerBatch = 250;
// Fee lines to a statement: a batch's lines in two or three statements, well
// within SQLite's limit of values per statement.
constexpr int kLinesPerStatement = 500;

const QString kLineRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kInvoiceRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The statements and the posting that every invoice of a run goes through.
class InvoiceWriter {
public:
    InvoiceWriter(db::Database& database, int locationCode, const QDate& invoiceDate, const QDate& dueDate)
        : m_locationCode(locationCode), m_invoiceDate(invoiceDate), m_dueDate(dueDate),
          m_dueText(dueDate.toString(QStringLiteral("dd/MM/yyyy"))),
          m_connection(std::make_shared<accounts::AccountsConnection>(database)),
          m_lines(database,
                  [](const QString& valueRows) {
                      return QStringLiteral("INSERT INTO facStudentFeeBreakup (nYearID, nClassID, sAdmnNo, nfkAccCode, "
                                            "valiascode, nFeeID, nAmount, nDiscount, nTotalAmount, vNaration, "
                                            "nStudFeeAcount, vInvoiceNumber, nLineNo) VALUES ")
                          + valueRows;
                  },
                  kLineRow, kLinesPerStatement),
          m_invoices(database,
                     [](const QString& valueRows) {
                         return QStringLiteral("INSERT INTO facParentFeeDetails (nYearID, dInvDate, nfkAccCode, "
                                               "valiascode, vName, nFeeTerm, nPreviousBalance, InterestPercent, "
                                               "nTotalFeeCharged, pvtransno, vInvoiceNumber, vForMonth, vNaration, "
                                               "dDueDate) VALUES ")
                             + valueRows;
                     },
                     kInvoiceRow, int(kInvoicesPerBatch))
    {
        m_connection->OpenConnection();
        m_link.SetConnection(m_connection);
        m_link.BeginVoucherBatch();
    }

    // Takes the invoice and its lines under `number`, to be written and
    // posted with its batch; refused when its lines do not add up to its fee
    // for the term.
    void add(const PreparedInvoice& invoice, const std::vector<PreparedLine>& lines, const QString& number,
             InvoiceSaveResult& result)
    {
        accounts::VoucherToPost voucher{6, m_invoiceDate, 4, {}, QStringLiteral("USD"), invoice.account, m_dueText, {}};
        Money posted;
        int lineNo = 0;
        for (const PreparedLine& line : lines) {
            QVariantList values = line.copied;
            values << number << ++lineNo;
            m_lines.add(values);
            voucher.lines.push_back(line.voucher);
            posted += line.voucher.amount;
        }
        if (posted != invoice.feeTerm)
            throw db::DbError::other(
                QStringLiteral("The lines of account %1 do not add up to its fee for the term.").arg(invoice.account));
        voucher.narration = QStringLiteral("Being School Fees charges for Mr/Mrs ") + variantText(invoice.copied.at(1))
            + QStringLiteral(" and the Invoice Number is ") + number;
        m_pending.push_back({&invoice, number, std::move(voucher)});
        if (m_pending.size() == kInvoicesPerBatch)
            writePending(result);
    }

    // Writes and posts what is left.
    void finish(InvoiceSaveResult& result)
    {
        writePending(result);
        m_lines.finish();
        m_invoices.finish();
    }

private:
    struct PendingInvoice {
        const PreparedInvoice* invoice;
        QString number;
        accounts::VoucherToPost voucher;
    };

    // The batch's vouchers numbered in the order of its invoices, and the invoices stored with them.
    void writePending(InvoiceSaveResult& result)
    {
        if (m_pending.empty())
            return;
        std::vector<accounts::VoucherToPost> vouchers;
        vouchers.reserve(m_pending.size());
        for (const PendingInvoice& pending : m_pending)
            vouchers.push_back(pending.voucher);
        const QStringList documents = m_link.PostVouchers(m_locationCode, vouchers);
        for (std::size_t i = 0; i < m_pending.size(); ++i) {
            const PreparedInvoice& invoice = *m_pending[i].invoice;
            const QString& document = documents.at(qsizetype(i));
            QVariantList values{invoice.year, invoice.date, invoice.account};
            values << invoice.copied << document << m_pending[i].number << invoice.term << m_pending[i].voucher.narration
                   << m_dueDate;
            m_invoices.add(values);
            result.documentNumbers << document;
            result.invoiceNumbers << m_pending[i].number;
        }
        m_pending.clear();
    }

    int m_locationCode;
    QDate m_invoiceDate;
    QDate m_dueDate;
    QString m_dueText;
    std::shared_ptr<accounts::AccountsConnection> m_connection;
    accounts::AccountsLink m_link;
    db::RowChunks m_lines;
    db::RowChunks m_invoices;
    std::vector<PendingInvoice> m_pending;
};

} // namespace

InvoiceSaveResult SaveInvoices(db::Database& database, int locationCode, const QDate& dueDate, const QDate& shownDate,
                               ui::WorkProgress* progress, const AnsweredTerm& answered)
{
    if (progress)
        progress->setStep(QStringLiteral("Reading the prepared invoices"));
    using Outcome = InvoiceSaveResult::Outcome;
    const qint64 session = db::sessionId(database);

    return db::runInTransaction(database, [&] {
        InvoiceSaveResult result;
        // The counter's lock first: two workstations saving at once take turns
        // from the check of the date to the commit.
        db::lockName(database, QStringLiteral("tblControlId.INVOICE"));

        const std::vector<PreparedInvoice> invoices = readPreparedInvoices(database, session);
        const QDate invoiceDate = invoices.empty() ? shownDate : invoices.front().date;
        if (const auto refusal = refusalToSave(database, session, invoices, invoiceDate, dueDate, answered, result.term)) {
            result.outcome = *refusal;
            return result;
        }
        if (invoices.empty())
            return result;
        refuseDeletedTerm(database, invoices.front());

        const std::optional<Counter> counter = invoiceCounter(database, invoices.front().year);
        const QString head = counter ? numberHead(database, invoices.front().year, invoices.front().term, counter->prefix)
                                     : QString();
        if (head.isEmpty()) {
            result.outcome = Outcome::NoInvoiceNumber;
            return result;
        }

        refuseDeletedFeeTypes(database, session);
        const QHash<int, std::vector<PreparedLine>> lines = readPreparedLines(database, session);
        InvoiceWriter writer(database, locationCode, invoiceDate, dueDate);
        qint64 next = counter->next;
        if (progress)
            progress->setStep(QStringLiteral("Saving and posting the invoices"));
        qint64 done = 0;
        QElapsedTimer sinceShown;
        for (const PreparedInvoice& invoice : invoices) {
            if (progress) {
                // Repainting the bar, or looking for a Cancel, for every invoice
                // would cost more than the invoice.
                if (!sinceShown.isValid() || sinceShown.elapsed() >= kInvoiceProgressIntervalMs) {
                    sinceShown.start();
                    progress->setProgress(done, qint64(invoices.size()));
                    progress->checkCancelled();
                }
            }
            ++done;
            writer.add(invoice, lines.value(invoice.account), withCounter(head, next++), result);
        }
        writer.finish(result);
        // The last batch is written only now: a Cancel is heard until the commit.
        if (progress)
            progress->checkCancelled();
        database.exec(QStringLiteral("UPDATE tblControlId SET nLastIncreNo = ? WHERE nControlId = ?"),
                      {next, counter->controlId});
        database.announceChange(QStringLiteral("facParentFeeDetails"));
        database.announceChange(QStringLiteral("tblControlId"));
        return result;
    });
}

} // namespace fees
