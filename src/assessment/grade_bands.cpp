/*
 * Reads and replaces the grade bands of one class level. Replace rewrites the whole set under a
 * lock in one transaction, so OfLevel afterwards returns exactly the bands last saved.
 */
#include "assessment/grade_bands.h"

#include "academic/classes.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

namespace assessment {

// A level without bands gives an empty list, not an error.
QList<GradeBand> GradeBands::OfLevel(db::Database& database, int levelId)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc FROM ExamGrade "
                                                  "WHERE nLevelID = ? ORDER BY cGrade"),
                                   {levelId});
    QList<GradeBand> bands;
    while (rows.next())
        bands.append({rows.value(0), rows.value(1), rows.value(2).toString(), rows.value(3).toString(),
                      rows.value(4).toString()});
    return bands;
}

// Saving A and B over a stored A, B and C deletes three rows and inserts two, so C is gone without
// being named.
void GradeBands::Replace(db::Database& database, int levelId, const QList<GradeBand>& bands,
                         const QString& shownLevelName)
{
    db::runInTransaction(database, [&] {
        // One save of a level's bands at a time: a second workstation waits, then
        // replaces what the first stored.
        db::lockName(database, QStringLiteral("ExamGrade.%1").arg(levelId));
        academic::lockStoredLevel(database, levelId);
        // Compared before the delete: a refusal throws out of the transaction with the old bands
        // still stored.
        db::refuseReplacedEntries(database, {{QStringLiteral("Levels"), levelId, shownLevelName}},
                                  QStringLiteral("the grade bands are not saved."));
        database.exec(QStringLiteral("DELETE FROM ExamGrade WHERE nLevelID = ?"), {levelId});
        // An empty list is a valid save and leaves the level without bands.
        if (!bands.isEmpty()) {
            db::PreparedStatement insert = database.prepare(QStringLiteral(
                "INSERT INTO ExamGrade (nLevelID, nFromPerc, nToPerc, cGrade, sGrdDesc, tFullDesc) VALUES (?, ?, ?, ?, ?, ?)"));
            for (const GradeBand& band : bands)
                insert.exec({levelId, band.fromPerc, band.toPerc, band.grade, band.shortText, band.fullText});
        }
        database.announceChange(QStringLiteral("ExamGrade"));
    });
}

} // namespace assessment
