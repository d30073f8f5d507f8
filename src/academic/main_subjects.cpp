/*
 * Reads and writes the two levels kept in one table, Subjects: a row with nMainId 0 is a main
 * subject, another row names its main subject there. The saving and deleting functions each run in
 * one transaction, with their checks ahead of the writes those checks guard, and announce the
 * change at the end. A refusal is thrown as an exception, which leaves the transaction before the
 * announcement. checkMainSubjectMend only checks, and leaves the writing to its caller.
 */
#include "academic/main_subjects.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>
#include <limits>

namespace academic {

namespace {

const QString kSubjects = QStringLiteral("Subjects");

// Ids of subjects stay within the 16-bit range the other windows read them in.
int nextSubjectId(db::Database& database)
{
    return db::nextId(database, kSubjects, QStringLiteral("nsubjectid"), std::numeric_limits<qint16>::max());
}

// Expects to run inside the caller's transaction, with mainId naming a main subject already in
// place.
void writeSubSubjects(db::Database& database, int mainId, const MainSubjectSave& save)
{
    const int last = save.lastPeriod ? 1 : 0;
    const int activity = save.activity ? 1 : 0;
    for (const SubSubject& sub : save.subSubjects) {
        // An id counts as stored only while its row is still under this main subject. Saving {0,
        // "Oral"} and {12, "Essay"} under main subject 3 inserts Oral; Essay updates row 12 if
        // that row has nMainId 3, and is otherwise inserted under a new id.
        const bool stored =
            sub.id != 0
            && database.scalar(QStringLiteral("SELECT nsubjectid FROM Subjects WHERE nsubjectid = ? AND nMainId = ?"),
                               {sub.id, mainId})
                   .isValid();
        if (stored) {
            // Only the name of a stored sub-subject changes here.
            database.exec(QStringLiteral("UPDATE Subjects SET ssubjectname = ? WHERE nsubjectid = ? AND nMainId = ?"),
                          {sub.name, sub.id, mainId});
        } else {
            // The id is asked for anew at each insertion, after the previous row is in the table,
            // so that two sub-subjects added by one save do not get the same one.
            database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, lastperiod, "
                                         "activity, nMainId) VALUES (?, ?, ?, ?, ?, ?)"),
                          {nextSubjectId(database), sub.name, sub.shortName, last, activity, mainId});
        }
    }
}

// A main subject deleted at another workstation since the window read it
// takes neither a new name nor sub-subjects: its deletion and this save wait
// for each other.
void refuseDeletedMainSubject(db::Database& database, int mainId)
{
    db::refuseDeletedCodes(database, {{kSubjects, {mainId}}}, QStringLiteral("the subject is not saved."));
}

} // namespace

QVector<MainSubject> mainSubjectsOf(db::Database& database)
{
    QVector<MainSubject> found;
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT nsubjectid, ssubjectname, nRoomID FROM Subjects WHERE nMainId = 0 ORDER BY nsubjectid"));
    // The room is kept as the QVariant that was read, so a null nRoomID stays distinct from a room
    // id of 0.
    while (query.next())
        found.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2)});
    return found;
}

// mainId must be a real subject's id: 0 would select the main subjects themselves.
QVector<SubSubject> subSubjectsOf(db::Database& database, int mainId)
{
    QVector<SubSubject> found;
    QSqlQuery query = database.exec(QStringLiteral("SELECT nsubjectid, ssubjectname, sshortname FROM Subjects "
                                                   "WHERE nMainId = ? ORDER BY nsubjectid"),
                                    {mainId});
    while (query.next())
        found.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    return found;
}

db::BoundQuery mainSubjectsExceptQuery(db::Database& database, const QVariantList& listedIds)
{
    // 0 is never a subject's id: the list of placeholders is never empty.
    QStringList marks{QStringLiteral("?")};
    QVariantList ids{0};
    for (const QVariant& id : listedIds) {
        marks << QStringLiteral("?");
        ids << id;
    }
    // For listed ids 4 and 9 the marks are ?,?,? and the values 0, 4, 9. Marks and values grow in
    // the same loop, so their counts agree. With nothing listed only the 0 remains, which excludes
    // no subject.
    return {QStringLiteral("SELECT nsubjectid, ssubjectname FROM Subjects "
                           "WHERE nsubjectid NOT IN (%1) AND nMainId = 0 "
                           "ORDER BY %2, nsubjectid")
                .arg(marks.join(QLatin1Char(',')),
                     database.dialect().nameOrder(QStringLiteral("ssubjectname"))),
            ids};
}

int subjectNameLength(db::Database& database)
{
    // The length the database declares for the column; the schema's when the
    // driver does not report one.
    constexpr int declared = 50;
    const QSqlRecord record = database.handle().record(kSubjects);
    const int index = record.indexOf(QStringLiteral("ssubjectname"));
    // A column that is not found gives -1, and a length of 0 or less falls back to the declared
    // 50.
    const int length = index >= 0 ? record.field(index).length() : -1;
    return length > 0 ? length : declared;
}

// Main subjects and sub-subjects are compared alike. For a subject not stored yet, a subjectId of
// 0 excludes no row.
bool subjectNameTaken(db::Database& database, const QString& name, int subjectId)
{
    return database
        .scalar(QStringLiteral("SELECT nsubjectid FROM Subjects "
                               "WHERE name_key(rtrim(ssubjectname)) = name_key(rtrim(?)) "
                               "AND nsubjectid <> ?"),
                {name, subjectId})
        .isValid();
}

int mainSubjectNamed(db::Database& database, const QString& name)
{
    // Only main subjects are searched, so a sub-subject with the same name is not returned,
    // although subjectNameTaken would count it.
    const QVariant found = database.scalar(QStringLiteral("SELECT nsubjectid FROM Subjects WHERE nMainId = 0 "
                                                          "AND name_key(rtrim(ssubjectname)) = name_key(rtrim(?)) "
                                                          "ORDER BY nsubjectid LIMIT 1"),
                                           {name});
    return found.isValid() ? found.toInt() : 0;
}

int saveMainSubject(db::Database& database, const MainSubjectSave& save)
{
    return db::runInTransaction(database, [&] {
        int mainId = save.mainId;
        switch (save.kind) {
        case MainSubjectSave::Kind::Insert:
            // The new id replaces save.mainId, so the sub-subjects below go under the row just
            // inserted and the caller gets its id back.
            mainId = nextSubjectId(database);
            database.exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId) VALUES (?, ?, 0)"),
                          {mainId, save.name});
            break;
        // save.name is not used for this kind; the stored name stays.
        case MainSubjectSave::Kind::AddTo:
            refuseDeletedMainSubject(database, mainId);
            break;
        case MainSubjectSave::Kind::Rename:
            refuseDeletedMainSubject(database, mainId);
            database.exec(QStringLiteral("UPDATE Subjects SET ssubjectname = ? WHERE nsubjectid = ?"),
                          {save.name, mainId});
            break;
        }
        // Comes after the switch because the sub-subjects need the final mainId, and a main
        // subject known to be in place.
        if (save.writeSubSubjects)
            writeSubSubjects(database, mainId, save);
        database.announceChange(kSubjects);
        return mainId;
    });
}

void deleteSubSubject(db::Database& database, int id, int mainId)
{
    db::runInTransaction(database, [&] {
        db::refuseCodeInUse(database, kSubjects, id);
        // If the row has since been put under another main subject, the nMainId condition matches
        // nothing and the row stays, without an error.
        database.exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid = ? AND nMainId = ?"), {id, mainId});
        database.announceChange(kSubjects);
    });
}

// Sub-subjects must go first, because they name their main subject and would make its own check
// refuse. With mainIds {3} and subjectIds {3}, the rows under 3 are checked and deleted, then 3
// itself. An id given only in mainIds loses its sub-subjects but stays. As in subSubjectsOf, 0
// must not be among mainIds.
void deleteSubjects(db::Database& database, const QVector<int>& mainIds, const std::vector<int>& subjectIds)
{
    db::runInTransaction(database, [&] {
        // A main subject's sub-subjects go with it, each only while no other
        // row names it; then the subject itself, only while none names it.
        for (int mainId : mainIds) {
            // Held before the sub-subjects are listed, so that a save at another workstation
            // cannot add one between the checks and the DELETE.
            db::holdCodeForDeletion(database, kSubjects, mainId);
            for (const SubSubject& sub : subSubjectsOf(database, mainId))
                db::refuseCodeInUse(database, kSubjects, sub.id);
            database.exec(QStringLiteral("DELETE FROM Subjects WHERE nMainId = ?"), {mainId});
        }
        for (int id : subjectIds) {
            db::refuseCodeInUse(database, kSubjects, id);
            database.exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid = ?"), {id});
        }
        database.announceChange(kSubjects);
    });
}

void checkMainSubjectMend(db::Database& database, const db::OrphanChange& change)
{
    // A change that does not set nMainId cannot upset the two levels.
    if (!change.gives("nMainId"))
        return;
    // Looks for the chosen main subject among the rows about to be changed. The parameters of the
    // spliced condition come first and the entry last, in the order of the placeholders.
    if (database
            .scalar(QStringLiteral("SELECT 1 FROM Subjects WHERE %1 AND nsubjectid = ?").arg(change.rows.sql),
                    change.rows.params + QVariantList{change.entry})
            .isValid())
        throw db::CodeRefusal(QStringLiteral("A subject is not its own main subject: nothing is changed."));
    const std::optional<QVariantList> given = database.firstRow(
        QStringLiteral("SELECT rtrim(ssubjectname), nMainId FROM Subjects WHERE nsubjectid = ?"), {change.entry});
    // Refuses a third level: if subject 12 has nMainId 3, nothing may be put under 12. An entry
    // that is not found passes this test.
    if (given && given->value(1).toInt() != 0)
        throw db::CodeRefusal(QStringLiteral("The subject \"%1\" is itself a sub-subject: sub-subjects are given a "
                                             "main subject: nothing is changed.")
                                  .arg(given->value(0).toString()));
}

} // namespace academic
