/*
 * Builds a weekly timetable by local search: a lesson takes its cheapest period, and the lessons
 * in its way leave and queue for another turn. The constructor lays out the grids and a fixed
 * order of lessons. run() searches under the day limits, again without them if periods are left
 * over, then improves and repairs the week and names a cause for each lesson left out. Divisions
 * are indexed by slot, teachers by column, and a division's column list ties the two. place() and
 * lift() keep cells, bit masks and counters in step, and the costs and conflict checks rely on
 * that.
 */
#include "timetable/week_search_state.h"

#include <algorithm>

namespace timetable::search {

Search::Search(const Problem& problem) : m_problem(problem)
{
    int lastColumn = 0;
    int days = 1;
    for (const Division& division : problem.divisions) {
        for (const int column : division.columns)
            lastColumn = std::max(lastColumn, column);
        days = std::max(days, std::min(division.days, kMaxDays));
    }
    for (const Busy& busy : problem.busy) {
        lastColumn = std::max(lastColumn, busy.column);
        // Days count from 0, so something busy on day 5 needs a grid of 6 days, even if no
        // division is taught that long.
        days = std::max(days, std::min(busy.day + 1, kMaxDays));
    }
    // A teacher's week is one row of days times stride. With 7 as the highest column and 5 days
    // the stride is 8 and the row has 40 entries; day 2, column 3 is entry 2 * 8 + 3 = 19.
    m_stride = lastColumn + 1;
    m_times = days * m_stride;
    m_teacherAt.assign(std::size_t(problem.teachers) * std::size_t(m_times), kFree);
    m_teacherBits.assign(std::size_t(problem.teachers) * kMaxDays, 0);
    // Entries outside the grid are skipped. The column needs no upper check, because lastColumn
    // was raised to cover every busy entry above.
    for (const Busy& busy : problem.busy)
        if (busy.teacher >= 0 && busy.teacher < problem.teachers && busy.day >= 0 && busy.day < days && busy.column >= 0) {
            teacherAt(busy.teacher, busy.day, busy.column) = kElsewhere;
            teacherBits(busy.teacher, busy.day) |= bitOf(busy.column);
            m_periodColumns |= bitOf(busy.column);
        }
    m_divisionBits.assign(problem.divisions.size() * kMaxDays, 0);
    m_splitKnown.assign(problem.divisions.size() * kMaxDays, -1);
    m_beyondKnown.assign(problem.divisions.size() * kMaxDays, -1);
    m_slotBits.assign(problem.divisions.size(), 0);
    for (std::size_t d = 0; d < problem.divisions.size(); ++d) {
        for (std::size_t slot = 0; slot < problem.divisions[d].columns.size(); ++slot) {
            // These bits stand for slot positions, while m_periodColumns on the next line holds
            // column numbers. The two must not be mixed in one mask.
            m_slotBits[d] |= bitOf(int(slot));
            m_periodColumns |= bitOf(problem.divisions[d].columns[slot]);
        }
    }
    m_cells.resize(problem.divisions.size());
    for (std::size_t d = 0; d < problem.divisions.size(); ++d)
        m_cells[d].assign(std::size_t(std::min(problem.divisions[d].days, kMaxDays)) * problem.divisions[d].columns.size(), kFree);
    const std::size_t lessons = problem.lessons.size();
    m_day.assign(lessons, -1);
    m_slot.assign(lessons, -1);
    m_moved.assign(lessons, 0);
    m_movedBy.assign(lessons, -1);
    // Every lesson starts out waiting; place() takes a lesson's periods off m_unplaced only while
    // this flag is set.
    m_waiting.assign(lessons, 1);
    m_courseDay.assign(problem.courses.size() * kMaxDays, 0);
    m_courseDoublesDay.assign(problem.courses.size() * kMaxDays, 0);
    m_divisionDay.assign(problem.divisions.size() * kMaxDays, 0);
    m_first.assign(problem.courses.size(), 0);
    m_wishes.resize(problem.divisions.size());
    for (std::size_t c = 0; c < problem.courses.size(); ++c)
        if (problem.courses[c].firstDays > 0)
            m_wishes[std::size_t(problem.courses[c].division)].push_back(int(c));

    limitRuns();

    // Most constrained first: doubles, then lessons whose teachers have the
    // least room to spare, then lessons of the fullest divisions.
    std::vector<int> teacherLoad(std::size_t(problem.teachers), 0);
    std::vector<int> divisionLoad(problem.divisions.size(), 0);
    for (const Lesson& lesson : problem.lessons) {
        for (const int teacher : lesson.teachers)
            teacherLoad[std::size_t(teacher)] += lesson.length;
        divisionLoad[std::size_t(problem.courses[std::size_t(lesson.course)].division)] += lesson.length;
    }
    // A period taken elsewhere leaves a teacher less room just as a lesson does, so it counts as
    // load.
    for (const Busy& busy : problem.busy)
        if (busy.teacher >= 0 && busy.teacher < problem.teachers)
            ++teacherLoad[std::size_t(busy.teacher)];
    std::vector<long long> weight(lessons, 0);
    for (std::size_t l = 0; l < lessons; ++l) {
        const Lesson& lesson = problem.lessons[l];
        const Course& course = problem.courses[std::size_t(lesson.course)];
        const Division& division = problem.divisions[std::size_t(course.division)];
        // At least 1, because the loads are divided by it and a division may have no days or no
        // columns.
        const long long week = std::max<long long>(1, (long long)(division.days) * (long long)(division.columns.size()));
        long long pressure = 0;
        for (const int teacher : lesson.teachers)
            pressure = std::max(pressure, 1000LL * teacherLoad[std::size_t(teacher)] / week);
        // The terms are scaled to rank in tiers. A teacher with a load of 20 in a week of 30
        // periods has a pressure of 666 and adds 666000, below the 2000000 of a course with
        // first-period wishes; the tiers hold while the load stays under twice the week. A full
        // division adds 1000, as much as a single point of pressure, and the number of teachers
        // only settles near ties.
        weight[l] = (lesson.length > 1 ? 4000000LL : 0) + (course.firstDays > 0 ? 2000000LL : 0) + pressure * 1000
                    + 1000LL * divisionLoad[std::size_t(course.division)] / week + (long long)(lesson.teachers.size());
    }
    m_order.resize(lessons);
    for (std::size_t l = 0; l < lessons; ++l)
        m_order[l] = int(l);
    // A stable sort leaves lessons of equal weight in the order of the problem, so the same input
    // gives the same order.
    std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) { return weight[std::size_t(a)] > weight[std::size_t(b)]; });
    m_unplaced = 0;
    // Counted in periods, not lessons: a waiting double weighs 2.
    for (const Lesson& lesson : problem.lessons)
        m_unplaced += lesson.length;
}

// A subject's periods spread evenly over its days need, on a day of q of
// them, q / 2 rounded up less one other lessons between them so that no
// more than two stand one after another; a subject whose division has
// fewer other lessons, or whose day cannot hold them, is not held to it.
void Search::limitRuns()
{
    const std::size_t courses = m_problem.courses.size();
    std::vector<int> periods(courses, 0);
    std::vector<int> lessons(courses, 0);
    std::vector<int> divisionLessons(m_problem.divisions.size(), 0);
    for (const Lesson& lesson : m_problem.lessons) {
        periods[std::size_t(lesson.course)] += lesson.length;
        ++lessons[std::size_t(lesson.course)];
        ++divisionLessons[std::size_t(m_problem.courses[std::size_t(lesson.course)].division)];
    }
    m_runLimited.assign(courses, 0);
    for (std::size_t c = 0; c < courses; ++c) {
        const int d = m_problem.courses[c].division;
        const Division& division = m_problem.divisions[std::size_t(d)];
        // At least one day, since the periods are divided by it below.
        const int days = std::max(1, std::min(division.days, kMaxDays));
        int between = 0;
        bool fits = true;
        for (int day = 0; day < days; ++day) {
            // The remainder goes to the first days: 12 periods over 5 days make 3, 3, 2, 2, 2. A
            // day of 3 needs (3 + 1) / 2 - 1 = 1 lesson between and a day of 2 needs none, so this
            // subject needs 2 in all, and a day of at least 3 + 1 = 4 slots.
            const int onDay = periods[c] / days + (day < periods[c] % days ? 1 : 0);
            const int needed = std::max(0, (onDay + 1) / 2 - 1);
            between += needed;
            fits = fits && onDay + needed <= int(division.columns.size());
        }
        // Lessons are compared here, not periods, because a double of another subject parts a run
        // in one place only, like a single.
        m_runLimited[c] = fits && divisionLessons[std::size_t(d)] - lessons[c] >= between;
    }
}

// The lessons that must leave for the lesson to take the period; false when
// the period can never be taken (a teacher teaches there in a stored week).
bool Search::conflictsAt(int lesson, int day, int slot, std::vector<int>& found) const
{
    // The list is rewritten on each call, and after a false return it may be only partly filled.
    // The caller must have checked with pairFits() that the lesson fits from this slot on, as slot
    // + k is not checked here.
    found.clear();
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const Course& course = m_problem.courses[std::size_t(it.course)];
    const Division& division = m_problem.divisions[std::size_t(course.division)];
    // The same lesson can turn up through its cell, through several teachers and through both
    // periods of a double. Listing it once keeps the counts below right, which take one off for
    // each entry.
    const auto add = [&found](int other) {
        if (std::find(found.begin(), found.end(), other) == found.end())
            found.push_back(other);
    };
    for (int k = 0; k < it.length; ++k) {
        const int present = cellAt(course.division, day, slot + k);
        if (present >= 0)
            add(present);
        const int column = division.columns[std::size_t(slot + k)];
        for (const int teacher : it.teachers) {
            const int other = teacherAtConst(teacher, day, column);
            if (other == kElsewhere)
                return false;
            if (other >= 0)
                add(other);
        }
    }
    // The steps build on each other: what an earlier one sends away is in the list already, so a
    // later one counts it as gone and asks for no more than is still needed.
    if (m_strict) {
        runNeighbours(lesson, day, slot, found);
        doubleOfTheDay(lesson, day, found);
        // Every lesson found stands on this same day, so those of the subject can be taken
        // straight off the day's count.
        int count = m_courseDay[std::size_t(it.course) * kMaxDays + std::size_t(day)];
        for (const int other : found)
            if (m_problem.lessons[std::size_t(other)].course == it.course)
                --count;
        // With perDay 2 and two lessons staying, one more has to leave for the new one to come in.
        // The first in slot order goes, and one is enough as long as the day was not above its
        // limit before.
        if (count >= course.perDay) {
            const int slotCount = int(division.columns.size());
            for (int s = 0; s < slotCount; ++s) {
                const int other = cellAt(course.division, day, s);
                if (other >= 0 && m_problem.lessons[std::size_t(other)].course == it.course
                    && std::find(found.begin(), found.end(), other) == found.end()) {
                    found.push_back(other);
                    break;
                }
            }
        }
    }
    return true;
}

// The lessons of the subject right before and after the periods the lesson
// would take, when with them the subject would have more than two periods
// one after another (a break between does not part them): they leave.
void Search::runNeighbours(int lesson, int day, int slot, std::vector<int>& found) const
{
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    // With no lesson of the subject on the day there can be no run, which spares the look at the
    // cells.
    if (!m_runLimited[std::size_t(it.course)] || m_courseDay[std::size_t(it.course) * kMaxDays + std::size_t(day)] == 0)
        return;
    const int d = m_problem.courses[std::size_t(it.course)].division;
    const int slotCount = int(m_problem.divisions[std::size_t(d)].columns.size());
    // The lesson of the subject in the slot, unless it leaves anyway.
    const auto ofCourse = [&](int s) {
        if (s < 0 || s >= slotCount)
            return -1;
        // Neighbours are taken by slot and not by column, which is why a break does not part them.
        const int other = cellAt(d, day, s);
        if (other < 0 || m_problem.lessons[std::size_t(other)].course != it.course)
            return -1;
        return std::find(found.begin(), found.end(), other) == found.end() ? other : -1;
    };
    const int before = ofCourse(slot - 1);
    const int after = ofCourse(slot + it.length);
    if (before < 0 && after < 0)
        return;
    // Looking two slots to each side is enough, as the limit is two. A single going to slot 2 with
    // the subject in slots 0 and 1 gives 1 + 2 = 3, so the lesson in slot 1 leaves; the one in
    // slot 0 may stay, as it no longer touches the run.
    const int run = it.length + (before < 0 ? 0 : (ofCourse(slot - 2) >= 0 ? 2 : 1))
                    + (after < 0 ? 0 : (ofCourse(slot + it.length + 1) >= 0 ? 2 : 1));
    if (run <= 2)
        return;
    // The list grows only now, after the run is counted, because ofCourse() passes over lessons
    // already in it.
    if (before >= 0)
        found.push_back(before);
    if (after >= 0)
        found.push_back(after);
}

// A double of the subject already on the day when the subject has no more
// doubles a day to give: it leaves.
void Search::doubleOfTheDay(int lesson, int day, std::vector<int>& found) const
{
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const Course& course = m_problem.courses[std::size_t(it.course)];
    // A doublesPerDay of 0 or less means no limit, and singles are never held to one.
    if (it.length < 2 || course.doublesPerDay <= 0)
        return;
    int count = m_courseDoublesDay[std::size_t(it.course) * kMaxDays + std::size_t(day)];
    // Doubles that leave for another reason already make room.
    for (const int other : found)
        if (m_problem.lessons[std::size_t(other)].course == it.course && m_problem.lessons[std::size_t(other)].length > 1)
            --count;
    if (count < course.doublesPerDay)
        return;
    const int slotCount = int(m_problem.divisions[std::size_t(course.division)].columns.size());
    for (int s = 0; s < slotCount; ++s) {
        const int other = cellAt(course.division, day, s);
        if (other >= 0 && other != lesson && m_problem.lessons[std::size_t(other)].course == it.course
            && m_problem.lessons[std::size_t(other)].length > 1 && std::find(found.begin(), found.end(), other) == found.end()) {
            found.push_back(other);
            return;
        }
    }
}

// What a school wants of a week, below any clash: few lessons of a subject on
// one day and none right after another of it, the days evenly filled from
// their first periods, the class teacher's subject first, no single of a
// double-period subject at the day's end, and no free period left between
// two lessons of a teacher or of a division on a day.
int Search::preference(int lesson, int day, int slot) const
{
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const Course& course = m_problem.courses[std::size_t(it.course)];
    const Division& division = m_problem.divisions[std::size_t(course.division)];
    const int slotCount = int(division.columns.size());
    // Each period the division already has on the day costs 4 and each slot further down costs 1,
    // so lessons go to emptier days and earlier slots.
    int cost = 4 * m_divisionDay[std::size_t(course.division) * kMaxDays + std::size_t(day)] + slot;
    // The counters are read as if the lesson were not in the week; it has to be lifted first, or
    // it would count against itself.
    const int sameDay = m_courseDay[std::size_t(it.course) * kMaxDays + std::size_t(day)];
    // Grows with the excess: with perDay 1, a second lesson on the day costs 80 and a third 160.
    // It applies whether or not m_strict is set, so days stay spread where possible even once the
    // limit is no longer enforced.
    if (sameDay >= course.perDay)
        cost += 80 * (sameDay - course.perDay + 1);
    const auto sameCourse = [&](int s) {
        const int other = cellAt(course.division, day, s);
        return other >= 0 && m_problem.lessons[std::size_t(other)].course == it.course;
    };
    // Here the columns must follow on each other as well as the slots, so a break does part two
    // lessons, unlike in runNeighbours().
    if (slot > 0 && division.columns[std::size_t(slot) - 1] == division.columns[std::size_t(slot)] - 1 && sameCourse(slot - 1))
        cost += 30;
    const int after = slot + it.length;
    if (after < slotCount && division.columns[std::size_t(after)] == division.columns[std::size_t(after) - 1] + 1 && sameCourse(after))
        cost += 30;
    // The bonus ends once the course has as many first periods as it wants; after that it neither
    // gains nor pays in slot 0. Courses without such a wish pay there while any wish of the
    // division is still open.
    if (slot == 0 && course.firstDays > 0 && m_first[std::size_t(it.course)] < course.firstDays)
        cost -= 60;
    else if (slot == 0 && course.firstDays == 0)
        for (const int wished : m_wishes[std::size_t(course.division)])
            if (m_first[std::size_t(wished)] < m_problem.courses[std::size_t(wished)].firstDays) {
                cost += 70; // the first period is wanted by the class teacher's subject
                break;
            }
    if (it.length == 1 && course.hasDoubles && slot == slotCount - 1)
        cost += 10;
    return cost + shapeCost(lesson, day, slot);
}

// What the lesson would change in the free periods inside the day of its teachers and its
// division. Each part is a figure with the lesson less the figure without it, so closing a gap
// makes the result negative and the period more attractive.
int Search::shapeCost(int lesson, int day, int slot) const
{
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const int d = m_problem.courses[std::size_t(it.course)].division;
    const Division& division = m_problem.divisions[std::size_t(d)];
    // The same periods in two forms: by column for the teachers, who may teach divisions with
    // different column lists, and by slot for the division.
    std::uint64_t columns = 0;
    std::uint64_t taking = 0;
    for (int k = 0; k < it.length; ++k) {
        columns |= bitOf(division.columns[std::size_t(slot + k)]);
        taking |= bitOf(slot + k);
    }
    int cost = 0;
    for (const int teacher : it.teachers) {
        // The day as it stands now, so lessons that would have to leave for this one are still
        // counted in it.
        const std::uint64_t busy = teacherBitsAt(teacher, day);
        cost += kPlacingGapCost * (freeBetween(busy | columns, m_periodColumns) - freeBetween(busy, m_periodColumns));
    }
    const std::uint64_t taught = divisionBitsAt(d, day);
    cost += kPlacingHoleCost * (freeBetween(taught | taking, m_slotBits[std::size_t(d)]) - freeBetween(taught, m_slotBits[std::size_t(d)]));
    return cost;
}

// Enters the lesson without looking at what is there. The periods must be free already, for
// overwriting a lesson would leave its day, slot and counters pointing at cells it no longer
// holds. Whatever is changed here must be undone in lift().
void Search::place(int lesson, int day, int slot)
{
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const Course& course = m_problem.courses[std::size_t(it.course)];
    const Division& division = m_problem.divisions[std::size_t(course.division)];
    for (int k = 0; k < it.length; ++k) {
        cell(course.division, day, slot + k) = lesson;
        divisionBits(course.division, day) |= bitOf(slot + k);
        const int column = division.columns[std::size_t(slot + k)];
        for (const int teacher : it.teachers) {
            teacherAt(teacher, day, column) = lesson;
            teacherBits(teacher, day) |= bitOf(column);
        }
    }
    m_day[std::size_t(lesson)] = day;
    m_slot[std::size_t(lesson)] = slot;
    // The day's cells have changed, so both figures kept for it go back to -1, their starting
    // value; lift() does the same.
    m_splitKnown[std::size_t(course.division) * kMaxDays + std::size_t(day)] = -1;
    m_beyondKnown[std::size_t(course.division) * kMaxDays + std::size_t(day)] = -1;
    ++m_courseDay[std::size_t(it.course) * kMaxDays + std::size_t(day)];
    if (it.length > 1)
        ++m_courseDoublesDay[std::size_t(it.course) * kMaxDays + std::size_t(day)];
    m_divisionDay[std::size_t(course.division) * kMaxDays + std::size_t(day)] += it.length;
    if (slot == 0)
        ++m_first[std::size_t(it.course)];
    // The flag keeps the periods from being taken off twice.
    if (m_waiting[std::size_t(lesson)]) {
        m_waiting[std::size_t(lesson)] = 0;
        m_unplaced -= it.length;
    }
}

// Lifts a placed lesson and queues it. A lesson not in the week is passed over, so it is not
// queued a second time here.
void Search::remove(int lesson)
{
    if (m_day[std::size_t(lesson)] < 0)
        return;
    lift(lesson);
    m_queue.push_back(lesson);
}

// Takes the lesson out of its period, without giving it a turn to be placed again.
void Search::lift(int lesson)
{
    // Both are read before the fields are reset below, as they say which cells to clear.
    const int day = m_day[std::size_t(lesson)];
    const int slot = m_slot[std::size_t(lesson)];
    if (day < 0)
        return;
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const Course& course = m_problem.courses[std::size_t(it.course)];
    const Division& division = m_problem.divisions[std::size_t(course.division)];
    for (int k = 0; k < it.length; ++k) {
        cell(course.division, day, slot + k) = kFree;
        divisionBits(course.division, day) &= ~bitOf(slot + k);
        const int column = division.columns[std::size_t(slot + k)];
        for (const int teacher : it.teachers) {
            // The cell goes back to kFree whatever it held before, so a lesson must never be
            // placed over kElsewhere; conflictsAt() returns false for such periods.
            teacherAt(teacher, day, column) = kFree;
            teacherBits(teacher, day) &= ~bitOf(column);
        }
    }
    m_splitKnown[std::size_t(course.division) * kMaxDays + std::size_t(day)] = -1;
    m_beyondKnown[std::size_t(course.division) * kMaxDays + std::size_t(day)] = -1;
    --m_courseDay[std::size_t(it.course) * kMaxDays + std::size_t(day)];
    if (it.length > 1)
        --m_courseDoublesDay[std::size_t(it.course) * kMaxDays + std::size_t(day)];
    m_divisionDay[std::size_t(course.division) * kMaxDays + std::size_t(day)] -= it.length;
    if (slot == 0)
        --m_first[std::size_t(it.course)];
    m_day[std::size_t(lesson)] = -1;
    m_slot[std::size_t(lesson)] = -1;
    m_waiting[std::size_t(lesson)] = 1;
    m_unplaced += it.length;
}

// Places the lesson in its best period: a free one when there is one, else
// the one whose lessons cost least to move (they wait to be placed again).
// False when no period can take it at all.
bool Search::assign(int lesson)
{
    const Division& division = divisionOf(lesson);
    const int length = m_problem.lessons[std::size_t(lesson)].length;
    const int days = std::min(division.days, kMaxDays);
    const int slotCount = int(division.columns.size());
    long long bestCost = LLONG_MAX;
    int bestDay = -1;
    int bestSlot = -1;
    int ties = 0;
    bool anyFree = false;
    std::vector<std::pair<int, int>> allowed;
    for (int day = 0; day < days; ++day) {
        for (int slot = 0; slot < slotCount; ++slot) {
            // pairFits() comes first, because conflictsAt() reads the slots after this one for
            // longer lessons.
            if (!pairFits(division, slot, length) || !conflictsAt(lesson, day, slot, m_scratch))
                continue;
            allowed.emplace_back(day, slot);
            long long cost = preference(lesson, day, slot);
            if (m_scratch.empty()) {
                anyFree = true;
            } else {
                for (const int other : m_scratch) {
                    // Each earlier move makes a lesson dearer to move again, up to 50 moves, so
                    // that two lessons do not keep pushing each other out. Sending away the very
                    // lesson that last displaced this one costs extra for the same reason.
                    cost += kMoveCost + kMovedAgainCost * std::min(m_moved[std::size_t(other)], 50);
                    if (other == m_movedBy[std::size_t(lesson)])
                        cost += kChaseCost;
                }
            }
            if (cost < bestCost) {
                bestCost = cost;
                bestDay = day;
                bestSlot = slot;
                ties = 1;
            } else if (cost == bestCost && std::uint32_t(m_random() % std::uint32_t(++ties)) == 0) {
                // The second equal period replaces the first with a chance of 1 in 2, the third
                // with 1 in 3, so each of the ties is about equally likely without a list of them.
                bestDay = day;
                bestSlot = slot;
            }
        }
    }
    if (allowed.empty())
        return false;
    // Now and then a period at random, so that the search leaves a circle.
    if (!anyFree && m_random() % 64 == 0) {
        // Reached in about 1 of 64 turns, and only when no period is without conflicts, so a
        // lesson that could go in freely is never sent to a random place.
        const auto& pick = allowed[std::size_t(m_random() % std::uint32_t(allowed.size()))];
        bestDay = pick.first;
        bestSlot = pick.second;
    }
    // Asked again for the chosen period, since m_scratch holds the conflicts of the last one
    // tried.
    conflictsAt(lesson, bestDay, bestSlot, m_chosen);
    for (const int other : m_chosen) {
        // These leave before place() runs. The other way round, lifting them would clear the cells
        // the new lesson has just taken.
        remove(other);
        ++m_moved[std::size_t(other)];
        m_movedBy[std::size_t(other)] = lesson;
    }
    place(lesson, bestDay, bestSlot);
    return true;
}

// Keeps a copy of the week only when fewer periods are left over than ever in this phase. An equal
// week does not count, so m_bestStep marks the last real gain, from which searchPhase() measures
// its patience.
void Search::keepBest()
{
    if (m_unplaced >= m_bestUnplaced)
        return;
    m_bestUnplaced = m_unplaced;
    m_bestDay = m_day;
    m_bestSlot = m_slot;
    m_bestStep = m_step;
}

// Goes back to the best week of the phase if the present one is worse; a week just as good is
// kept.
void Search::restoreBest()
{
    if (m_bestUnplaced == INT_MAX || m_unplaced <= m_bestUnplaced)
        return;
    // The whole week is emptied first, because a lesson's best period may now be held by another.
    for (std::size_t l = 0; l < m_day.size(); ++l)
        if (m_day[l] >= 0)
            remove(int(l));
    // remove() has queued every lesson it took out, and most of those turns would be stale once
    // the best week is back.
    m_queue.clear();
    m_queueHead = 0;
    for (std::size_t l = 0; l < m_bestDay.size(); ++l)
        if (m_bestDay[l] >= 0)
            place(int(l), m_bestDay[l], m_bestSlot[l]);
}

// Gives the next lesson still waiting, or -1 with the queue emptied. Entries whose lesson has been
// placed since are skipped here rather than searched for and taken out at placing time.
int Search::nextUnplaced()
{
    while (m_queueHead < m_queue.size()) {
        const int lesson = m_queue[m_queueHead++];
        if (m_waiting[std::size_t(lesson)])
            return lesson;
    }
    m_queue.clear();
    m_queueHead = 0;
    return -1;
}

// Gives waiting lessons their turns until all are placed, the steps run out or there has been no
// gain for the given number of steps. The first round follows m_order; displaced lessons join at
// the end of the queue. It leaves the best week it met in place.
void Search::searchPhase(long long steps, long long patience)
{
    m_queue.clear();
    m_queueHead = 0;
    for (const int lesson : m_order)
        if (m_waiting[std::size_t(lesson)])
            m_queue.push_back(lesson);
    std::vector<char> impossible(m_problem.lessons.size(), 0);
    // Each phase starts its own record. The call right after stores the starting week, so the
    // phase cannot end with a worse one and its patience counts from here.
    m_bestUnplaced = INT_MAX;
    keepBest();
    // m_step runs on from phase to phase, so the end is set relative to it.
    const long long end = m_step + steps;
    while (m_unplaced > 0 && m_step < end && m_step - m_bestStep < patience) {
        const int lesson = nextUnplaced();
        if (lesson < 0)
            break;
        ++m_step;
        if (impossible[std::size_t(lesson)])
            continue;
        // assign() fails only if every period is ruled out by the lesson's length or a teacher's
        // kElsewhere. No move of other lessons changes that, so the lesson gets no further turn in
        // this phase.
        if (!assign(lesson))
            impossible[std::size_t(lesson)] = 1;
        keepBest();
        // If only impossible lessons are left, nothing is added, the next nextUnplaced() gives -1
        // and the loop ends.
        if (m_queueHead >= m_queue.size() && m_unplaced > 0) {
            // Every waiting lesson had its turn: the ones left take another.
            for (const int other : m_order)
                if (m_waiting[std::size_t(other)] && !impossible[std::size_t(other)])
                    m_queue.push_back(other);
        }
    }
    restoreBest();
}

// Runs the phases in order and returns day and slot of each lesson, -1 for those left out. The
// causes come last because they are read from the final week.
Outcome Search::run()
{
    const long long lessons = (long long)(m_problem.lessons.size());
    // First with the day limits of the subjects, then, for what is left,
    // without them: a lesson placed counts before a spread week.
    searchPhase(40 * lessons + 20000, 10 * lessons + 5000);
    if (m_unplaced > 0) {
        // Lifts the limits on lessons a day, doubles a day and runs in conflictsAt(). The second
        // phase goes on from the best week of the first and tries only to fit in the rest. For 300
        // lessons each phase has at most 32000 steps and gives up after 8000 without a gain.
        m_strict = false;
        searchPhase(40 * lessons + 20000, 10 * lessons + 5000);
    }
    m_queue.clear();
    m_queueHead = 0;
    improvePhase(std::max(kImproveStepsPerLesson * lessons, kImproveSteps));
    repairPhase();
    Outcome outcome;
    outcome.day = m_day;
    outcome.slot = m_slot;
    explain(outcome);
    return outcome;
}

// Sets what divisions and teachers are asked to teach against the most a teacher's week could
// hold, wherever the lessons now stand.
Search::Demand Search::demand() const
{
    const std::size_t teachers = std::size_t(m_problem.teachers);
    Demand demand{std::vector<int>(m_problem.divisions.size(), 0), std::vector<int>(teachers, 0),
                  std::vector<int>(teachers, 0), std::vector<int>(teachers, 0), std::vector<int>(teachers, 0)};
    std::vector<std::vector<char>> teacherWeek(teachers);
    for (const Lesson& lesson : m_problem.lessons) {
        const int d = m_problem.courses[std::size_t(lesson.course)].division;
        demand.division[std::size_t(d)] += lesson.length;
        const Division& division = m_problem.divisions[std::size_t(d)];
        for (const int teacher : lesson.teachers) {
            demand.teacher[std::size_t(teacher)] += lesson.length;
            if (lesson.length > 1)
                ++demand.teacherDoubles[std::size_t(teacher)];
            std::vector<char>& week = teacherWeek[std::size_t(teacher)];
            // Laid out at a teacher's first lesson; a teacher without lessons keeps an empty week
            // and gets no room. Marking times rather than adding them up counts a time shared by
            // two divisions once.
            if (week.empty())
                week.assign(std::size_t(m_times), 0);
            for (int day = 0; day < std::min(division.days, kMaxDays); ++day)
                for (const int column : division.columns)
                    week[std::size_t(day * m_stride + column)] = 1;
        }
    }
    // A double takes two neighbouring periods of one day: the pairs that do
    // not overlap are the most doubles a teacher's week can hold.
    for (int teacher = 0; teacher < m_problem.teachers; ++teacher) {
        const std::vector<char>& week = teacherWeek[std::size_t(teacher)];
        // Only kElsewhere closes a time. One held by a lesson of this timetable is still room, as
        // that lesson is part of the demand.
        const auto open = [&](std::size_t t) {
            return week[t] && m_teacherAt[std::size_t(teacher) * std::size_t(m_times) + t] != kElsewhere;
        };
        for (std::size_t t = 0; t < week.size(); ++t)
            if (open(t))
                ++demand.teacherRoom[std::size_t(teacher)];
        // Takes pairs from the left and skips the second period of each, so 5 open periods in a
        // row give 2 pairs. The remainder test keeps the last column of one day from pairing with
        // the first of the next.
        for (std::size_t t = 0; t + 1 < week.size(); ++t)
            if ((t + 1) % std::size_t(m_stride) != 0 && open(t) && open(t + 1)) {
                ++demand.teacherPairs[std::size_t(teacher)];
                ++t;
            }
    }
    return demand;
}

void Search::explain(Outcome& outcome) const
{
    const std::size_t lessons = m_problem.lessons.size();
    outcome.cause.assign(lessons, Cause::Placed);
    outcome.causeTeacher.assign(lessons, -1);
    // The demand is worked out only if something was left over.
    if (m_unplaced == 0)
        return;
    const Demand given = demand();
    for (std::size_t l = 0; l < lessons; ++l)
        if (m_day[l] < 0)
            explainLesson(l, given, outcome);
}

// Tries the causes from the broadest to the narrowest and keeps the first that holds: a division
// or teacher with more to teach than the week can hold explains the gap, wherever the other
// lessons stand.
void Search::explainLesson(std::size_t l, const Demand& demand, Outcome& outcome) const
{
    const Lesson& lesson = m_problem.lessons[l];
    const int d = m_problem.courses[std::size_t(lesson.course)].division;
    const Division& division = m_problem.divisions[std::size_t(d)];
    // With 5 days of 6 columns, 31 periods asked for are one too many, and each lesson of the
    // division left out gets this cause.
    if (demand.division[std::size_t(d)] > std::min(division.days, kMaxDays) * int(division.columns.size())) {
        outcome.cause[l] = Cause::WeekFull;
        return;
    }
    // The first teacher of the lesson whose week cannot hold what he is given.
    const auto overFull = [&](const std::vector<int>& given, const std::vector<int>& room, Cause cause) {
        for (const int teacher : lesson.teachers)
            if (given[std::size_t(teacher)] > room[std::size_t(teacher)]) {
                outcome.cause[l] = cause;
                outcome.causeTeacher[l] = teacher;
                return true;
            }
        return false;
    };
    if (overFull(demand.teacher, demand.teacherRoom, Cause::TeacherOverFull))
        return;
    if (lesson.length > 1 && overFull(demand.teacherDoubles, demand.teacherPairs, Cause::TeacherDoublesOverFull))
        return;
    explainByFreePeriods(l, outcome);
}

// The division's free periods, and which teachers of the lesson are busy in them.
void Search::explainByFreePeriods(std::size_t l, Outcome& outcome) const
{
    const Lesson& lesson = m_problem.lessons[l];
    const int d = m_problem.courses[std::size_t(lesson.course)].division;
    const Division& division = m_problem.divisions[std::size_t(d)];
    // One count for each teacher, in the order of lesson.teachers, so that a position found here
    // leads back to the teacher.
    std::vector<int> busyIn(lesson.teachers.size(), 0);
    int freePeriods = 0;
    int clear = 0;
    for (int day = 0; day < std::min(division.days, kMaxDays); ++day)
        for (int slot = 0; slot < int(division.columns.size()); ++slot) {
            if (!pairFits(division, slot, lesson.length))
                continue;
            bool free = true;
            for (int k = 0; k < lesson.length; ++k)
                free = free && cellAt(d, day, slot + k) == kFree;
            if (!free)
                continue;
            // Counts starting slots, so for a double overlapping pairs count separately.
            ++freePeriods;
            bool anyBusy = false;
            for (std::size_t i = 0; i < lesson.teachers.size(); ++i) {
                bool busy = false;
                // Both another lesson and kElsewhere make the teacher busy, and one busy period is
                // enough to spoil a double.
                for (int k = 0; k < lesson.length; ++k)
                    busy = busy || teacherAtConst(lesson.teachers[i], day, division.columns[std::size_t(slot + k)]) != kFree;
                if (busy) {
                    ++busyIn[i];
                    anyBusy = true;
                }
            }
            if (!anyBusy)
                ++clear;
        }
    if (freePeriods == 0) {
        outcome.cause[l] = lesson.length > 1 ? Cause::NoPair : Cause::WeekFull;
    } else if (clear == 0 && !lesson.teachers.empty()) {
        outcome.cause[l] = Cause::TeacherBusy;
        // The teacher busy in the most of these places is named; among equals it is the first one
        // listed.
        const auto most = std::max_element(busyIn.begin(), busyIn.end());
        outcome.causeTeacher[l] = lesson.teachers[std::size_t(most - busyIn.begin())];
    } else {
        // Some free place had all its teachers free as well, yet the search left the lesson out,
        // so no single teacher is named.
        outcome.cause[l] = Cause::NoPeriod;
    }
}

// Uses a new Search for each problem, as run() changes the state the constructor sets up.
Outcome solve(const Problem& problem)
{
    Search search(problem);
    return search.run();
}

} // namespace timetable::search
