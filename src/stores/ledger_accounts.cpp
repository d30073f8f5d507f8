#include "stores/ledger_accounts.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

namespace stores {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

int runLedgerButton(const LedgerRequest& request, bool saved, const QString& unsavedMessage)
{
    db::Database& database = modMain::gcnMain();
    int accountCode = 0;
    bool refused = false;
    ui::runShowingFailure([&] {
        // Asked again when another workstation opened an account for the row
        // between the question and the opening.
        while (accountCode == 0) {
            const LedgerAccounts::Account existing =
                saved ? LedgerAccounts::accountOf(database, request.table, request.keyColumn, request.key)
                      : LedgerAccounts::Account();
            if (!existing.rowFound) {
                refused = true;
                return;
            }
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
    modMain::goAccounts.reset();
    if (refused)
        MsgBox(unsavedMessage, MsgButtons::Ok, MsgIcon::Critical);
    return accountCode;
}

} // namespace stores
