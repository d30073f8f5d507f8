#pragma once

#include "platform/accounts/master_ledgers.h"
#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/recordset.h"

#include <optional>
#include <stdexcept>

namespace students {

// The parent accounts (ParentMaster) as the parent master window walks and
// edits them: every row read once, in code order, one row current; a new or
// changed row is written by update(), a deleted one at once. Every value is
// bound, so names with apostrophes are stored as typed.
class clsParentMaster : public db::Recordset {
public:
    explicit clsParentMaster(db::Database& database);

    // True while the current row has changes not yet written, or a new row is pending.
    bool EditingRecord() const { return editPending(); }
    // 1 for the first row; negative when there is no current row.
    int AbsolutePosition() const { return absolutePosition(); }

    // Whether another row than `exceptCode` already has the code.
    bool codeInUse(qint64 code, std::optional<qint64> exceptCode = std::nullopt) const;
    // How many students name the parent account.
    int studentCount(qint64 code) const;
    // Deletes the current row unless a student names it, looked for under the
    // account's lock inside the delete's transaction; false when one does,
    // and namingStudents() names them.
    bool deleteCurrentUnlessNamed();
    // The students that kept the row at the last deleteCurrentUnlessNamed, in
    // the words of a refusal ("students: KWAME ASANTE (1001)"); empty when it went.
    const QString& namingStudents() const { return m_namingStudents; }
    // Inside the caller's transaction, under the account's lock that a
    // student's save takes too: throws CodeNamedByStudents when a student
    // names the code, which must then stay.
    void checkCodeMayChange(qint64 code) const;
    // Inside the write's transaction: the profession the current row names (0
    // or none: no profession), when new or changed, is not deleted until the
    // write commits; refused (db::CodeRefusal) when it was deleted meanwhile.
    void refuseDeletedProfession() const;
    // The parent's one ledger account, opened through the link (the code as
    // its alias, the name, the address as its place) and stored with the
    // parent unless the parent has one already; see
    // accounts::LedgerAccounts::createFirstLedger. The shown row takes the code.
    accounts::LedgerAccounts::FirstLedger createLedger(accounts::AccountsLink& link, int locationCode, qint64 code,
                                                       const QString& name, const QString& address);

private:
    db::Database& m_database;
    QString m_namingStudents;
};

// A parent's code that students name was to be changed.
class CodeNamedByStudents : public std::runtime_error {
public:
    CodeNamedByStudents() : std::runtime_error("Students name the parent's code") {}
};

// The professions a parent may have: id (column 0) and name (column 1).
db::BoundQuery professionsQuery();

} // namespace students
