// The improving of a complete week. Time and again a lesson is drawn (by the
// search's fixed seed) with another period of its division: a single lesson
// goes there, the lessons in its way there (its division's, its teachers')
// come to the period it leaves, the lessons in their way in turn go over,
// until nothing is in another's way; a double goes to a free pair or
// exchanges its pair with another double of its division. So a lesson moves
// to a free period, two lessons of a division exchange their periods, or a
// chain of lessons exchanges the same two periods. A lesson of a teacher
// whose week is nearly full draws its period again, a few times, until it
// draws one its teacher has free and its subject may take on that day; a
// lesson whose teachers and division have no free period in their weeks is
// not drawn (it moves only in the chains of the lessons that are); the
// more lessons nearly full teachers have, the more changes are tried. The
// change is kept when
// the teachers' free periods between lessons (gaps) and the divisions'
// empty periods between lessons (holes) are no more than before, no
// division's day starting later than its first period where it did not,
// and it keeps every rule the placing keeps: no teacher or division in two
// places, no period a teacher teaches in a stored week, doubles whole on two
// neighbouring periods, no more of a subject on a day than its limit, the
// class teacher's first periods, no two lessons of a subject newly side by
// side, no more of a subject's doubles on a day or of its periods one after
// another, and each division's days no further apart than one lesson (two
// when its week does not divide evenly), or than before. Then each lesson
// the placing had to leave over a rule (a subject over its day's limit, its
// doubles sharing a day, three of its periods in a row, a day above its
// share) tries every period of its week and takes the change that gains
// most, the rules it mends weighing instead of binding; a day that starts
// late tries the lessons of the other days in its first period. The changes
// are counted, not timed, so the same week always comes out.
#include "timetable/week_search_state.h"

#include <algorithm>

namespace timetable::search {

namespace {

// A division's empty period between lessons of a day weighs three of a
// teacher's (a class of pupils waits in it); a division's day that does not
// start with the first period weighs far more (its pupils would come late).
// What the class's arranging after an all-classes run would change weighs
// more: a single of a double-period subject alone at the day's end or on
// both sides of a break a little, a first period the class teacher's
// subject lacks far more.
constexpr int kImproveGapCost = 1;
constexpr int kImproveHoleCost = 3;
constexpr int kLateStartCost = 100;
constexpr int kSplitSubjectCost = 2;
constexpr int kFirstPeriodCost = 100;
// A division's day a lesson above or below its even share of the week weighs
// as a hole: a change that makes the days less even is not kept for a gap or
// two. What the placing had to give up where the week was tight weighs more
// still, so that it is taken back where a change allows: a subject's lesson
// over its day's limit, a double sharing its day with another of the
// subject's, a period of a subject after two others of it.
constexpr int kUnevenDayCost = 3;
constexpr int kOverLimitCost = 8;
constexpr int kSharedDayDoubleCost = 8;
constexpr int kLongRunCost = 8;
// The most lessons one change carries between two periods; more when the
// change takes back what the placing gave up.
constexpr std::size_t kLongestChain = 24;
constexpr std::size_t kLongestRepairChain = 60;
// The times every lesson still out of place tries its changes again.
constexpr int kRepairRounds = 4;
// A teacher's week is nearly full when his lessons take nine tenths of it;
// a lesson of his draws its period so many times at most.
constexpr int kNearlyFullTenths = 9;
constexpr int kDraws = 14;

template <typename T>
void addOnce(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

} // namespace

int Search::teacherDayCost(int teacher, int day) const
{
    return kImproveGapCost * freeBetween(teacherBitsAt(teacher, day), m_periodColumns);
}

// The most the division's days may differ: one lesson, two when its week
// does not divide evenly by its days.
int Search::allowedSpread(int division) const
{
    const int weekDays = std::max(1, std::min(m_problem.divisions[std::size_t(division)].days, kMaxDays));
    return m_divisionTotal[std::size_t(division)] % weekDays == 0 ? 1 : 2;
}

// The division's empty periods of the day, and what the arranging would
// change.
int Search::divisionDayCost(int division, int day) const
{
    const std::uint64_t taught = divisionBitsAt(division, day);
    if (taught == 0)
        return holeCost(division, taught);
    return holeCost(division, taught) + kSplitSubjectCost * splitDoubleSubjects(division, day)
           + kLongRunCost * periodsBeyondTwo(division, day);
}

// The empty periods between a division's lessons of a day, and before its
// first lesson; the lessons the day holds above or below its share.
int Search::holeCost(int division, std::uint64_t taught) const
{
    const int uneven = kUnevenDayCost * offShare(division, bitsSet(taught));
    if (taught == 0)
        return uneven;
    return uneven + kImproveHoleCost * freeBetween(taught, m_slotBits[std::size_t(division)])
           + kLateStartCost * std::countr_zero(taught);
}

// How far a day of so many lessons is from the division's even share.
int Search::offShare(int division, int lessons) const
{
    const int low = m_evenLow[std::size_t(division)];
    const int high = m_evenHigh[std::size_t(division)];
    return lessons < low ? low - lessons : (lessons > high ? lessons - high : 0);
}

// The lessons of the division's fullest day less those of its emptiest.
int Search::spread(int division) const
{
    const int days = std::min(m_problem.divisions[std::size_t(division)].days, kMaxDays);
    int least = INT_MAX;
    int most = 0;
    for (int day = 0; day < days; ++day) {
        const int lessons = m_divisionDay[std::size_t(division) * kMaxDays + std::size_t(day)];
        least = std::min(least, lessons);
        most = std::max(most, lessons);
    }
    return days > 0 ? most - least : 0;
}

// The periods of the day's subjects beyond the second one after another
// (a break between does not part them).
int Search::periodsBeyondTwo(int division, int day) const
{
    int& known = m_beyondKnown[std::size_t(division) * kMaxDays + std::size_t(day)];
    if (known < 0)
        known = countPeriodsBeyondTwo(division, day);
    return known;
}

int Search::countPeriodsBeyondTwo(int division, int day) const
{
    const int count = int(m_problem.divisions[std::size_t(division)].columns.size());
    int beyond = 0;
    int run = 0;
    int runCourse = -1;
    for (int slot = 0; slot < count; ++slot) {
        const int lesson = cellAt(division, day, slot);
        const int course = lesson >= 0 ? m_problem.lessons[std::size_t(lesson)].course : -1;
        run = course >= 0 && course == runCourse ? run + 1 : 1;
        runCourse = course;
        if (course >= 0 && run > 2 && m_runLimited[std::size_t(course)])
            ++beyond;
    }
    return beyond;
}

// The subject's lessons on the day beyond its limit.
int Search::overLimit(int course, int day) const
{
    return std::max(0, m_courseDay[std::size_t(course) * kMaxDays + std::size_t(day)] - m_problem.courses[std::size_t(course)].perDay);
}

// The subject's doubles on the day beyond its doubles a day.
int Search::doublesOverLimit(int course, int day) const
{
    const int doubles = m_courseDoublesDay[std::size_t(course) * kMaxDays + std::size_t(day)];
    return doubles > 0 ? std::max(0, doubles - std::max(1, m_problem.courses[std::size_t(course)].doublesPerDay)) : 0;
}

// A single of a double-period subject alone in the day's last period, and
// a double-period subject in the periods either side of a break (the one
// before it following another subject's period of the day).
int Search::splitDoubleSubjects(int division, int day) const
{
    int& known = m_splitKnown[std::size_t(division) * kMaxDays + std::size_t(day)];
    if (known < 0)
        known = countSplitDoubleSubjects(division, day);
    return known;
}

int Search::countSplitDoubleSubjects(int division, int day) const
{
    const std::vector<int>& columns = m_problem.divisions[std::size_t(division)].columns;
    const int count = int(columns.size());
    const auto courseAt = [&](int slot) {
        const int lesson = cellAt(division, day, slot);
        return lesson >= 0 ? m_problem.lessons[std::size_t(lesson)].course : -1;
    };
    const auto doubleSubject = [&](int course) { return course >= 0 && m_problem.courses[std::size_t(course)].hasDoubles; };
    int found = 0;
    if (count >= 2 && doubleSubject(courseAt(count - 1)) && courseAt(count - 2) != courseAt(count - 1))
        ++found;
    for (int k = 1; k + 1 < count; ++k)
        if (columns[std::size_t(k) + 1] != columns[std::size_t(k)] + 1 && columns[std::size_t(k) - 1] == columns[std::size_t(k)] - 1
            && doubleSubject(courseAt(k)) && courseAt(k + 1) == courseAt(k) && courseAt(k - 1) != courseAt(k))
            ++found;
    return found;
}

// The class teacher's subject short of the first periods wished.
int Search::firstPeriodsMissing(int course) const
{
    return std::max(0, m_problem.courses[std::size_t(course)].firstDays - m_first[std::size_t(course)]);
}

// Whether a change of the lesson between its day and the day given can
// gain anything: its teachers, its division or its subject have something
// to mend on one of the two days. (A chain gains only where one of its
// lessons has, and the same chain starts from that lesson too.)
bool Search::worthChanging(int lesson, int day) const
{
    const int fromDay = m_day[std::size_t(lesson)];
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    for (const int teacher : it.teachers)
        if (teacherDayCost(teacher, fromDay) + teacherDayCost(teacher, day) > 0)
            return true;
    const int division = divisionIndex(lesson);
    return divisionDayCost(division, fromDay) + divisionDayCost(division, day) > 0 || firstPeriodsMissing(it.course) > 0;
}

// Two neighbouring periods of a day taken by two lessons of one subject.
int Search::neighboursOfOneCourse(int division, int day) const
{
    const Division& it = m_problem.divisions[std::size_t(division)];
    int found = 0;
    for (int slot = 0; slot + 1 < int(it.columns.size()); ++slot) {
        const int a = cellAt(division, day, slot);
        const int b = cellAt(division, day, slot + 1);
        if (a >= 0 && b >= 0 && a != b && it.columns[std::size_t(slot) + 1] == it.columns[std::size_t(slot)] + 1
            && m_problem.lessons[std::size_t(a)].course == m_problem.lessons[std::size_t(b)].course)
            ++found;
    }
    return found;
}

// The slot of a grid column in the division's day; -1 when it has none.
int Search::slotOfColumn(int division, int column) const
{
    return column >= 0 && column < m_stride ? m_slotOfColumn[std::size_t(division) * std::size_t(m_stride) + std::size_t(column)] : -1;
}

// A double to another pair of periods: free ones, or those of another
// double of its division, which takes the pair it leaves.
bool Search::doubleChange(int lesson, int day, int slot)
{
    m_moves.clear();
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const int d = divisionIndex(lesson);
    const Division& division = m_problem.divisions[std::size_t(d)];
    if (!pairFits(division, slot, it.length))
        return false;
    const int fromDay = m_day[std::size_t(lesson)];
    const int fromSlot = m_slot[std::size_t(lesson)];
    int other = -1;
    for (int k = 0; k < it.length; ++k) {
        const int present = cellAt(d, day, slot + k);
        if (present == kFree || present == lesson)
            continue;
        if (other >= 0 && present != other)
            return false;
        other = present;
    }
    if (other >= 0 && (m_slot[std::size_t(other)] != slot || m_problem.lessons[std::size_t(other)].length != it.length
                       || m_problem.lessons[std::size_t(other)].course == it.course))
        return false;
    const auto teachersFree = [&](int moving, int toDay, int toSlot, int leaving) {
        for (int k = 0; k < it.length; ++k) {
            const int column = division.columns[std::size_t(toSlot + k)];
            for (const int teacher : m_problem.lessons[std::size_t(moving)].teachers) {
                const int present = teacherAtConst(teacher, toDay, column);
                if (present != kFree && present != moving && present != leaving)
                    return false;
            }
        }
        return true;
    };
    if (!teachersFree(lesson, day, slot, other) || (other >= 0 && !teachersFree(other, fromDay, fromSlot, lesson)))
        return false;
    m_moves.push_back(Move{lesson, day, slot, fromDay, fromSlot});
    if (other >= 0)
        m_moves.push_back(Move{other, fromDay, fromSlot, day, slot});
    return true;
}

// A single lesson to the period of its division's day and slot: the lessons
// in its way there go to the period it leaves, theirs in turn to the
// lesson's new period, until no lesson is in another's way. False when the
// chain meets a double, a stored week's period, a division without one of
// the two periods, a subject over its day's limit, or grows too long.
bool Search::chainChange(int lesson, int day, int slot)
{
    m_moves.clear();
    const int fromDay = m_day[std::size_t(lesson)];
    const int fromColumn = m_problem.divisions[std::size_t(divisionIndex(lesson))].columns[std::size_t(m_slot[std::size_t(lesson)])];
    const int toColumn = m_problem.divisions[std::size_t(divisionIndex(lesson))].columns[std::size_t(slot)];
    // Side 0: the lesson's period, side 1: the one it goes to.
    const int days[2] = {fromDay, day};
    const int columns[2] = {fromColumn, toColumn};
    ++m_chain;
    const auto add = [&](int other, int side) {
        if (m_chainMark[std::size_t(other)] == m_chain)
            return true;
        if (m_problem.lessons[std::size_t(other)].length != 1 || m_moves.size() >= (m_repairing ? kLongestRepairChain : kLongestChain))
            return false;
        m_chainMark[std::size_t(other)] = m_chain;
        const int d = divisionIndex(other);
        const int toSlot = slotOfColumn(d, columns[1 - side]);
        if (toSlot < 0 || days[1 - side] >= std::min(m_problem.divisions[std::size_t(d)].days, kMaxDays))
            return false;
        // A subject at its day's limit comes to the other day only in
        // exchange for its lesson there.
        const int course = m_problem.lessons[std::size_t(other)].course;
        if (!m_repairing && days[0] != days[1]
            && m_courseDay[std::size_t(course) * kMaxDays + std::size_t(days[1 - side])] >= m_problem.courses[std::size_t(course)].perDay) {
            const int there = cellAt(d, days[1 - side], toSlot);
            if (there < 0 || m_problem.lessons[std::size_t(there)].course != course)
                return false;
        }
        m_moves.push_back(Move{other, days[1 - side], toSlot, m_day[std::size_t(other)], m_slot[std::size_t(other)]});
        return true;
    };
    if (!add(lesson, 0))
        return false;
    for (std::size_t next = 0; next < m_moves.size(); ++next) {
        const Move move = m_moves[next];
        const int side = move.fromDay == days[0] && m_problem.divisions[std::size_t(divisionIndex(move.lesson))]
                                                              .columns[std::size_t(move.fromSlot)] == columns[0]
                             ? 0
                             : 1;
        const int d = divisionIndex(move.lesson);
        const int present = cellAt(d, move.day, move.slot);
        if (present >= 0 && !add(present, 1 - side))
            return false;
        for (const int teacher : m_problem.lessons[std::size_t(move.lesson)].teachers) {
            const int busy = teacherAtConst(teacher, days[1 - side], columns[1 - side]);
            if (busy == kElsewhere || (busy >= 0 && !add(busy, 1 - side)))
                return false;
        }
    }
    return true;
}

// Whether the change keeps each subject within its limit of lessons a day,
// seen before it is made (a subject's lesson coming to a day at its limit
// needs another of the subject leaving that day).
bool Search::keepsDayLimits() const
{
    for (const Move& move : m_moves) {
        if (move.day == move.fromDay)
            continue;
        const int course = m_problem.lessons[std::size_t(move.lesson)].course;
        if (m_courseDay[std::size_t(course) * kMaxDays + std::size_t(move.day)] < m_problem.courses[std::size_t(course)].perDay)
            continue;
        const bool leaving = std::any_of(m_moves.begin(), m_moves.end(), [&](const Move& other) {
            return other.fromDay == move.day && other.day != move.day && m_problem.lessons[std::size_t(other.lesson)].course == course;
        });
        if (!leaving)
            return false;
    }
    return true;
}

void Search::applyMoves()
{
    for (const Move& move : m_moves)
        lift(move.lesson);
    for (const Move& move : m_moves)
        place(move.lesson, move.day, move.slot);
}

void Search::undoMoves()
{
    for (const Move& move : m_moves)
        lift(move.lesson);
    for (const Move& move : m_moves)
        place(move.lesson, move.fromDay, move.fromSlot);
}

// The teachers, divisions, subjects and days the change touches.
void Search::touch()
{
    m_touched.teachers.clear();
    m_touched.divisions.clear();
    m_touched.courses.clear();
    m_touched.days.clear();
    for (const Move& move : m_moves) {
        const Lesson& lesson = m_problem.lessons[std::size_t(move.lesson)];
        for (const int teacher : lesson.teachers)
            addOnce(m_touched.teachers, teacher);
        addOnce(m_touched.divisions, divisionIndex(move.lesson));
        addOnce(m_touched.courses, lesson.course);
        addOnce(m_touched.days, move.day);
        addOnce(m_touched.days, move.fromDay);
    }
}

int Search::touchedShape() const
{
    int shape = 0;
    for (const int day : m_touched.days) {
        for (const int teacher : m_touched.teachers)
            shape += teacherDayCost(teacher, day);
        for (const int division : m_touched.divisions)
            shape += divisionDayCost(division, day);
    }
    for (const int course : m_touched.courses) {
        shape += kFirstPeriodCost * firstPeriodsMissing(course);
        for (const int day : m_touched.days)
            shape += kOverLimitCost * overLimit(course, day) + kSharedDayDoubleCost * doublesOverLimit(course, day);
    }
    return shape;
}

int Search::touchedNeighbours() const
{
    int neighbours = 0;
    for (const int day : m_touched.days)
        for (const int division : m_touched.divisions)
            neighbours += neighboursOfOneCourse(division, day);
    return neighbours;
}

void Search::countTouched(std::vector<int>& counts) const
{
    counts.clear();
    for (const int day : m_touched.days) {
        for (const int course : m_touched.courses) {
            counts.push_back(m_courseDay[std::size_t(course) * kMaxDays + std::size_t(day)]);
            counts.push_back(m_courseDoublesDay[std::size_t(course) * kMaxDays + std::size_t(day)]);
        }
        for (const int division : m_touched.divisions)
            counts.push_back(periodsBeyondTwo(division, day));
    }
    for (const int division : m_touched.divisions)
        counts.push_back(spread(division));
    for (const int course : m_touched.courses)
        counts.push_back(m_first[std::size_t(course)]);
}

// The rules a change keeps, checked once it is made, against the counts
// before it.
bool Search::keepsRules(const std::vector<int>& before, int neighboursBefore)
{
    countTouched(m_countsAfter);
    const std::vector<int>& after = m_countsAfter;
    // No more of a subject on a day than its limit, nor more of its doubles,
    // nor more of its periods one after another beyond two (a day over it
    // already, where the week allowed no better, gets no more). While the
    // repair runs, the change may move what is over from one day to another,
    // so long as no more is over in all.
    int overBefore[3] = {0, 0, 0};
    int overAfter[3] = {0, 0, 0};
    const auto over = [&](int kind, int limit, std::size_t at) {
        if (after[at] > limit && after[at] > before[at] && !m_repairing)
            return false;
        overBefore[kind] += std::max(0, before[at] - limit);
        overAfter[kind] += std::max(0, after[at] - limit);
        return true;
    };
    std::size_t i = 0;
    for (std::size_t day = 0; day < m_touched.days.size(); ++day) {
        for (const int course : m_touched.courses) {
            const Course& it = m_problem.courses[std::size_t(course)];
            if (!over(0, it.perDay, i) || !over(1, std::max(1, it.doublesPerDay), i + 1))
                return false;
            i += 2;
        }
        for (std::size_t division = 0; division < m_touched.divisions.size(); ++division) {
            if (!over(2, 0, i))
                return false;
            ++i;
        }
    }
    for (int kind = 0; kind < 3; ++kind)
        if (overAfter[kind] > overBefore[kind])
            return false;
    // The division's days differ by no more than one lesson (two when its
    // week does not divide evenly by its days), or by no more than before.
    for (const int division : m_touched.divisions) {
        if (!m_spreadFree && after[i] > allowedSpread(division) && after[i] > before[i])
            return false;
        ++i;
    }
    // The class teacher's subject keeps its first periods.
    for (const int course : m_touched.courses) {
        const int wished = m_problem.courses[std::size_t(course)].firstDays;
        if (wished > 0 && after[i] < std::min(before[i], wished))
            return false;
        ++i;
    }
    for (const Move& move : m_moves) {
        const Lesson& lesson = m_problem.lessons[std::size_t(move.lesson)];
        const Course& course = m_problem.courses[std::size_t(lesson.course)];
        const int division = divisionIndex(move.lesson);
        // The first period stays open for the class teacher's subject while
        // it has fewer than wished.
        if (move.slot == 0 && move.fromSlot != 0 && course.firstDays == 0)
            for (const int wished : m_wishes[std::size_t(division)])
                if (m_first[std::size_t(wished)] < m_problem.courses[std::size_t(wished)].firstDays)
                    return false;
    }
    return touchedNeighbours() <= neighboursBefore;
}

// What the change in m_moves gains in gaps and holes alone, from the
// periods it frees and takes; the week is not touched.
int Search::quickGain()
{
    m_quick.clear();
    const auto entry = [this](bool division, int who, int day) -> QuickDay& {
        for (QuickDay& known : m_quick)
            if (known.division == division && known.who == who && known.day == day)
                return known;
        const std::uint64_t bits = division ? divisionBitsAt(who, day) : teacherBitsAt(who, day);
        m_quick.push_back(QuickDay{division, who, day, bits, bits});
        return m_quick.back();
    };
    for (int taking = 0; taking < 2; ++taking)
        for (const Move& move : m_moves) {
            const Lesson& lesson = m_problem.lessons[std::size_t(move.lesson)];
            const int d = divisionIndex(move.lesson);
            const std::vector<int>& columns = m_problem.divisions[std::size_t(d)].columns;
            const int day = taking ? move.day : move.fromDay;
            const int slot = taking ? move.slot : move.fromSlot;
            std::uint64_t slotBits = 0;
            std::uint64_t columnBits = 0;
            for (int k = 0; k < lesson.length; ++k) {
                slotBits |= bitOf(slot + k);
                columnBits |= bitOf(columns[std::size_t(slot + k)]);
            }
            QuickDay& division = entry(true, d, day);
            division.after = taking ? division.after | slotBits : division.after & ~slotBits;
            for (const int teacher : lesson.teachers) {
                QuickDay& taught = entry(false, teacher, day);
                taught.after = taking ? taught.after | columnBits : taught.after & ~columnBits;
            }
        }
    int gain = 0;
    for (const QuickDay& known : m_quick)
        gain += known.division ? holeCost(known.who, known.before) - holeCost(known.who, known.after)
                               : kImproveGapCost * (freeBetween(known.before, m_periodColumns) - freeBetween(known.after, m_periodColumns));
    return gain;
}

// Whether a division or subject the change touches has something the
// arranging would change: the change may mend it.
bool Search::touchesArrangedFaults()
{
    for (const Move& move : m_moves) {
        const int d = divisionIndex(move.lesson);
        if (splitDoubleSubjects(d, move.day) > 0 || splitDoubleSubjects(d, move.fromDay) > 0
            || firstPeriodsMissing(m_problem.lessons[std::size_t(move.lesson)].course) > 0 || inFault(move.lesson))
            return true;
    }
    return false;
}

// Whether the lesson stands where the placing gave up what a week should
// keep: its subject over the day's limit or its doubles sharing the day, a
// period of it after two others, its division's day above its share.
bool Search::inFault(int lesson) const
{
    const int day = m_day[std::size_t(lesson)];
    if (day < 0)
        return false;
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const int d = divisionIndex(lesson);
    if (overLimit(it.course, day) > 0 || (it.length > 1 && doublesOverLimit(it.course, day) > 0)
        || m_divisionDay[std::size_t(d) * kMaxDays + std::size_t(day)] > m_evenHigh[std::size_t(d)])
        return true;
    const int slotCount = int(m_problem.divisions[std::size_t(d)].columns.size());
    const auto ofCourse = [&](int slot) {
        const int other = slot >= 0 && slot < slotCount ? cellAt(d, day, slot) : -1;
        return other >= 0 && m_problem.lessons[std::size_t(other)].course == it.course;
    };
    if (!m_runLimited[std::size_t(it.course)] || periodsBeyondTwo(d, day) == 0)
        return false;
    int run = it.length;
    for (int slot = m_slot[std::size_t(lesson)] - 1; ofCourse(slot); --slot)
        ++run;
    for (int slot = m_slot[std::size_t(lesson)] + it.length; ofCourse(slot); ++slot)
        ++run;
    return run > 2;
}

// Makes the change in m_moves when it keeps the rules and leaves the
// week's shape no worse.
void Search::keepIfNoWorse()
{
    touch();
    const int shapeBefore = touchedShape();
    const int neighboursBefore = touchedNeighbours();
    countTouched(m_countsBefore);
    applyMoves();
    if (touchedShape() > shapeBefore || !keepsRules(m_countsBefore, neighboursBefore))
        undoMoves();
}

// Makes the change in m_moves: what it gains, all told, when it keeps the
// rules (the spread of the divisions' days left to the caller when asked);
// INT_MIN when it does not. The caller takes it back with undoMoves().
int Search::makeChange(bool spreadFree)
{
    touch();
    const int shapeBefore = touchedShape();
    const int neighboursBefore = touchedNeighbours();
    countTouched(m_countsBefore);
    applyMoves();
    m_spreadFree = spreadFree;
    const bool kept = keepsRules(m_countsBefore, neighboursBefore);
    m_spreadFree = false;
    return kept ? shapeBefore - touchedShape() : INT_MIN;
}

// What the change in m_moves gains when it keeps the rules; INT_MIN when it
// does not. The week is left as it was.
int Search::changeGain()
{
    const int gain = makeChange(false);
    undoMoves();
    return gain;
}

// A change of the lesson to the period: a single's chain or a double's move.
bool Search::changeTo(int lesson, int day, int slot)
{
    return m_problem.lessons[std::size_t(lesson)].length > 1 ? doubleChange(lesson, day, slot) : chainChange(lesson, day, slot);
}

// A division's day that starts after its first period: a lesson of another
// day comes into the first period; when that leaves the division's days
// further apart than allowed, a lesson of the day then goes to another day
// in the same turn. The pair that gains most is made, when it gains.
bool Search::repairLateStart(int d, int day)
{
    const Division& division = m_problem.divisions[std::size_t(d)];
    const int days = std::min(division.days, kMaxDays);
    const int slotCount = int(division.columns.size());
    const std::vector<int> spreadBefore = [&] {
        std::vector<int> spreads;
        for (std::size_t other = 0; other < m_problem.divisions.size(); ++other)
            spreads.push_back(spread(int(other)));
        return spreads;
    }();
    const auto spreadKept = [&](const std::vector<Move>& moves) {
        for (const Move& move : moves) {
            const int other = divisionIndex(move.lesson);
            if (spread(other) > allowedSpread(other) && spread(other) > spreadBefore[std::size_t(other)])
                return false;
        }
        return true;
    };
    int bestGain = 0;
    std::vector<Move> bestFirst;
    std::vector<Move> bestSecond;
    for (int from = 0; from < days; ++from)
        for (int fromSlot = 0; fromSlot < slotCount; ++fromSlot) {
            const int lesson = cellAt(d, from, fromSlot);
            if (from == day || lesson < 0 || m_slot[std::size_t(lesson)] != fromSlot || !changeTo(lesson, day, 0))
                continue;
            const std::vector<Move> first = m_moves;
            const int firstGain = makeChange(true);
            if (firstGain != INT_MIN && spreadKept(first) && firstGain > bestGain) {
                bestGain = firstGain;
                bestFirst = first;
                bestSecond.clear();
            } else if (firstGain != INT_MIN) {
                for (int slot = 0; slot < slotCount; ++slot) {
                    const int leaving = cellAt(d, day, slot);
                    if (leaving < 0 || m_slot[std::size_t(leaving)] != slot || leaving == lesson)
                        continue;
                    for (int to = 0; to < days; ++to)
                        for (int toSlot = 0; toSlot < slotCount && to != day; ++toSlot) {
                            if (!changeTo(leaving, to, toSlot))
                                continue;
                            const std::vector<Move> second = m_moves;
                            const int secondGain = makeChange(false);
                            if (secondGain != INT_MIN && spreadKept(first) && spreadKept(second)
                                && firstGain + secondGain > bestGain) {
                                bestGain = firstGain + secondGain;
                                bestFirst = first;
                                bestSecond = second;
                            }
                            m_moves = second;
                            undoMoves();
                        }
                }
            }
            m_moves = first;
            undoMoves();
        }
    if (bestFirst.empty())
        return false;
    for (const std::vector<Move>* moves : {&bestFirst, &bestSecond}) {
        m_moves = *moves;
        applyMoves();
    }
    return true;
}

// Each lesson the placing left where the week should not have it tries every
// period of its division's week, and takes the change that gains most, when
// it gains; so until no lesson's change gains.
void Search::repairPhase()
{
    if (m_evenLow.empty())
        return;
    m_repairing = true;
    for (int round = 0; round < kRepairRounds; ++round) {
        bool changed = false;
        for (std::size_t l = 0; l < m_day.size(); ++l)
            if (inFault(int(l)) && repairLesson(int(l)))
                changed = true;
        for (std::size_t d = 0; d < m_problem.divisions.size(); ++d)
            for (int day = 0; day < std::min(m_problem.divisions[d].days, kMaxDays); ++day) {
                const std::uint64_t taught = divisionBitsAt(int(d), day);
                if (taught != 0 && (taught & 1) == 0 && repairLateStart(int(d), day))
                    changed = true;
            }
        if (!changed)
            break;
    }
    m_repairing = false;
}

bool Search::repairLesson(int lesson)
{
    const Division& division = divisionOf(lesson);
    const int days = std::min(division.days, kMaxDays);
    const int slotCount = int(division.columns.size());
    int bestGain = 0;
    std::vector<Move> best;
    for (int day = 0; day < days; ++day)
        for (int slot = 0; slot < slotCount; ++slot) {
            if (day == m_day[std::size_t(lesson)] && slot == m_slot[std::size_t(lesson)])
                continue;
            if (!changeTo(lesson, day, slot))
                continue;
            const int gain = changeGain();
            if (gain > bestGain) {
                bestGain = gain;
                best = m_moves;
            }
        }
    m_moves = best;
    if (best.empty())
        return false;
    applyMoves();
    return true;
}

// A period of the lesson's division for it to try: for a lesson of a
// nearly full teacher, drawn again while its first teacher is busy there
// (a change into it would leave his week as it is) or its subject is at the
// day's limit there (the change would be refused).
std::uint32_t Search::drawPeriod(int lesson)
{
    const Division& division = divisionOf(lesson);
    const Lesson& it = m_problem.lessons[std::size_t(lesson)];
    const std::uint32_t slotCount = std::uint32_t(division.columns.size());
    const std::uint32_t periods = std::uint32_t(std::min(division.days, kMaxDays)) * slotCount;
    const auto promising = [&](std::uint32_t period) {
        const int day = int(period / slotCount);
        if (!it.teachers.empty() && teacherAtConst(it.teachers.front(), day, division.columns[period % slotCount]) != kFree)
            return false;
        return day == m_day[std::size_t(lesson)]
               || m_courseDay[std::size_t(it.course) * kMaxDays + std::size_t(day)] < m_problem.courses[std::size_t(it.course)].perDay;
    };
    std::uint32_t period = m_random() % periods;
    for (int draw = 1; draw < kDraws && m_nearlyFull[std::size_t(lesson)] && !promising(period); ++draw)
        period = m_random() % periods;
    return period;
}

// The lessons to draw: all placed but those whose division and teachers
// have no free period in their weeks. Marks the lessons of nearly full
// teachers.
std::vector<int> Search::lessonsToDraw()
{
    const Demand given = demand();
    const auto full = [&](int lesson) {
        const int d = divisionIndex(lesson);
        const Division& division = m_problem.divisions[std::size_t(d)];
        if (given.division[std::size_t(d)] < std::min(division.days, kMaxDays) * int(division.columns.size()))
            return false;
        for (const int teacher : m_problem.lessons[std::size_t(lesson)].teachers)
            if (given.teacher[std::size_t(teacher)] < given.teacherRoom[std::size_t(teacher)])
                return false;
        return true;
    };
    std::vector<int> drawn;
    m_nearlyFull.assign(m_day.size(), 0);
    for (std::size_t l = 0; l < m_day.size(); ++l) {
        for (const int teacher : m_problem.lessons[l].teachers)
            if (given.teacher[std::size_t(teacher)] * 10 >= given.teacherRoom[std::size_t(teacher)] * kNearlyFullTenths)
                m_nearlyFull[l] = 1;
        if (m_day[l] >= 0 && !full(int(l)))
            drawn.push_back(int(l));
    }
    return drawn;
}

// Changes drawn at random, each kept when the week's shape is no worse, so
// that the week also crosses stretches where a change gains nothing.
void Search::improvePhase(long long steps)
{
    m_slotOfColumn.assign(m_problem.divisions.size() * std::size_t(m_stride), -1);
    for (std::size_t d = 0; d < m_problem.divisions.size(); ++d)
        for (std::size_t slot = 0; slot < m_problem.divisions[d].columns.size(); ++slot)
            m_slotOfColumn[d * std::size_t(m_stride) + std::size_t(m_problem.divisions[d].columns[slot])] = int(slot);
    m_chainMark.assign(m_problem.lessons.size(), 0);
    m_chain = 0;
    m_divisionTotal.assign(m_problem.divisions.size(), 0);
    m_evenLow.assign(m_problem.divisions.size(), 0);
    m_evenHigh.assign(m_problem.divisions.size(), 0);
    for (std::size_t d = 0; d < m_problem.divisions.size(); ++d) {
        for (int day = 0; day < kMaxDays; ++day)
            m_divisionTotal[d] += m_divisionDay[d * kMaxDays + std::size_t(day)];
        const int weekDays = std::max(1, std::min(m_problem.divisions[d].days, kMaxDays));
        m_evenLow[d] = m_divisionTotal[d] / weekDays;
        m_evenHigh[d] = (m_divisionTotal[d] + weekDays - 1) / weekDays;
    }
    const std::vector<int> placed = lessonsToDraw();
    if (placed.empty())
        return;
    // The lessons of nearly full teachers find few changes that keep the
    // rules: the week is worked over longer by their share of the lessons.
    const long long nearlyFull = std::count(m_nearlyFull.begin(), m_nearlyFull.end(), char(1));
    steps += steps * nearlyFull / (long long)(m_nearlyFull.size());
    for (long long step = 0; step < steps; ++step) {
        const int lesson = placed[std::size_t(m_random() % std::uint32_t(placed.size()))];
        const std::uint32_t slotCount = std::uint32_t(divisionOf(lesson).columns.size());
        const std::uint32_t period = drawPeriod(lesson);
        const int day = int(period / slotCount);
        const int slot = int(period % slotCount);
        if ((day == m_day[std::size_t(lesson)] && slot == m_slot[std::size_t(lesson)]) || !worthChanging(lesson, day))
            continue;
        const bool isDouble = m_problem.lessons[std::size_t(lesson)].length > 1;
        if (!(isDouble ? doubleChange(lesson, day, slot) : chainChange(lesson, day, slot)) || !keepsDayLimits())
            continue;
        if (quickGain() < 0 && !touchesArrangedFaults())
            continue;
        keepIfNoWorse();
    }
}

} // namespace timetable::search
