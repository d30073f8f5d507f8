#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "timetable/generation_source.h"
#include "timetable/generator.h"
#include "timetable/grid_layout.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// What the timetable setter reads besides the generator's data: the classes
// it lays out, the lists it lays over a cell and the weekly maximum.
namespace timetable {

// The classes to lay out with their divisions of the year, by class id
// (every class when classId is 0).
QVector<LayoutClass> layoutClasses(db::Database& database, int yearId, int classId);

// Names of the subjects the class takes in the year (the division's group),
// by name.
QStringList classSubjectNames(db::Database& database, int yearId, int classId, const QString& division);

// A subject picked by hand for a division: its sub-subjects (or itself when
// it has none) with the teacher of each in the division this year; a
// sub-subject without a teacher stands as the subject's full name.
QVector<TeacherEntry> pickedSubjectEntries(db::Database& database, int yearId, int classId, const QString& division,
                                           const QString& subjectName);

// The subject's weekly periods in the class this year (the division's
// group); nothing when the class does not take it.
std::optional<int> weeklyMaximum(db::Database& database, int yearId, int classId, const QString& division,
                                 const QString& subjectName);

// A teacher who takes a sub-subject in a class division this year.
struct SubjectTeacher {
    QString shortName;
    QString code;
    double maximum = 0; // nMAx: periods a week; 0 when not set
};

// The teachers of the sub-subject named by its short name in the class
// division this year, by code; their short names from Employee.
QVector<SubjectTeacher> subjectTeachers(db::Database& database, int yearId, int classId, const QString& division,
                                        const QString& subjectShortName);

// A subject of the division's year with its weekly periods and the short
// names its cells show (its own and its sub-subjects').
struct DivisionSubject {
    SubjectLoad load;
    QStringList shortNames;
};
QVector<DivisionSubject> divisionSubjects(db::Database& database, int yearId, int classId, const QString& division);

// What the generator needs and the school has not set up yet, looked for in
// this order: the class's subjects of the year (every class's when classId
// is 0), any teacher at all, a teacher given a subject of the class this year.
enum class SetterGap { None, ClassSubjects, Teachers, SubjectTeachers };
SetterGap setterGap(db::Database& database, int yearId, int classId);

// Keeps the lessons that did not fit for this workstation (tmpLeftOutPeriods).
void keepLeftOut(db::Database& database, const QVector<LeftOutLesson>& lessons);
int keptLeftOutCount(db::Database& database);

} // namespace timetable
