// The routines of the timetable setter that no control runs: the activity
// swap, the swap of a right-clicked subject, the teacher groups, the
// sub-subject teachers and the alternative generator's slots.
#include "timetable/timetable_window.h"

#include "platform/db/db_error.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "timetable/arrangement_lookups.h"

#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QTableWidget>

namespace timetable {

namespace {
const QString kTimetableWindowExtraTitle = QStringLiteral("TIMETABLE");
}

// The id stored under Qt::UserRole is what SetSubSubjectTeachers reads back from each item, so the
// list has to be filled here before that routine runs. Passing lstSubjects as the parent puts each
// item in the list and hands it over, so clear() frees the old ones.
void frmTimeTableold::LoadSubjects()
{
    ui::runShowingFailure(
        [&] {
            lstSubjects->clear();
            for (const auto& [id, shortName] : subSubjects(modMain::gcnMain())) {
                auto* item = new QListWidgetItem(shortName, lstSubjects);
                item->setData(Qt::UserRole, id);
            }
        },
        kTimetableWindowExtraTitle, ui::MsgIcon::Critical);
}

// Moves activities standing after the last break into earlier periods by exchanging cells within
// one row, so a day keeps its number of lessons. Each activity takes the first earlier period that
// qualifies and stays where it is when none does.
void frmTimeTableold::SwapActivity(int classId)
{
    const QVector<int> columns = teachingColumns(classId);
    const QStringList divisions = classDivisions(classId);
    if (columns.isEmpty() || divisions.isEmpty())
        return;
    ui::runShowingFailure(
        [&] {
            db::Database& database = modMain::gcnMain();
            const int lastBreak = lastBreakAfter(database, classId);
            const QSet<QString> activities = activityShortNames(database);
            const QVector<int> rows = blockDayRows(classId, divisions.first(), true);
            // Periods are numbered by column: period n stands in column n + 3.
            QVector<int> after;
            QVector<int> before;
            // With lastBreak 5, column 8 is period 5 and goes to before, while column 9 is period
            // 6 and goes to after.
            for (const int column : columns)
                (column - 3 > lastBreak ? after : before) << column;
            if (!before.isEmpty())
                before.removeFirst(); // the first period stays the class teacher's
            for (const int row : rows) {
                // The cell is read afresh on each call, so later comparisons in the row see the
                // exchanges already made.
                const auto part = [&](int column) { return subjectPart(textAt(row, column)); };
                for (int a = 0; a < after.size(); ++a) {
                    const QString s = part(after[a]);
                    if (s.isEmpty() || !activities.contains(s))
                        continue;
                    // The same activity in two successive entries of after is treated as a double
                    // and moved as a whole.
                    const bool paired = a + 1 < after.size() && part(after[a + 1]) == s;
                    for (int b = 0; b < before.size(); ++b) {
                        const QString k = part(before[b]);
                        if (k.isEmpty() || activities.contains(k))
                            continue;
                        const QString left = b > 0 ? part(before[b - 1]) : QString();
                        const QString right = b + 1 < before.size() ? part(before[b + 1]) : QString();
                        // A single activity only replaces a lesson whose neighbours in before hold
                        // other subjects, so that it does not split a double.
                        if (!paired && left != k && right != k) {
                            swapCells(row, after[a], row, before[b]);
                            break;
                        }
                        // A double needs a second earlier period that holds no activity. Both
                        // halves are exchanged, and ++a then steps over the second half, whose
                        // cell has already been dealt with.
                        if (paired && b + 1 < before.size() && !activities.contains(right)) {
                            swapCells(row, after[a], row, before[b]);
                            swapCells(row, after[a + 1], row, before[b + 1]);
                            ++a;
                            break;
                        }
                    }
                }
            }
        },
        kTimetableWindowExtraTitle, ui::MsgIcon::Critical);
}

// Writes the right-clicked subject over the first other cell, in the weekday rows of the selected
// division, that holds toSubject. The selected cell is not written here, and nothing changes when
// no other cell matches.
void frmTimeTableold::Swapp(const QString& toSubject)
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    // The pointer is tested first because a selection may lie outside the laid-out rows. Only rows
    // with dayIndex 0 to 4 are accepted.
    const LayoutRow* laid = layoutRow(row);
    if (!laid || laid->dayIndex < 0 || laid->dayIndex > 4 || msClickedSubject.isEmpty())
        return;
    const QVector<int> rows = blockDayRows(laid->classId, laid->blockDivision, true);
    for (const int r : rows)
        for (const int c : teachingColumns(laid->classId)) {
            if ((r == row && c == column) || subjectPart(textAt(r, c)) != toSubject)
                continue;
            // Nothing follows the slash, so the cell names a subject without a teacher until
            // setTeacherToFlex runs for the class.
            setCellText(r, c, msClickedSubject + QLatin1Char('/'));
            setTeacherToFlex(laid->classId);
            return;
        }
}

// Replaces each cell whose subject has group pairs with the whole list of those pairs, looked up
// by the subject part of the cell's present text.
void frmTimeTableold::SetGroup(int classId)
{
    QHash<QString, QVector<GroupPair>> pairs;
    // A failed read and a class without pairs both end here, before any cell is written.
    if (!ui::runShowingFailure([&] { pairs = classGroupPairs(modMain::gcnMain(), classId); }, kTimetableWindowExtraTitle, ui::MsgIcon::Critical)
        || pairs.isEmpty())
        return;
    for (int i = 0; i < m_layout.size(); ++i) {
        if (m_layout[i].dayIndex < 0)
            continue;
        // m_layout starts at the first class row, so layout index 0 is grid row kFirstClassRow.
        const int row = i + kFirstClassRow;
        for (const int column : teachingColumns(m_layout[i].classId)) {
            const QString subject = subjectPart(textAt(row, column));
            const auto group = pairs.constFind(subject);
            if (subject.isEmpty() || group == pairs.constEnd())
                continue;
            // Both lists grow in step, so the nth code belongs to the nth entry: two pairs give
            // two subject/teacher entries in one cell and two codes in the same order.
            QStringList lines;
            QStringList codes;
            for (const GroupPair& pair : group.value()) {
                lines << pair.subject + QLatin1Char('/') + pair.teacher;
                codes << pair.code;
            }
            setCellText(row, column, lines.join(kEntrySeparator), codes);
        }
    }
}

// Each sub-subject the row's class takes gets its teachers down the class's
// first period column, five weekday rows for each teacher.
void frmTimeTableold::SetSubSubjectTeachers()
{
    ui::BusyPointer busy;
    // The maximum is at least 1 because a QProgressBar with the range 0 to 0 shows a busy
    // indicator instead of progress.
    pbTimeTable->setRange(0, std::max(1, int(m_layout.size())));
    pbTimeTable->show();
    ui::runShowingFailure(
        [&] {
            db::Database& database = modMain::gcnMain();
            QVector<int> dayRows;
            for (int i = 0; i < m_layout.size(); ++i)
                if (m_layout[i].dayIndex >= 0)
                    dayRows << i + kFirstClassRow;
            // This index into dayRows is shared by all the loops below and only moves forward, so
            // no row is written twice.
            int next = 0;
            while (next < dayRows.size()) {
                pbTimeTable->setValue(std::min(next + 1, pbTimeTable->maximum()));
                const int classId = layoutRow(dayRows[next])->classId;
                const QVector<int> columns = teachingColumns(classId);
                bool wrote = false;
                for (int k = 0; k < lstSubjects->count() && next < dayRows.size() && !columns.isEmpty(); ++k) {
                    const int subjectId = lstSubjects->item(k)->data(Qt::UserRole).toInt();
                    if (!CheckClassSubject(database, modMain::gnYearId, classId, subjectId))
                        continue;
                    // With ten day rows, the first two teachers take rows 0 to 4 and 5 to 9 and a
                    // third gets none. With fifteen, two teachers leave five rows over, and the
                    // outer loop starts the subject list again for them.
                    for (const auto& [code, shortName] : classSubjectTeachers(database, modMain::gnYearId, classId, subjectId))
                        for (int times = 0; times < 5 && next < dayRows.size() && layoutRow(dayRows[next])->classId == classId;
                             ++times, ++next) {
                            setCellText(dayRows[next], columns.first(),
                                        lstSubjects->item(k)->text() + QLatin1Char('/') + shortName, {code});
                            wrote = true;
                        }
                }
                // A class with no matching subject, teacher or column writes nothing, so the row
                // is skipped here; otherwise the outer loop would never end.
                if (!wrote)
                    ++next;
            }
        },
        kTimetableWindowExtraTitle, ui::MsgIcon::Critical);
    // Placed after the guarded block so that the bar also disappears when a failure has been
    // shown.
    pbTimeTable->hide();
}

void frmTimeTableold::BuildTimeTableAlternative()
{
    const int classId = selectedClassId();
    if (classId <= 0)
        return;
    ui::runShowingFailure(
        [&] {
            // The day count comes from the class's highest dayIndex: 4 gives 5 days. Rows with
            // dayIndex -1 add nothing, so a class without day rows gives 0.
            int weekDays = 0;
            for (const LayoutRow& laid : m_layout)
                if (laid.classId == classId)
                    weekDays = std::max(weekDays, laid.dayIndex + 1);
            writeAlternativeSlots(modMain::gcnMain(), modMain::gnYearId, classId, weekDays, teachingColumns(classId));
        },
        kTimetableWindowExtraTitle, ui::MsgIcon::Critical);
}

// Joins the texts of five rows, taking every second column from 4 to 24, into a comma-separated
// list. The leading 0 keeps the result from being empty: blank cells give "0", and cells 12 and 7
// give "0,12,7". A failure gives a null string.
QString frmTimeTableold::GetCellList(int firstRow)
{
    constexpr int kCellListRows = 5;
    constexpr int kCellListFirstColumn = 4;
    constexpr int kCellListLastColumn = 24;
    QString list = QStringLiteral("0,");
    const bool listed = ui::runShowingFailure(
        [&] {
            const int lastRow = firstRow + kCellListRows - 1;
            // The whole block is checked before reading, and a bad range is thrown so that it is
            // shown the same way as other failures.
            if (firstRow < 0 || lastRow >= flxTimeTable->rowCount() || kCellListLastColumn >= flxTimeTable->columnCount())
                throw db::DbError::other(QStringLiteral("Subscript out of range"));
            for (int row = firstRow; row <= lastRow; ++row)
                for (int column = kCellListFirstColumn; column <= kCellListLastColumn; column += 2)
                    if (const QString text = textAt(row, column); !text.isEmpty())
                        list += text + QLatin1Char(',');
        },
        kTimetableWindowExtraTitle, ui::MsgIcon::Critical);
    if (!listed)
        return QString();
    // Every piece added ends in a comma, so exactly one is left over to remove.
    list.chop(1);
    return list;
}

} // namespace timetable

#include "timetable/older_generation.h"

namespace timetable {

// Fills each division in three passes whose order matters: ordinary subjects from the first
// column, last-period subjects from the last column backwards, then the remaining rows into cells
// still empty.
void frmTimeTableold::SettoFlexOLD(int classId)
{
    const QVector<int> columns = teachingColumns(classId);
    if (columns.isEmpty())
        return;
    ui::runShowingFailure(
        [&] {
            db::Database& database = modMain::gcnMain();
            for (const QString& division : classDivisions(classId)) {
                const QVector<int> rows = blockDayRows(classId, division);
                if (rows.isEmpty())
                    continue;
                // The check for empty rows above prevents a division by zero. For example, 30
                // weekly periods over 5 rows give 6 a day, and the clamp keeps columns[i] within
                // range.
                const int perDay = std::clamp(int(std::lround(ordinaryWeeklyPeriods(database, modMain::gnYearId, classId) / rows.size())),
                                              0, int(columns.size()));
                const QVector<TempSubjectRow> ordinary = tempSubjectRows(database, classId, division, TempRows::Ordinary);
                int next = 0;
                for (const int row : rows)
                    for (int i = 0; i < perDay && next < ordinary.size(); ++i)
                        setCellText(row, columns[i], ordinary[next++].shortName + QLatin1Char('/'));
                const QVector<TempSubjectRow> last = tempSubjectRows(database, classId, division, TempRows::LastPeriod);
                next = 0;
                // Stopping at perDay keeps this pass off the columns reserved for ordinary
                // subjects: with 8 columns and perDay 6, only indexes 7 and 6 are used, each from
                // the bottom row up.
                for (int i = int(columns.size()) - 1; i >= perDay && next < last.size(); --i)
                    for (int r = int(rows.size()) - 1; r >= 0 && next < last.size(); --r) {
                        setCellText(rows[r], columns[i], last[next].shortName + QLatin1Char('/'));
                        // next advances only here, after the cell has been written from the same
                        // entry.
                        deleteTempSubjectRow(database, classId, division, last[next++]);
                    }
                // Read after the deletions above, so that last-period rows already placed are not
                // offered again.
                const QVector<TempSubjectRow> all = tempSubjectRows(database, classId, division, TempRows::All);
                next = 0;
                for (const int row : rows)
                    for (const int column : columns)
                        if (next < all.size() && textAt(row, column).isEmpty())
                            setCellText(row, column, all[next++].shortName + QLatin1Char('/'));
            }
        },
        kTimetableWindowExtraTitle, ui::MsgIcon::Critical);
}

} // namespace timetable
