#include "lesson_plans/schedule.h"

#include "lesson_plans/plans.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>

namespace lesson_plans {

namespace {

// An empty text is stored as one, never as Null.
QString textOf(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QVector<ScheduleRow> savedSchedule(db::Database& database, int planId)
{
    // A topic gone under an earlier release is named by its words.
    QSqlQuery rows = database.exec(QStringLiteral("SELECT c.nTopicId, COALESCE(t.ttopicname, %1), c.cComplete, c.vReason "
                                                  "FROM YearPlanComplete c LEFT JOIN Topic t ON t.ntopicid = c.nTopicId "
                                                  "WHERE c.nYearPlanID = ? ORDER BY c.nSno")
                                       .arg(db::goneCodeNameSql(QStringLiteral("Topic"), QStringLiteral("c.nTopicId"))),
                                   {planId});
    QVector<ScheduleRow> schedule;
    while (rows.next())
        schedule.append({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString().trimmed(),
                         rows.value(3).toString()});
    return schedule;
}

void saveSchedule(db::Database& database, int planId, const QVector<ScheduleRow>& rows)
{
    if (planId <= 0)
        throw db::DbError::other(QStringLiteral("There is no year plan for this selection."));
    db::runInTransaction(database, [&] {
        // A year plan saved again takes its schedule to its new id: this save
        // waits for one going on, and then finds its plan still stored or not.
        db::lockNamesShared(database, {planSaveLock(PlanKind::Year)});
        if (!database.scalar(QStringLiteral("SELECT 1 FROM YearPlanHdr WHERE YPlanID = ?"), {planId}).isValid())
            throw db::CodeRefusal(QStringLiteral("The year plan was saved again at another workstation: the schedule is "
                                                 "not saved. Choose the plan again to see its schedule."));
        // A topic deleted while the grid was open may have left its number
        // to a new topic, which the row would then mark.
        QVector<db::ShownEntry> shown;
        for (const ScheduleRow& row : rows)
            shown << db::ShownEntry{QStringLiteral("Topic"), row.topicId, row.topicName};
        db::refuseReplacedEntries(database, shown, QStringLiteral("the schedule is not saved."));
        db::lockName(database, QStringLiteral("YearPlanComplete.nSno"));
        // A row naming a topic gone under an earlier release cannot be
        // written anew (the schema refuses it): it stays and is updated in
        // place, taking its new number like the others.
        QVariantList topics;
        for (const ScheduleRow& row : rows)
            topics << row.topicId;
        const QSet<QString> inPlace = db::deleteReplacedRowsButGone(
            database, QStringLiteral("YearPlanComplete"), QStringLiteral("nTopicId"), QStringLiteral("Topic"),
            QStringLiteral("nYearPlanID = ?"), {planId}, topics);
        const int first =
            database.scalar(QStringLiteral("SELECT COALESCE(max(nSno), 0) FROM YearPlanComplete")).toInt() + 1;
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO YearPlanComplete (nSno, nYearPlanID, nTopicId, cComplete, vReason) VALUES (?, ?, ?, ?, ?)"));
        db::PreparedStatement update = database.prepare(QStringLiteral(
            "UPDATE YearPlanComplete SET nSno = ?, cComplete = ?, vReason = ? WHERE nYearPlanID = ? AND nTopicId = ?"));
        for (int i = 0; i < rows.size(); ++i) {
            const ScheduleRow& row = rows.at(i);
            const QVariant complete = textOf(row.complete.trimmed());
            const QVariant reason = textOf(row.reason.trimmed());
            if (inPlace.contains(QString::number(row.topicId)))
                update.exec({first + i, complete, reason, planId, row.topicId});
            else
                insert.exec({first + i, planId, row.topicId, complete, reason});
        }
        database.announceChange(QStringLiteral("YearPlanComplete"));
    });
}

void moveSchedule(db::Database& database, int fromPlanId, int toPlanId)
{
    // A plan saved again may take its own id back (the largest plus one).
    if (fromPlanId == toPlanId)
        return;
    database.exec(QStringLiteral("UPDATE YearPlanComplete SET nYearPlanID = ? WHERE nYearPlanID = ? AND NOT EXISTS ("
                                 "SELECT 1 FROM YearPlanComplete kept WHERE kept.nYearPlanID = ?"
                                 " AND kept.nTopicId = YearPlanComplete.nTopicId)"),
                  {toPlanId, fromPlanId, toPlanId});
    database.exec(QStringLiteral("DELETE FROM YearPlanComplete WHERE nYearPlanID = ?"), {fromPlanId});
    database.announceChange(QStringLiteral("YearPlanComplete"));
}

} // namespace lesson_plans
