// The shape of the week around an exchange of two cells, so that the steps
// that rearrange a generated week keep an exchange only when it leaves the
// week no worse: no teacher of the two cells with more free periods between
// his lessons on their days, no more empty periods between the lessons of
// their rows, no subject more periods one after another beyond two, and the
// days of their divisions no further apart.
#include "timetable/timetable_window.h"

#include "timetable/arrangement_lookups.h"

#include <QTableWidget>
#include <algorithm>
#include <climits>

namespace timetable {

namespace {

// The free periods between the first and the last of the positions taken.
int freeBetweenPositions(const QVector<bool>& taken)
{
    // Example: taken at positions 1 and 4 of six gives first = 1 and last = 4, and the positions 2
    // and 3 between them count as 2. Positions before the first and after the last lesson do not
    // count, and a day with nothing taken gives 0.
    const auto first = std::find(taken.begin(), taken.end(), true);
    if (first == taken.end())
        return 0;
    // base() of a reverse iterator points one past the element it stands for, so the step back
    // lands on the last taken position itself.
    const auto last = std::find(taken.rbegin(), taken.rend(), true).base() - 1;
    return int(std::count(first, last + 1, false));
}

} // namespace

// Columns are gathered under the key "teacher|day". swapShape builds the same key to look them up,
// so the two must change together.
SwapBusy frmTimeTableold::storedBusy() const
{
    SwapBusy busy;
    for (const TeacherPlace& place : storedPlaces())
        busy[place.teacher + QLatin1Char('|') + place.day] << place.column;
    return busy;
}

// Adds up the four measures for the cells as the grid holds them now, so a caller measures once
// before and once after an exchange. Lower is better in each.
frmTimeTableold::SwapShape frmTimeTableold::swapShape(int rowA, int columnA, int rowB, int columnB, const SubjectNames& names,
                                                      const SwapBusy& stored) const
{
    SwapShape shape;
    QVector<int> teaching;
    // Breaks are left out, so a break between two lessons is not taken for a free period.
    for (const PeriodColumn& period : m_columns)
        if (!period.isBreak)
            teaching << period.column;
    QStringList codes;
    for (const auto& [row, column] : {std::pair{rowA, columnA}, std::pair{rowB, columnB}}) {
        const QTableWidgetItem* item = flxTimeTable->item(row, column);
        if (item)
            for (const QString& code : item->data(kTeacherCodesRole).toStringList())
                if (!code.isEmpty() && !codes.contains(code))
                    codes << code;
    }
    QStringList days{textAt(rowA, kDayColumn)};
    if (!days.contains(textAt(rowB, kDayColumn)))
        days << textAt(rowB, kDayColumn);
    // Both days are measured for the teachers of both cells, because the exchange can take a
    // teacher from one day to the other and open a gap on either.
    for (const QString& day : days)
        for (const QString& code : codes) {
            QVector<bool> taken(teaching.size(), false);
            for (int i = 0; i < m_layout.size(); ++i) {
                if (m_layout[i].dayIndex < 0 || m_layout[i].day != day)
                    continue;
                for (int k = 0; k < teaching.size(); ++k) {
                    const QTableWidgetItem* item = flxTimeTable->item(i + kFirstClassRow, teaching[k]);
                    if (item && item->data(kTeacherCodesRole).toStringList().contains(code))
                        taken[k] = true;
                }
            }
            // Lessons in stored weeks fill the teacher's day too. A column that is no teaching
            // column here gives -1 and is passed over.
            for (const int column : stored.value(code + QLatin1Char('|') + day))
                if (const int k = int(teaching.indexOf(column)); k >= 0)
                    taken[k] = true;
            shape.gaps += freeBetweenPositions(taken);
        }
    // An exchange within one row must not count that row twice.
    QVector<int> rows{rowA};
    if (rowB != rowA)
        rows << rowB;
    QVector<QPair<int, QString>> blocks;
    for (const int row : rows) {
        const LayoutRow* laid = layoutRow(row);
        if (!laid)
            continue;
        const QVector<int> columns = teachingColumns(laid->classId);
        QVector<bool> taken(columns.size(), false);
        QString last;
        int run = 0;
        for (int k = 0; k < columns.size(); ++k) {
            const QString subject = names.mainOf(subjectPart(textAt(row, columns[k])));
            taken[k] = !subject.isEmpty();
            // Four periods of one subject in a row give runs 1, 2, 3, 4 and add 2 to beyondTwo. An
            // empty cell clears `last`, so the count starts again after it.
            run = !subject.isEmpty() && subject == last ? run + 1 : 1;
            last = subject;
            if (!subject.isEmpty() && run > 2)
                ++shape.beyondTwo;
        }
        shape.holes += freeBetweenPositions(taken);
        const QPair<int, QString> block(laid->classId, laid->blockDivision);
        // Two rows of the same division share one spread, so it is added once; their holes and
        // runs were already counted row by row.
        if (blocks.contains(block))
            continue;
        blocks << block;
        int least = INT_MAX;
        int most = 0;
        for (const int dayRow : blockDayRows(laid->classId, laid->blockDivision)) {
            int lessons = 0;
            for (const int column : columns)
                lessons += textAt(dayRow, column).isEmpty() ? 0 : 1;
            least = std::min(least, lessons);
            most = std::max(most, lessons);
        }
        // Days with 7, 5 and 6 lessons add 2. Without any day row `least` is still INT_MAX, and
        // nothing is added.
        shape.spread += least == INT_MAX ? 0 : most - least;
    }
    return shape;
}

// Makes the exchange in the grid, measures again and takes it back by the same exchange if any one
// measure grew. The measures are not weighed against each other: one gap fewer does not pay for
// one hole more. True means the exchange stands.
bool frmTimeTableold::swapKeepingShape(int rowA, int columnA, int rowB, int columnB, const SubjectNames& names,
                                       const SwapBusy& stored)
{
    if (swapMakesClash(rowA, columnA, rowB, columnB))
        return false;
    const SwapShape before = swapShape(rowA, columnA, rowB, columnB, names, stored);
    swapCells(rowA, columnA, rowB, columnB);
    const SwapShape after = swapShape(rowA, columnA, rowB, columnB, names, stored);
    if (after.gaps > before.gaps || after.holes > before.holes || after.beyondTwo > before.beyondTwo || after.spread > before.spread) {
        swapCells(rowA, columnA, rowB, columnB);
        return false;
    }
    return true;
}

} // namespace timetable
