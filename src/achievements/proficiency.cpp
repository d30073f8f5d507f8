#include "achievements/proficiency.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "platform/db/db_error.h"
#include "students/admission_numbers.h"
#include "students/shown_students.h"

#include <QSqlQuery>
#include <algorithm>

namespace achievements {

namespace {

struct ListSource {
    const char* table;
    const char* id;
    const char* name;
};

ListSource sourceOf(ListKind kind)
{
    switch (kind) {
    case ListKind::Arts: return {"Arts", "artId", "artName"};
    case ListKind::ArtAchievements: return {"ArtsAchievements", "aAchievementId", "aAchievement"};
    case ListKind::Sports: return {"Sports", "sportId", "sportName"};
    case ListKind::SportsAchievements: return {"SportsAchievements", "sAchievementId", "sAchievement"};
    case ListKind::Discipline: return {"Discipline", "DisciplineID", "Discipline"};
    case ListKind::Level: return {"DisciplineLevel", "nLevelID", "vLevel"};
    }
    return {"Arts", "artId", "artName"};
}

constexpr Group kGroups[] = {Group::Arts, Group::Sports, Group::Discipline};

const QString kRecordNotSaved = QStringLiteral("the student's record is not saved.");

// Keeps an entry of a list for this transaction: its deletion and the saves
// naming it wait for each other, so no student is left naming one deleted.
void lockListItem(db::Database& database, ListKind kind, int id)
{
    db::lockName(database, QStringLiteral("%1.%2").arg(QLatin1String(sourceOf(kind).table)).arg(id));
}

Group groupOf(ListKind kind)
{
    switch (kind) {
    case ListKind::Arts:
    case ListKind::ArtAchievements: return Group::Arts;
    case ListKind::Sports:
    case ListKind::SportsAchievements: return Group::Sports;
    case ListKind::Discipline:
    case ListKind::Level: return Group::Discipline;
    }
    return Group::Arts;
}

bool isItemList(ListKind kind)
{
    return kind == ListKind::Arts || kind == ListKind::Sports || kind == ListKind::Discipline;
}

// The student's stored rows naming entries of a list: the arts, sports or
// discipline records, or the achievements or levels of one item; `where` is
// over alias r.
struct StoredRows {
    QString table;
    QString column;
    QString where;
    QVariantList params;
};

StoredRows storedRowsOf(ListKind kind, const QString& admnNo, int itemId)
{
    const QString status(statusOf(groupOf(kind)));
    if (isItemList(kind))
        return {QStringLiteral("studProficiency"), QStringLiteral("pid"),
                QStringLiteral("r.sadmnno = ? AND r.status = ?"), {admnNo, status}};
    return {QStringLiteral("Achievements"), QStringLiteral("AchievementId"),
            QStringLiteral("r.sadmnno = ? AND r.Art_SportId = ? AND r.Status = ?"), {admnNo, itemId, status}};
}

// The entries of a list the student's stored rows hold: a save writing them
// again keeps them as they stand, gone under an earlier release or not.
QVector<int> storedIdsOf(db::Database& database, const QString& admnNo, ListKind kind, int itemId)
{
    const StoredRows rows = storedRowsOf(kind, admnNo, itemId);
    QVector<int> ids;
    for (const QVariantList& row :
         database.readAll(QStringLiteral("SELECT r.%1 FROM %2 r WHERE %3").arg(rows.column, rows.table, rows.where),
                          rows.params)
             .rows)
        ids << row.value(0).toInt();
    return ids;
}

// Refuses the save when one of the entries it names was deleted meanwhile,
// their locks held (lockNamedEntries); one the student's stored rows hold
// (`kept`) is written again as it stands.
void keepNamedItems(db::Database& database, ListKind kind, QVector<int> ids, const QVector<int>& kept)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ids.removeIf([&kept](int id) { return kept.contains(id); });
    if (ids.isEmpty())
        return;
    const ListSource source = sourceOf(kind);
    QVariantList params;
    for (int id : std::as_const(ids))
        params << id;
    const int stored = database
                           .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IN (%3)")
                                       .arg(QLatin1String(source.table), QLatin1String(source.id),
                                            QStringList(ids.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                                   params)
                           .toInt();
    if (stored != ids.size())
        throw db::DbError::other(QStringLiteral("An entry of the list %1 has been deleted meanwhile. Choose another.")
                                     .arg(QLatin1String(source.table)));
}

// The arts and sports ticked and the achievements given to `itemId`, each
// kept for the save.
void keepNamedItems(db::Database& database, const QString& admnNo, const ProficiencyTicks& ticks, Group group,
                    int itemId, const QVector<int>& achievementIds)
{
    for (ListKind kind : {ListKind::Arts, ListKind::Sports})
        keepNamedItems(database, kind, ticks.ticked[int(groupOf(kind))], storedIdsOf(database, admnNo, kind, 0));
    for (ListKind kind : {ListKind::ArtAchievements, ListKind::SportsAchievements})
        if (groupOf(kind) == group)
            keepNamedItems(database, kind, achievementIds, storedIdsOf(database, admnNo, kind, itemId));
}

// The discipline codes and levels (of `itemId`) a save names, which the
// assessment setup's windows delete: kept for the save under their codes'
// locks, and the save refused naming one deleted meanwhile.
void keepNamedDiscipline(db::Database& database, const QString& admnNo, const QVector<int>& codes,
                         const QVector<int>& levels, int itemId)
{
    const auto keys = [](const QVector<int>& ids) { return QVariantList(ids.cbegin(), ids.cend()); };
    db::refuseDeletedCodes(
        database,
        {{QStringLiteral("Discipline"), keys(codes), keys(storedIdsOf(database, admnNo, ListKind::Discipline, 0))},
         {QStringLiteral("DisciplineLevel"), keys(levels),
          levels.isEmpty() ? QVariantList() : keys(storedIdsOf(database, admnNo, ListKind::Level, itemId))}},
        kRecordNotSaved);
}

// The locks of the entries a save names (`itemId` the art's or sport's whose
// achievements it writes, `disciplineCodes` and `levels` the discipline's),
// taken before the student's and before keepNamedItems, keepNamedDiscipline
// and the comparison with the entries shown check them, in one order (every
// list in turn, ids rising) so that two saves never wait for each other's:
// the list's mend of a record naming an entry gone under an earlier release
// takes that entry's lock, then the student's, and the save reads the
// records it keeps as the mend left them.
void lockNamedEntries(db::Database& database, const ProficiencyTicks& ticks, Group group, int itemId,
                      const QVector<int>& achievementIds, const QVector<int>& disciplineCodes,
                      const QVector<int>& levels)
{
    for (ListKind kind : {ListKind::Arts, ListKind::Sports, ListKind::ArtAchievements, ListKind::SportsAchievements}) {
        const bool ofGroup = groupOf(kind) == group;
        QVector<int> ids;
        if (isItemList(kind)) {
            ids = ticks.ticked[int(groupOf(kind))];
            if (ofGroup)
                ids << itemId;
        } else if (ofGroup) {
            ids = achievementIds;
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (int id : std::as_const(ids))
            lockListItem(database, kind, id);
    }
    const auto keys = [](const QVector<int>& ids) { return QVariantList(ids.cbegin(), ids.cend()); };
    db::lockNamedCodes(database, {{QStringLiteral("Discipline"), keys(disciplineCodes)},
                                  {QStringLiteral("DisciplineLevel"), keys(levels)}});
}

void deleteItemAchievements(db::Database& database, const QString& admnNo, Group group, int itemId)
{
    database.exec(QStringLiteral("DELETE FROM Achievements WHERE sadmnno = ? AND Art_SportId = ? AND Status = ?"),
                  {admnNo, itemId, QString(statusOf(group))});
}

// One save of a student's ticks and achievements at a time: a second
// workstation waits, then replaces what the first stored.
void lockStudent(db::Database& database, const QString& admnNo)
{
    db::lockName(database, QStringLiteral("studProficiency.%1").arg(admnNo));
}

// The student shown is the one the number names (it may have been given
// to another since), then the student's own lock.
void lockShownStudent(db::Database& database, const QString& admnNo, const QString& shownFirstName)
{
    students::refuseReplacedStudents(database, {{admnNo, shownFirstName}}, kRecordNotSaved);
    lockStudent(database, admnNo);
}

void writeProficiency(db::Database& database, const QString& admnNo, const ProficiencyTicks& ticks)
{
    for (Group group : kGroups)
        for (int id : ticks.unticked[int(group)])
            deleteItemAchievements(database, admnNo, group, id);
    database.exec(QStringLiteral("DELETE FROM studProficiency WHERE sadmnno = ?"), {admnNo});
    db::PreparedStatement insert =
        database.prepare(QStringLiteral("INSERT INTO studProficiency (sadmnno, pid, status) VALUES (?, ?, ?)"));
    for (Group group : kGroups)
        for (int id : ticks.ticked[int(group)])
            insert.exec({admnNo, id, QString(statusOf(group))});
}

void writeAchievements(db::Database& database, const QString& admnNo, Group group, int itemId,
                       const QVector<int>& achievementIds)
{
    deleteItemAchievements(database, admnNo, group, itemId);
    db::PreparedStatement insert = database.prepare(
        QStringLiteral("INSERT INTO Achievements (sadmnno, Art_SportId, AchievementId, Status) VALUES (?, ?, ?, ?)"));
    for (int id : achievementIds)
        insert.exec({admnNo, itemId, id, QString(statusOf(group))});
}

} // namespace

QChar statusOf(Group group)
{
    switch (group) {
    case Group::Arts: return QLatin1Char('A');
    case Group::Sports: return QLatin1Char('S');
    case Group::Discipline: return QLatin1Char('D');
    }
    return QLatin1Char('D');
}

QVector<ListItem> listItems(db::Database& database, ListKind kind)
{
    const ListSource source = sourceOf(kind);
    QSqlQuery rows = database.exec(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                       .arg(QLatin1String(source.id), QLatin1String(source.name),
                                            QLatin1String(source.table)));
    QVector<ListItem> items;
    while (rows.next())
        items.append({rows.value(0).toInt(), rows.value(1).toString()});
    return items;
}

std::optional<FoundStudent> findStudent(db::Database& database, const QString& typed)
{
    const QString stored = students::storedAdmissionNumber(database, typed.trimmed());
    if (stored.isEmpty())
        return std::nullopt;
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT sfirstname, slastname, sinitials FROM Students WHERE sadmnno = ?"), {stored});
    if (!row.next())
        return std::nullopt;
    QString name = row.value(0).toString();
    if (!row.value(1).isNull())
        name += QLatin1Char(' ') + row.value(1).toString();
    if (!row.value(2).isNull())
        name += QStringLiteral(" .") + row.value(2).toString();
    return FoundStudent{stored, name, row.value(0).toString()};
}

QVector<Proficiency> proficienciesOf(db::Database& database, const QString& admnNo)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT pid, status FROM studProficiency WHERE sadmnno = ?"), {admnNo});
    QVector<Proficiency> found;
    while (rows.next())
    {
        const QString status = rows.value(1).toString().trimmed();
        found.append({rows.value(0).toInt(), status.isEmpty() ? QChar() : status.at(0)});
    }
    return found;
}

QVector<int> achievementIdsOf(db::Database& database, const QString& admnNo, Group group, int itemId)
{
    QSqlQuery rows = database.exec(QStringLiteral("SELECT AchievementId FROM Achievements "
                                                  "WHERE sadmnno = ? AND Art_SportId = ? AND Status = ?"),
                                   {admnNo, itemId, QString(statusOf(group))});
    QVector<int> ids;
    while (rows.next())
        ids << rows.value(0).toInt();
    return ids;
}

QString codeTableOf(ListKind kind)
{
    return QLatin1String(sourceOf(kind).table);
}

QVariantList goneEntriesOf(db::Database& database, const QString& admnNo, ListKind kind, int itemId)
{
    const StoredRows rows = storedRowsOf(kind, admnNo, itemId);
    return db::goneStoredCodes(database, rows.table, rows.column, codeTableOf(kind), rows.where, rows.params);
}

void saveProficiency(db::Database& database, const QString& admnNo, const ProficiencyTicks& ticks,
                     const QString& shownFirstName)
{
    db::runInTransaction(database, [&] {
        lockNamedEntries(database, ticks, Group::Discipline, 0, {}, ticks.ticked[int(Group::Discipline)], {});
        lockShownStudent(database, admnNo, shownFirstName);
        keepNamedItems(database, admnNo, ticks, Group::Discipline, 0, {});
        keepNamedDiscipline(database, admnNo, ticks.ticked[int(Group::Discipline)], {}, 0);
        db::refuseReplacedEntries(database, ticks.shown, kRecordNotSaved);
        writeProficiency(database, admnNo, ticks);
    });
}

void saveAchievements(db::Database& database, const QString& admnNo, Group group, int itemId,
                      const QVector<int>& achievementIds, const ProficiencyTicks& ticks,
                      const QString& shownFirstName, const QVector<db::ShownEntry>& shown)
{
    const bool discipline = group == Group::Discipline;
    const QVector<int> disciplineCodes =
        ticks.ticked[int(Group::Discipline)] + (discipline ? QVector<int>{itemId} : QVector<int>());
    db::runInTransaction(database, [&] {
        lockNamedEntries(database, ticks, group, itemId, achievementIds, disciplineCodes,
                         discipline ? achievementIds : QVector<int>());
        lockShownStudent(database, admnNo, shownFirstName);
        keepNamedItems(database, admnNo, ticks, group, itemId, achievementIds);
        if (discipline)
            keepNamedDiscipline(database, admnNo, disciplineCodes, achievementIds, itemId);
        else
            keepNamedDiscipline(database, admnNo, disciplineCodes, {}, 0);
        db::refuseReplacedEntries(database, ticks.shown + shown, kRecordNotSaved);
        if (group == Group::Discipline) {
            writeProficiency(database, admnNo, ticks);
            writeAchievements(database, admnNo, group, itemId, achievementIds);
        } else {
            writeAchievements(database, admnNo, group, itemId, achievementIds);
            writeProficiency(database, admnNo, ticks);
        }
    });
}

void takeOutItemAchievements(db::Database& database, const db::OrphanChange& change)
{
    if (change.entry.isValid())
        return;
    // The students in one order, as two mends at once take them.
    const db::QueryRows records = database.readAll(
        QStringLiteral("SELECT sadmnno, pid, status FROM studProficiency WHERE %1 ORDER BY sadmnno").arg(change.rows.sql),
        change.rows.params);
    for (const QVariantList& record : records.rows) {
        const QString admnNo = record.value(0).toString();
        const QString status = record.value(2).toString().trimmed();
        lockStudent(database, admnNo);
        for (Group group : kGroups)
            if (status == QString(statusOf(group)))
                deleteItemAchievements(database, admnNo, group, record.value(1).toInt());
    }
}

// The students whose records name the item, in the words of a refusal
// ("students: KWAME ASANTE (1001)"); empty when none does.
QString listItemUsers(db::Database& database, ListKind kind, int id)
{
    QString naming;
    QVariantList params;
    switch (kind) {
    case ListKind::Arts:
    case ListKind::Sports: {
        const QString status(statusOf(kind == ListKind::Arts ? Group::Arts : Group::Sports));
        naming = QStringLiteral("SELECT sadmnno FROM studProficiency WHERE pid = ? AND status = ? "
                                "UNION SELECT sadmnno FROM Achievements WHERE Art_SportId = ? AND Status = ?");
        params = {id, status, id, status};
        break;
    }
    case ListKind::ArtAchievements:
    case ListKind::SportsAchievements: {
        const QString status(statusOf(kind == ListKind::ArtAchievements ? Group::Arts : Group::Sports));
        naming = QStringLiteral("SELECT sadmnno FROM Achievements WHERE AchievementId = ? AND Status = ?");
        params = {id, status};
        break;
    }
    case ListKind::Discipline:
    case ListKind::Level:
        return {};
    }
    if (!database.scalar(QStringLiteral("SELECT 1 FROM (%1) n LIMIT 1").arg(naming), params).isValid())
        return {};
    return db::rowsInWords(database, QStringLiteral("Students"), QStringLiteral("sadmnno"), QStringLiteral("students"),
                           QStringLiteral("r.sadmnno IN (%1)").arg(naming), params);
}

void deleteListItem(db::Database& database, ListKind kind, int id)
{
    const ListSource source = sourceOf(kind);
    db::runInTransaction(database, [&] {
        lockListItem(database, kind, id);
        if (const QString users = listItemUsers(database, kind, id); !users.isEmpty()) {
            const QVariant name = database.scalar(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(QLatin1String(source.name), QLatin1String(source.table), QLatin1String(source.id)),
                {id});
            throw db::DbError::other(
                QStringLiteral("%1 is used by %2 and cannot be deleted.").arg(name.toString().trimmed(), users));
        }
        database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(source.table), QLatin1String(source.id)),
                      {id});
        database.announceChange(QLatin1String(source.table));
    });
}

} // namespace achievements
