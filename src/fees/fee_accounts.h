#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QString>
#include <optional>

namespace accounts {
class AccountsLink;
}

namespace fees {

// The ledger account of each class and fee type (FeeAccounts): one link per
// class and fee type, never changed or deleted once stored.
class FeeAccounts {
public:
    explicit FeeAccounts(db::Database& database) : m_database(database) {}

    // Lists: classes (nclassid, sClassName) and fee types (nFeeId, vFeeDesc).
    static db::BoundQuery classList();
    static db::BoundQuery feeList();
    // The links with their class and fee names (nClassId, sClassName, nFeeID,
    // vFeeDesc, nAccCode) in class order; a link whose class or fee type is
    // gone still shows.
    static db::BoundQuery linkList();

    bool linkExists(int classId, int feeId) const;
    // The account code stored for a class and fee type; none without a link.
    std::optional<int> linkedAccount(int classId, int feeId) const;
    // Stores a link unless the class and fee type have one, looked for under
    // their lock inside the save's transaction. Returns the code stored
    // before, nothing when this one was stored. Throws db::DbError; refused
    // (db::CodeRefusal) when an entry `shown` (the class, as the window
    // showed it) is no longer the one of its number.
    std::optional<int> insertLink(int feeId, int classId, int accountCode, const QVector<db::ShownEntry>& shown = {});
    // Creates the ledger account of a class's fee through the accounts and
    // stores its link, together or not at all. Returns the new account code,
    // nothing when the class and fee type already have a link (looked for
    // under their lock, so two workstations never open two ledgers for one).
    // Throws db::DbError; a ledger created under no code (0) is refused, and
    // so are the entries `shown` whose numbers name others now.
    std::optional<int> createLedgerAndLink(accounts::AccountsLink& link, int locationCode, int classId, int feeId,
                                           const QString& alias, const QString& name,
                                           const QVector<db::ShownEntry>& shown = {});

private:
    void lockLink(int classId, int feeId, const QVector<db::ShownEntry>& shown);
    void writeLink(int feeId, int classId, int accountCode);

    db::Database& m_database;
};

} // namespace fees
