#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"

#include <QList>
#include <QString>

namespace assessment {

// A subject or topic the reception classes are reported on; id 0 for one not
// stored yet.
struct ReceptionTopic {
    int id = 0;
    QString name;
    QString description;
};

// The reception topics (RecpMstr), kept as one list. Reception comments are
// stored under a topic's id, so the id of every topic that stays on the list
// is kept.
struct ReceptionTopics {
    // Every topic in id order.
    static QList<ReceptionTopic> All(db::Database& database);
    // Columns SubTopicID, SubTopicName of every topic, in id order.
    static db::BoundQuery ListQuery();
    // Replaces the stored list by `topics`, whole or not at all: stored topics
    // missing from it are deleted, those on it (the first time their id
    // appears) changed, the others added under new ids numbered after every
    // id there was. Texts are stored without surrounding blanks. Returns the
    // id of each topic, in order. A topic that reception comments still name
    // is not deleted: the save is refused in words (db::CodeRefusal).
    static QList<int> Replace(db::Database& database, const QList<ReceptionTopic>& topics);
};

} // namespace assessment
