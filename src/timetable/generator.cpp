#include "timetable/generator.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace timetable {

namespace {

// The week of one division while it is being placed: a subject id per day and
// teaching column (0 = free), and the order in which cells were filled.
class Week {
public:
    Week(int days, const QVector<int>& columns)
        : m_days(days), m_columns(columns), m_cells(std::size_t(days) * std::size_t(columns.size()), 0)
    {
    }

    int days() const { return m_days; }
    int slotCount() const { return int(m_columns.size()); }
    int at(int day, int slot) const { return m_cells[index(day, slot)]; }
    bool free(int day, int slot) const { return at(day, slot) == 0; }

    // Two teaching periods with no break between them.
    bool neighbours(int slot) const { return slot + 1 < slotCount() && m_columns[slot + 1] == m_columns[slot] + 1; }

    // The period right before, when it is a teaching period of the same day.
    bool follows(int day, int slot, int subjectId) const
    {
        return slot > 0 && m_columns[slot - 1] == m_columns[slot] - 1 && at(day, slot - 1) == subjectId;
    }

    void place(int day, int slot, int subjectId)
    {
        m_cells[index(day, slot)] = subjectId;
        m_order.push_back({day, slot});
        ++m_count[subjectId];
    }

    int count(int subjectId) const
    {
        const auto it = m_count.find(subjectId);
        return it == m_count.end() ? 0 : it->second;
    }

    const std::vector<std::pair<int, int>>& order() const { return m_order; }

private:
    std::size_t index(int day, int slot) const { return std::size_t(day) * std::size_t(m_columns.size()) + std::size_t(slot); }

    int m_days;
    QVector<int> m_columns;
    std::vector<int> m_cells;
    std::vector<std::pair<int, int>> m_order;
    std::map<int, int> m_count;
};

// Doubles in turn: walking the week, the current subject takes the next free
// pair of neighbouring periods; a subject with all its doubles is passed over
// and the list starts again after its end. Returns the doubles placed.
std::vector<int> placeDoubles(Week& week, const QVector<SubjectLoad>& subjects)
{
    const int n = int(subjects.size());
    std::vector<int> wanted(std::size_t(n), 0);
    std::vector<int> placed(std::size_t(n), 0);
    for (int i = 0; i < n; ++i)
        wanted[std::size_t(i)] = std::max(0, std::min(subjects[i].doubles, subjects[i].periods / 2));
    const auto remaining = [&] {
        for (int i = 0; i < n; ++i)
            if (placed[std::size_t(i)] < wanted[std::size_t(i)])
                return true;
        return false;
    };
    if (!remaining())
        return placed;
    int current = 0;
    for (;;) {
        bool placedInScan = false;
        for (int day = 0; day < week.days(); ++day) {
            for (int slot = 0; slot < week.slotCount(); ++slot) {
                if (current >= n) {
                    if (!remaining())
                        return placed;
                    current = 0;
                    continue;
                }
                const std::size_t i = std::size_t(current);
                if (placed[i] >= wanted[i]) {
                    ++current;
                    continue;
                }
                if (week.neighbours(slot) && week.free(day, slot) && week.free(day, slot + 1)) {
                    week.place(day, slot, subjects[current].subjectId);
                    week.place(day, slot + 1, subjects[current].subjectId);
                    ++placed[i];
                    ++current;
                    placedInScan = true;
                }
            }
        }
        if (!remaining() || !placedInScan)
            return placed;
    }
}

// One pass of singles: each subject of the list, in order, takes the first
// free period after the previous one that does not follow the same subject.
// False when a scan of the week placed nothing (the pass is stuck).
bool singlesPass(Week& week, const QVector<int>& list)
{
    int current = 0;
    while (current < list.size()) {
        bool placedInScan = false;
        for (int day = 0; day < week.days() && current < list.size(); ++day) {
            for (int slot = 0; slot < week.slotCount() && current < list.size(); ++slot) {
                const int subjectId = list[current];
                if (week.free(day, slot) && !week.follows(day, slot, subjectId)) {
                    week.place(day, slot, subjectId);
                    ++current;
                    placedInScan = true;
                }
            }
        }
        if (!placedInScan)
            return false;
    }
    return true;
}

QVector<int> shortOf(const Week& week, const QVector<SubjectLoad>& subjects)
{
    QVector<int> list;
    for (const SubjectLoad& subject : subjects)
        if (week.count(subject.subjectId) < subject.periods)
            list << subject.subjectId;
    return list;
}

struct PlacedWeek {
    // (day, slot, subject) in the order placed
    std::vector<std::tuple<int, int, int>> cells;
    std::vector<int> doubles;
    QVector<LeftOutLesson> leftOut; // without class and division
};

PlacedWeek placeDivision(const ClassLoad& load, const QVector<SubjectLoad>& subjects)
{
    Week week(load.weekDays, load.columns);
    const std::vector<int> doubles = placeDoubles(week, subjects);

    QVector<int> first;
    for (int i = 0; i < subjects.size(); ++i)
        if (subjects[i].periods - 2 * doubles[std::size_t(i)] > 0)
            first << subjects[i].subjectId;
    bool going = first.isEmpty() || singlesPass(week, first);
    while (going) {
        const QVector<int> list = shortOf(week, subjects);
        if (list.isEmpty())
            break;
        going = singlesPass(week, list);
    }

    PlacedWeek result;
    result.doubles = doubles;
    for (const auto& [day, slot] : week.order())
        result.cells.emplace_back(day, slot, week.at(day, slot));

    int demand = 0;
    for (const SubjectLoad& subject : subjects)
        demand += std::max(0, subject.periods);
    const bool overFull = demand > week.days() * week.slotCount();
    for (int i = 0; i < subjects.size(); ++i) {
        const SubjectLoad& subject = subjects[i];
        const int missing = subject.periods - week.count(subject.subjectId);
        if (missing <= 0)
            continue;
        LeftOutLesson lesson;
        lesson.subjectId = subject.subjectId;
        lesson.subject = subject.shortName;
        lesson.missing = missing;
        const int wantedDoubles = std::max(0, std::min(subject.doubles, subject.periods / 2));
        if (doubles[std::size_t(i)] < wantedDoubles)
            lesson.reason = reasons::kNoDoublePair;
        else if (overFull)
            lesson.reason = reasons::kWeekFull;
        else
            lesson.reason = reasons::kNoSingle;
        result.leftOut << lesson;
    }
    return result;
}

} // namespace

ClassTimetable generateClass(const ClassLoad& load)
{
    ClassTimetable result;
    const auto leftOutWhole = [&](const QString& reason, const QString& division) {
        LeftOutLesson lesson;
        lesson.classId = load.classId;
        lesson.className = load.className;
        lesson.division = division;
        lesson.reason = reason;
        result.leftOut << lesson;
    };
    if (load.divisions.isEmpty()) {
        leftOutWhole(reasons::kNoDivisions, QString());
        return result;
    }
    if (load.weekDays <= 0 || load.columns.isEmpty()) {
        leftOutWhole(reasons::kNoWeekDays, QString());
        return result;
    }

    // The cells of the last division placed or derived, per group.
    std::map<int, std::vector<std::tuple<int, int, int>>> previous;
    std::map<int, QVector<LeftOutLesson>> groupLeftOut;
    for (const DivisionLoad& division : load.divisions) {
        std::vector<std::tuple<int, int, int>> cells;
        auto found = previous.find(division.group);
        if (found == previous.end()) {
            PlacedWeek placed = placeDivision(load, division.subjects);
            cells = std::move(placed.cells);
            for (int i = 0; i < division.subjects.size(); ++i) {
                const SubjectLoad& subject = division.subjects[i];
                result.doubles << DoublesPlaced{division.division, subject.subjectId,
                                                std::max(0, std::min(subject.doubles, subject.periods / 2)), subject.periods,
                                                placed.doubles[std::size_t(i)]};
            }
            groupLeftOut[division.group] = placed.leftOut;
        } else {
            // Each period takes the day and cell of the period placed two after it.
            const auto& source = found->second;
            const std::size_t n = source.size();
            cells.reserve(n);
            for (std::size_t k = 0; k < n; ++k) {
                const auto& from = source[(k + (n > 2 ? 2 : 0)) % n];
                cells.emplace_back(std::get<0>(from), std::get<1>(from), std::get<2>(source[k]));
            }
        }
        for (const auto& [day, slot, subjectId] : cells)
            result.lessons << PlacedLesson{division.division, day, load.columns[slot], subjectId};
        for (LeftOutLesson lesson : groupLeftOut[division.group]) {
            lesson.classId = load.classId;
            lesson.className = load.className;
            lesson.division = division.division;
            result.leftOut << lesson;
        }
        previous[division.group] = std::move(cells);
    }
    return result;
}

} // namespace timetable
