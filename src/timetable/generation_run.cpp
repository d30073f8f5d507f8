#include "timetable/generation_run.h"

#include "timetable/timetable_store.h"

#include <QStringList>

namespace timetable {

GenerationResult generateTimetables(db::Database& database, int yearId, const QVector<int>& classIds,
                                    const QVector<PeriodColumn>& columns, const std::function<void(int, int)>& step)
{
    GenerationResult result;
    const QVector<ClassPlan> plans = readClassPlans(database, yearId, classIds, columns);
    QVector<int> generated;
    QVector<ClassLoad> loads;
    for (const ClassPlan& plan : plans) {
        generated << plan.load.classId;
        loads << plan.load;
    }
    const QVector<StoredPeriod> elsewhere = classIds.isEmpty() ? QVector<StoredPeriod>{} : storedTeacherPeriods(database, generated);
    const QVector<ClassTimetable> weeks = generateSchool(loads, elsewhere);
    for (int i = 0; i < plans.size(); ++i) {
        const ClassPlan& plan = plans[i];
        for (const PlacedLesson& placed : weeks[i].lessons)
            result.lessons << GridLesson{plan.load.classId, placed.division, placed.day, placed.column,
                                         lessonEntries(plan, placed.division, placed.subjectId)};
        result.leftOut << weeks[i].leftOut;
        result.withoutTeacher << plan.noTeacher;
        if (step)
            step(i + 1, int(plans.size()));
    }
    if (!plans.isEmpty()) {
        InsertTempSubjectsTeachers(database, plans.last());
        keepPlacedWeek(database, plans.last().load.classId, weeks.last());
    }
    return result;
}

namespace {

void addLines(QStringList& lines, const QVector<LeftOutLesson>& lessons)
{
    for (const LeftOutLesson& lesson : lessons) {
        if (lesson.subject.isEmpty())
            lines << QStringLiteral("%1: %2").arg(lesson.className, lesson.reason);
        else
            lines << QStringLiteral("%1 %2, %3: %4 period(s) missing - %5")
                         .arg(lesson.className, lesson.division, lesson.subject)
                         .arg(lesson.missing)
                         .arg(lesson.reason);
    }
}

} // namespace

QString leftOutMessage(const GenerationResult& result)
{
    QStringList lines;
    if (!result.leftOut.isEmpty()) {
        lines << QStringLiteral("These lessons could not be placed:");
        addLines(lines, result.leftOut);
    }
    if (!result.withoutTeacher.isEmpty()) {
        if (!lines.isEmpty())
            lines << QString();
        lines << QStringLiteral("These lessons were placed without a teacher:");
        addLines(lines, result.withoutTeacher);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace timetable
