#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <optional>

namespace accounts {
class AccountsLink;
}

namespace stores {

// A stores master row (a category, supplier or vendor) and the ledger account
// it is to get: the row's table and key, and the alias, name and place the
// account is opened with.
struct LedgerRequest {
    QString table;
    QString keyColumn;
    int key = 0;
    QString alias;
    QString name;
    QString place;
};

// The ledger accounts of the stores masters, kept in each row's nAccCode.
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
    static int createLedger(db::Database& database, accounts::AccountsLink& link, int locationCode,
                            const LedgerRequest& request, const std::optional<int>& seen);
};

// The ledger button of a stores master window: refuses a row not yet saved
// (`unsavedMessage`, critical icon), asks before giving a row that has an
// account another one, opens the account through the accounting link and
// shows a failure in its own words. The new account code, or 0 when none was made.
int runLedgerButton(const LedgerRequest& request, bool saved, const QString& unsavedMessage);

} // namespace stores
