/*
 * Stores one ledger account code for each pair of class and fee type. Both saves take the same
 * path inside one transaction: lockLink, then a look for a stored link, then writeLink, so what
 * the look found still holds when the row is written. One save is handed an account code; the
 * other has the accounts create a ledger in between. The static queries only supply lists and use
 * no database themselves.
 */
#include "fees/fee_accounts.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

namespace fees {

db::BoundQuery FeeAccounts::classList()
{
    return {QStringLiteral("SELECT nclassid, sClassName FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery FeeAccounts::feeList()
{
    return {QStringLiteral("SELECT nFeeId, vFeeDesc FROM m_Fee_Master ORDER BY nFeeId"), {}};
}

db::BoundQuery FeeAccounts::linkList()
{
    return {QStringLiteral("SELECT FeeAccounts.nClassId, Classes.sClassName, FeeAccounts.nFeeID, "
                           "m_Fee_Master.vFeeDesc, FeeAccounts.nAccCode FROM FeeAccounts "
                           "LEFT OUTER JOIN m_Fee_Master ON m_Fee_Master.nFeeId = FeeAccounts.nFeeID "
                           "LEFT OUTER JOIN Classes ON Classes.nclassid = FeeAccounts.nClassId "
                           "ORDER BY FeeAccounts.nClassId, FeeAccounts.nFeeID"),
            {}};
}

bool FeeAccounts::linkExists(int classId, int feeId) const
{
    return linkedAccount(classId, feeId).has_value();
}

std::optional<int> FeeAccounts::linkedAccount(int classId, int feeId) const
{
    const QVariant code = m_database.scalar(
        QStringLiteral("SELECT nAccCode FROM FeeAccounts WHERE nClassId = ? AND nFeeID = ?"), {classId, feeId});
    // A missing row and a NULL account code both count as no link, and linkExists follows the same
    // rule.
    return code.isValid() && !code.isNull() ? std::optional<int>(code.toInt()) : std::nullopt;
}

// The link of a class and fee type is looked for and stored by one
// workstation at a time, until the save's transaction ends; the fee type is
// not deleted meanwhile, and the entries the window showed still hold their
// numbers: a class's number given again would link the new class's ledger.
void FeeAccounts::lockLink(int classId, int feeId, const QVector<db::ShownEntry>& shown)
{
    // Both ids are in the name: class 3 with fee type 7 locks 'FeeAccounts.3-7', so saves of other
    // pairs take other names.
    db::lockName(m_database, QStringLiteral("FeeAccounts.%1-%2").arg(classId).arg(feeId));
    db::refuseDeletedCodes(m_database, {{QStringLiteral("m_Fee_Master"), {feeId}}},
                           QStringLiteral("the fee account is not saved."));
    db::refuseReplacedEntries(m_database, shown, QStringLiteral("the fee account is not saved."));
}

// Looks for no earlier link, so the caller must hold the pair's lock from lockLink. The fee type
// comes before the class here, the reverse of lockLink and linkedAccount; both are plain ints, so
// swapped arguments still compile.
void FeeAccounts::writeLink(int feeId, int classId, int accountCode)
{
    m_database.exec(QStringLiteral("INSERT INTO FeeAccounts (nFeeID, nClassId, nAccCode) VALUES (?, ?, ?)"),
                    {feeId, classId, accountCode});
    m_database.announceChange(QStringLiteral("FeeAccounts"));
}

std::optional<int> FeeAccounts::insertLink(int feeId, int classId, int accountCode,
                                           const QVector<db::ShownEntry>& shown)
{
    return db::runInTransaction(m_database, [&]() -> std::optional<int> {
        lockLink(classId, feeId, shown);
        // A returned code means nothing was written, even when it equals the code asked for.
        if (const std::optional<int> stored = linkedAccount(classId, feeId))
            return stored;
        writeLink(feeId, classId, accountCode);
        return std::nullopt;
    });
}

std::optional<int> FeeAccounts::createLedgerAndLink(accounts::AccountsLink& link, int locationCode, int classId,
                                                    int feeId, const QString& alias, const QString& name,
                                                    const QVector<db::ShownEntry>& shown)
{
    return db::runInTransaction(m_database, [&]() -> std::optional<int> {
        lockLink(classId, feeId, shown);
        // Asked before the ledger is created, so a linked pair gets no second one. An empty result
        // means nothing was stored, the opposite of insertLink.
        if (linkExists(classId, feeId))
            return std::nullopt;
        // Starting at 0 lets the check below catch a call that sets no code, before any link is
        // written.
        int accountCode = 0;
        link.CreateLedger(locationCode, alias, name, 1, QString(), accountCode, 1);
        if (accountCode == 0)
            throw db::DbError::other(QStringLiteral("No ledger account was created for the class and fee type"));
        writeLink(feeId, classId, accountCode);
        return accountCode;
    });
}

} // namespace fees
