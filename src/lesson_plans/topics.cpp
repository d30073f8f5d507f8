#include "lesson_plans/topics.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <limits>

namespace lesson_plans {

namespace {

constexpr qlonglong kLargestTopicId = std::numeric_limits<int>::max();

// Looked for under the lock on the topics' titles, which lasts until the
// save's transaction ends, so two workstations never store one title twice.
bool titleTaken(db::Database& database, const TopicRecord& topic, int exceptId)
{
    db::lockName(database, QStringLiteral("Topic.ttopicname"));
    return database
        .scalar(QStringLiteral("SELECT count(*) FROM Topic WHERE name_key(trim(ttopicname)) = name_key(?) "
                               "AND nclassid = ? AND nsubjectid = ? AND ntopicid <> ?"),
                {topic.title.trimmed(), topic.classId, topic.subjectId, exceptId})
        .toInt()
        > 0;
}

QVariantList noteValues(const TopicRecord& topic)
{
    QVariantList values;
    for (int i = 0; i < kNoteCount; ++i)
        values << (i < topic.notes.size() && !topic.notes.at(i).isNull() ? topic.notes.at(i) : QStringLiteral(""));
    return values;
}

} // namespace

const QStringList& noteColumns()
{
    static const QStringList columns{"taims",     "tresources", "tsyllabus",  "tadministration",
                                     "tkeywords", "trecap",     "toverview",  "tprocedure",
                                     "tlimited",  "tsummary",   "trecord",    "thomework"};
    return columns;
}

int proposedTopicId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("Topic"), QStringLiteral("ntopicid"), kLargestTopicId);
}

std::optional<TopicRecord> findTopic(db::Database& database, int id)
{
    QSqlQuery row = database.exec(QStringLiteral("SELECT ntopicid, ttopicname, nsubjectid, nclassid, ")
                                      + noteColumns().join(QStringLiteral(", "))
                                      + QStringLiteral(" FROM Topic WHERE ntopicid = ?"),
                                  {id});
    if (!row.next())
        return std::nullopt;
    TopicRecord topic;
    topic.id = row.value(0).toInt();
    topic.title = row.value(1).toString();
    topic.subjectId = row.value(2).toInt();
    topic.classId = row.value(3).toInt();
    for (int i = 0; i < kNoteCount; ++i)
        topic.notes << row.value(4 + i).toString();
    return topic;
}

TopicSave insertTopic(db::Database& database, TopicRecord& topic)
{
    db::Transaction transaction(database);
    if (titleTaken(database, topic, 0))
        return TopicSave::Duplicate;
    const int id = db::nextId(database, QStringLiteral("Topic"), QStringLiteral("ntopicid"), kLargestTopicId);
    QStringList marks(4 + kNoteCount, QStringLiteral("?"));
    database.exec(QStringLiteral("INSERT INTO Topic (ntopicid, ttopicname, nsubjectid, nclassid, ")
                      + noteColumns().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                      + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  QVariantList{id, topic.title, topic.subjectId, topic.classId} + noteValues(topic));
    database.announceChange(QStringLiteral("Topic"));
    transaction.commit();
    topic.id = id;
    return TopicSave::Saved;
}

TopicSave updateTopic(db::Database& database, const TopicRecord& topic)
{
    db::Transaction transaction(database);
    if (titleTaken(database, topic, topic.id))
        return TopicSave::Duplicate;
    QStringList sets{"ttopicname = ?", "nsubjectid = ?", "nclassid = ?"};
    for (const QString& column : noteColumns())
        sets << column + QStringLiteral(" = ?");
    database.exec(QStringLiteral("UPDATE Topic SET ") + sets.join(QStringLiteral(", "))
                      + QStringLiteral(" WHERE ntopicid = ?"),
                  QVariantList{topic.title, topic.subjectId, topic.classId} + noteValues(topic)
                      + QVariantList{topic.id});
    database.announceChange(QStringLiteral("Topic"));
    transaction.commit();
    return TopicSave::Saved;
}

void deleteTopic(db::Database& database, int id)
{
    database.exec(QStringLiteral("DELETE FROM Topic WHERE ntopicid = ?"), {id});
    database.announceChange(QStringLiteral("Topic"));
}

QVector<TopicTitle> topicTitles(db::Database& database)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT ntopicid, ttopicname FROM Topic ORDER BY ntopicid"));
    QVector<TopicTitle> titles;
    while (rows.next())
        titles.append({rows.value(0).toInt(), rows.value(1).toString()});
    return titles;
}

db::BoundQuery classListQuery()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery classSubjectsQuery(db::Database& database)
{
    return {QStringLiteral("SELECT nsubjectid, ssubjectname FROM topic2 WHERE nclassid = ? ORDER BY %1, nsubjectid")
                .arg(database.dialect().nameOrder(QStringLiteral("ssubjectname"))),
            {0}};
}

db::BoundQuery classTopicsQuery(int classId, int subjectId)
{
    return {QStringLiteral("SELECT ntopicid, ttopicname FROM Topic WHERE nclassid = ? AND nsubjectid = ? "
                           "ORDER BY ntopicid"),
            {classId, subjectId}};
}

} // namespace lesson_plans
