#include "staff/contribution_allowances.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

namespace staff {

std::vector<Allowance> ContributionAllowances::AllAllowances(db::Database& database)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nallowanceid, nallowance FROM Allowances ORDER BY nallowanceid"));
    std::vector<Allowance> allowances;
    while (rows.next())
        allowances.push_back({rows.value(0).toInt(), rows.value(1).toString()});
    return allowances;
}

QSet<int> ContributionAllowances::ChosenAllowanceIds(db::Database& database, int contributionId)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nallowanceid FROM SelectAll WHERE ctbrnID = ?"), {contributionId});
    QSet<int> ids;
    while (rows.next())
        ids.insert(rows.value(0).toInt());
    return ids;
}

QVariantList ContributionAllowances::GoneAllowanceIds(db::Database& database, int contributionId)
{
    return db::goneStoredCodes(database, QStringLiteral("SelectAll"), QStringLiteral("nallowanceid"),
                               QStringLiteral("Allowances"), QStringLiteral("r.ctbrnID = ?"), {contributionId});
}

void ContributionAllowances::SaveChosenAllowances(db::Database& database, int contributionId,
                                                  const QList<int>& allowanceIds,
                                                  const QVector<db::ShownEntry>& shown)
{
    db::runInTransaction(database, [&] {
        // The contribution does not go before the rows naming it are stored (its
        // deletion takes its lock alone first). The allowances are the payroll
        // office's, deleted from outside the program: the schema keeps those
        // that rows name.
        db::refuseDeletedCodes(database, {{QStringLiteral("contribution"), {contributionId}}},
                               QStringLiteral("the allowances are not saved."));
        // A contribution deleted and its number given to a new one is not the
        // one whose allowances the office ticked.
        db::refuseReplacedEntries(database, shown, QStringLiteral("the allowances are not saved."));
        // One save of a contribution's allowances at a time: a second workstation
        // waits, then replaces what the first stored.
        db::lockName(database, QStringLiteral("SelectAll.%1").arg(contributionId));
        // The schema refuses a row naming an allowance that is gone: one the
        // contribution's rows hold from an earlier release stays in place.
        QVariantList written;
        for (const int allowanceId : allowanceIds)
            written << allowanceId;
        const QSet<QString> inPlace = db::deleteReplacedRowsButGone(
            database, QStringLiteral("SelectAll"), QStringLiteral("nallowanceid"), QStringLiteral("Allowances"),
            QStringLiteral("ctbrnID = ?"), {contributionId}, written);
        db::PreparedStatement insert = database.prepare(QStringLiteral("INSERT INTO SelectAll (ctbrnID, nallowanceid) VALUES (?, ?)"));
        for (const int allowanceId : allowanceIds)
            if (!inPlace.contains(QString::number(allowanceId)))
                insert.exec({contributionId, allowanceId});
        database.announceChange(QStringLiteral("SelectAll"));
    });
}

} // namespace staff
