#pragma once

#include "platform/db/database_fwd.h"
#include "timetable/generator.h"
#include "timetable/teacher_clashes.h"

#include <QHash>
#include <QString>
#include <QVector>

// The stored timetables (TimeTableHdr and TimeTableDet): one header per day
// row of a class division, one detail per subject-and-teacher entry.
namespace timetable {

struct StoredEntry {
    int column = 0;         // the grid column: the period number plus 3
    QString subject;        // the subject's short name, as the week shows it
    QString teacher;        // the teacher's short name; may be empty
    QString teacherCode;    // empty: looked up by the short name
    int subjectId = 0;      // the subject the lesson names; 0: its short name alone names it
};

// One day row of the grid with what its cells hold.
struct StoredDayRow {
    int row = 0;
    int classId = 0;
    QString division;
    QString day;
    QVector<StoredEntry> entries;
    // The class's name as the grid shows it: the save compares it, and each
    // lesson's subject and teacher by the short names the cells show, with
    // the entries their numbers name then.
    QString className = {};
};

// Whether the class has a stored timetable.
bool hasStoredTimetable(db::Database& database, int classId);

// Replaces the stored timetables of the given classes by the rows, in one
// transaction that first takes the lock of the header ids, then deletes and
// writes: two workstations saving at once (the same class or others) both
// succeed, one after the other, and the last one's rows stand. On any
// failure the stored timetables stay as they were. An entry without a
// teacher code takes the code of the employee whose short name it names on
// the staff list as the save finds it; a short name no employee has is
// refused ("The member of staff NEW is no longer on the staff list: the
// timetable is not saved."; "is not on the staff list" for a short name no
// member of staff ever had), unless the stored week of the row's class and
// division holds it without a code already. A class, division, subject or
// member of staff the rows name that is no longer stored (deleted, or
// dropped from the staff list, since the week was set) refuses the save
// (db::CodeRefusal), unless the classes' stored weeks name it already: a
// week kept from before is saved again as it stands.
//
// Under the same lock, before anything is written, the save looks for the
// rows' teachers in two places at once (among the rows, and against the
// stored weeks of the other classes as they stand then). Clashes it was not
// told of roll the work back and are put to `keepClashes` outside the
// transaction: No ends the save with nothing written (false); Yes runs it
// again keeping those, and asks again when it then finds others.
bool saveTimetables(db::Database& database, const QVector<int>& classIds, const QVector<StoredDayRow>& rows,
                    const KeepClashes& keepClashes);

// The codes of the members of staff with these short names, in their order,
// as a save would find them now; empty for a short name no employee has.
QStringList staffCodesOf(db::Database& database, const QStringList& shortNames);

// Which subject a lesson of a class names, by the short name the week shows:
// one of the class's subjects of the year or their sub-subjects, else the one
// subject of the school with that short name; none (0) when two subjects
// share the name there. Read when a week is set, so that its save names the
// subjects the user saw.
class LessonSubjects {
public:
    // The subjects of the classes' lessons in the year, as stored now.
    static LessonSubjects read(db::Database& database, int yearId, const QVector<int>& classIds);

    // The subject of a lesson of the class showing `shortName`; 0 for none.
    int subjectOf(int classId, const QString& shortName) const;
    // Whether the short name named any subject (or several) when read.
    bool knows(int classId, const QString& shortName) const;
    // A stored lesson's own subject, kept for its class and short name.
    void keep(int classId, const QString& shortName, int subjectId);
    // The short names `later` knows and this does not, taken from it.
    void addUnknown(const LessonSubjects& later);

private:
    // Short names in upper case, without surrounding blanks.
    QHash<int, QHash<QString, int>> m_ofClass;
    QHash<QString, int> m_ofSchool;
};

struct LoadedEntry {
    int classId = 0;
    QString division;
    QString day;
    int column = 0;
    QString subject;
    QString teacher;
    QString teacherCode;
    int subjectId = 0;      // 0: the lesson names its subject by short name alone
};

// A stored lesson of a teacher: the day (code), the grid column, the class
// and division.
struct TeacherLesson {
    QString teacherCode;
    QString day;
    int column = 0;
    int classId = 0;
    QString className;
    QString division;
};

// The lessons of teachers in the stored weeks of every class not in
// `exceptClassIds`, by teacher, day and column.
QVector<TeacherLesson> storedTeacherLessons(db::Database& database, const QVector<int>& exceptClassIds);

// The same as periods for the generator, the day counted from 0 (Monday).
QVector<StoredPeriod> storedTeacherPeriods(db::Database& database, const QVector<int>& exceptClassIds);

// The stored entries of the classes, by class, row, column and entry.
QVector<LoadedEntry> storedEntries(db::Database& database, const QVector<int>& classIds);

} // namespace timetable
