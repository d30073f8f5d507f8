/*
 * Opens a ledger account for a stored record and writes the account's code into the record's
 * nAccCode column. runLedgerButton reads the present account, asks before adding another, and
 * passes what it saw to createLedger. That function reads again under a lock and returns 0 if the
 * account has changed meanwhile, which sends the button back to its question.
 */
#include "stores/ledger_accounts.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QSqlQuery>

namespace stores {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

LedgerAccounts::Account LedgerAccounts::accountOf(db::Database& database, const QString& table, const QString& keyColumn, int key)
{
    // Table and column names cannot be bound as values, so they pass checkedIdentifier before
    // entering the text; the key is bound.
    QSqlQuery query = database.exec(QStringLiteral("SELECT nAccCode FROM %1 WHERE %2 = ?")
                                        .arg(db::checkedIdentifier(table), db::checkedIdentifier(keyColumn)),
                                    {key});
    Account account;
    if (!query.next())
        return account;
    // Set apart from the code, so that a row without an account differs from a row that does not
    // exist.
    account.rowFound = true;
    if (!query.value(0).isNull())
        account.code = query.value(0).toInt();
    return account;
}

int LedgerAccounts::createLedger(db::Database& database, accounts::AccountsLink& link, int locationCode,
                                 const LedgerRequest& request, const std::optional<int>& seen)
{
    return db::runInTransaction(database, [&] {
        // The lock's name is made of table and key, such as "T.nAccCode.7" for key 7 of a table T.
        // Two openings for the same row wait for each other, while other rows stay free.
        db::lockName(database, QStringLiteral("%1.nAccCode.%2").arg(db::checkedIdentifier(request.table)).arg(request.key));
        const Account now = accountOf(database, request.table, request.keyColumn, request.key);
        // If the user was asked about account 12 and the row now holds 15, nothing is opened. A
        // row that is gone passes this test and is caught by the update below.
        if (now.rowFound && now.code != seen)
            return 0;
        int accountCode = 0;
        // The new code comes back through accountCode, which is why it starts at 0 and is tested
        // afterwards.
        link.CreateLedger(locationCode, request.alias, request.name, 1, request.place, accountCode, 1);
        if (accountCode == 0)
            throw db::DbError::other(QStringLiteral("No ledger account was created."));
        const int stored = database.execAffected(QStringLiteral("UPDATE %1 SET nAccCode = ? WHERE %2 = ?")
                                                     .arg(db::checkedIdentifier(request.table),
                                                          db::checkedIdentifier(request.keyColumn)),
                                                 {accountCode, request.key});
        // Throwing here leaves the transaction, so the function never reports an account that no
        // record points to.
        if (stored == 0)
            throw db::DbError::other(QStringLiteral("The record was deleted by another user."));
        database.announceChange(request.table);
        return accountCode;
    });
}

int runLedgerButton(const LedgerRequest& request, bool saved, const QString& unsavedMessage)
{
    db::Database& database = modMain::gcnMain();
    int accountCode = 0;
    bool refused = false;
    ui::runShowingFailure([&] {
        // Asked again when another workstation opened an account for the row
        // between the question and the opening.
        while (accountCode == 0) {
            // An unsaved record is not looked up; the empty Account has rowFound false and ends in
            // the same refusal as a deleted row.
            const LedgerAccounts::Account existing =
                saved ? LedgerAccounts::accountOf(database, request.table, request.keyColumn, request.key)
                      : LedgerAccounts::Account();
            if (!existing.rowFound) {
                refused = true;
                return;
            }
            // A row without an account goes straight to the opening, with no question asked.
            if (existing.code
                && MsgBox(QStringLiteral("This record already has the ledger account %1. Create another ledger account?")
                              .arg(*existing.code),
                          MsgButtons::YesNo, MsgIcon::Question)
                       != MsgAnswer::Yes)
                return;
            modMain::goAccounts = std::make_shared<accounts::AccountsLink>(database);
            accountCode = LedgerAccounts::createLedger(database, *modMain::goAccounts, modMain::gnLocCode, request,
                                                       existing.code);
        }
    }, QString(), MsgIcon::None);
    // Placed after the guarded block, so the shared link is dropped on the early returns too.
    modMain::goAccounts.reset();
    if (refused)
        MsgBox(unsavedMessage, MsgButtons::Ok, MsgIcon::Critical);
    // Still 0 when the record was refused, the user declined or the opening failed.
    return accountCode;
}

} // namespace stores
