#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QSet>
#include <QVariantList>
#include <QString>
#include <vector>

// The allowances each payroll contribution is computed on. Basic pay belongs
// to every contribution and has no row; the allowances themselves are the
// payroll's, which the program only reads.
namespace staff {

struct Allowance {
    int id = 0;
    QString name;
};

struct ContributionAllowances {
    // Every allowance of the payroll by id.
    static std::vector<Allowance> AllAllowances(db::Database& database);
    // The ids of the allowances stored for the contribution.
    static QSet<int> ChosenAllowanceIds(db::Database& database, int contributionId);
    // Those of them the payroll no longer holds (gone under an earlier
    // release), by id: AllAllowances lacks them.
    static QVariantList GoneAllowanceIds(db::Database& database, int contributionId);
    // Replaces the contribution's allowances with these in one transaction:
    // on a failure the stored ones stay. A stored allowance the payroll no
    // longer holds stays as it stands while it is among these. Refused
    // (db::CodeRefusal) when the contribution `shown` as the window showed it
    // no longer holds its number. Throws db::DbError.
    static void SaveChosenAllowances(db::Database& database, int contributionId, const QList<int>& allowanceIds,
                                     const QVector<db::ShownEntry>& shown = {});
};

} // namespace staff
