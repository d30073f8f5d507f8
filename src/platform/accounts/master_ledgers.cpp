/*
 * Gives a master row a ledger account and keeps the account's code in that row. Both public
 * creators take the row's lock, read the stored code again, and then either stop or hand over to
 * openAndStore, which opens the account and updates the row. This runs in one transaction, so a
 * throw along the way undoes the account together with the row's update.
 */
#include "platform/accounts/master_ledgers.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>

namespace accounts {

LedgerAccounts::Account LedgerAccounts::accountOf(db::Database& database, const QString& table, const QString& keyColumn, int key)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT nAccCode FROM %1 WHERE %2 = ?")
                                        .arg(db::checkedIdentifier(table), db::checkedIdentifier(keyColumn)),
                                    {key});
    Account account;
    if (!query.next())
        return account;
    // From here an unset code means that the row exists with a NULL account, which callers tell
    // apart from no row at all.
    account.rowFound = true;
    if (!query.value(0).isNull())
        account.code = query.value(0).toInt();
    return account;
}

void LedgerAccounts::lockRow(db::Database& database, const LedgerRequest& request)
{
    db::lockName(database, QStringLiteral("%1.nAccCode.%2").arg(db::checkedIdentifier(request.table)).arg(request.key));
}

int LedgerAccounts::openAndStore(db::Database& database, AccountsLink& link, int locationCode, const LedgerRequest& request)
{
    int accountCode = 0;
    link.CreateLedger(locationCode, request.alias, request.name, 1, request.place, accountCode, 1);
    if (accountCode == 0)
        throw db::DbError::other(QStringLiteral("No ledger account was created."));
    const int stored = database.execAffected(QStringLiteral("UPDATE %1 SET nAccCode = ? WHERE %2 = ?")
                                                 .arg(db::checkedIdentifier(request.table),
                                                      db::checkedIdentifier(request.keyColumn)),
                                             {accountCode, request.key});
    // No row took the code, so the throw makes the surrounding transaction drop the account just
    // opened.
    if (stored == 0)
        throw db::DbError::other(QStringLiteral("The record was deleted by another user."));
    database.announceChange(request.table);
    return accountCode;
}

int LedgerAccounts::createLedger(db::Database& database, AccountsLink& link, int locationCode,
                                 const LedgerRequest& request, const std::optional<int>& seen)
{
    return db::runInTransaction(database, [&] {
        // The lock comes before the read: otherwise two workstations could both read an empty code
        // and each open an account.
        lockRow(database, request);
        const Account now = accountOf(database, request.table, request.keyColumn, request.key);
        // With seen empty and 15 now stored, nothing is opened; with 12 seen and 12 stored, a new
        // account takes its place. A missing row goes on to openAndStore, whose update then finds
        // no row and throws.
        if (now.rowFound && now.code != seen)
            return 0;
        return openAndStore(database, link, locationCode, request);
    });
}

LedgerAccounts::FirstLedger LedgerAccounts::createFirstLedger(db::Database& database, AccountsLink& link,
                                                              int locationCode, const LedgerRequest& request)
{
    return db::runInTransaction(database, [&] {
        lockRow(database, request);
        const Account now = accountOf(database, request.table, request.keyColumn, request.key);
        FirstLedger ledger;
        ledger.rowFound = now.rowFound;
        if (!now.rowFound)
            return ledger;
        if (now.code) {
            ledger.code = *now.code;
            return ledger;
        }
        ledger.code = openAndStore(database, link, locationCode, request);
        ledger.made = true;
        return ledger;
    });
}

} // namespace accounts
