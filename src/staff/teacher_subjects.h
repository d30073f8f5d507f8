#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/db/orphan_mends.h"

#include <QString>
#include <QVector>
#include <optional>

// The classes, divisions and sub-subjects a teacher takes in a year, with the
// periods a week (table TeacherSubjects), and what the entry of such a list
// needs to know about the classes' subjects.
namespace staff {

struct TeacherSubject {
    int classId = 0;
    QString className;
    QString division;
    int subjectId = 0;
    QString subjectName;
    double periods = 0; // an empty stored value counts as 0
    // The division as shown: the division itself, or its words when it went.
    QString divisionName = {};
};

// The teacher's rows of the year (code in its stored form) with their class
// and subject names, by class, division and subject name; a class, division
// or subject gone under an earlier release is named by db::goneCodeName.
QVector<TeacherSubject> teacherSubjectsOf(db::Database& database, int yearId, const QString& teacherCode);
// The statement teacherSubjectsOf reads them by, columns in its order.
db::BoundQuery teacherSubjectsQuery(int yearId, const QString& teacherCode);

// The lock one save of a teacher's rows of a year takes.
QString teacherSubjectsLock(int yearId, const QString& teacherCode);

// Deletes the teacher's rows of the year, whatever their class, and inserts
// the given ones in order, repeats included, in one transaction: on failure
// the stored rows stay as they were. A class, division or subject gone under
// an earlier release is refused but in a row stored as it stands. Rows of other teachers and other years
// are never touched. Names of the rows are not stored. The teacher's rows are
// those of his code as storedTeacherCode gives it ("007" is "7").
// The teacher (by `shownTeacherName`, Teacher::name, when the window showed
// one), and each row's class and subject by its name, must still be those the
// window showed: one deleted and its number given to another meanwhile is
// refused (db::refuseReplacedEntries).
void replaceTeacherSubjects(db::Database& database, int yearId, const QString& typedCode,
                            const QVector<TeacherSubject>& rows, const QString& shownTeacherName = QString());

// The check of the list's mend giving a gone teacher's rows another teacher,
// inside the change's transaction: takes the lock the window's Save of that
// teacher's rows takes, for each year the rows stand in, so that a row the
// teacher is given is looked for among the teacher's rows as they stand.
void lockGivenTeacherSubjects(db::Database& database, const db::OrphanChange& change);

// The periods still free for a teacher taking a sub-subject in a class and
// division: the weekly hours of the class subject of the sub-subject's main
// subject in the year (the row of the division's group when the class has one
// per group), less the periods other teachers hold for the same sub-subject,
// class, division and year. It may be 0 or negative. Nothing when there is no
// such class subject to propose from.
std::optional<double> proposedPeriods(db::Database& database, int yearId, int classId, const QString& division,
                                      int subjectId, const QString& teacherCode);

// Id and name of each sub-subject whose main subject the class takes in the
// year, each once, by name; filter values: the class id, then the year id.
db::BoundQuery classSubSubjectsQuery(db::Database& database);

} // namespace staff
