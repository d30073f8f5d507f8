/*
 * Saves one report card in a single transaction and returns its MarkID. The codes the lines use
 * are locked first, then the card is looked up by its key and its head row updated or inserted.
 * The MarkID found or newly taken there keys the subject lines, which are written next, before the
 * lines to be taken out are dealt with.
 */
#include "report_cards/comment_card.h"

#include "report_cards/keyed_rows.h"
#include "report_cards/line_codes.h"
#include "report_cards/sheet_heads.h"
#include "report_cards/stored_text.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <limits>

namespace report_cards {

namespace {

const QString kMarkIdCommentCard = QStringLiteral("MarkID");
// The id is held and returned as an int, so the limit passed to nextId is 2147483647.
constexpr qlonglong kLargestIdCommentCard = std::numeric_limits<qint32>::max();

} // namespace

int saveCommentCard(db::Database& database, const CommentCardTables& tables, const ReportCardKey& key,
                    const QString& remark, const QVector<CardSubjectComment>& subjects, const QList<int>& takenOut)
{
    // Table names are put into the SQL text with arg() and cannot be bound like the values, so
    // both are checked before any statement is built.
    const QString heads = db::checkedIdentifier(tables.heads);
    const QString rows = db::checkedIdentifier(tables.rows);
    QVector<int> comments;
    QVector<int> subjectIds;
    for (const CardSubjectComment& subject : subjects) {
        comments << subject.commentId;
        subjectIds << subject.subjectId;
    }
    return db::runInTransaction(database, [&] {
        refuseReplacedCardEntries(database, key.shown, QStringLiteral("the report card is not saved."));
        lockLineCodes(database, {}, comments, subjectIds);
        // The card is looked for under the lock its new id is taken under, so two
        // workstations saving one new card at once write it once.
        db::lockName(database, heads + QLatin1Char('.') + kMarkIdCommentCard);
        int markId = 0;
        const QVariant stored =
            database.scalar(QStringLiteral("SELECT MarkID FROM %1 WHERE %2").arg(heads, cardKeyCondition()), cardKeyValues(key));
        // An invalid or null result counts as no card yet and leads to the insert.
        if (stored.isValid() && !stored.isNull()) {
            markId = stored.toInt();
            // An existing card keeps its nGroupID unless the tables ask for it to be cleared; a
            // new card starts with 0 either way.
            const QString update = tables.groupClearedOnUpdate
                                       ? QStringLiteral("UPDATE %1 SET nGroupID = 0, Remark = ? WHERE MarkID = ?")
                                       : QStringLiteral("UPDATE %1 SET Remark = ? WHERE MarkID = ?");
            database.exec(update.arg(heads), {trimBlanks(remark), markId});
        } else {
            markId = db::nextId(database, heads, kMarkIdCommentCard, kLargestIdCommentCard);
            database.exec(QStringLiteral("INSERT INTO %1 (MarkID, nClassID, nDivisionID, nGroupID, sAdmnno, termID, "
                                         "nExamTypeID, nYearID, Remark) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)")
                              .arg(heads),
                          {markId, key.classId, key.division, key.admnNo, key.termId, key.examTypeId, key.yearId,
                           trimBlanks(remark)});
        }
        // With no subjects given, the stored lines are not rewritten, though the remark is still
        // saved.
        if (!subjects.isEmpty()) {
            const StoredLineCodes stored = storedLineCodes(database, rows, markId, QStringLiteral("CommentID"), QString());
            refuseDeletedLineCodes(database, {}, comments, QStringLiteral("the report card is not saved."), {}, stored);
            KeyedRowWriter writer(database, rows, {"CommentID"}, {"MarkID", "nSubjectID"});
            writer.writeInPlace(QStringLiteral("nSubjectID"), stored.goneSubjects);
            for (const CardSubjectComment& subject : subjects)
                writer.write({subject.commentId, markId, subject.subjectId});
            writer.finish();
        }
        // Stands outside the check above, so a save with no subjects can still take lines out.
        takeOutSheetLines(database, rows, markId, takenOut);
        database.announceChange(heads);
        database.announceChange(rows);
        return markId;
    });
}

} // namespace report_cards
