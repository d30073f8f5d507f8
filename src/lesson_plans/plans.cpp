#include "lesson_plans/plans.h"

#include "lesson_plans/schedule.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/shown_entries.h"
#include "platform/db/sql_dialect.h"
#include "platform/db/transaction.h"
#include "shell/code_references.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <limits>

namespace lesson_plans {

namespace {

struct PlanTables {
    QString header;
    QString details;
    QString id;
};

const PlanTables& tablesOf(PlanKind kind)
{
    static const PlanTables year{"YearPlanHdr", "YearPlanDtls", "YPlanID"};
    static const PlanTables week{"WeekPlanHdr", "WeekPlanDtls", "WPlanID"};
    return kind == PlanKind::Year ? year : week;
}

// A plan's topics are written and removed by one statement (in `sql`, %1 the
// detail table, %2 its plan id and %3 the row source of the topic ids, bound
// after the plan id as one value): prepared once whatever the number of
// topics. The plan's watchers hear of it once.
void execForPlanTopics(db::Database& database, const QString& sql, const PlanTables& t, int planId,
                          const QVector<int>& topicIds)
{
    database.exec(sql.arg(t.details, t.id, database.dialect().numberList()), {planId, db::numberListValue(topicIds)});
    database.announceChange(t.header);
}

// The header columns that name a selection, with their values.
QString selectionCondition(PlanKind kind, const PlanSelection& selection, QVariantList& values, bool withTeacher)
{
    QString sql = QStringLiteral("nYearID = ? AND nClassID = ? AND div = ? AND nSubjectID = ? AND tMonth = ?");
    values << selection.yearId << selection.classId << selection.division.trimmed() << selection.subjectId
           << selection.month;
    if (withTeacher) {
        sql += QStringLiteral(" AND TEmpID = ?");
        values << selection.teacherCode;
    }
    if (kind == PlanKind::Week && withTeacher) {
        sql += QStringLiteral(" AND tweek = ?");
        const QString week = selection.week.trimmed();
        values << (week.isNull() ? QStringLiteral("") : week);
    }
    return sql;
}

QVector<PlanTopic> topicsOf(QSqlQuery& rows)
{
    QVector<PlanTopic> topics;
    while (rows.next())
        topics.append({rows.value(0).toInt(), rows.value(1).toString()});
    return topics;
}

} // namespace

std::optional<int> findPlan(db::Database& database, PlanKind kind, const PlanSelection& selection)
{
    const PlanTables& t = tablesOf(kind);
    QVariantList values;
    const QString where = selectionCondition(kind, selection, values, true);
    const QVariant id = database.scalar(
        QStringLiteral("SELECT min(%1) FROM %2 WHERE %3").arg(t.id, t.header, where), values);
    if (id.isNull() || !id.isValid())
        return std::nullopt;
    return id.toInt();
}

StoredPlanTopics storedPlanTopics(db::Database& database, PlanKind kind, int planId)
{
    const PlanTables& t = tablesOf(kind);
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT d.nTopicID, CASE WHEN %3 THEN 1 ELSE 0 END FROM %1 d "
                       "LEFT JOIN Topic topic ON topic.ntopicid = d.nTopicID WHERE d.%2 = ? ORDER BY d.nTopicID")
            .arg(t.details, t.id,
                 db::goneCodeSql(QStringLiteral("Topic"), QStringLiteral("topic.ntopicid"), QStringLiteral("d.nTopicID"))),
        {planId});
    StoredPlanTopics topics;
    while (rows.next()) {
        topics.ids << rows.value(0).toInt();
        if (rows.value(1).toInt() == 1)
            topics.gone << rows.value(0).toInt();
    }
    return topics;
}

QVector<int> planTopicIds(db::Database& database, PlanKind kind, int planId)
{
    return storedPlanTopics(database, kind, planId).ids;
}

namespace {

void insertHeader(db::Database& database, PlanKind kind, const PlanTables& t, int id, const PlanSelection& selection)
{
    QStringList columns{t.id, "nYearID", "nClassID", "div", "nSubjectID", "TEmpID", "tMonth"};
    QVariantList values{id,
                        selection.yearId,
                        selection.classId,
                        selection.division.trimmed(),
                        selection.subjectId,
                        selection.teacherCode,
                        selection.month};
    if (kind == PlanKind::Week) {
        columns << QStringLiteral("tweek");
        const QString week = selection.week.trimmed();
        values << (week.isNull() ? QStringLiteral("") : week);
    }
    const QStringList marks(columns.size(), QStringLiteral("?"));
    database.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(t.header, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                  values);
}

// The selection's stored plan saved again keeps its header row, updated in
// place, rather than deleted and written anew: a header naming a class,
// division or subject gone under an earlier release is refused anew by the
// schema, never when it stands. Its topic rows go, but those naming a topic
// gone the same way that the plan holds again. The header takes the id a plan
// written anew would take (the largest of the others plus one), or keeps its
// own while such a topic row names it; the id the plan has now.
int keepHeader(db::Database& database, const PlanTables& t, int storedId, const QVector<int>& topicIds,
               QVector<int>& topicsWritten)
{
    QVariantList topics;
    for (int topic : topicIds)
        topics << topic;
    const QSet<QString> kept = db::deleteReplacedRowsButGone(database, t.details, QStringLiteral("nTopicID"),
                                                             QStringLiteral("Topic"), QStringLiteral("%1 = ?").arg(t.id),
                                                             {storedId}, topics);
    for (int topic : topicIds)
        if (!kept.contains(QString::number(topic)))
            topicsWritten << topic;
    if (!kept.isEmpty())
        return storedId;
    const int id = db::nextIdReplacing(database, t.header, t.id, std::numeric_limits<int>::max(), storedId);
    if (id != storedId)
        database.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t.header, t.id), {id, storedId});
    return id;
}

} // namespace

int savePlan(db::Database& database, PlanKind kind, int shownPlanId, const PlanSelection& selection,
             const QVector<int>& topicIds)
{
    const PlanTables& t = tablesOf(kind);
    return db::runInTransaction(database, [&] {
        db::refuseReplacedEntries(database, selection.shown, QStringLiteral("the plan is not saved."));
        // The plan shown and any plan saved meanwhile for the same selection go;
        // a second workstation saving the same selection waits, then replaces it.
        db::lockName(database, planSaveLock(kind));
        const std::optional<int> stored = findPlan(database, kind, selection);
        QVector<int> replaced;
        if (shownPlanId > 0)
            replaced << shownPlanId;
        if (stored && *stored != shownPlanId)
            replaced << *stored;
        // A teacher or a topic gone under an earlier release that the plans
        // replaced name is saved again as it stands.
        db::NamedCodes topics{QStringLiteral("Topic"), {}};
        for (int topic : topicIds)
            topics.keys << topic;
        db::refuseDeletedCodes(database, {shell::namedStaff({selection.teacherCode}), topics},
                               QStringLiteral("the plan is not saved."), [&] {
                                   QVector<QVariantList> kept(2);
                                   const QString ofPlan = QStringLiteral("%1 = ?").arg(t.id);
                                   for (int id : replaced) {
                                       kept[0] << db::storedCodes(database, t.header, QStringLiteral("TEmpID"), ofPlan, {id});
                                       kept[1] << db::storedCodes(database, t.details, QStringLiteral("nTopicID"), ofPlan, {id});
                                   }
                                   return kept;
                               });
        for (int id : replaced) {
            if (stored && id == *stored)
                continue;
            database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.details, t.id), {id});
            database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.header, t.id), {id});
        }
        // Taken under the lock of the headers' key, whichever way the id comes.
        int id = 0;
        QVector<int> topicsWritten;
        if (stored) {
            id = keepHeader(database, t, *stored, topicIds, topicsWritten);
        } else {
            id = db::nextId(database, t.header, t.id, std::numeric_limits<int>::max());
            insertHeader(database, kind, t, id, selection);
            topicsWritten = topicIds;
        }
        execForPlanTopics(database, QStringLiteral("INSERT INTO %1 (%2, nTopicID) SELECT CAST(? AS INTEGER), topics.n FROM %3 topics"),
                             t, id, topicsWritten);
        // The schedule of the month follows its plan: the selection's stored
        // plan's rows first.
        if (kind == PlanKind::Year)
            for (auto replacedId = replaced.crbegin(); replacedId != replaced.crend(); ++replacedId)
                moveSchedule(database, *replacedId, id);
        return id;
    });
}

QString planSaveLock(PlanKind kind)
{
    return tablesOf(kind).header + QStringLiteral(".selection");
}

void removePlanTopics(db::Database& database, PlanKind kind, int planId, const QVector<int>& topicIds)
{
    if (planId <= 0 || topicIds.isEmpty())
        return;
    const PlanTables& t = tablesOf(kind);
    db::runInTransaction(database, [&] {
        execForPlanTopics(database, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND nTopicID IN %3"), t, planId, topicIds);
    });
}

int planOfMonth(db::Database& database, PlanKind kind, const PlanSelection& selection)
{
    const PlanTables& t = tablesOf(kind);
    QVariantList values;
    QString where = selectionCondition(kind, selection, values, false);
    if (selection.teacherCode > 0) {
        where += QStringLiteral(" AND TEmpID = ?");
        values << selection.teacherCode;
    }
    if (kind == PlanKind::Week && !selection.week.trimmed().isEmpty()) {
        where += QStringLiteral(" AND tweek = ?");
        values << selection.week.trimmed();
    }
    return database.scalar(QStringLiteral("SELECT COALESCE(min(%1), 0) FROM %2 WHERE %3").arg(t.id, t.header, where),
                           values)
        .toInt();
}

QVector<PlanTopic> classTopics(db::Database& database, int classId, int subjectId)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT ntopicid, ttopicname FROM Topic "
                                                  "WHERE nclassid = ? AND nsubjectid = ? ORDER BY ntopicid"),
                                   {classId, subjectId});
    return topicsOf(rows);
}

QVector<PlanTopic> weekCandidates(db::Database& database, const PlanSelection& selection)
{
    const int yearPlan = findPlan(database, PlanKind::Year, selection).value_or(0);
    const int weekPlan = findPlan(database, PlanKind::Week, selection).value_or(0);
    const bool planned = yearPlan > 0
        && database.scalar(QStringLiteral("SELECT count(*) FROM YearPlanDtls WHERE YPlanID = ?"), {yearPlan}).toInt()
            > 0;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT ntopicid, ttopicname FROM Topic WHERE "
                       "(ntopicid IN (SELECT nTopicID FROM YearPlanDtls WHERE YPlanID = ?) "
                       " OR (? = 0 AND nclassid = ? AND nsubjectid = ?) "
                       " OR ntopicid IN (SELECT nTopicID FROM WeekPlanDtls WHERE WPlanID = ?)) "
                       "ORDER BY ntopicid"),
        {yearPlan, planned ? 1 : 0, selection.classId, selection.subjectId, weekPlan});
    return topicsOf(rows);
}

} // namespace lesson_plans
