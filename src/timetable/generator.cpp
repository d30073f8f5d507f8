/*
 * Translates class loads into one search problem, has search::solve place all lessons together,
 * and turns the outcome back into a timetable per class. Divisions and courses are numbered in the
 * order in which classes, divisions and subjects are walked. The way back walks the same order and
 * relies on those numbers, so both passes must skip the same classes and subjects. Teachers are
 * numbered by code across the whole school, which lets the search see one teacher's lessons in
 * different classes as belonging together.
 */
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
    // These are positions in the given lists, not database ids.
    int classIndex = 0;
    int divisionIndex = 0;
    int subjectIndex = 0;
    // Counts on across classes: after a first class with two divisions, the next class starts at
    // 2.
    int searchDivision = 0;
    // The number after capping in addClassCourses, which can be lower than the subject asks for.
    int wantedDoubles = 0;
};

// Numbers teachers from 0 in order of first appearance, one number per code. A teacher's number is
// also the position of the name, so entries may only be appended.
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
    // Unlike indexOf, this adds nothing; an unknown code gives -1.
    int find(const QString& code) const { return m_index.value(code, -1); }
    int count() const { return int(m_names.size()); }
    // A number outside the list gives an empty name instead of reading past the end.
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
    // These two have no text of their own and fall through to the general reason.
    case search::Cause::Placed:
    case search::Cause::NoPeriod:
        break;
    }
    return reasons::kNoPeriod;
}

// The search problem of a school: every division a search division, every
// subject with periods a course, each period a lesson of its teachers.
struct SchoolProblem {
    search::Problem problem;
    Teachers teachers;
    // Runs parallel to problem.courses: the same index means the same course in both.
    std::vector<CourseOf> courses;
};

// Used when building the problem and again when reading the result. It also guarantees at least
// one day, which the divisions in addSubjectCourse depend on.
bool classCanBePlanned(const ClassLoad& load)
{
    return !load.divisions.isEmpty() && load.weekDays > 0 && !load.columns.isEmpty();
}

void addSubjectCourse(SchoolProblem& school, const SubjectLoad& subject, const CourseOf& of, int days)
{
    search::Problem& problem = school.problem;
    search::Course course;
    course.division = of.searchDivision;
    // Rounds up: 7 periods over 5 days allow (7 + 4) / 5 = 2 a day, and 3 periods allow 1.
    course.perDay = std::max(1, (subject.periods + days - 1) / days);
    course.firstDays = std::min(subject.firstPeriodDays, days);
    course.hasDoubles = of.wantedDoubles > 0;
    course.doublesPerDay = (of.wantedDoubles + days - 1) / days;
    const int courseIndex = int(problem.courses.size());
    problem.courses.push_back(course);
    school.courses.push_back(of);
    std::vector<int> lessonTeachers;
    for (const TeacherRef& teacher : subject.teachers) {
        // Teachers without a code would all share one number and seem to clash with each other.
        if (teacher.code.isEmpty())
            continue;
        const int index = school.teachers.indexOf(teacher);
        // A teacher who takes two sub-subjects of the same lesson is listed once.
        if (std::find(lessonTeachers.begin(), lessonTeachers.end(), index) == lessonTeachers.end())
            lessonTeachers.push_back(index);
    }
    // A subject of 7 periods with 2 doubles becomes two lessons of length 2 and three of length 1.
    // Capping the doubles at half the periods keeps the second count from going negative.
    for (int k = 0; k < of.wantedDoubles; ++k)
        problem.lessons.push_back(search::Lesson{courseIndex, 2, lessonTeachers});
    for (int k = 0; k < subject.periods - 2 * of.wantedDoubles; ++k)
        problem.lessons.push_back(search::Lesson{courseIndex, 1, lessonTeachers});
}

// A class that cannot be planned is left out whole, with its reason.
void addClassCourses(SchoolProblem& school, const ClassLoad& load, int c, ClassTimetable& result)
{
    if (!classCanBePlanned(load)) {
        LeftOutLesson lesson;
        lesson.classId = load.classId;
        lesson.className = load.className;
        lesson.reason = load.divisions.isEmpty() ? reasons::kNoDivisions : reasons::kNoWeekDays;
        result.leftOut << lesson;
        return;
    }
    const int days = std::min(load.weekDays, 7);
    for (int d = 0; d < load.divisions.size(); ++d) {
        const int searchDivision = int(school.problem.divisions.size());
        // The search answers with a slot, which writeDivisionResult uses as an index into this
        // same column list.
        school.problem.divisions.push_back(search::Division{days, std::vector<int>(load.columns.begin(), load.columns.end())});
        const DivisionLoad& division = load.divisions[d];
        for (int s = 0; s < division.subjects.size(); ++s) {
            const SubjectLoad& subject = division.subjects[s];
            if (subject.periods <= 0)
                continue;
            // With 5 periods and 3 doubles asked for, only 5 / 2 = 2 can be wanted. A negative
            // number becomes 0.
            const int wanted = std::max(0, std::min(subject.doubles, subject.periods / 2));
            addSubjectCourse(school, subject, CourseOf{c, d, s, searchDivision, wanted}, days);
        }
    }
}

// Each division's placed cells in day and period order, its doubles, and
// the periods of each subject left out, by cause.
struct PlacedTally {
    // Packing day and slot into one number lets a plain sort give day and period order: day 2,
    // slot 3 is 131. It needs fewer than 64 slots a day.
    std::vector<std::vector<std::pair<int, int>>> cells; // per division: (day * 64 + slot, course)
    std::vector<int> doublesPlaced;
    // Lessons of a course left out for the same cause and teacher are summed into one entry.
    std::vector<std::map<std::pair<int, int>, int>> missing; // per course: (cause, teacher) -> periods
};

PlacedTally tallyOutcome(const search::Problem& problem, const search::Outcome& outcome)
{
    PlacedTally tally{std::vector<std::vector<std::pair<int, int>>>(problem.divisions.size()),
                      std::vector<int>(problem.courses.size(), 0),
                      std::vector<std::map<std::pair<int, int>, int>>(problem.courses.size())};
    for (std::size_t l = 0; l < problem.lessons.size(); ++l) {
        const search::Lesson& lesson = problem.lessons[l];
        const int division = problem.courses[std::size_t(lesson.course)].division;
        // A negative day marks a lesson the search did not place. Its length is added, so a lost
        // double counts as two periods.
        if (outcome.day[l] < 0) {
            tally.missing[std::size_t(lesson.course)][{int(outcome.cause[l]), outcome.causeTeacher[l]}] += lesson.length;
            continue;
        }
        if (lesson.length > 1)
            ++tally.doublesPlaced[std::size_t(lesson.course)];
        // A double fills its slot and the next one, giving two cells for one lesson.
        for (int k = 0; k < lesson.length; ++k)
            tally.cells[std::size_t(division)].emplace_back(outcome.day[l] * 64 + outcome.slot[l] + k, lesson.course);
    }
    for (auto& placed : tally.cells)
        std::sort(placed.begin(), placed.end());
    return tally;
}

// The lessons, doubles and left-out periods of one division of a class.
void writeDivisionResult(const SchoolProblem& school, const PlacedTally& tally, const ClassLoad& load,
                         const DivisionLoad& division, int searchDivision, std::size_t& courseIndex, ClassTimetable& result)
{
    // Unpacks the position: 131 gives day 131 / 64 = 2 and slot 131 % 64 = 3, the fourth teaching
    // column.
    for (const auto& [position, course] : tally.cells[std::size_t(searchDivision)]) {
        const CourseOf& of = school.courses[std::size_t(course)];
        result.lessons << PlacedLesson{division.division, position / 64, load.columns[position % 64],
                                       division.subjects[of.subjectIndex].subjectId};
    }
    // The courses of a division lie next to each other, so the shared index runs on from division
    // to division. A division without courses leaves it where it is.
    while (courseIndex < school.courses.size() && school.courses[courseIndex].searchDivision == searchDivision) {
        const CourseOf& of = school.courses[courseIndex];
        const SubjectLoad& subject = division.subjects[of.subjectIndex];
        result.doubles << DoublesPlaced{division.division, subject.subjectId, of.wantedDoubles, subject.periods,
                                        tally.doublesPlaced[courseIndex]};
        for (const auto& [cause, periods] : tally.missing[courseIndex]) {
            LeftOutLesson lesson;
            lesson.classId = load.classId;
            lesson.className = load.className;
            lesson.division = division.division;
            lesson.subjectId = subject.subjectId;
            lesson.subject = subject.shortName;
            lesson.missing = periods;
            lesson.reason = reasonOf(search::Cause(cause.first), school.teachers.name(cause.second));
            result.leftOut << lesson;
        }
        ++courseIndex;
    }
}

} // namespace

QVector<ClassTimetable> generateSchool(const QVector<ClassLoad>& classes, const QVector<StoredPeriod>& elsewhere)
{
    // One timetable per class from the start, so a class that cannot be planned keeps its place
    // and holds just its reason.
    QVector<ClassTimetable> result(classes.size());
    SchoolProblem school;
    for (int c = 0; c < classes.size(); ++c)
        addClassCourses(school, classes[c], c, result[c]);
    // Runs after all classes are added, because only then are all their teachers known. Stored
    // periods of other teachers cannot clash with anything placed here and are dropped.
    for (const StoredPeriod& period : elsewhere) {
        const int teacher = school.teachers.find(period.teacherCode);
        if (teacher >= 0)
            school.problem.busy.push_back(search::Busy{teacher, period.day, period.column});
    }
    school.problem.teachers = school.teachers.count();

    const PlacedTally tally = tallyOutcome(school.problem, search::solve(school.problem));

    int searchDivision = 0;
    std::size_t courseIndex = 0;
    for (int c = 0; c < classes.size(); ++c) {
        const ClassLoad& load = classes[c];
        // Such a class was given no search divisions; counting any for it would shift the numbers
        // of the classes after it.
        if (!classCanBePlanned(load))
            continue;
        for (const DivisionLoad& division : load.divisions)
            writeDivisionResult(school, tally, load, division, searchDivision++, courseIndex, result[c]);
    }
    return result;
}

ClassTimetable generateClass(const ClassLoad& load)
{
    // One class in gives one timetable out, so first() has an element. Periods taught elsewhere
    // are not considered.
    return generateSchool({load}).first();
}

} // namespace timetable
