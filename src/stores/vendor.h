#pragma once

#include "platform/db/database_fwd.h"

#include <QString>

namespace stores {

// The vendors the stores buy from: name, address, e-mail, fax, telephones,
// remarks and the ledger account (nAccCode, written by the ledger button).
class Vendor {
public:
    // The vendor window's rows, in id order.
    static QString RowsSql();
    // The id a new vendor would get now: the largest plus one, 1 for the first.
    static int NextId(db::Database& database);
};

} // namespace stores
