/*
 * Reads, saves and deletes topic lists, each held as a head row in m_TopicDetailsHdr and numbered
 * topics in m_TopicDetailsDet. The five values of a key find the head, whose id then leads to the
 * topics. The save and both deletes run in a transaction and announce the tables they changed.
 * Named locks guard the numbering of new lists and topics, and the deletion of a single topic,
 * against other workstations.
 */
#include "report_cards/topics_covered.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/shown_entries.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

#include <QSqlQuery>

namespace report_cards {

namespace {

const QString kLists = QStringLiteral("m_TopicDetailsHdr");
const QString kTopics = QStringLiteral("m_TopicDetailsDet");
// List ids and topic numbers are held in 32-bit integers.
constexpr qlonglong kLargestTopicId = 2147483647;

QVariantList keyValuesTopicsCovered(const TopicListKey& key)
{
    // The order follows the placeholders of the selects in topicListId and topicLines. The insert
    // in saveTopicList lists its own values, because there the new id stands between assessment
    // type and subject.
    return {key.yearId, key.classId, key.termId, key.examTypeId, key.subjectId};
}

// A description is stored as typed; none typed is an empty text, not Null.
QString storedTopicText(const QString& text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

std::optional<int> topicListId(db::Database& database, const TopicListKey& key)
{
    const QVariant id = database.scalar(QStringLiteral("SELECT nTopicID FROM m_TopicDetailsHdr WHERE nYearId = ? "
                                                       "AND nClassID = ? AND nTermId = ? AND nExamTypeID = ? "
                                                       "AND nSubjectID = ?"),
                                        keyValuesTopicsCovered(key));
    if (!id.isValid())
        return std::nullopt;
    return id.toInt();
}

// The inner join yields nothing for a list whose head has no topics, so the result does not tell
// such a list from a missing one; topicListId does.
QVector<TopicLine> topicLines(db::Database& database, const TopicListKey& key)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT d.nTopicIDHdr, d.nTopicDetID, d.vTopicDesc FROM m_TopicDetailsHdr h "
                       "INNER JOIN m_TopicDetailsDet d ON h.nTopicID = d.nTopicIDHdr "
                       "WHERE h.nYearId = ? AND h.nClassID = ? AND h.nTermId = ? AND h.nExamTypeID = ? "
                       "AND h.nSubjectID = ? ORDER BY d.nTopicDetID"),
        keyValuesTopicsCovered(key));
    QVector<TopicLine> lines;
    while (query.next())
        lines.append({query.value(0).toInt(), query.value(1).toInt(), storedTopicText(query.value(2).toString())});
    return lines;
}

int saveTopicList(db::Database& database, const TopicListKey& key, const QVector<TopicEntry>& entries)
{
    return db::runInTransaction(database, [&] {
        // Comes before any write, so a class, term, assessment type or subject whose number no
        // longer names what the window showed stops the save with nothing changed.
        db::refuseReplacedEntries(database, key.shown, QStringLiteral("the topics are not saved."));
        // The list is looked for under the lock its new id is taken under, so two
        // workstations saving one new list at once create it once.
        db::lockName(database, kLists + QStringLiteral(".nTopicID"));
        int listId = 0;
        if (const std::optional<int> stored = topicListId(database, key)) {
            listId = *stored;
        } else {
            listId = db::nextId(database, kLists, QStringLiteral("nTopicID"), kLargestTopicId);
            database.exec(QStringLiteral("INSERT INTO m_TopicDetailsHdr (nYearId, nClassID, nTermId, nExamTypeID, "
                                         "nTopicID, nSubjectID) VALUES (?, ?, ?, ?, ?, ?)"),
                          {key.yearId, key.classId, key.termId, key.examTypeId, listId, key.subjectId});
            // Announced only when a head was added; saving an existing list leaves the heads as
            // they are.
            database.announceChange(kLists);
        }

        // With no entries the save still creates a missing head and returns its id.
        if (!entries.isEmpty()) {
            db::PreparedStatement update = database.prepare(QStringLiteral(
                "UPDATE m_TopicDetailsDet SET vTopicDesc = ? WHERE nTopicIDHdr = ? AND nTopicDetID = ?"));
            db::PreparedStatement insert = database.prepare(QStringLiteral(
                "INSERT INTO m_TopicDetailsDet (nTopicIDHdr, nTopicDetID, vTopicDesc) VALUES (?, ?, ?)"));
            // Taken once, under the lock, when the first topic is added; the
            // following ones count on from it.
            std::optional<int> nextNumber;
            // For a list storing topics 1, 2 and 4, entries numbered 2, 0 and 0 rewrite topic 2
            // and add topics 5 and 6; topics 1 and 4 keep their text.
            for (const TopicEntry& entry : entries) {
                const QString description = storedTopicText(entry.description);
                // A topic deleted meanwhile is added again under a new number.
                if (entry.topicNumber != 0 && update.exec({description, listId, entry.topicNumber}) > 0)
                    continue;
                // Counts within this list's topics, not the whole table, as numbers repeat from
                // list to list.
                if (!nextNumber)
                    nextNumber = db::nextId(database, kTopics, QStringLiteral("nTopicDetID"), kLargestTopicId,
                                            QStringLiteral("nTopicIDHdr"), listId);
                insert.exec({listId, *nextNumber, description});
                ++*nextNumber;
            }
        }
        database.announceChange(kTopics);
        return listId;
    });
}

void deleteTopicList(db::Database& database, const TopicListKey& key)
{
    db::runInTransaction(database, [&] {
        const std::optional<int> listId = topicListId(database, key);
        if (!listId)
            return;
        // Refused while report cards record the list's topics as covered.
        db::refuseCodeInUse(database, kLists, *listId);
        // The topics go first, as they carry the id of the head deleted next; the transaction
        // keeps the two deletes together.
        database.exec(QStringLiteral("DELETE FROM m_TopicDetailsDet WHERE nTopicIDHdr = ?"), {*listId});
        database.exec(QStringLiteral("DELETE FROM m_TopicDetailsHdr WHERE nTopicID = ?"), {*listId});
        database.announceChange(kTopics);
        database.announceChange(kLists);
    });
}

void deleteTopic(db::Database& database, int topicListId, int topicNumber)
{
    db::runInTransaction(database, [&] {
        // Under the list's lock, which a report card recording its topics
        // takes while it saves: refused while a card records the topic.
        db::lockName(database, db::codeLockName(kLists, topicListId));
        if (database
                .scalar(QStringLiteral("SELECT 1 FROM SecNewRptCrdDetTopicCvd WHERE nfkTopicIDHdr = ? AND nfkTopicDetID = ? "
                                       "LIMIT 1"),
                        {topicListId, topicNumber})
                .isValid()) {
            // Read just to name the topic in the refusal; the throw below leaves before the delete
            // is reached.
            const QString topic = database
                                      .scalar(QStringLiteral("SELECT vTopicDesc FROM m_TopicDetailsDet WHERE nTopicIDHdr = ? "
                                                             "AND nTopicDetID = ?"),
                                              {topicListId, topicNumber})
                                      .toString()
                                      .trimmed();
            throw db::CodeRefusal(
                QStringLiteral("The topic \"%1\" is recorded as covered on %2: it cannot be deleted.")
                    .arg(topic, db::rowsInWords(database, QStringLiteral("SecNewRptCrdDetTopicCvd"),
                                                QStringLiteral("nfkTopicIDHdr"), QStringLiteral("secondary report cards"),
                                                QStringLiteral("r.nfkTopicIDHdr = ? AND r.nfkTopicDetID = ?"),
                                                {topicListId, topicNumber})));
        }
        // Both numbers are needed, since another list may hold the same topic number. The head
        // stays even when its last topic goes, so only the topics table is announced.
        database.exec(QStringLiteral("DELETE FROM m_TopicDetailsDet WHERE nTopicDetID = ? AND nTopicIDHdr = ?"),
                      {topicNumber, topicListId});
        database.announceChange(kTopics);
    });
}

db::BoundQuery topicSubjectsQuery()
{
    // Subjects is joined twice: ms is the subject set for the class, sub the subjects whose
    // nMainId points at it. The grouping gives each sub-subject once, and the id settles the order
    // of equal names. No values are bound here; LoadSubjectList supplies the year and class.
    return {QStringLiteral("SELECT sub.nsubjectid, sub.ssubjectname AS SubjectName FROM Subjects ms "
                           "INNER JOIN ClassSubjects cs ON ms.nsubjectid = cs.nsubjectid "
                           "INNER JOIN Subjects sub ON ms.nsubjectid = sub.nMainId "
                           "WHERE cs.nyearid = ? AND cs.nclassid = ? GROUP BY sub.nsubjectid, sub.ssubjectname "
                           "ORDER BY %1, sub.nsubjectid")
                .arg(modMain::gcnMain().dialect().nameOrder(QStringLiteral("sub.ssubjectname"))),
            {}};
}

} // namespace report_cards
