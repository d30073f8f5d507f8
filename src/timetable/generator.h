#pragma once

#include <QString>
#include <QVector>

// The timetable generator: plain code over the data of the classes being
// generated, so that the same data always gives the same weeks. Every
// division of every class is placed together with the others: a teacher is
// never given two lessons in one period, nor a period in which a stored week
// of another class already has him, and a division never two lessons at
// once. Doubles take two neighbouring periods. Within what a clash-free week
// allows, a subject has no more lessons on a day than its weekly periods
// divided by the days (rounded up; a double counts once), its doubles fall on
// different days, no more than two of its periods stand one after another, a
// division's days differ by no more than one lesson (two when its week does
// not divide evenly by its days), and the class teacher's subject takes the
// first period on the days wished for.
namespace timetable {

// A teacher of a subject in a division: the employee code and short name.
struct TeacherRef {
    QString code;
    QString shortName;
};

// A subject of a division's week: its weekly periods and double periods,
// the teachers who are busy while it is taught (one per sub-subject taught
// in parallel), and the days on which the class teacher wants it first.
struct SubjectLoad {
    int subjectId = 0;
    QString shortName;
    int periods = 0;
    int doubles = 0;
    QVector<TeacherRef> teachers;
    int firstPeriodDays = 0;
};

// One division of the class and the subjects its group takes, in the order
// they are dealt out (subject id).
struct DivisionLoad {
    QString division;
    int group = 0;
    QVector<SubjectLoad> subjects;
};

// What the generator needs of one class: its week days, the grid columns of
// its teaching periods in day order (breaks left out), and its divisions.
struct ClassLoad {
    int classId = 0;
    QString className;
    int weekDays = 0;
    QVector<int> columns;
    QVector<DivisionLoad> divisions;
};

// One placed lesson: the division, the day (0 = Monday) and the grid column.
struct PlacedLesson {
    QString division;
    int day = 0;
    int column = 0;
    int subjectId = 0;
};

// A lesson that did not fit, with the reason in plain words.
struct LeftOutLesson {
    int classId = 0;
    QString className;
    QString division;
    int subjectId = 0;
    QString subject;
    int missing = 0;
    QString reason;
};

// The doubles of a subject of a placed division: wanted and placed.
struct DoublesPlaced {
    QString division;
    int subjectId = 0;
    int wanted = 0;
    int periods = 0;
    int placed = 0;
};

struct ClassTimetable {
    QVector<PlacedLesson> lessons;
    QVector<LeftOutLesson> leftOut;
    QVector<DoublesPlaced> doubles;
};

// A period in which a teacher already teaches a class that is not being
// generated (from its stored week).
struct StoredPeriod {
    QString teacherCode;
    int day = 0;
    int column = 0;
};

namespace reasons {
inline const QString kNoDoublePair = QStringLiteral("no free pair of neighbouring periods for a double");
inline const QString kWeekFull = QStringLiteral("more periods than the week holds: the division's week is full");
inline const QString kNoTeacher = QStringLiteral("no teacher for a sub-subject this year");
inline const QString kNoDivisions = QStringLiteral("no divisions this year");
inline const QString kNoWeekDays = QStringLiteral("no week days set");
inline const QString kNoPeriod = QStringLiteral("no period free of clashes was found");
// "%1" is the teacher's short name.
inline const QString kTeacherOverFull = QStringLiteral("teacher %1 has more lessons than the week has periods");
inline const QString kTeacherBusy = QStringLiteral("teacher %1 is busy in every period the division has free");
inline const QString kTeacherDoublesOverFull =
    QStringLiteral("teacher %1 has more double periods than the week has pairs of neighbouring periods for them");
} // namespace reasons

// The weeks of the classes, in the order given, placed together and around
// the periods their teachers already teach elsewhere.
QVector<ClassTimetable> generateSchool(const QVector<ClassLoad>& classes, const QVector<StoredPeriod>& elsewhere = {});

// The week of one class alone.
ClassTimetable generateClass(const ClassLoad& load);

} // namespace timetable
