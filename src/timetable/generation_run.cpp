/*
 * Runs a generation from the stored plans to lessons ready for the grid, and words what could not
 * be placed. The plans of the chosen classes are read first, their loads are placed together in
 * one call, and each resulting week is matched to its plan by position to find the entries its
 * cells show. The remaining functions work on the left-out lessons alone and do not touch the
 * database.
 */
#include "timetable/generation_run.h"

#include "timetable/timetable_store.h"

#include <QStringList>
#include <algorithm>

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
    // With no class ids given, every class is generated, so there are no stored weeks of other
    // classes to work around.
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
    // Only the last plan and its week are kept in the database here; the guard is needed because
    // last() must not be called on an empty list.
    if (!plans.isEmpty()) {
        InsertTempSubjectsTeachers(database, plans.last());
        keepPlacedWeek(database, plans.last().load.classId, weeks.last());
    }
    return result;
}

QVector<LeftOutGroup> groupByReason(const QVector<LeftOutLesson>& lessons)
{
    QVector<LeftOutGroup> groups;
    for (const LeftOutLesson& lesson : lessons) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const LeftOutGroup& g) { return g.reason == lesson.reason; });
        if (group == groups.end()) {
            groups << LeftOutGroup{lesson.reason, {}, 0};
            // Appending may move the list's storage, so the iterator is taken afresh.
            group = groups.end() - 1;
        }
        group->lessons << lesson;
        group->periods += lesson.missing;
    }
    return groups;
}

QString missedCounts(const QVector<LeftOutLesson>& lessons)
{
    int periods = 0;
    int subjects = 0;
    int wholeClasses = 0;
    for (const LeftOutLesson& lesson : lessons) {
        if (lesson.subject.isEmpty()) {
            ++wholeClasses;
            continue;
        }
        ++subjects;
        periods += lesson.missing;
    }
    QStringList counts;
    // An empty list still gives "0 period(s) in 0 class subject(s)", while a list of whole classes
    // alone leaves this part out.
    if (subjects > 0 || wholeClasses == 0)
        counts << QStringLiteral("%1 period(s) in %2 class subject(s)").arg(periods).arg(subjects);
    if (wholeClasses > 0)
        counts << QStringLiteral("%1 whole class(es)").arg(wholeClasses);
    return counts.join(QStringLiteral(" and "));
}

QString leftOutLine(const LeftOutLesson& lesson)
{
    if (lesson.subject.isEmpty())
        return lesson.className;
    return QStringLiteral("%1 %2, %3: %4 period(s) missing").arg(lesson.className, lesson.division, lesson.subject).arg(lesson.missing);
}

} // namespace timetable
