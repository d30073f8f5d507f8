#include "lesson_plans/schedule.h"

#include "platform/db/database.h"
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
    QSqlQuery rows = database.exec(QStringLiteral("SELECT c.nTopicId, t.ttopicname, c.cComplete, c.vReason "
                                                  "FROM YearPlanComplete c LEFT JOIN Topic t ON t.ntopicid = c.nTopicId "
                                                  "WHERE c.nYearPlanID = ? ORDER BY c.nSno"),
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
        db::lockName(database, QStringLiteral("YearPlanComplete.nSno"));
        database.exec(QStringLiteral("DELETE FROM YearPlanComplete WHERE nYearPlanID = ?"), {planId});
        const int first =
            database.scalar(QStringLiteral("SELECT COALESCE(max(nSno), 0) FROM YearPlanComplete")).toInt() + 1;
        db::PreparedStatement insert = database.prepare(QStringLiteral(
            "INSERT INTO YearPlanComplete (nSno, nYearPlanID, nTopicId, cComplete, vReason) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < rows.size(); ++i)
            insert.exec({first + i, planId, rows.at(i).topicId, textOf(rows.at(i).complete.trimmed()),
                         textOf(rows.at(i).reason.trimmed())});
        database.announceChange(QStringLiteral("YearPlanComplete"));
    });
}

} // namespace lesson_plans
