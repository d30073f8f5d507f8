#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/shown_entries.h"

#include <QChar>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

// A student's arts, sports and discipline records (studProficiency), with the
// achievements won in each art and sport and the levels of each discipline
// record (Achievements), and the six lists they are chosen from. Failures
// are thrown as db::DbError; every save writes all or nothing.
namespace achievements {

enum class Group { Arts, Sports, Discipline };
// 'A', 'S' or 'D'.
QChar statusOf(Group group);

// The lists: each group's items and the achievements (or levels) of its items.
enum class ListKind { Arts, ArtAchievements, Sports, SportsAchievements, Discipline, Level };

struct ListItem {
    int id = 0;
    QString name;
};

// The rows of one list, in id order.
QVector<ListItem> listItems(db::Database& database, ListKind kind);

struct FoundStudent {
    QString admnNo; // as stored
    QString name;   // first name, then " last name" and " .initials" where present
    QString firstName; // as stored, what a save compares
};
// The student of a typed admission number, found by its numeric value.
std::optional<FoundStudent> findStudent(db::Database& database, const QString& typed);

struct Proficiency {
    int id = 0;
    QChar status;
};
QVector<Proficiency> proficienciesOf(db::Database& database, const QString& admnNo);
// The achievement (or level) ids stored for one item of a group.
QVector<int> achievementIdsOf(db::Database& database, const QString& admnNo, Group group, int itemId);

// The table of a list, as registered among the lists of codes.
QString codeTableOf(ListKind kind);
// The entries the student's stored rows name that went under an earlier
// release (the lists lack them): of an items list, the student's arts, sports
// or discipline records; of an achievements list, those of the item `itemId`.
// By id.
QVariantList goneEntriesOf(db::Database& database, const QString& admnNo, ListKind kind, int itemId = 0);

// The ticks of the three first lists: the items ticked and those not, per group.
struct ProficiencyTicks {
    QVector<int> ticked[3];
    QVector<int> unticked[3];
    // The items ticked as the window showed them, by their list's table
    // (codeTableOf), id and name; empty: not compared.
    QVector<db::ShownEntry> shown = {};
};

// The student's proficiencies replaced by the ticked items; the achievements
// of every unticked item removed. Refused (db::DbError) when an art, sport or
// discipline code ticked, or an achievement or level given, was deleted
// meanwhile; one the student's stored rows hold is written again as it
// stands, gone under an earlier release or not. Refused too where the
// student shown by `shownFirstName` no longer holds the number
// (students::refuseReplacedStudents; empty: not compared), or an item of
// ticks.shown was deleted and its number given to another
// (db::refuseReplacedEntries), as are the achievements' saves.
void saveProficiency(db::Database& database, const QString& admnNo, const ProficiencyTicks& ticks,
                     const QString& shownFirstName = QString());
// One item's achievements (or levels) replaced by these, and the
// proficiencies saved, in one transaction. The discipline group saves the
// proficiencies first, so the levels of its item stay even when it is unticked.
// `shown`: the item and the achievements as the window showed them, compared
// as ticks.shown is.
void saveAchievements(db::Database& database, const QString& admnNo, Group group, int itemId,
                      const QVector<int>& achievementIds, const ProficiencyTicks& ticks,
                      const QString& shownFirstName = QString(), const QVector<db::ShownEntry>& shown = {});

// Deletes the entry of an arts or sports list unless a student's row names
// it (looked for under the entry's lock, which the saves above take for what
// they name): db::DbError naming the entry, with nothing deleted, when one does.
void deleteListItem(db::Database& database, ListKind kind, int id);

// The check of the list's Take Out of students' records naming a gone item:
// under each student's lock, as the save takes it, the student's
// achievements (or levels) of the item go with the record, as the save
// takes them with an unticked item.
void takeOutItemAchievements(db::Database& database, const db::OrphanChange& change);

} // namespace achievements
