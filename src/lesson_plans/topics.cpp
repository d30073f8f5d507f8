/*
 * Reads and writes the lesson topics and supplies the queries that fill the class, subject and
 * topic lists. Insert and update each run in one transaction that first checks that the chosen
 * class and subject are still the same ones, then that the title is free within them, and only
 * then writes. One column list, topicColumns(), serves reading, inserting and updating, so names
 * and values stay in one order. checkTopicMend applies the same title rule when topics are to be
 * given another class or subject.
 */
#include "lesson_plans/topics.h"

#include "platform/db/column_list.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <limits>
#include <optional>
#include <set>
#include <utility>

namespace lesson_plans {

namespace {

// Ids are carried as int everywhere here, so none above 2147483647 may be given out.
constexpr qlonglong kLargestTopicId = std::numeric_limits<int>::max();

// Looked for under the lock on the topics' titles, which lasts until the
// save's transaction ends, so two workstations never store one title twice.
bool titleTaken(db::Database& database, const TopicRecord& topic, int exceptId)
{
    db::lockName(database, QStringLiteral("Topic.ttopicname"));
    // Both titles are trimmed and passed through name_key before they are compared. exceptId keeps
    // a topic from colliding with itself: saving topic 12 with its title unchanged leaves row 12
    // out of the count, while an insert passes 0.
    return database
        .scalar(QStringLiteral("SELECT count(*) FROM Topic WHERE name_key(trim(ttopicname)) = name_key(?) "
                               "AND nclassid = ? AND nsubjectid = ? AND ntopicid <> ?"),
                {topic.title.trimmed(), topic.classId, topic.subjectId, exceptId})
        .toInt()
        > 0;
}

// The title is stored as typed, outer blanks included. titleTaken trims both sides, so "Atoms "
// and "Atoms" still count as one title.
QVariant topicTitleValue(const QString& title)
{
    return title;
}

// Every column of a topic but its id; the notes are stored as '' when none.
const db::ColumnList<TopicRecord>& topicColumns()
{
    using Columns = db::ColumnList<TopicRecord>;
    // Built once, on the first call, and shared by all reads and writes after it.
    static const Columns list = [] {
        QVector<Columns::Column> columns{Columns::converted("ttopicname", &TopicRecord::title, topicTitleValue),
                                         Columns::field("nsubjectid", &TopicRecord::subjectId),
                                         Columns::field("nclassid", &TopicRecord::classId)};
        for (int i = 0; i < kNoteCount; ++i)
            columns << Columns::Column{
                noteColumns().at(i),
                [i](const TopicRecord& topic) {
                    // A null QString would be bound as SQL NULL, so a missing or null note is
                    // replaced by an empty text that is not null.
                    return QVariant(i < topic.notes.size() && !topic.notes.at(i).isNull() ? topic.notes.at(i)
                                                                                          : QStringLiteral(""));
                },
                [i](TopicRecord& topic, const QVariant& stored) {
                    // Lengthens the list until index i exists, so a fresh record with no notes can
                    // be filled: for i = 0 one entry is added and then set.
                    while (topic.notes.size() <= i)
                        topic.notes << QString();
                    topic.notes[i] = stored.toString();
                },
                QStringLiteral("?"), {}, false};
        return Columns(columns);
    }();
    return list;
}

} // namespace

// The order is the index of a note in TopicRecord::notes and must match the window's boxes: entry
// 3 is tadministration, shown in txtadmin.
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

// Gives the topic together with the names of its class and subject, or nullopt when the id is not
// stored.
std::optional<TopicRecord> findTopic(db::Database& database, int id)
{
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT ntopicid, %1 FROM Topic WHERE ntopicid = ?").arg(topicColumns().selected()), {id});
    if (!row.next())
        return std::nullopt;
    TopicRecord topic;
    topic.id = row.value(QStringLiteral("ntopicid")).toInt();
    topicColumns().read(topic, row);
    // Table and column names are put into the text and come only from the literals below; the id
    // is bound as a value.
    const auto nameOf = [&](const char* table, const char* key, const char* name, int id) {
        const QVariant found = database.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QLatin1String(name), QLatin1String(table), QLatin1String(key)),
            {id});
        // A class or subject that is gone still gets a text from goneCodeName, so the window has
        // something to show for the number it keeps.
        return found.isValid() && !found.isNull() ? found.toString() : db::goneCodeName(QLatin1String(table), id);
    };
    topic.className = nameOf("Classes", "nclassid", "sclassname", topic.classId);
    topic.subjectName = nameOf("Subjects", "nsubjectid", "ssubjectname", topic.subjectId);
    return topic;
}

namespace {

// The class and subject as the window showed them still hold their numbers:
// one deleted meanwhile and its number given again is not the one the
// office chose.
void refuseReplacedClassAndSubject(db::Database& database, const TopicRecord& topic)
{
    // Compares the names taken from the window with the entries now stored under those ids, which
    // is why TopicRecord must carry the words that were on show.
    db::refuseReplacedEntries(database,
                              {{QStringLiteral("Classes"), topic.classId, topic.className},
                               {QStringLiteral("Subjects"), topic.subjectId, topic.subjectName}},
                              QStringLiteral("the topic is not saved."));
}

} // namespace

TopicSave insertTopic(db::Database& database, TopicRecord& topic)
{
    // An empty result means the title is taken; it leaves the transaction before an id is drawn or
    // a row written.
    const std::optional<int> stored = db::runInTransaction(database, [&]() -> std::optional<int> {
        refuseReplacedClassAndSubject(database, topic);
        if (titleTaken(database, topic, 0))
            return std::nullopt;
        const int id = db::nextId(database, QStringLiteral("Topic"), QStringLiteral("ntopicid"), kLargestTopicId);
        // The id stands first among the columns, so it must also come first among the values.
        database.exec(QStringLiteral("INSERT INTO Topic (ntopicid, %1) VALUES (?, %2)")
                          .arg(topicColumns().names(), topicColumns().placeholders()),
                      QVariantList{id} + topicColumns().values(topic));
        database.announceChange(QStringLiteral("Topic"));
        return id;
    });
    if (!stored)
        return TopicSave::Duplicate;
    // Set only after the transaction has ended, so a failed or refused insert leaves the caller's
    // record as it was.
    topic.id = *stored;
    return TopicSave::Saved;
}

TopicSave updateTopic(db::Database& database, const TopicRecord& topic)
{
    return db::runInTransaction(database, [&] {
        refuseReplacedClassAndSubject(database, topic);
        // Passes the topic's own id, or every save that leaves the title alone would be refused as
        // a duplicate.
        if (titleTaken(database, topic, topic.id))
            return TopicSave::Duplicate;
        // The id is bound last, because the placeholder of the WHERE clause follows those of the
        // assignments.
        database.exec(QStringLiteral("UPDATE Topic SET %1 WHERE ntopicid = ?").arg(topicColumns().assignments()),
                      topicColumns().updatedValues(topic) + QVariantList{topic.id});
        database.announceChange(QStringLiteral("Topic"));
        return TopicSave::Saved;
    });
}

void deleteTopic(db::Database& database, int id)
{
    // The check for use and the delete share one transaction, so a refusal thrown by the check
    // leaves before the row is touched.
    db::runInTransaction(database, [&] {
        // Refused while a year plan, a week plan or a plan's schedule names the topic.
        db::refuseCodeInUse(database, QStringLiteral("Topic"), id);
        database.exec(QStringLiteral("DELETE FROM Topic WHERE ntopicid = ?"), {id});
        database.announceChange(QStringLiteral("Topic"));
    });
}

// Throws CodeRefusal if giving the chosen topics a new class or subject would put one title twice
// under the same pair. It only checks; it changes no topic itself.
void checkTopicMend(db::Database& database, const db::OrphanChange& change)
{
    const bool givesClass = change.gives("nclassid");
    // Titles are compared within a class and subject, so a change to any other column cannot make
    // two of them clash.
    if (!givesClass && !change.gives("nsubjectid"))
        return;
    // Each title as the save compares it, so that two of the topics given one
    // class or subject do not take one title either.
    const db::QueryRows topics = database.readAll(
        QStringLiteral("SELECT ntopicid, ttopicname, nclassid, nsubjectid, name_key(trim(ttopicname)) FROM Topic "
                       "WHERE %1 ORDER BY ntopicid")
            .arg(change.rows.sql),
        change.rows.params);
    // Holds the titles of the topics passed so far. If topics 10 and 11 share a title and subject
    // 2 and both are to get class 4, titleTaken finds neither under class 4 yet; the second insert
    // of the same pair fails and reveals the clash.
    std::set<std::pair<QString, int>> given;
    for (const QVariantList& row : topics.rows) {
        TopicRecord topic;
        topic.id = row.value(0).toInt();
        topic.title = row.value(1).toString();
        topic.classId = givesClass ? change.entry.toInt() : row.value(2).toInt();
        topic.subjectId = givesClass ? row.value(3).toInt() : change.entry.toInt();
        const bool titled = !row.value(4).isNull();
        // The second part is the side that stays as stored, as the given side is the same for all
        // these topics. A title whose key is null is left out of this comparison by the test on
        // titled.
        const std::pair folded{row.value(4).toString(), givesClass ? topic.subjectId : topic.classId};
        if (titleTaken(database, topic, topic.id) || (titled && !given.insert(folded).second))
            throw db::CodeRefusal(QStringLiteral("Same Title Exist For Same Class and Subject: the topic \"%1\" (%2) "
                                                 "would repeat a title of the class and subject it is given: nothing "
                                                 "is changed.")
                                      .arg(topic.title.trimmed())
                                      .arg(topic.id));
    }
}

// Lists every topic by id, whatever its class, for the window's pick list.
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
    // Orders by name in the way the database's dialect does, with the id deciding between equal
    // names. The 0 holds the place of the class until the window sets its own filter value.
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
