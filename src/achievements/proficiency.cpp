#include "achievements/proficiency.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "students/admission_numbers.h"

#include <QSqlQuery>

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
    return FoundStudent{stored, name};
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

void saveProficiency(db::Database& database, const QString& admnNo, const ProficiencyTicks& ticks)
{
    db::Transaction transaction(database);
    lockStudent(database, admnNo);
    writeProficiency(database, admnNo, ticks);
    transaction.commit();
}

void saveAchievements(db::Database& database, const QString& admnNo, Group group, int itemId,
                      const QVector<int>& achievementIds, const ProficiencyTicks& ticks)
{
    db::Transaction transaction(database);
    lockStudent(database, admnNo);
    if (group == Group::Discipline) {
        writeProficiency(database, admnNo, ticks);
        writeAchievements(database, admnNo, group, itemId, achievementIds);
    } else {
        writeAchievements(database, admnNo, group, itemId, achievementIds);
        writeProficiency(database, admnNo, ticks);
    }
    transaction.commit();
}

} // namespace achievements
