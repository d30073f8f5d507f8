#pragma once

#include "platform/db/database_fwd.h"
#include "timetable/generator.h"

#include <QString>
#include <QVector>

// The stored timetables (TimeTableHdr and TimeTableDet): one header per day
// row of a class division, one detail per subject-and-teacher entry.
namespace timetable {

struct StoredEntry {
    int column = 0;         // the grid column: the period number plus 3
    QString subject;
    QString teacher;        // the teacher's short name; may be empty
    QString teacherCode;    // empty: looked up by the short name
};

// One day row of the grid with what its cells hold.
struct StoredDayRow {
    int row = 0;
    int classId = 0;
    QString division;
    QString day;
    QVector<StoredEntry> entries;
};

// Whether the class has a stored timetable.
bool hasStoredTimetable(db::Database& database, int classId);

// Replaces the stored timetables of the given classes by the rows, in one
// transaction that first takes the lock of the header ids, then deletes and
// writes: two workstations saving at once (the same class or others) both
// succeed, one after the other, and the last one's rows stand. On any
// failure the stored timetables stay as they were. An entry without a
// teacher code takes the code of the employee whose short name it names
// (none when no employee has it).
void saveTimetables(db::Database& database, const QVector<int>& classIds, const QVector<StoredDayRow>& rows);

struct LoadedEntry {
    int classId = 0;
    QString division;
    QString day;
    int column = 0;
    QString subject;
    QString teacher;
    QString teacherCode;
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
