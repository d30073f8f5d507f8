#pragma once

#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/shown_entries.h"
#include "platform/records/code_table_record.h"

#include <QList>
#include <QVariantList>
#include <optional>

namespace academic {

// A class of the school: its name, level, periods per day, days per week and
// the groups it is taught in and the periods after which a break falls. The
// groups and the breaks are written with the class, in the same transaction.
class Classes : public records::CodeTableRecord {
public:
    explicit Classes(db::Database& database);

    QList<int> Group;
    // The groups ticked as the window showed them: a save naming one whose
    // number was given meanwhile to another group is refused
    // (db::refuseReplacedEntries), nothing stored.
    QVector<db::ShownEntry> ShownGroups;
    bool HasGroup = false;
    int NoPeriods = 0;
    int WeekDays = 0;
    QVariant ClassName() const { return name(); }
    void setClassName(const QVariant& value) { setName(value); }
    // The level's id.
    QVariant Category;
    QVariant ClassID() const { return id(); }
    void setClassID(const QVariant& value) { setId(value); }
    // The periods after which a break falls (1 = after the first). A found class
    // does not carry them: unset, a save leaves the stored breaks as they are.
    std::optional<QList<int>> Breaks;

    records::RecordResult UpdateClass(int lClassID);
    records::RecordResult InsertClass();
    records::RecordResult FindClass(int lClassID);

    // The groups the class's stored rows name that went under an earlier
    // release (Groups::Named lacks them), by id.
    static QVariantList GoneGroupsOf(db::Database& database, int classId);
    // The periods after which the class has a break, as stored.
    static QList<int> BreaksOf(db::Database& database, int classId);
    // The class with its groups and breaks, and its divisions and subjects of
    // the year, all or nothing: refused (db::CodeRefusal), with nothing
    // deleted, while any other row names the class.
    static void DeleteClass(db::Database& database, int classId, int yearId);

    // Puts the properties into the columns the next insert or update writes.
    void storeProperties();

protected:
    void beforeWrite(const QVariant& key) override;
    void writeDependents(const QVariant& key, bool inserting) override;
    void readDependents(const QVariant& key) override;
    QVector<db::NamedCodes> dependentCodes() const override;

private:
    void InsertBreaks(const QVariant& key);
};

// Keeps a level for this transaction: the level's deletion and the saves of
// classes and grade bands naming it wait for each other, so none is left
// naming a level deleted meanwhile.
void lockLevel(db::Database& database, int levelId);
// lockLevel for a save naming the level; throws db::DbError when the level is
// not stored (any longer). A null or 0 level is not looked for, nor is the
// level the row saved again holds already (`kept`: one gone under an earlier
// release stays as it stands).
void lockStoredLevel(db::Database& database, const QVariant& levelId, const QVariant& kept = QVariant());

// The check of the list's Take Out of classes' groups naming a gone group:
// under the lock the class's save takes, refused as that save refuses it
// where a class that has groups would be left with none.
void refuseClassesLeftWithoutGroups(db::Database& database, const db::OrphanChange& change);

} // namespace academic
