#pragma once

#include "platform/accounts/master_ledgers.h"

#include <QString>

namespace stores {

using accounts::LedgerAccounts;
using accounts::LedgerRequest;

// The ledger button of a stores master window: refuses a row not yet saved
// (`unsavedMessage`, critical icon), asks before giving a row that has an
// account another one, opens the account through the accounting link and
// shows a failure in its own words. The new account code, or 0 when none was made.
int runLedgerButton(const LedgerRequest& request, bool saved, const QString& unsavedMessage);

} // namespace stores
