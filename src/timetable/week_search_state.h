#pragma once

#include "timetable/week_search.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

// The state of the week search, shared by its placing (week_search.cpp) and
// its improving (week_improvement.cpp); not for use outside them.
namespace timetable::search {

constexpr int kFree = -1;
constexpr int kElsewhere = -2; // a teacher's period in a stored week
constexpr int kMaxDays = 7;
constexpr int kSeed = 41;

// The cost of taking a period whose lessons must go back: far above any
// preference, higher for lessons moved often, highest for the lesson that
// has just moved this one (so that two lessons do not chase each other).
constexpr int kMoveCost = 1000;
constexpr int kMovedAgainCost = 40;
constexpr int kChaseCost = 4000;

// The cost of a free period a placing leaves a teacher between two lessons
// of a day (a gap), or a division (a hole); a placing that fills one gains it.
constexpr int kPlacingGapCost = 8;
constexpr int kPlacingHoleCost = 8;
// The changes the improving of a complete week tries: so many per lesson,
// and no fewer than so many, so that a small week is worked over as well.
constexpr long long kImproveStepsPerLesson = 80;
constexpr long long kImproveSteps = 200000;

// The bits set, counted by halves, quarters and so on: the library's count
// may be a call where the processor has no instruction for it.
inline int bitsSet(std::uint64_t bits)
{
    bits = bits - ((bits >> 1) & 0x5555555555555555ULL);
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((bits * 0x0101010101010101ULL) >> 56);
}

// The free periods between the first and the last of the busy ones: the
// periods are bits (a grid column, or a division's slot), `periods` those
// that are periods at all (breaks are not).
inline int freeBetween(std::uint64_t busy, std::uint64_t periods)
{
    if (busy == 0)
        return 0;
    const int low = std::countr_zero(busy);
    const int high = 63 - std::countl_zero(busy);
    const std::uint64_t upTo = high == 63 ? ~std::uint64_t(0) : (std::uint64_t(1) << (high + 1)) - 1;
    const std::uint64_t from = ~((std::uint64_t(1) << low) - 1);
    return bitsSet(upTo & from & periods & ~busy);
}

class Search {
public:
    explicit Search(const Problem& problem);
    Outcome run();

private:
    const Division& divisionOf(int lesson) const
    {
        return m_problem.divisions[std::size_t(m_problem.courses[std::size_t(m_problem.lessons[std::size_t(lesson)].course)].division)];
    }
    int divisionIndex(int lesson) const { return m_problem.courses[std::size_t(m_problem.lessons[std::size_t(lesson)].course)].division; }
    bool pairFits(const Division& division, int slot, int length) const
    {
        if (slot + length > int(division.columns.size()))
            return false;
        return length == 1 || division.columns[std::size_t(slot) + 1] == division.columns[std::size_t(slot)] + 1;
    }
    int& cell(int division, int day, int slot)
    {
        return m_cells[std::size_t(division)][std::size_t(day) * m_problem.divisions[std::size_t(division)].columns.size()
                                              + std::size_t(slot)];
    }
    int cellAt(int division, int day, int slot) const
    {
        return m_cells[std::size_t(division)][std::size_t(day) * m_problem.divisions[std::size_t(division)].columns.size()
                                              + std::size_t(slot)];
    }
    int& teacherAt(int teacher, int day, int column)
    {
        return m_teacherAt[std::size_t(teacher) * std::size_t(m_times) + std::size_t(day * m_stride + column)];
    }
    int teacherAtConst(int teacher, int day, int column) const
    {
        return m_teacherAt[std::size_t(teacher) * std::size_t(m_times) + std::size_t(day * m_stride + column)];
    }

    std::uint64_t& teacherBits(int teacher, int day) { return m_teacherBits[std::size_t(teacher) * kMaxDays + std::size_t(day)]; }
    std::uint64_t teacherBitsAt(int teacher, int day) const { return m_teacherBits[std::size_t(teacher) * kMaxDays + std::size_t(day)]; }
    std::uint64_t& divisionBits(int division, int day) { return m_divisionBits[std::size_t(division) * kMaxDays + std::size_t(day)]; }
    std::uint64_t divisionBitsAt(int division, int day) const
    {
        return m_divisionBits[std::size_t(division) * kMaxDays + std::size_t(day)];
    }
    static std::uint64_t bitOf(int index) { return index >= 0 && index < 64 ? std::uint64_t(1) << index : 0; }

    bool conflictsAt(int lesson, int day, int slot, std::vector<int>& found) const;
    void limitRuns();
    void runNeighbours(int lesson, int day, int slot, std::vector<int>& found) const;
    void doubleOfTheDay(int lesson, int day, std::vector<int>& found) const;
    int preference(int lesson, int day, int slot) const;
    // The gaps the lesson would leave its teachers, and the holes its
    // division, if it took the period: negative when it fills some.
    int shapeCost(int lesson, int day, int slot) const;
    void place(int lesson, int day, int slot);
    void remove(int lesson);
    void lift(int lesson);
    bool assign(int lesson);
    void keepBest();
    void restoreBest();
    void searchPhase(long long steps, long long patience);
    int nextUnplaced();

    // The improving of a complete week (week_improvement.cpp): a change is
    // a list of lessons, each from its period to another.
    struct Move {
        int lesson = -1;
        int day = -1;
        int slot = -1;
        int fromDay = -1;
        int fromSlot = -1;
    };
    struct Touched {
        std::vector<int> teachers;
        std::vector<int> divisions;
        std::vector<int> courses;
        std::vector<int> days;
    };
    void improvePhase(long long steps);
    int slotOfColumn(int division, int column) const;
    bool doubleChange(int lesson, int day, int slot);
    bool chainChange(int lesson, int day, int slot);
    bool keepsDayLimits() const;
    void applyMoves();
    void undoMoves();
    void touch();
    int touchedShape() const;
    int touchedNeighbours() const;
    void countTouched(std::vector<int>& counts) const;
    bool keepsRules(const std::vector<int>& before, int neighboursBefore);
    int teacherDayCost(int teacher, int day) const;
    int divisionDayCost(int division, int day) const;
    int neighboursOfOneCourse(int division, int day) const;
    int splitDoubleSubjects(int division, int day) const;
    int countSplitDoubleSubjects(int division, int day) const;
    int holeCost(int division, std::uint64_t taught) const;
    int offShare(int division, int lessons) const;
    int spread(int division) const;
    int periodsBeyondTwo(int division, int day) const;
    int countPeriodsBeyondTwo(int division, int day) const;
    int overLimit(int course, int day) const;
    int doublesOverLimit(int course, int day) const;
    bool inFault(int lesson) const;
    int allowedSpread(int division) const;
    int makeChange(bool spreadFree);
    int changeGain();
    bool changeTo(int lesson, int day, int slot);
    bool repairLateStart(int division, int day);
    void repairPhase();
    bool repairLesson(int lesson);
    int quickGain();
    void keepIfNoWorse();
    std::uint32_t drawPeriod(int lesson);
    std::vector<int> lessonsToDraw();
    bool touchesArrangedFaults();
    int firstPeriodsMissing(int course) const;
    bool worthChanging(int lesson, int day) const;
    // What the week asks of each division and teacher, and the room it gives them.
    struct Demand {
        std::vector<int> division;       // periods each division must teach
        std::vector<int> teacher;        // periods each teacher is given
        std::vector<int> teacherRoom;    // periods each teacher's week holds
        std::vector<int> teacherDoubles; // doubles each teacher is given
        std::vector<int> teacherPairs;   // doubles each teacher's week holds
    };
    Demand demand() const;
    void explain(Outcome& outcome) const;
    void explainLesson(std::size_t l, const Demand& demand, Outcome& outcome) const;
    void explainByFreePeriods(std::size_t l, Outcome& outcome) const;

    const Problem& m_problem;
    int m_stride = 1;
    int m_times = 0;
    std::vector<int> m_teacherAt;
    std::vector<std::vector<int>> m_cells;
    std::vector<int> m_day;
    std::vector<int> m_slot;
    std::vector<int> m_courseDay;
    std::vector<int> m_courseDoublesDay; // per course and day: its doubles there
    // Per course: whether its periods can be spread so that no more than two
    // stand one after another (its division has other lessons enough to put
    // between them, and its days the periods).
    std::vector<char> m_runLimited;
    bool m_repairing = false; // the day limits weigh, and no longer bind, while the repair runs
    bool m_spreadFree = false; // the spread of the days is checked by the caller
    std::vector<int> m_divisionDay;
    std::vector<int> m_first;
    std::vector<std::vector<int>> m_wishes; // per division: the courses wanting the first period
    std::vector<int> m_moved;
    std::vector<int> m_movedBy;
    std::vector<int> m_order;      // the lessons, most constrained first
    std::vector<char> m_waiting;   // lesson not placed
    std::vector<int> m_queue;      // lessons to place, in turn
    std::size_t m_queueHead = 0;
    int m_unplaced = 0; // periods of the lessons not placed
    bool m_strict = true;
    std::vector<int> m_bestDay;
    std::vector<int> m_bestSlot;
    int m_bestUnplaced = INT_MAX;
    long long m_step = 0;
    long long m_bestStep = 0;
    std::mt19937 m_random{kSeed};
    std::vector<int> m_scratch;
    std::vector<int> m_chosen;
    // The shape of the week: per teacher and day the grid columns he is busy
    // in (here or in a stored week), per division and day the slots taught;
    // the grid columns that are periods, and each division's slots.
    std::vector<std::uint64_t> m_teacherBits;
    std::vector<std::uint64_t> m_divisionBits;
    std::uint64_t m_periodColumns = 0;
    std::vector<std::uint64_t> m_slotBits;
    std::vector<int> m_divisionTotal;   // per division: the periods placed in its week
    std::vector<int> m_evenLow;         // per division: its week's periods divided by its days, rounded down
    std::vector<int> m_evenHigh;        // and rounded up
    std::vector<int> m_slotOfColumn;    // per division and grid column: the slot, or -1
    std::vector<int> m_chainMark;       // per lesson: the chain it was last taken into
    int m_chain = 0;
    std::vector<Move> m_moves;
    Touched m_touched;
    std::vector<int> m_countsBefore;
    std::vector<int> m_countsAfter;
    // Per division and day: what the arranging would change there; -1 when
    // not yet counted since the day last changed.
    mutable std::vector<int> m_splitKnown;
    // Per division and day: the periods of a subject beyond two in a row; -1
    // when not yet counted since the day last changed.
    mutable std::vector<int> m_beyondKnown;
    struct QuickDay {
        bool division = false;
        int who = 0;
        int day = 0;
        std::uint64_t before = 0;
        std::uint64_t after = 0;
    };
    std::vector<QuickDay> m_quick;
    std::vector<char> m_nearlyFull; // per lesson: a teacher of it has his week nearly full
};

} // namespace timetable::search
