#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/shown_entries.h"

#include <QString>
#include <QVector>
#include <optional>

// The topics covered (tables m_TopicDetailsHdr and m_TopicDetailsDet): for an
// academic year, class, term, assessment type and subject, one topic list
// (its id nTopicID) with its topics numbered within the list from 1
// (nTopicDetID). Every statement on the two tables. The secondary report card
// reads a list's topic lines and records the pairs (list id, topic number).
namespace report_cards {

// The five values that name one topic list.
struct TopicListKey {
    int yearId = 0;
    int classId = 0;
    int termId = 0;
    int examTypeId = 0;
    int subjectId = 0;  // a sub-subject's nsubjectid
    // The class, term, assessment type and subject as the window showed
    // them, which a save compares with the entries their numbers name then.
    QVector<db::ShownEntry> shown = {};
};

// One topic of a list. A topic is named by both numbers.
struct TopicLine {
    int topicListId = 0;   // m_TopicDetailsHdr.nTopicID = m_TopicDetailsDet.nTopicIDHdr
    int topicNumber = 0;   // m_TopicDetailsDet.nTopicDetID, 1 for the list's first topic
    QString description;   // vTopicDesc as typed; an empty text when none was stored
};

// The topic lines of a year, class, term, assessment type and subject, by
// topic number; empty when no list is stored for them.
QVector<TopicLine> topicLines(db::Database& database, const TopicListKey& key);

// The id of the list stored for the key; nothing when there is none.
std::optional<int> topicListId(db::Database& database, const TopicListKey& key);

// A row of the topics window's grid: a stored topic (its number) or one typed
// in since the list was read (number 0).
struct TopicEntry {
    int topicNumber = 0;
    QString description;
};

// Saves the key's list in one transaction and returns its id: the list is
// created when missing (its id the largest plus one, 1 for the first);
// every stored topic given is written again under its number, every new one
// is added with the next number of its list, in the order given. Topics not
// given are left as they are. Throws db::DbError, leaving nothing of the
// save, on any failure.
int saveTopicList(db::Database& database, const TopicListKey& key, const QVector<TopicEntry>& entries);

// Deletes the key's list with all its topics, in one transaction; nothing
// happens when there is none. Refused (db::CodeRefusal) while a report card
// records a topic of the list as covered.
void deleteTopicList(db::Database& database, const TopicListKey& key);

// Deletes one topic of a list at once; refused (db::CodeRefusal) while a
// report card records it as covered.
void deleteTopic(db::Database& database, int topicListId, int topicNumber);

// The subject list of the topics window (columns nsubjectid, SubjectName):
// the sub-subjects of the subjects set for a class in a year, each once, by
// name. Placeholders, in order: year id, class id.
db::BoundQuery topicSubjectsQuery();

} // namespace report_cards
