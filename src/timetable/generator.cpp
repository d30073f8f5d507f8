#include "timetable/generator.h"

#include "timetable/week_search.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace timetable {

namespace {

// Where a subject of a division of a class stands in the loads.
struct CourseOf {
    int classIndex = 0;
    int divisionIndex = 0;
    int subjectIndex = 0;
    int searchDivision = 0;
    int wantedDoubles = 0;
};

class Teachers {
public:
    int indexOf(const TeacherRef& teacher)
    {
        const auto found = m_index.constFind(teacher.code);
        if (found != m_index.constEnd())
            return *found;
        const int index = int(m_names.size());
        m_index.insert(teacher.code, index);
        m_names << (teacher.shortName.isEmpty() ? teacher.code : teacher.shortName);
        return index;
    }
    int find(const QString& code) const { return m_index.value(code, -1); }
    int count() const { return int(m_names.size()); }
    QString name(int index) const { return index >= 0 && index < m_names.size() ? m_names[index] : QString(); }

private:
    QHash<QString, int> m_index;
    QStringList m_names;
};

QString reasonOf(search::Cause cause, const QString& teacher)
{
    switch (cause) {
    case search::Cause::WeekFull:
        return reasons::kWeekFull;
    case search::Cause::TeacherOverFull:
        return reasons::kTeacherOverFull.arg(teacher);
    case search::Cause::NoPair:
        return reasons::kNoDoublePair;
    case search::Cause::TeacherBusy:
        return reasons::kTeacherBusy.arg(teacher);
    case search::Cause::TeacherDoublesOverFull:
        return reasons::kTeacherDoublesOverFull.arg(teacher);
    case search::Cause::Placed:
    case search::Cause::NoPeriod:
        break;
    }
    return reasons::kNoPeriod;
}

} // namespace

QVector<ClassTimetable> generateSchool(const QVector<ClassLoad>& classes, const QVector<StoredPeriod>& elsewhere)
{
    QVector<ClassTimetable> result(classes.size());
    search::Problem problem;
    Teachers teachers;
    std::vector<CourseOf> courses;

    for (int c = 0; c < classes.size(); ++c) {
        const ClassLoad& load = classes[c];
        const auto leftOutWhole = [&](const QString& reason) {
            LeftOutLesson lesson;
            lesson.classId = load.classId;
            lesson.className = load.className;
            lesson.reason = reason;
            result[c].leftOut << lesson;
        };
        if (load.divisions.isEmpty()) {
            leftOutWhole(reasons::kNoDivisions);
            continue;
        }
        if (load.weekDays <= 0 || load.columns.isEmpty()) {
            leftOutWhole(reasons::kNoWeekDays);
            continue;
        }
        const int days = std::min(load.weekDays, 7);
        for (int d = 0; d < load.divisions.size(); ++d) {
            const int searchDivision = int(problem.divisions.size());
            problem.divisions.push_back(search::Division{days, std::vector<int>(load.columns.begin(), load.columns.end())});
            const DivisionLoad& division = load.divisions[d];
            for (int s = 0; s < division.subjects.size(); ++s) {
                const SubjectLoad& subject = division.subjects[s];
                if (subject.periods <= 0)
                    continue;
                const int wanted = std::max(0, std::min(subject.doubles, subject.periods / 2));
                search::Course course;
                course.division = searchDivision;
                course.perDay = std::max(1, (subject.periods + days - 1) / days);
                course.firstDays = std::min(subject.firstPeriodDays, days);
                course.hasDoubles = wanted > 0;
                const int courseIndex = int(problem.courses.size());
                problem.courses.push_back(course);
                courses.push_back(CourseOf{c, d, s, searchDivision, wanted});
                std::vector<int> lessonTeachers;
                for (const TeacherRef& teacher : subject.teachers) {
                    if (teacher.code.isEmpty())
                        continue;
                    const int index = teachers.indexOf(teacher);
                    if (std::find(lessonTeachers.begin(), lessonTeachers.end(), index) == lessonTeachers.end())
                        lessonTeachers.push_back(index);
                }
                for (int k = 0; k < wanted; ++k)
                    problem.lessons.push_back(search::Lesson{courseIndex, 2, lessonTeachers});
                for (int k = 0; k < subject.periods - 2 * wanted; ++k)
                    problem.lessons.push_back(search::Lesson{courseIndex, 1, lessonTeachers});
            }
        }
    }
    for (const StoredPeriod& period : elsewhere) {
        const int teacher = teachers.find(period.teacherCode);
        if (teacher >= 0)
            problem.busy.push_back(search::Busy{teacher, period.day, period.column});
    }
    problem.teachers = teachers.count();

    const search::Outcome outcome = search::solve(problem);

    // Each division's placed cells in day and period order, its doubles, and
    // the periods of each subject left out, by cause.
    std::vector<std::vector<std::pair<int, int>>> cells(problem.divisions.size()); // (day * 64 + slot, course)
    std::vector<int> doublesPlaced(problem.courses.size(), 0);
    std::vector<std::map<std::pair<int, int>, int>> missing(problem.courses.size()); // (cause, teacher) -> periods
    for (std::size_t l = 0; l < problem.lessons.size(); ++l) {
        const search::Lesson& lesson = problem.lessons[l];
        const int division = problem.courses[std::size_t(lesson.course)].division;
        if (outcome.day[l] < 0) {
            missing[std::size_t(lesson.course)][{int(outcome.cause[l]), outcome.causeTeacher[l]}] += lesson.length;
            continue;
        }
        if (lesson.length > 1)
            ++doublesPlaced[std::size_t(lesson.course)];
        for (int k = 0; k < lesson.length; ++k)
            cells[std::size_t(division)].emplace_back(outcome.day[l] * 64 + outcome.slot[l] + k, lesson.course);
    }

    int searchDivision = 0;
    std::size_t courseIndex = 0;
    for (int c = 0; c < classes.size(); ++c) {
        const ClassLoad& load = classes[c];
        if (load.divisions.isEmpty() || load.weekDays <= 0 || load.columns.isEmpty())
            continue;
        for (const DivisionLoad& division : load.divisions) {
            auto& placed = cells[std::size_t(searchDivision)];
            std::sort(placed.begin(), placed.end());
            for (const auto& [position, course] : placed) {
                const CourseOf& of = courses[std::size_t(course)];
                result[c].lessons << PlacedLesson{division.division, position / 64, load.columns[position % 64],
                                                  division.subjects[of.subjectIndex].subjectId};
            }
            while (courseIndex < courses.size() && courses[courseIndex].searchDivision == searchDivision) {
                const CourseOf& of = courses[courseIndex];
                const SubjectLoad& subject = division.subjects[of.subjectIndex];
                result[c].doubles << DoublesPlaced{division.division, subject.subjectId, of.wantedDoubles, subject.periods,
                                                   doublesPlaced[courseIndex]};
                for (const auto& [cause, periods] : missing[courseIndex]) {
                    LeftOutLesson lesson;
                    lesson.classId = load.classId;
                    lesson.className = load.className;
                    lesson.division = division.division;
                    lesson.subjectId = subject.subjectId;
                    lesson.subject = subject.shortName;
                    lesson.missing = periods;
                    lesson.reason = reasonOf(search::Cause(cause.first), teachers.name(cause.second));
                    result[c].leftOut << lesson;
                }
                ++courseIndex;
            }
            ++searchDivision;
        }
    }
    return result;
}

ClassTimetable generateClass(const ClassLoad& load)
{
    return generateSchool({load}).first();
}

} // namespace timetable
