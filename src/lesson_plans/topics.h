#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The lesson topics of each class and subject (table Topic) with their twelve
// teaching notes. Failures are thrown as db::DbError.
namespace lesson_plans {

// The note columns in the order the table holds them: aims and objectives,
// resources, syllabus and book reference, administration, key words, recap,
// overview, procedure, limited ability and extension work, summary, written
// records, homework.
const QStringList& noteColumns();
constexpr int kNoteCount = 12;

struct TopicRecord {
    int id = 0;
    QString title; // stored as typed
    int subjectId = 0;
    int classId = 0;
    QStringList notes; // kNoteCount texts, in noteColumns() order; never Null
    // Not stored: the class's and subject's names as found, or the words of
    // one gone under an earlier release; saved, the words the window showed
    // them by, which the save compares with the entries their numbers name
    // then (none: not compared).
    QString className;
    QString subjectName;
};

enum class TopicSave { Saved, Duplicate };

// The id a new topic would get now: the largest plus one, 1 for none.
int proposedTopicId(db::Database& database);
std::optional<TopicRecord> findTopic(db::Database& database, int id);
// Stores a new topic under the next free id (written into topic.id), unless
// another topic of the class and subject has the same title, compared trimmed
// and without regard to case.
TopicSave insertTopic(db::Database& database, TopicRecord& topic);
// Rewrites the topic of topic.id in place, unless another topic of its class
// and subject has the same title; a refused or failed edit leaves it as stored.
TopicSave updateTopic(db::Database& database, const TopicRecord& topic);
// Removes the topic; refused (db::CodeRefusal, naming who uses it) while a
// year plan, week plan or plan's schedule names it.
void deleteTopic(db::Database& database, int id);

// The check of the list's mend of topics naming a gone class or subject: a
// topic given a class or subject is refused, as the topic's save refuses it,
// where another topic of that class and subject has its title.
void checkTopicMend(db::Database& database, const db::OrphanChange& change);

struct TopicTitle {
    int id = 0;
    QString title;
};
// Every topic of every class and subject, by id.
QVector<TopicTitle> topicTitles(db::Database& database);
// Every class: id and name, by id.
db::BoundQuery classListQuery();
// The subjects offered for a class (the sub-subjects of its subjects): id and
// name, by name; filter value: the class id.
db::BoundQuery classSubjectsQuery(db::Database& database);
// The topics of one class and subject: id and title, by id.
db::BoundQuery classTopicsQuery(int classId, int subjectId);

} // namespace lesson_plans
