#pragma once

#include "platform/db/database_fwd.h"
#include "timetable/generation_source.h"
#include "timetable/generator.h"

#include <QString>
#include <QVector>
#include <functional>

namespace timetable {

// A generated period of a class division with the entries its cell shows.
struct GridLesson {
    int classId = 0;
    QString division;
    int day = 0;
    int column = 0;
    QVector<TeacherEntry> entries;
};

struct GenerationResult {
    QVector<GridLesson> lessons;
    // Lessons not placed, and sub-subjects placed without a teacher.
    QVector<LeftOutLesson> leftOut;
    QVector<LeftOutLesson> withoutTeacher;
};

// Generates the weeks of the classes (every class when empty) together, over
// the grid's period columns, around the stored weeks of the classes not
// generated; `step` is told each class done.
GenerationResult generateTimetables(db::Database& database, int yearId, const QVector<int>& classIds,
                                    const QVector<PeriodColumn>& columns,
                                    const std::function<void(int done, int total)>& step = {});

// The lessons of one cause and the periods they miss together.
struct LeftOutGroup {
    QString reason;
    QVector<LeftOutLesson> lessons;
    int periods = 0;
};

// The lessons grouped by cause, the causes in the order first met.
QVector<LeftOutGroup> groupByReason(const QVector<LeftOutLesson>& lessons);

// What the lessons miss, as a summary counts it: "8 period(s) in 5 class
// subject(s)", and the classes left out whole apart ("1 whole class(es)").
QString missedCounts(const QVector<LeftOutLesson>& lessons);

// A lesson as the timetabler reads it: "ONE A, MAT: 3 period(s) missing",
// or the class alone when the whole class was left out.
QString leftOutLine(const LeftOutLesson& lesson);

} // namespace timetable
