/*
 * Posts vouchers to the accounting tables, creates ledger accounts, cancels vouchers and computes
 * account balances. A voucher is checked without the database first, then its location and
 * accounts are looked up, a number is taken, and one master row plus balancing postings are
 * written. Vouchers go in one at a time, each in its own transaction, or within a batch that lives
 * inside the caller's transaction and remembers accounts, locations and next numbers. A write that
 * fails inside a batch blocks it from posting more. Refusals are thrown as db::DbError.
 */
#include "platform/accounts/accounts_link.h"

#include "platform/db/database.h"
#include "platform/db/row_chunks.h"
#include "platform/db/transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <limits>
#include <optional>

namespace accounts {

namespace {

// Head and row pattern are kept apart so that PostVouchers can repeat the row many times in one
// statement. The column order must match the values built by voucherRow.
const QString kInsertVoucherHead = QStringLiteral(
    "INSERT INTO fac_postedmast (pvtransno, cploccode, nvoucherno, nvoucherkind, nvouchertype, dvoucherdate, dduedate, "
    "ccurrency, npartyacc, vnarration) VALUES ");
const QString kVoucherRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
// The column order must match the values built by postingRows.
const QString kInsertPostingHead = QStringLiteral(
    "INSERT INTO fac_posteddtl (pvtransno, cploccode, nlineno, nacccode, namount, vnarration, nlineflag) VALUES ");
const QString kPostingRow = QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
const QString kInsertVoucherSql = kInsertVoucherHead + kVoucherRow;
const QString kInsertPostingSql = kInsertPostingHead + kPostingRow;

// Rows of one statement of PostVouchers: few enough for SQLite's limit of
// values per statement, many enough that a run of vouchers costs a handful of
// round trips on PostgreSQL.
constexpr int kVoucherRowsPerStatement = 250;
// At 7 values a row, a full statement binds 3500 values; the 250 voucher rows of 10 values bind
// 2500.
constexpr int kPostingRowsPerStatement = 500;

// NUMERIC(12,2) holds up to ten digits before the point.
constexpr qint64 kLargestCents = 999999999999LL;

db::DbError refusal(const QString& text)
{
    return db::DbError::other(text);
}

void requireLocation(db::Database& database, int locationCode)
{
    if (database.scalar(QStringLiteral("SELECT count(*) FROM AccLocation WHERE nLocCode = ?"), {locationCode}).toInt() == 0)
        throw refusal(QStringLiteral("Accounting location %1 does not exist.").arg(locationCode));
}

// Every account of a voucher, with one statement: the first one missing (in
// the order given) is refused.
void requireAccounts(db::Database& database, int locationCode, const std::vector<int>& accountCodes)
{
    // The location fills the first placeholder, the account codes those of the IN list.
    QVariantList values{locationCode};
    for (int code : accountCodes)
        values << code;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT pnacccode FROM fac_accmast WHERE cploccode = ? AND pnacccode IN (%1)")
                                       .arg(db::placeholders(qsizetype(accountCodes.size()))),
                                   values);
    // A set copes with codes given twice: the database returns such an account once, so comparing
    // counts would refuse a voucher that uses one account on two lines.
    QSet<int> found;
    while (rows.next())
        found.insert(rows.value(0).toInt());
    for (int code : accountCodes)
        if (!found.contains(code))
            throw refusal(QStringLiteral("Account %1 does not exist at location %2.").arg(code).arg(locationCode));
}

// Accepts up to 9999999999.99 in either direction, both ends included.
void requireInRange(Money amount)
{
    if (amount.cents() > kLargestCents || amount.cents() < -kLargestCents)
        throw refusal(QStringLiteral("The amount %1 is too large.").arg(amount.toString()));
}

// What a voucher writes besides its number, once the checks that need no
// database have passed.
struct CheckedVoucher {
    // A null date when the voucher has no due date.
    QVariant due;
    // The party's posting, with its sign: the negated sum of the line postings.
    Money partyAmount;
};

// Throws on the first problem found. Since it touches no database, a refusal here leaves nothing
// to undo and does not mark a batch as failed.
CheckedVoucher checkedVoucher(const VoucherToPost& voucher)
{
    if (voucher.lines.empty())
        throw refusal(QStringLiteral("A voucher needs at least one line."));
    if (!voucher.voucherDate.isValid())
        throw refusal(QStringLiteral("The voucher date is not a date."));
    // Starts as a null that still carries the date type, so a missing due date is bound as an
    // empty date and not as a text.
    CheckedVoucher checked{QVariant(QMetaType::fromType<QDate>()), {}};
    if (!voucher.dueDate.trimmed().isEmpty()) {
        // Day first: 05/03 is read as 5 March. A text that is no real date, such as 31/02 in any
        // year, is refused.
        const QDate parsed = QDate::fromString(voucher.dueDate.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!parsed.isValid())
            throw refusal(QStringLiteral("The due date \"%1\" is not a date.").arg(voucher.dueDate));
        checked.due = parsed;
    }
    // Each line's posting, and the party's, which balances them.
    for (const VoucherLine& line : voucher.lines) {
        requireInRange(line.amount);
        // The opposite sign of the line's posting in postingRows. Lines of 100.00 with flag 1 and
        // 30.00 with flag 0 give -100.00 + 30.00 = -70.00 for the party.
        checked.partyAmount += line.flag == 1 ? -line.amount : line.amount;
    }
    // The sum needs its own check: lines that fit one by one can add up to more than the column
    // holds.
    requireInRange(checked.partyAmount);
    return checked;
}

// The party's account comes first, so it is the first one reported when several are missing. Codes
// may repeat.
std::vector<int> accountsOf(const VoucherToPost& voucher)
{
    std::vector<int> codes{voucher.partyAccount};
    for (const VoucherLine& line : voucher.lines)
        codes.push_back(line.accountCode);
    return codes;
}

// Pads to eight digits: 42 becomes "00000042". A longer number is kept whole, not cut.
QString documentOf(int number)
{
    return QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

// Values in the column order of kInsertVoucherHead. The document text and the plain number are
// both stored, and they come from the same number.
QVariantList voucherRow(int locationCode, int number, const VoucherToPost& voucher, const CheckedVoucher& checked)
{
    return {documentOf(number), locationCode, number, voucher.voucherKind, voucher.voucherType, voucher.voucherDate,
            checked.due, voucher.currency.trimmed(), voucher.partyAccount, voucher.narration};
}

// The party's posting first, then one per line.
std::vector<QVariantList> postingRows(int locationCode, int number, const VoucherToPost& voucher,
                                      const CheckedVoucher& checked)
{
    const QString document = documentOf(number);
    std::vector<QVariantList> rows;
    rows.reserve(voucher.lines.size() + 1);
    rows.push_back({document, locationCode, 0, voucher.partyAccount, checked.partyAmount.toSqlValue(),
                    voucher.narration, 0});
    int lineNo = 0;
    for (const VoucherLine& line : voucher.lines) {
        // Flag 1 keeps the sign and any other value turns it. In the example of checkedVoucher the
        // postings are -70.00, 100.00 and -30.00, which add up to zero. This test and the one
        // there must change together.
        const Money amount = line.flag == 1 ? line.amount : -line.amount;
        rows.push_back({document, locationCode, ++lineNo, line.accountCode, amount.toSqlValue(), line.narration, line.flag});
    }
    return rows;
}

} // namespace

// ---- Connection ----

bool AccountsConnection::OpenConnection()
{
    // Does not open the database; it records whether it is open at this moment.
    m_open = m_database.isOpen();
    return m_open;
}

void AccountsConnection::CloseConnection()
{
    // Only this object's flag changes; the database itself stays open for its other users.
    m_open = false;
}

// ---- Link ----

void AccountsLink::SetConnection(std::shared_ptr<AccountsConnection> connection)
{
    m_connection = std::move(connection);
}

// A connection that was set takes precedence over the database given to the constructor, and when
// it is closed the call is refused instead of falling back to that database.
db::Database& AccountsLink::database() const
{
    if (m_connection) {
        if (!m_connection->isOpen())
            throw refusal(QStringLiteral("The accounts connection is not open."));
        return m_connection->database();
    }
    if (!m_database)
        throw refusal(QStringLiteral("The accounts link has no connection."));
    return *m_database;
}

// Takes the location with the lowest code. It needs an open connection, as a link built on a
// database alone gets false here. When the result is false, locationCode is left unchanged.
bool AccountsLink::GetLocation(int& locationCode, int, int)
{
    if (!m_connection || !m_connection->isOpen())
        return false;
    const QVariant code = m_connection->database().scalar(
        QStringLiteral("SELECT nLocCode FROM AccLocation ORDER BY nLocCode LIMIT 1"));
    if (!code.isValid() || code.isNull())
        return false;
    locationCode = code.toInt();
    return true;
}

int AccountsLink::CreateLedger(int locationCode, const QString& alias, const QString& name, int accountGroup,
                               const QString& place, int& accountCode, int accountType)
{
    db::Database& db = database();
    if (name.trimmed().isEmpty())
        throw refusal(QStringLiteral("A ledger account needs a name."));
    // The check, the new code and the insert share one transaction, so the code is taken and used
    // as one step.
    const int code = db::runInTransaction(db, [&] {
        requireLocation(db, locationCode);
        // No location is passed, so codes run on across all locations instead of starting anew at
        // each.
        const int id = db::nextId(db, QStringLiteral("fac_accmast"), QStringLiteral("pnacccode"),
                                  std::numeric_limits<int>::max());
        db.exec(QStringLiteral("INSERT INTO fac_accmast (pnacccode, cploccode, valiascode, vaccdesc, vplace, naccgroup, "
                               "nacctype, cstatus) VALUES (?, ?, ?, ?, ?, ?, ?, 'E')"),
                {id, locationCode, alias, name, place, accountGroup, accountType});
        return id;
    });
    // Assigned after the transaction has returned, so a failure leaves the caller's variable as it
    // was.
    accountCode = code;
    return code;
}

// What a batch of vouchers has found and taken so far.
struct AccountsLink::VoucherBatch {
    // Both statements are prepared once for the batch, which saves preparing them again for each
    // voucher that CreateVoucher writes.
    explicit VoucherBatch(db::Database& database)
        : insertVoucher(database.prepare(kInsertVoucherSql)), insertPosting(database.prepare(kInsertPostingSql))
    {
    }

    // Locations already confirmed to exist.
    QSet<int> locations;
    // Accounts found at each location; every account of a location once it was read whole.
    QHash<int, QSet<int>> accounts;
    // Limits the whole reading of a location's accounts to once a batch.
    QSet<int> locationsReadWhole;
    // The next voucher number of each location, under the lock the caller's transaction holds.
    QHash<int, qint64> nextNumbers;
    // Used by writeVoucher; PostVouchers builds its own statements of many rows.
    db::PreparedStatement insertVoucher;
    db::PreparedStatement insertPosting;
    // True while a write is under way, and left true when it throws. The voucher may then be half
    // written, so later posts are refused and the caller has to roll back.
    bool failed = false;
};

// These are defaulted here, after VoucherBatch is complete, because destroying or moving the batch
// that m_batch owns needs the full type.
AccountsLink::AccountsLink() = default;
AccountsLink::AccountsLink(db::Database& database) : m_database(&database) {}
AccountsLink::AccountsLink(AccountsLink&&) noexcept = default;
AccountsLink& AccountsLink::operator=(AccountsLink&&) noexcept = default;
AccountsLink::~AccountsLink() = default;

void AccountsLink::BeginVoucherBatch()
{
    db::Database& db = database();
    // The remembered numbers hold only as long as the transaction that protects them, and a
    // half-written voucher can be undone only by rolling it back.
    if (db.transactionDepth() == 0)
        throw refusal(QStringLiteral("A batch of vouchers must be posted inside a transaction."));
    // Replaces any batch still open, so nothing found or failed earlier carries over.
    m_batch = std::make_unique<VoucherBatch>(db);
}

void AccountsLink::EndVoucherBatch()
{
    // Forgets what the batch remembered; it neither commits nor rolls back, which is left to the
    // caller. It must run before the transaction ends, or stale numbers could be used afterwards.
    m_batch.reset();
}

// Without a batch, every voucher costs two queries. Within one, the first unknown account makes
// the location's accounts be read whole, and later vouchers are mostly answered from memory.
void AccountsLink::requireVoucherAccounts(db::Database& db, int locationCode, const std::vector<int>& accountCodes)
{
    if (!m_batch) {
        requireLocation(db, locationCode);
        requireAccounts(db, locationCode, accountCodes);
        return;
    }
    if (!m_batch->locations.contains(locationCode)) {
        requireLocation(db, locationCode);
        m_batch->locations.insert(locationCode);
    }
    // Creates an empty set for a new location. The reference stays valid because nothing else is
    // added to m_batch->accounts in this call.
    QSet<int>& known = m_batch->accounts[locationCode];
    const auto unknown = [&] {
        std::vector<int> codes;
        for (int code : accountCodes)
            if (!known.contains(code))
                codes.push_back(code);
        return codes;
    };
    // Never empty for a location's first voucher, since the party's account is part of the list
    // and nothing is known yet.
    std::vector<int> missing = unknown();
    if (!missing.empty() && !m_batch->locationsReadWhole.contains(locationCode)) {
        QSqlQuery rows = db.exec(QStringLiteral("SELECT pnacccode FROM fac_accmast WHERE cploccode = ?"), {locationCode});
        while (rows.next())
            known.insert(rows.value(0).toInt());
        m_batch->locationsReadWhole.insert(locationCode);
        // Asked again, as the whole reading may have answered for all of them.
        missing = unknown();
    }
    if (!missing.empty()) {
        // Opened since the location was read, or not there at all.
        requireAccounts(db, locationCode, missing);
        // Reached when requireAccounts found them all, for it throws otherwise.
        for (int code : missing)
            known.insert(code);
    }
}

int AccountsLink::nextVoucherNumber(db::Database& db, int locationCode)
{
    if (m_batch) {
        if (const auto next = m_batch->nextNumbers.constFind(locationCode); next != m_batch->nextNumbers.cend()) {
            // The stored number is 64 bits wide so that it can stand one past the largest int.
            // After voucher 2147483647 it is 2147483648, and the next request is refused here
            // instead of wrapping round.
            if (next.value() > std::numeric_limits<int>::max())
                throw db::DbError::other(QStringLiteral("Overflow"));
            return int(next.value());
        }
    }
    // Numbers count separately for each location. The batch asks the database once per location
    // and then counts on by itself.
    return db::nextId(db, QStringLiteral("fac_postedmast"), QStringLiteral("nvoucherno"),
                      std::numeric_limits<int>::max(), QStringLiteral("cploccode"), locationCode);
}

// The master row goes in before its postings, both with and without a batch.
void AccountsLink::writeVoucher(db::Database& db, const QVariantList& master, const std::vector<QVariantList>& postings)
{
    if (!m_batch) {
        db.exec(kInsertVoucherSql, master);
        db::PreparedStatement posting = db.prepare(kInsertPostingSql);
        for (const QVariantList& values : postings)
            posting.exec(values);
        return;
    }
    // Set before the first insert and cleared after the last, so an exception on the way leaves it
    // set.
    m_batch->failed = true;
    m_batch->insertVoucher.exec(master);
    for (const QVariantList& values : postings)
        m_batch->insertPosting.exec(values);
    m_batch->failed = false;
}

// Parameters without a name are accepted but have no effect on the voucher. An exception leaves
// documentNumber unchanged.
void AccountsLink::CreateVoucher(int locationCode, int voucherKind, const QDate& voucherDate, int voucherType,
                                 const std::vector<VoucherLine>& lines, int, const QString& currency,
                                 int partyAccount, int, const QString&, const QString& dueDate,
                                 const QString& narration, const QString&, qint64, QString& documentNumber)
{
    db::Database& db = database();
    if (m_batch && m_batch->failed)
        throw refusal(QStringLiteral("An earlier voucher of this batch failed; the batch posts no more."));
    const VoucherToPost voucher{voucherKind, voucherDate, voucherType, lines, currency, partyAccount, dueDate, narration};
    const CheckedVoucher checked = checkedVoucher(voucher);

    // The accounts are checked before a number is taken, so a refusal for a missing account uses
    // up no number and writes nothing.
    const auto write = [&] {
        requireVoucherAccounts(db, locationCode, accountsOf(voucher));
        const int number = nextVoucherNumber(db, locationCode);
        writeVoucher(db, voucherRow(locationCode, number, voucher, checked), postingRows(locationCode, number, voucher, checked));
        // Recorded after the write, so the next voucher at this location counts on without a
        // query.
        if (m_batch)
            m_batch->nextNumbers.insert(locationCode, qint64(number) + 1);
        return number;
    };
    // Inside a batch the caller's transaction holds the voucher whole; alone,
    // a transaction (or savepoint) of its own does.
    const int number = m_batch ? write() : db::runInTransaction(db, write);
    documentNumber = documentOf(number);
}

// Numbers the vouchers consecutively in the order given and returns their document numbers in that
// order. An empty list gives an empty result, but still needs a batch that has not failed.
QStringList AccountsLink::PostVouchers(int locationCode, const std::vector<VoucherToPost>& vouchers)
{
    db::Database& db = database();
    if (!m_batch)
        throw refusal(QStringLiteral("Vouchers are posted together only inside a batch."));
    if (m_batch->failed)
        throw refusal(QStringLiteral("An earlier voucher of this batch failed; the batch posts no more."));
    // All vouchers are checked before the first row is written. One bad voucher refuses the whole
    // list, yet the batch stays usable, because failed is not set at this point.
    std::vector<CheckedVoucher> checked;
    checked.reserve(vouchers.size());
    for (const VoucherToPost& voucher : vouchers) {
        checked.push_back(checkedVoucher(voucher));
        requireVoucherAccounts(db, locationCode, accountsOf(voucher));
    }
    if (vouchers.empty())
        return {};
    const int first = nextVoucherNumber(db, locationCode);
    // Tests the last number, not the one after it: from 2147483640, eight vouchers end at
    // 2147483647 and pass, while nine are refused. The sum is done in 64 bits so that it cannot
    // overflow itself.
    if (qint64(first) + qint64(vouchers.size()) - 1 > std::numeric_limits<int>::max())
        throw db::DbError::other(QStringLiteral("Overflow"));

    const auto statementOf = [](const QString& head) {
        return [head](const QString& valueRows) { return head + valueRows; };
    };
    // Both collect rows into statements of many rows. They fill at different rates, since a
    // voucher with n lines adds one master row and n + 1 postings.
    db::RowChunks masters(db, statementOf(kInsertVoucherHead), kVoucherRow, kVoucherRowsPerStatement);
    db::RowChunks postings(db, statementOf(kInsertPostingHead), kPostingRow, kPostingRowsPerStatement);
    QStringList documents;
    // From here on rows may reach the database, so an exception must stop the batch.
    m_batch->failed = true;
    for (std::size_t i = 0; i < vouchers.size(); ++i) {
        const int number = first + int(i);
        masters.add(voucherRow(locationCode, number, vouchers[i], checked[i]));
        for (const QVariantList& row : postingRows(locationCode, number, vouchers[i], checked[i]))
            postings.add(row);
        documents << documentOf(number);
    }
    // Sends the rows still waiting in a chunk that is not full. Without both calls the last
    // vouchers or postings would be missing.
    masters.finish();
    postings.finish();
    m_batch->failed = false;
    // With first 10 and three vouchers, 10 to 12 are used and 13 is remembered.
    m_batch->nextNumbers.insert(locationCode, qint64(first) + qint64(vouchers.size()));
    return documents;
}

void AccountsLink::CancelVoucher(int locationCode, const QString& documentNumber)
{
    db::Database& db = database();
    db::runInTransaction(db, [&] {
        // The postings go first and the voucher they belong to second. That delete also tells
        // whether the voucher existed: when it removes no row, the refusal ends the transaction
        // without committing.
        db.exec(QStringLiteral("DELETE FROM fac_posteddtl WHERE cploccode = ? AND pvtransno = ?"),
                {locationCode, documentNumber.trimmed()});
        if (db.execAffected(QStringLiteral("DELETE FROM fac_postedmast WHERE cploccode = ? AND pvtransno = ?"),
                            {locationCode, documentNumber.trimmed()})
            == 0)
            throw refusal(QStringLiteral("Voucher %1 was not posted at location %2.").arg(documentNumber).arg(locationCode));
    });
}

// ---- Balance ----

Money PROC_ACCBAL(db::Database& database, int ACLOCCODE, int ANACCCODE, const QDate& ADSTART, const QDate& ADEND,
                  int AFLAG)
{
    // The start date matters only with AFLAG 0, so an invalid one is accepted otherwise.
    if (!ADEND.isValid() || (AFLAG == 0 && !ADSTART.isValid()))
        throw refusal(QStringLiteral("The balance needs valid dates."));
    // Cents are added as whole numbers, so the sum is exact on both databases.
    QString sql = QStringLiteral(
        "SELECT CAST(COALESCE(SUM(CAST(ROUND(d.namount * 100) AS BIGINT)), 0) AS BIGINT) "
        "FROM fac_posteddtl d JOIN fac_postedmast m ON m.cploccode = d.cploccode AND m.pvtransno = d.pvtransno "
        "WHERE d.cploccode = ? AND d.nacccode = ? AND m.dvoucherdate <= ?");
    // The order must match the placeholders; the start date is appended last, together with its
    // condition.
    QVariantList params{ACLOCCODE, ANACCCODE, ADEND};
    // AFLAG 0 sums the postings from ADSTART to ADEND, both days included. Any other value sums
    // everything up to ADEND.
    if (AFLAG == 0) {
        sql += QStringLiteral(" AND m.dvoucherdate >= ?");
        params << ADSTART;
    }
    // An amount of 12.34 was summed as 1234 cents and is turned back here. An account without
    // postings gives zero, by the COALESCE in the query.
    return Money::fromCents(database.scalar(sql, params).toLongLong());
}

} // namespace accounts
