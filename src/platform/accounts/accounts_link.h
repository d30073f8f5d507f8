#pragma once

#include "platform/db/database_fwd.h"
#include "platform/money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

// The accounts: ledger accounts and posted vouchers, kept in the accounts' own
// tables of the school database (fac_accmast, fac_postedmast, fac_posteddtl).
// Every operation runs in one transaction on the connection it is given
// (inside the caller's transaction when one is open) and reports any failure
// by throwing db::DbError, having written nothing.
namespace accounts {

// Amounts of the accounts are the program's one money type.
using Money = platform::Money;

// One line of a voucher.
struct VoucherLine {
    qint32 accountCode = 0;
    qint32 reserved = 0;
    QString narration;
    Money amount;
    // 1: the line's account is debited and the party credited (a purchase);
    // 0: the line's account is credited and the party debited (an invoice).
    qint32 flag = 0;
};

// A voucher posted with others of a batch (AccountsLink::PostVouchers): what
// CreateVoucher takes and uses.
struct VoucherToPost {
    int voucherKind = 0;
    QDate voucherDate;
    int voucherType = 0;
    std::vector<VoucherLine> lines;
    QString currency;
    int partyAccount = 0;
    QString dueDate; // "dd/MM/yyyy"; empty: none
    QString narration;
};

// The accounts' connection object. Ledgers and postings are kept in the school
// database, so the connection is the school's one.
class AccountsConnection {
public:
    explicit AccountsConnection(db::Database& database) : m_database(database) {}

    bool OpenConnection();
    void CloseConnection();
    bool isOpen() const { return m_open; }
    db::Database& database() const { return m_database; }

private:
    db::Database& m_database;
    bool m_open = false;
};

// The link through which the school's windows reach the accounts.
class AccountsLink {
public:
    // A link without a database: it works once SetConnection gave it an open connection.
    AccountsLink();
    // A link working on the school database as created, without a connection object.
    explicit AccountsLink(db::Database& database);
    AccountsLink(AccountsLink&&) noexcept;
    AccountsLink& operator=(AccountsLink&&) noexcept;
    ~AccountsLink();

    // From now on the link works through this connection, which must be open.
    void SetConnection(std::shared_ptr<AccountsConnection> connection);

    // Writes the accounting location code of this school into locationCode;
    // the two further arguments are kept by callers for the accounts' own use.
    // Returns false when no connection is set or no location is recorded.
    bool GetLocation(int& locationCode, int reserved1 = 0, int reserved2 = 0);

    // Opens a ledger account at the location under the next account code
    // (the largest plus one, 1 for the first), with the alias, name and place
    // given; accountGroup and accountType are kept with it. The account is
    // open for postings (cstatus 'E'). The code is written into accountCode
    // and returned. Refused for an unknown location or a blank name.
    int CreateLedger(int locationCode, const QString& alias, const QString& name, int accountGroup,
                     const QString& place, int& accountCode, int accountType);

    // Posts a voucher at the location: one posting per line and one for the
    // party's account, which takes the opposite of the lines' total, so the
    // voucher balances. The due date is a text "dd/MM/yyyy" (empty: none).
    // The document number (the location's next voucher number, eight digits)
    // is written into documentNumber. Refused for an unknown location, no
    // lines, an account that does not exist at the location, an invalid date,
    // or an amount beyond NUMERIC(12,2). The reserved arguments are accepted
    // for the callers' sake and not used.
    void CreateVoucher(int locationCode, int voucherKind, const QDate& voucherDate, int voucherType,
                       const std::vector<VoucherLine>& lines, int reserved6, const QString& currency,
                       int partyAccount, int reserved9, const QString& reserved10, const QString& dueDate,
                       const QString& narration, const QString& reserved13, qint64 reserved14,
                       QString& documentNumber);

    // Cancels a posted voucher by its document number: its postings and the
    // voucher itself are removed, as if it had never been posted (a document
    // replaced by a corrected one). Refused for a number not posted at the location.
    void CancelVoucher(int locationCode, const QString& documentNumber);

    // Vouchers posted from here to EndVoucherBatch, all inside one transaction
    // of the caller, share their checks: a location or an account found once is
    // not looked up again, a location's voucher numbers are taken once under the
    // lock the transaction then holds, and each insert is prepared once. No other
    // link posts at the batch's locations meanwhile. A voucher that fails after
    // its first write leaves the caller's transaction to be rolled back, and the
    // batch refuses any further voucher. Refused outside a transaction.
    void BeginVoucherBatch();
    void EndVoucherBatch();

    // Inside a batch: posts the vouchers at the location as CreateVoucher
    // posts them one after the other (checked in the order given, numbered in
    // that order with no gap), but writes them with a few statements of many
    // rows each. Their document numbers, in order. A refusal of any of them
    // writes none of them.
    QStringList PostVouchers(int locationCode, const std::vector<VoucherToPost>& vouchers);

private:
    struct VoucherBatch;

    db::Database& database() const;
    void requireVoucherAccounts(db::Database& db, int locationCode, const std::vector<int>& accountCodes);
    int nextVoucherNumber(db::Database& db, int locationCode);
    void writeVoucher(db::Database& db, const QVariantList& master, const std::vector<QVariantList>& postings);

    db::Database* m_database = nullptr;
    std::shared_ptr<AccountsConnection> m_connection;
    std::unique_ptr<VoucherBatch> m_batch;
};

// The accounts' balance procedure: the sum of the postings to an account at
// a location (debits positive). AFLAG 0: the postings dated from ADSTART to
// ADEND, both included; any other flag: everything posted up to ADEND, so the
// account's balance on that day.
Money PROC_ACCBAL(db::Database& database, int ACLOCCODE, int ANACCCODE, const QDate& ADSTART, const QDate& ADEND,
                  int AFLAG);

} // namespace accounts
