#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Teachers in two places at once: found in the setter's grid, and by a
// timetable Save in the weeks it writes against the stored weeks of the
// classes it leaves as they are.
namespace timetable {

// A lesson of a teacher: who, when and where.
struct LessonPlace {
    QString teacher;   // the code, or "#" and the short name of a lesson without one
    QString shortName;
    QString day;       // the day's code
    int column = 0;    // the grid column: the period number plus 3
    QString place;     // the class and division: "ONE A"
};

// A teacher in two places (or more) in one period of a day.
struct TeacherClash {
    QString teacher;
    QString shortName;
    QString day;
    int column = 0;
    // The week's places in its order, then the stored weeks'.
    QStringList places;
};

// Every teacher of `week` in two places at once, among its lessons and the
// stored ones, by day, column and teacher.
QVector<TeacherClash> teacherClashes(const QVector<LessonPlace>& week, const QVector<LessonPlace>& stored);

// Whether every clash found was among those asked about: the same teacher
// in the same period of the same day, in no place besides.
bool everyClashAsked(const QVector<TeacherClash>& found, const QVector<TeacherClash>& asked);

// Asked outside the Save's transaction about the teachers it found in two
// places at once: true to save anyway.
using KeepClashes = std::function<bool(const QVector<TeacherClash>&)>;

} // namespace timetable
