/*
 * Reads, replaces and measures the subjects a teacher takes in one year, stored as one
 * TeacherSubjects row per class, division and subject. teacherSubjectsOf runs teacherSubjectsQuery
 * and turns its rows into TeacherSubject values; replaceTeacherSubjects writes a full set back in
 * one transaction. That save and lockGivenTeacherSubjects build their lock names with
 * teacherSubjectsLock, so they exclude each other for the same teacher and year. The last two
 * functions supply the periods still open for a subject and the query of the subjects a class can
 * be given.
 */
#include "staff/teacher_subjects.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "staff/teachers.h"

#include <QSqlQuery>

namespace staff {

// The reader takes the columns by position, so their order must not change. The ids from T are the
// stored ones; those from C, D and S at positions 6 to 8 are null when the join finds no match,
// which is how a missing code is recognised. Left joins keep such rows in the result.
db::BoundQuery teacherSubjectsQuery(int yearId, const QString& teacherCode)
{
    return {QStringLiteral("SELECT C.sclassname, T.nclassid, T.divisionid, S.ssubjectname, T.nsubjectid, "
                           "COALESCE(T.nmax, 0), C.nclassid, D.divname, S.nsubjectid "
                           "FROM TeacherSubjects T "
                           "LEFT JOIN Subjects S ON S.nsubjectid = T.nsubjectid "
                           "LEFT JOIN Classes C ON C.nclassid = T.nclassid "
                           "LEFT JOIN Division D ON D.divname = T.divisionid "
                           "WHERE T.tempid = ? AND T.nyearid = ? "
                           "ORDER BY T.nclassid, T.divisionid, S.ssubjectname, T.nsubjectid"),
            {teacherCode, yearId}};
}

QVector<TeacherSubject> teacherSubjectsOf(db::Database& database, int yearId, const QString& teacherCode)
{
    // A row naming a class, division or subject gone under an earlier release
    // is shown by the code's key, and kept on a save that keeps it.
    const db::BoundQuery query = teacherSubjectsQuery(yearId, teacherCode);
    QSqlQuery rows = database.exec(query.sql, query.params);
    QVector<TeacherSubject> found;
    while (rows.next()) {
        TeacherSubject row{rows.value(1).toInt(), rows.value(0).toString(), rows.value(2).toString(),
                           rows.value(4).toInt(), rows.value(3).toString(), rows.value(5).toDouble()};
        row.divisionName = row.division;
        if (rows.value(6).isNull())
            row.className = db::goneCodeName(QStringLiteral("Classes"), row.classId);
        // A blank division finds no match either, but it names nothing and so is not reported as
        // gone.
        if (rows.value(7).isNull() && !row.division.trimmed().isEmpty())
            row.divisionName = db::goneCodeName(QStringLiteral("Division"), row.division);
        if (rows.value(8).isNull())
            row.subjectName = db::goneCodeName(QStringLiteral("Subjects"), row.subjectId);
        found.push_back(row);
    }
    return found;
}

QString teacherSubjectsLock(int yearId, const QString& teacherCode)
{
    // The code is trimmed so that padding does not give one teacher two locks: year 5 and " T12 "
    // give "TeacherSubjects.5-T12".
    return QStringLiteral("TeacherSubjects.%1-%2").arg(yearId).arg(teacherCode.trimmed());
}

void replaceTeacherSubjects(db::Database& database, int yearId, const QString& typedCode,
                            const QVector<TeacherSubject>& rows, const QString& shownTeacherName)
{
    // The delete and the inserts both use this stored form; with the typed one, they could address
    // different rows from those read.
    const QString teacherCode = storedTeacherCode(typedCode);
    QVariantList classes;
    QVariantList divisions;
    QVariantList subjects;
    QVector<QVariantList> written;
    for (const TeacherSubject& row : rows) {
        classes << row.classId;
        divisions << row.division;
        subjects << row.subjectId;
        written << QVariantList{row.classId, row.division, row.subjectId};
    }
    db::runInTransaction(database, [&] {
        // The codes first, as the list's mend of rows naming one gone takes
        // its lock before the teacher's.
        QVector<db::NamedCodes> named{namedStaff({teacherCode}),
                                      {QStringLiteral("Classes"), classes},
                                      {QStringLiteral("Division"), divisions},
                                      {QStringLiteral("Subjects"), subjects}};
        db::lockNamedCodes(database, named);
        // One save of a teacher's subjects at a time: a second workstation waits,
        // then deletes what the first wrote, so no row is stored twice.
        db::lockName(database, teacherSubjectsLock(yearId, teacherCode));
        // Before the teacher's rows go: a row naming a class, division or
        // subject gone under an earlier release is written again as it stands.
        const QVector<QVariantList> kept = db::keptCodesOfRows(
            database, QStringLiteral("TeacherSubjects"),
            {QStringLiteral("nclassid"), QStringLiteral("divisionid"), QStringLiteral("nsubjectid")},
            QStringLiteral("tempid = ? AND nyearid = ?"), {teacherCode, yearId}, written);
        // The staff entry stands first in named, so the kept lists for class, division and
        // subject, at 0, 1 and 2, belong to entries 1, 2 and 3. A change to either order must be
        // made in both.
        for (qsizetype at = 0; at < kept.size(); ++at)
            named[at + 1].kept = kept.at(at);
        db::refuseDeletedCodes(database, named, QStringLiteral("the teacher's subjects are not saved."));
        // Classes and subjects are paired with the names the user saw. Divisions are left out:
        // they are joined by name, so the key is itself the name.
        QVector<db::ShownEntry> shown{shownTeacher(teacherCode, shownTeacherName)};
        for (const TeacherSubject& row : rows)
            shown << db::ShownEntry{QStringLiteral("Classes"), row.classId, row.className}
                  << db::ShownEntry{QStringLiteral("Subjects"), row.subjectId, row.subjectName};
        db::refuseReplacedEntries(database, shown, QStringLiteral("the teacher's subjects are not saved."));
        // Both checks stand before this delete. With no rows given, the teacher ends up with no
        // subjects for the year.
        database.exec(QStringLiteral("DELETE FROM TeacherSubjects WHERE tempid = ? AND nyearid = ?"), {teacherCode, yearId});
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO TeacherSubjects (nyearid, tempid, nclassid, divisionid, nsubjectid, nmax) "
                           "VALUES (?, ?, ?, ?, ?, ?)"));
        for (const TeacherSubject& row : rows)
            insert.exec({yearId, teacherCode, row.classId, row.division, row.subjectId, row.periods});
        database.announceChange(QStringLiteral("TeacherSubjects"));
    });
}

void lockGivenTeacherSubjects(db::Database& database, const db::OrphanChange& change)
{
    // Without a new tempid the rows stay with their teacher, and no lock of a receiving teacher is
    // needed.
    if (!change.gives("tempid"))
        return;
    QStringList locks;
    // The affected rows may span several years, and each year has its own lock for the teacher who
    // receives them.
    for (const QString& year : database.firstColumnTexts(
             QStringLiteral("SELECT DISTINCT nyearid FROM TeacherSubjects WHERE %1").arg(change.rows.sql),
             change.rows.params))
        locks << teacherSubjectsLock(year.toInt(), change.entry.toString());
    // A fixed order keeps two workstations from each holding a lock the other waits for. It is
    // text order, so year 10 comes before year 9, which does no harm as long as it is the same
    // everywhere.
    locks.sort();
    db::lockNames(database, locks);
}

// Gives the weekly hours of the class for the main subject, less the periods other teachers
// already hold in this division. With 6 hours and 4 held it proposes 2; with 7 held it gives -1,
// as nothing stops at zero. If the groups are 1, 2 and 3 and the division belongs to 2, the row of
// group 2 counts; a division without a group looks for group 0 first and then takes group 1.
std::optional<double> proposedPeriods(db::Database& database, int yearId, int classId, const QString& division,
                                      int subjectId, const QString& teacherCode)
{
    // A class taught in groups has one class-subject row per group; the
    // division's own group counts, else the lowest group.
    QSqlQuery hours = database.exec(
        QStringLiteral("SELECT CS.hoursperweek FROM Subjects S "
                       "INNER JOIN ClassSubjects CS ON CS.nsubjectid = S.nMainId "
                       "WHERE S.nsubjectid = ? AND CS.nclassid = ? AND CS.nyearid = ? "
                       "ORDER BY CASE WHEN CS.ngroupid = COALESCE((SELECT CD.ngroupid FROM ClassDivision CD "
                       "WHERE CD.nyearid = ? AND CD.classid = ? AND CD.divisionid = ?), 0) THEN 0 ELSE 1 END, "
                       "CS.ngroupid LIMIT 1"),
        {subjectId, classId, yearId, yearId, classId, division});
    // No row means the class does not have the subject that year; null means no hours were
    // entered. Neither is taken for zero.
    if (!hours.next() || hours.value(0).isNull())
        return std::nullopt;
    // Hours are kept under the main subject, but this sum counts the given subject alone. The
    // teacher's own periods are left out, so editing an existing row does not count it against
    // itself.
    const double held =
        database
            .scalar(QStringLiteral("SELECT COALESCE(SUM(nmax), 0) FROM TeacherSubjects "
                                   "WHERE nclassid = ? AND nsubjectid = ? AND divisionid = ? AND tempid <> ? "
                                   "AND nyearid = ?"),
                    {classId, subjectId, division, teacherCode, yearId})
            .toDouble();
    return hours.value(0).toDouble() - held;
}

// EXISTS lists a subject once even when its main subject has a row for several groups of the
// class; a join would repeat it. Subjects whose nMainId is 0 are left out. The parameters are the
// class and then the year, both 0 as returned, and the id settles the order of equal names.
db::BoundQuery classSubSubjectsQuery(db::Database& database)
{
    return {QStringLiteral("SELECT S.nsubjectid, S.ssubjectname FROM Subjects S "
                           "WHERE S.nMainId <> 0 AND EXISTS (SELECT 1 FROM ClassSubjects CS "
                           "WHERE CS.nsubjectid = S.nMainId AND CS.nclassid = ? AND CS.nyearid = ?) "
                           "ORDER BY %1, S.nsubjectid")
                .arg(database.dialect().nameOrder(QStringLiteral("S.ssubjectname"))),
            {0, 0}};
}

} // namespace staff
