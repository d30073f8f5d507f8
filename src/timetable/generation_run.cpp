#include "timetable/generation_run.h"

#include <QStringList>

namespace timetable {

GenerationResult generateTimetables(db::Database& database, int yearId, const QVector<int>& classIds,
                                    const QVector<PeriodColumn>& columns, const std::function<void(int, int)>& step)
{
    GenerationResult result;
    const QVector<ClassPlan> plans = readClassPlans(database, yearId, classIds, columns);
    int done = 0;
    ClassTimetable last;
    for (const ClassPlan& plan : plans) {
        ClassTimetable week = generateClass(plan.load);
        for (const PlacedLesson& placed : week.lessons)
            result.lessons << GridLesson{plan.load.classId, placed.division, placed.day, placed.column,
                                         lessonEntries(plan, placed.division, placed.subjectId)};
        result.leftOut << week.leftOut << plan.noTeacher;
        if (step)
            step(++done, int(plans.size()));
        last = std::move(week);
    }
    if (!plans.isEmpty()) {
        InsertTempSubjectsTeachers(database, plans.last());
        keepPlacedWeek(database, plans.last().load.classId, last);
    }
    return result;
}

QString leftOutMessage(const QVector<LeftOutLesson>& lessons)
{
    QStringList lines;
    lines << QStringLiteral("These lessons could not be placed:");
    for (const LeftOutLesson& lesson : lessons) {
        if (lesson.subject.isEmpty())
            lines << QStringLiteral("%1: %2").arg(lesson.className, lesson.reason);
        else
            lines << QStringLiteral("%1 %2, %3: %4 period(s) missing - %5")
                         .arg(lesson.className, lesson.division, lesson.subject)
                         .arg(lesson.missing)
                         .arg(lesson.reason);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace timetable
