/*
 * Finds teachers who stand in two or more places in one period, and compares such findings with a
 * list that has already been answered. teacherClashes gathers the lessons of both its lists by
 * day, column and teacher and keeps the groups with at least two different places. everyClashAsked
 * then checks one result against another by value, so the two may come from separate runs. Neither
 * keeps any state between calls.
 */
#include "timetable/teacher_clashes.h"

#include "timetable/cell_text.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <tuple>

namespace timetable {

QVector<TeacherClash> teacherClashes(const QVector<LessonPlace>& week, const QVector<LessonPlace>& stored)
{
    QHash<QString, QString> shortNames;
    for (const LessonPlace& lesson : week)
        if (!shortNames.contains(lesson.teacher))
            shortNames.insert(lesson.teacher, lesson.shortName);
    // (day, column, teacher) -> the places, the week's first.
    QMap<std::tuple<int, int, QString>, QStringList> placesAt;
    for (const QVector<LessonPlace>* lessons : {&week, &stored})
        for (const LessonPlace& lesson : *lessons) {
            if (!shortNames.contains(lesson.teacher))
                continue;
            // The day's position leads the key, so the sorted map hands the clashes out in week
            // order, not by the spelling of the day codes.
            QStringList& places = placesAt[std::make_tuple(int(dayCodes().indexOf(lesson.day)), lesson.column, lesson.teacher)];
            if (!places.contains(lesson.place))
                places << lesson.place;
        }
    QVector<TeacherClash> clashes;
    for (auto at = placesAt.cbegin(); at != placesAt.cend(); ++at) {
        if (at.value().size() < 2)
            continue;
        const auto& [day, column, teacher] = at.key();
        clashes << TeacherClash{teacher, shortNames.value(teacher), dayCodes().value(day), column, at.value()};
    }
    return clashes;
}

bool everyClashAsked(const QVector<TeacherClash>& found, const QVector<TeacherClash>& asked)
{
    return std::all_of(found.cbegin(), found.cend(), [&](const TeacherClash& clash) {
        return std::any_of(asked.cbegin(), asked.cend(), [&](const TeacherClash& answered) {
            if (answered.teacher != clash.teacher || answered.day != clash.day || answered.column != clash.column)
                return false;
            // Fewer places than were asked about still pass, while one new place makes the clash
            // count as not asked.
            const QSet<QString> places(answered.places.cbegin(), answered.places.cend());
            return std::all_of(clash.places.cbegin(), clash.places.cend(),
                               [&](const QString& place) { return places.contains(place); });
        });
    });
}

} // namespace timetable
