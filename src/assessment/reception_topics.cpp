#include "assessment/reception_topics.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QMap>
#include <QSet>

namespace assessment {

QList<ReceptionTopic> ReceptionTopics::All(db::Database& database)
{
    QSqlQuery rows =
        database.exec(QStringLiteral("SELECT SubTopicID, SubTopicName, SubDesc FROM RecpMstr ORDER BY SubTopicID"));
    QList<ReceptionTopic> topics;
    while (rows.next())
        topics.append({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString()});
    return topics;
}

db::BoundQuery ReceptionTopics::ListQuery()
{
    return {QStringLiteral("SELECT SubTopicID, SubTopicName FROM RecpMstr ORDER BY SubTopicID"), {}};
}

QList<int> ReceptionTopics::Replace(db::Database& database, const QList<ReceptionTopic>& topics)
{
    return db::runInTransaction(database, [&] {
        // One save of the list at a time: a second workstation waits, then its
        // list replaces the first one's and its new topics take the next ids.
        db::lockName(database, QStringLiteral("RecpMstr"));
        QSet<int> stored;
        int largest = 0;
        QSqlQuery ids = database.exec(QStringLiteral("SELECT SubTopicID FROM RecpMstr"));
        while (ids.next()) {
            stored.insert(ids.value(0).toInt());
            largest = qMax(largest, ids.value(0).toInt());
        }
        QSet<int> kept;
        for (const ReceptionTopic& topic : topics)
            if (stored.contains(topic.id))
                kept.insert(topic.id);
        // A topic that reception comments name stays: the whole list is
        // refused, naming who uses it. The topics' locks are taken in the
        // order of their names, as a save of comments takes them.
        QMap<QString, int> removed;
        for (int id : stored)
            if (!kept.contains(id))
                removed.insert(db::codeLockName(QStringLiteral("RecpMstr"), id), id);
        for (int id : removed) {
            db::refuseCodeInUse(database, QStringLiteral("RecpMstr"), id);
            database.exec(QStringLiteral("DELETE FROM RecpMstr WHERE SubTopicID = ?"), {id});
        }
        // New topics are numbered after every id there was, so none takes the
        // id of a topic just taken off the list.
        QList<int> givenIds;
        QSet<int> written;
        for (const ReceptionTopic& topic : topics) {
            int id = topic.id;
            const QString name = topic.name.trimmed();
            const QString description = topic.description.trimmed();
            if (kept.contains(id) && !written.contains(id)) {
                database.exec(QStringLiteral("UPDATE RecpMstr SET SubTopicName = ?, SubDesc = ? WHERE SubTopicID = ?"),
                              {name, description, id});
            } else {
                id = ++largest;
                database.exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES (?, ?, ?)"),
                              {id, name, description});
            }
            written.insert(id);
            givenIds << id;
        }
        database.announceChange(QStringLiteral("RecpMstr"));
        return givenIds;
    });
}

} // namespace assessment
