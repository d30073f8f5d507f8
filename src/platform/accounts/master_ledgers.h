#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <optional>

namespace accounts {

class AccountsLink;

// A master row (a parent, a category, supplier or vendor) and the ledger
// account it is to get: the row's table and key, and the alias, name and
// place the account is opened with.
struct LedgerRequest {
    QString table;
    QString keyColumn;
    int key = 0;
    QString alias;
    QString name;
    QString place;
};

// The ledger accounts of master rows, kept in each row's nAccCode.
class LedgerAccounts {
public:
    struct Account {
        bool rowFound = false;
        std::optional<int> code; // empty while the row has no account
    };
    // The row's account code, and whether a row has the key at all.
    static Account accountOf(db::Database& database, const QString& table, const QString& keyColumn, int key);
    // Opens the account through the link and stores its code in the row, in
    // one transaction: when the row cannot take it (deleted meanwhile) no
    // account stays behind. The new account code; 0, with nothing opened,
    // when the row no longer has the account the user saw (`seen`, none when
    // it had none): another workstation gave it one meanwhile. The row's
    // account is read again under a lock on it.
    static int createLedger(db::Database& database, AccountsLink& link, int locationCode, const LedgerRequest& request,
                            const std::optional<int>& seen);
    // The row's one account: opened and stored as createLedger does when the
    // row has none, otherwise the one it has, untouched (`made` false). The
    // row is read under the lock createLedger takes, so two workstations
    // asking at once open one account. A row not stored gets none (`rowFound` false).
    struct FirstLedger {
        bool rowFound = false;
        bool made = false;
        int code = 0;
    };
    static FirstLedger createFirstLedger(db::Database& database, AccountsLink& link, int locationCode,
                                         const LedgerRequest& request);

private:
    static void lockRow(db::Database& database, const LedgerRequest& request);
    // Opens the account and stores it in the row, inside the caller's transaction.
    static int openAndStore(db::Database& database, AccountsLink& link, int locationCode, const LedgerRequest& request);
};

} // namespace accounts
