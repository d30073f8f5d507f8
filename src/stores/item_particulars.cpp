/*
 * Looks up identification numbers already taken and guards changes of a particular's original
 * location. A save writes the row and then asks whether a move has gone astray; the check for
 * mended rows puts the same question for several particulars. Both word their refusal through
 * originalLocationRefusal.
 */
#include "stores/item_particulars.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/transaction.h"
#include "platform/records/master_record.h"
#include "stores/mend_checks.h"
#include "stores/particular_moves.h"
#include "stores/save_refused.h"

namespace stores {

bool ItemParticulars::identificationInUse(db::Database& database, const QString& identification, int exceptId)
{
    // The particular being edited is left out by its id, so it does not clash with its own number.
    // Both sides are folded alike: "ab1" finds a stored "AB1  ".
    return database
        .scalar(QStringLiteral("SELECT 1 FROM ItemDesc WHERE name_key(rtrim(identifyname)) = name_key(rtrim(?)) "
                               "AND particularid <> ? LIMIT 1"),
                {identification, exceptId})
        .isValid();
}

namespace {

QString originalLocationRefusal(db::Database& database, int particular, const stock::StrayMove& stray)
{
    return QStringLiteral("The original location of particular %1 cannot be changed: %2.")
        .arg(particular)
        .arg(stock::strayMoveText(database, stray));
}

} // namespace

void ItemParticulars::update(records::MasterRecord& record, const QStringList& columns, const QVariantList& values)
{
    const int id = values.value(0).toInt();
    db::runInTransaction(record.database(), [&] {
        // The item and location the row names first, the particular's moves
        // then: the list's mend of a particular naming one gone takes its
        // lock, then the moves'.
        db::lockNamedCodes(record.database(), db::codesOfRow(QStringLiteral("ItemDesc"), columns, values));
        // Built before the row is written and asked after it. A stray move throws out of the
        // transaction, so the changed row is not kept.
        const stock::ParticularMovesChange change(record.database(), {id});
        record.updateRow(columns, values);
        if (const std::optional<stock::StrayMove> stray = change.strayMade())
            throw SaveRefused(originalLocationRefusal(record.database(), id, *stray));
    });
}

void checkOriginalLocationMend(db::Database& database, const db::OrphanChange& change)
{
    QVector<int> particulars;
    // The change carries its own condition and bound values; they pick out the particulars whose
    // moves have to be checked.
    for (const QVariantList& row :
         database.readAll(QStringLiteral("SELECT particularid FROM ItemDesc WHERE %1").arg(change.rows.sql),
                          change.rows.params)
             .rows)
        particulars << row.value(0).toInt();
    stock::refuseStrayMovesAsGiven(
        database, change, particulars,
        [&database](const stock::StrayMove& stray) { return originalLocationRefusal(database, stray.particularId, stray); },
        true);
}

} // namespace stores
