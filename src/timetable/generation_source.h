#pragma once

#include "platform/db/database_fwd.h"
#include "timetable/cell_text.h"
#include "timetable/generator.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

// What the generator is given, read from the school's tables for the
// signed-in year: the classes with their week days, teaching columns,
// divisions and class subjects, and for each division and subject the
// sub-subjects with the teacher who takes them there.
namespace timetable {

// A period column of the timetable grid: period n of the day stands in
// column n + 3 (the first period in column 4).
struct PeriodColumn {
    int period = 0;
    int column = 0;
    QString description;
    QString time;
    bool isBreak = false;
};

// A sub-subject entry with the code of its teacher.
struct TeacherEntry {
    CellEntry entry;
    QString teacherCode;
};

// A sub-subject a division is taught, with its teacher: a row of TempSubjects.
struct SubSubjectRow {
    QString division;
    int subjectId = 0;    // the class subject
    int subSubjectId = 0; // the sub-subject, or the subject itself when it has none
    QString shortName;
    int hours = 0;
    QString teacherCode;
    QString teacherShortName;
    int doubles = 0;
    bool lastPeriod = false;
    bool must = false;
};

struct ClassPlan {
    ClassLoad load;
    // The sub-subjects with a teacher, by subject and sub-subject, each for
    // every division in turn.
    QVector<SubSubjectRow> subSubjects;
    // (division, main subject id) -> the entries a placed period of it shows.
    QHash<QPair<QString, int>, QVector<TeacherEntry>> entries;
    // Sub-subjects without a teacher in a division this year.
    QVector<LeftOutLesson> noTeacher;
};

// The period columns of the grid: the first `count` periods by number.
QVector<PeriodColumn> periodColumns(db::Database& database, int count);

// The largest number of periods a day over all classes; 0 when none is set.
int largestPeriodsPerDay(db::Database& database);

// The plans of the given classes (every class when empty), by class id.
QVector<ClassPlan> readClassPlans(db::Database& database, int yearId, const QVector<int>& classIds,
                                  const QVector<PeriodColumn>& columns);

// Keeps what each division of the class is taught, sub-subject by
// sub-subject with its teacher, its last-period and must flags, as this
// workstation's rows of TempSubjects (the rows of the class generated last).
void InsertTempSubjectsTeachers(db::Database& database, const ClassPlan& plan);

// Keeps the last generated class's doubles (tmpTimeTableDouble) and placed
// cells (tmpFlxTime: the day counted from 1 as the row, the grid column) as
// this workstation's rows.
void keepPlacedWeek(db::Database& database, int classId, const ClassTimetable& week);

// The cell text of a placed period and the teacher codes of its entries: the
// sub-subjects with their teachers, or the subject's short name and "/" when
// none of them has a teacher.
QVector<TeacherEntry> lessonEntries(const ClassPlan& plan, const QString& division, int subjectId);

} // namespace timetable
