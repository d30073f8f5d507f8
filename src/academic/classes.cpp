/*
 * Saves, loads and deletes a class together with the rows that hang on it in ClassGroups and
 * ClassBreaks. An insert or update first copies the properties into the record's fields, then
 * hands over to the base record; the overrides here check the level, write the groups and breaks,
 * and fill the properties again after a find. Deletion works apart from any loaded record, in a
 * transaction of its own, and also takes the class's rows of one year. The free functions at the
 * end guard levels and groups against changes made at the same time.
 */
#include "academic/classes.h"

#include "academic/class_year_tables.h"
#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "platform/db/id_limits.h"
#include "shell/menu_tree.h"

namespace academic {

// The four further columns are those storeProperties fills and readDependents reads back; a column
// added to one place needs the other two.
Classes::Classes(db::Database& database)
    : records::CodeTableRecord(database,
                          records::CodeTableColumns{QStringLiteral("Classes"), QStringLiteral("nclassid"),
                                               QStringLiteral("sclassname"),
                                               {QStringLiteral("nLevelID"), QStringLiteral("nperiods"),
                                                QStringLiteral("weekdays"), QStringLiteral("nHasGroup")},
                                               true, db::kLargestSmallId, {QStringLiteral("sclassname")}})
{
}

void Classes::storeProperties()
{
    setField(QStringLiteral("nLevelID"), Category);
    setField(QStringLiteral("nperiods"), NoPeriods);
    setField(QStringLiteral("weekdays"), WeekDays);
    setField(QStringLiteral("nHasGroup"), HasGroup ? 1 : 0);
}

// The copy has to come first, since the record writes its fields and not the properties.
records::RecordResult Classes::InsertClass()
{
    storeProperties();
    return insertRecord();
}

records::RecordResult Classes::UpdateClass(int lClassID)
{
    storeProperties();
    return updateRecord(lClassID);
}

records::RecordResult Classes::FindClass(int lClassID)
{
    return findRecord(lClassID);
}

void Classes::beforeWrite(const QVariant& key)
{
    // A class saved again keeps its level as it stands, one gone under an
    // earlier release too.
    const QVariant stored =
        key.isNull() ? QVariant()
                     : database().scalar(QStringLiteral("SELECT nLevelID FROM Classes WHERE nclassid = ?"), {key});
    // With level 4 stored, saving 4 again passes even if Levels has lost it, while changing to 5
    // needs a stored level 5. On an insert nothing is kept, so a level other than null or 0 must
    // exist.
    lockStoredLevel(database(), Category, stored);
}

// Group counts only while HasGroup is set; ids still in the list are otherwise ignored, here and
// in writeDependents.
QVector<db::NamedCodes> Classes::dependentCodes() const
{
    if (!HasGroup)
        return {};
    QVariantList groups;
    for (int group : Group)
        groups << group;
    return {{QStringLiteral("Groups"), groups}};
}

void Classes::writeDependents(const QVariant& key, bool inserting)
{
    // A class deleted at another workstation since it was shown keeps no
    // groups or breaks: its deletion held the class's row until it committed,
    // and the update before this found no row.
    if (!inserting && !database().scalar(QStringLiteral("SELECT 1 FROM Classes WHERE nclassid = ?"), {key}).isValid())
        throw db::CodeRefusal(QStringLiteral("The class %1 was deleted: the class is not saved.")
                                  .arg(key.toString()));
    // These checks stand before the DELETE below because the stored group ids are read from the
    // rows it removes; after it, a kept gone group would no longer be recognised.
    if (HasGroup) {
        QVariantList groups;
        for (int group : Group)
            groups << group;
        // The class's groups stored now keep one gone under an earlier release as it stands.
        db::refuseDeletedCodes(database(),
                               {{QStringLiteral("Groups"), groups,
                                 inserting ? QVariantList()
                                           : db::storedCodes(database(), QStringLiteral("ClassGroups"),
                                                             QStringLiteral("ngroupid"), QStringLiteral("nclassid = ?"),
                                                             {key})}},
                               QStringLiteral("the class is not saved."));
        db::refuseReplacedEntries(database(), ShownGroups, QStringLiteral("the class is not saved."));
    }
    // Runs whatever HasGroup says, so a class switched to no groups loses its old rows. The list
    // is then written anew: class 12 with groups 3 and 7 gets (12, 3) and (12, 7).
    if (!inserting)
        database().exec(QStringLiteral("DELETE FROM ClassGroups WHERE nclassid = ?"), {key});
    if (HasGroup && !Group.isEmpty()) {
        db::PreparedStatement insert =
            database().prepare(QStringLiteral("INSERT INTO ClassGroups (nclassid, ngroupid) VALUES (?, ?)"));
        for (int group : Group)
            insert.exec({key, group});
    }
    // Unset breaks leave the stored rows alone, an empty list removes them, and a list such as 2,
    // 4 replaces them.
    if (Breaks)
        InsertBreaks(key);
    database().announceChange(QStringLiteral("Classes"));
}

// Call only with Breaks set, as the list is read without a further test.
void Classes::InsertBreaks(const QVariant& key)
{
    database().exec(QStringLiteral("DELETE FROM ClassBreaks WHERE nclassid = ?"), {key});
    if (Breaks->isEmpty())
        return;
    db::PreparedStatement insert =
        database().prepare(QStringLiteral("INSERT INTO ClassBreaks (nclassid, breakafter) VALUES (?, ?)"));
    for (int after : *Breaks)
        insert.exec({key, after});
}

void Classes::readDependents(const QVariant& key)
{
    // Clears breaks left from earlier use of this object, which a later save would otherwise write
    // to the class just found.
    Breaks.reset();
    Category = field(QStringLiteral("nLevelID"));
    NoPeriods = field(QStringLiteral("nperiods")).toInt();
    WeekDays = field(QStringLiteral("weekdays")).toInt();
    HasGroup = field(QStringLiteral("nHasGroup")).toInt() != 0;
    if (!HasGroup)
        return;
    QList<int> groups;
    QSqlQuery query = database().exec(QStringLiteral("SELECT ngroupid FROM ClassGroups WHERE nclassid = ?"), {key});
    while (query.next())
        groups << query.value(0).toInt();
    Group = groups;
}

QVariantList Classes::GoneGroupsOf(db::Database& database, int classId)
{
    return db::goneStoredCodes(database, QStringLiteral("ClassGroups"), QStringLiteral("ngroupid"),
                               QStringLiteral("Groups"), QStringLiteral("r.nclassid = ?"), {classId});
}

// Reads the breaks a found class leaves unset. The query asks for no order, so callers must not
// rely on one; a class without breaks gives an empty list.
QList<int> Classes::BreaksOf(db::Database& database, int classId)
{
    QList<int> breaks;
    QSqlQuery query = database.exec(QStringLiteral("SELECT breakafter FROM ClassBreaks WHERE nclassid = ?"), {classId});
    while (query.next())
        breaks << query.value(0).toInt();
    return breaks;
}

void Classes::DeleteClass(db::Database& database, int classId, int yearId)
{
    const QString classes = QStringLiteral("Classes");
    db::runInTransaction(database, [&] {
        // The class's lock and row first: a save naming the class, or writing
        // it, waits until this ends, and this for one under way.
        db::holdCodeForDeletion(database, classes, classId);
        // The class's own rows go with it: its groups and breaks, its
        // divisions and subjects of the year. Then the class, only while no
        // other row names it (its rows of other years among them).
        database.exec(QStringLiteral("DELETE FROM ClassGroups WHERE nclassid = ?"), {classId});
        database.exec(QStringLiteral("DELETE FROM ClassBreaks WHERE nclassid = ?"), {classId});
        // Must precede the check below: ClassDivision and ClassSubjects are registered as naming
        // classes, so this year's rows would themselves block the deletion. Rows of another year
        // still do, and the refusal then undoes the deletes above.
        deleteClassYearRows(database, classId, yearId);
        db::refuseCodeInUse(database, classes, classId);
        database.exec(QStringLiteral("DELETE FROM Classes WHERE nclassid = ?"), {classId});
        database.announceChange(classes);
    });
}

// The lock is per level: level 4 locks "Levels.4", so work on other levels is not held up. Whoever
// needs to wait for these saves must use the same name.
void lockLevel(db::Database& database, int levelId)
{
    db::lockName(database, QStringLiteral("Levels.%1").arg(levelId));
}

void lockStoredLevel(db::Database& database, const QVariant& levelId, const QVariant& kept)
{
    if (levelId.isNull() || !levelId.isValid() || levelId.toInt() == 0)
        return;
    // Locked before the lookup, so the level cannot be deleted between being found and the save's
    // commit. A kept level is locked too, though not looked for.
    lockLevel(database, levelId.toInt());
    if (!kept.isNull() && kept.isValid() && kept.toInt() == levelId.toInt())
        return;
    if (!database.scalar(QStringLiteral("SELECT 1 FROM Levels WHERE nLevelID = ?"), {levelId}).isValid())
        throw db::DbError::other(QStringLiteral("The level has been deleted meanwhile. Choose another level."));
}

void refuseClassesLeftWithoutGroups(db::Database& database, const db::OrphanChange& change)
{
    // Only taking rows out can leave a class without groups, so a change that carries an entry
    // passes.
    if (change.entry.isValid())
        return;
    // The lock a class's save takes first (its names'), then the classes'
    // rows, which a save under way holds until it commits.
    const QString classesOfRows = QStringLiteral("SELECT nclassid FROM ClassGroups WHERE %1").arg(change.rows.sql);
    db::lockNameThenRows(database, QStringLiteral("Classes.names"), QStringLiteral("Classes"),
                         QStringLiteral("nclassid IN (%1)").arg(classesOfRows), change.rows.params);
    // Lists classes that have groups but no row outside the change. If the change takes out group
    // 9, a class with groups 3 and 9 passes and one with 9 alone is listed. The condition appears
    // twice in the text, hence its values are passed twice, in the same order.
    QStringList classes = database.firstColumnTexts(
        QStringLiteral("SELECT c.sclassname FROM Classes c WHERE c.nHasGroup <> 0 AND c.nclassid IN (%1) "
                       "AND NOT EXISTS (SELECT 1 FROM ClassGroups g WHERE g.nclassid = c.nclassid AND NOT (%2)) "
                       "ORDER BY c.nclassid")
            .arg(classesOfRows, change.rows.sql),
        change.rows.params + change.rows.params);
    if (classes.isEmpty())
        return;
    // Quotes each name in place for the message: one class reads "The class "5A" has", two read
    // "The classes "5A", "5B" have".
    for (QString& name : classes)
        name = QStringLiteral("\"%1\"").arg(name.trimmed());
    // The list gives a class's group no other: its window ticks one.
    throw db::CodeRefusal(
        QStringLiteral("Group must contain atleast one item! %1 groups and would be left with none; first tick "
                       "another group for %2 in %3 (choose the class, Edit, tick the group, then Save): nothing is "
                       "changed.")
            .arg(classes.size() == 1 ? QStringLiteral("The class %1 has").arg(classes.constFirst())
                                     : QStringLiteral("The classes %1 have").arg(classes.join(QStringLiteral(", "))),
                 classes.size() == 1 ? QStringLiteral("it") : QStringLiteral("each"),
                 shell::menuPath("mnuSetupClass")));
}

} // namespace academic
