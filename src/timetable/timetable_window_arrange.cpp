// The steps that rearrange a generated week (first periods, doubles, breaks)
// and the teacher assignment, all on the class's teaching columns. Cells are
// exchanged whole, with their teachers and all their entries.
#include "timetable/timetable_window.h"

#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "timetable/arrangement_lookups.h"
#include "timetable/setter_lookups.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QSet>
#include <QTableWidget>

namespace timetable {

namespace {

const QString kTimetableWindowArrangeTitle = QStringLiteral("TIMETABLE");

// The main subject a cell belongs to: the subject of its first entry, named
// by its main subject's short name when it is one of the class's subjects.
class SubjectNames {
public:
    // The list is kept by value, so the pointers info() hands out stay valid for as long as this
    // object lives, whatever the caller does with its own list.
    explicit SubjectNames(const QVector<ClassSubjectInfo>& subjects) : m_subjects(subjects)
    {
        // The first subject to claim a short name keeps it; the same name met again under a later
        // subject is ignored, so the order of the list decides.
        for (int i = 0; i < subjects.size(); ++i)
            for (const QString& name : subjects[i].shortNames)
                if (!m_index.contains(name))
                    m_index.insert(name, i);
    }
    QString mainOf(const QString& shortName) const
    {
        // A name that no subject of the class lists comes back unchanged. Callers can therefore
        // compare any two cells by this result, and an empty cell normally stays an empty string.
        const auto found = m_index.constFind(shortName);
        return found == m_index.constEnd() ? shortName : m_subjects[*found].shortName;
    }
    const ClassSubjectInfo* info(const QString& mainName) const
    {
        // Any listed short name finds its subject here, not just the main one. Null means the
        // class has no such subject, so test the result before use.
        const auto found = m_index.constFind(mainName);
        return found == m_index.constEnd() ? nullptr : &m_subjects[*found];
    }
    bool isDouble(const QString& mainName) const
    {
        const ClassSubjectInfo* subject = info(mainName);
        return subject && subject->doublePeriods;
    }

private:
    QVector<ClassSubjectInfo> m_subjects;
    QHash<QString, int> m_index;
};

} // namespace

QVector<int> frmTimeTableold::teachingColumns(int classId) const
{
    // The result keeps the order of m_columns, and callers depend on it rising: they treat two
    // entries as neighbouring periods only when their column numbers differ by exactly 1. With
    // columns 4, 5, 6, 8 the periods in 6 and 8 are not neighbours, since a column left out lies
    // between them.
    QVector<int> columns;
    const int periods = m_periodsOf.value(classId);
    // Period columns start at 4, so column minus 3 is the column's place in the day. With a stored
    // count of 8, columns up to 11 pass. A class without an entry in m_periodsOf gets a count of 0
    // and so an empty list.
    for (const PeriodColumn& period : m_columns)
        if (!period.isBreak && period.column - 3 <= periods)
            columns << period.column;
    return columns;
}

QStringList frmTimeTableold::classDivisions(int classId) const
{
    QStringList divisions;
    // Taking just the row with day index 0 yields one entry for each division's block, in grid
    // order, instead of one for each of its days.
    for (const LayoutRow& laid : m_layout)
        if (laid.classId == classId && laid.dayIndex == 0)
            divisions << laid.blockDivision;
    return divisions;
}

QVector<int> frmTimeTableold::blockDayRows(int classId, const QString& division, bool weekdaysOnly) const
{
    QVector<int> rows;
    // Rows with a negative day index hold no day and are left out. The layout index is shifted by
    // kFirstClassRow to give the grid row, and the rows come back in layout order, which the
    // forward searches of the callers rely on. With weekdaysOnly, day indexes 0 to 4 remain.
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        if (laid.classId == classId && laid.blockDivision == division && laid.dayIndex >= 0
            && (!weekdaysOnly || laid.dayIndex < 5))
            rows << i + kFirstClassRow;
    }
    return rows;
}

void frmTimeTableold::swapCells(int rowA, int columnA, int rowB, int columnB)
{
    // takeItem hands ownership of the item to this method and setItem gives it back to the table,
    // so nothing is copied or leaked. Text, teacher codes and other item data travel together. A
    // cell that had no item leaves a fresh empty one in the other place.
    QTableWidgetItem* a = flxTimeTable->takeItem(rowA, columnA);
    QTableWidgetItem* b = flxTimeTable->takeItem(rowB, columnB);
    flxTimeTable->setItem(rowA, columnA, b ? b : new QTableWidgetItem);
    flxTimeTable->setItem(rowB, columnB, a ? a : new QTableWidgetItem);
}

// A teacher of either cell would teach in two places at once after the swap.
bool frmTimeTableold::swapMakesClash(int rowA, int columnA, int rowB, int columnB) const
{
    const auto codesAt = [this](int row, int column) {
        const QTableWidgetItem* item = flxTimeTable->item(row, column);
        return item ? item->data(kTeacherCodesRole).toStringList() : QStringList();
    };
    const auto clashes = [&](int fromRow, int fromColumn, int toRow, int toColumn) {
        // The target row is left out of the busy list because its cell is the one being vacated.
        // The list holds a code once for each lesson found, and the subtraction below needs those
        // repeats.
        const QStringList busy = GetEmpID(toColumn, textAt(toRow, kDayColumn), toRow);
        for (const QString& code : codesAt(fromRow, fromColumn)) {
            if (code.isEmpty())
                continue;
            // The other cell of the swap leaves; a teacher of it does not count.
            int count = int(busy.count(code));
            // When both cells stand in the same column on the same day, the busy list still
            // contains the cell that is about to move, so its own codes are taken off. Example:
            // teacher T teaches only in the moving cell; T is counted once, 1 - 1 = 0, and there
            // is no clash. If T also teaches in a third row then, 2 - 1 = 1 refuses the exchange.
            if (textAt(fromRow, kDayColumn) == textAt(toRow, kDayColumn) && fromColumn == toColumn && fromRow != toRow)
                count -= int(codesAt(fromRow, fromColumn).count(code));
            if (count > 0)
                return true;
        }
        return false;
    };
    // Both directions are tested, as each cell's teachers arrive in a different period or day.
    return clashes(rowA, columnA, rowB, columnB) || clashes(rowB, columnB, rowA, columnA);
}

bool frmTimeTableold::swapWithoutClash(int rowA, int columnA, int rowB, int columnB)
{
    // The test must come before the exchange, since it reads the grid as it stands. On false the
    // grid is unchanged, and callers use that to go on to another candidate.
    if (swapMakesClash(rowA, columnA, rowB, columnB))
        return false;
    swapCells(rowA, columnA, rowB, columnB);
    return true;
}

void frmTimeTableold::SetFlexFirstPeriod(int classId)
{
    const QVector<int> columns = teachingColumns(classId);
    // With fewer than two teaching columns there is no later period to fetch a lesson from.
    if (columns.size() < 2)
        return;
    ui::runShowingFailure(
        [&] {
            db::Database& database = modMain::gcnMain();
            const SubjectNames names(classSubjectInfo(database, modMain::gnYearId, classId));
            const auto mainAt = [&](int row, int column) { return names.mainOf(subjectPart(textAt(row, column))); };
            // The subjects and the wishes are both read before the first exchange, so a failed
            // read leaves the week as it was.
            for (const FirstPeriodWish& wish : SetFirstPeriod(database, modMain::gnYearId, classId)) {
                const QString wanted = names.mainOf(wish.shortName);
                const QVector<int> days = blockDayRows(classId, wish.division);
                const QVector<int> weekdays = blockDayRows(classId, wish.division, true);
                // Looks through the teaching periods of one day, comparing main subjects, so a
                // sub-subject's lesson counts as its main subject.
                const auto holds = [&](int row, const QString& subject) {
                    for (const int column : columns)
                        if (mainAt(row, column) == subject)
                            return true;
                    return false;
                };
                // Tells whether the wanted subject also stands directly beside this period. Column
                // numbers must touch, so the same subject across a break does not make a pair.
                const auto paired = [&](int row, int i) {
                    return (i > 0 && columns[i - 1] == columns[i] - 1 && mainAt(row, columns[i - 1]) == wanted)
                           || (i + 1 < columns.size() && columns[i + 1] == columns[i] + 1 && mainAt(row, columns[i + 1]) == wanted);
                };
                // Each pass makes at most one exchange, so wish.days limits how many lessons are
                // brought to the front for this wish.
                for (int k = 0; k < wish.days; ++k) {
                    // The next day that does not start with the subject takes its first lesson later in
                    // the block's week; where the week allows: no teacher in two places, no double
                    // split, no subject twice on a day by the exchange.
                    bool moved = false;
                    // Targets come from every day of the division's block, while the lessons to
                    // move come from day indexes 0 to 4 only.
                    for (const int target : days) {
                        if (moved || mainAt(target, columns.first()) == wanted)
                            continue;
                        const QString displaced = mainAt(target, columns.first());
                        for (int r = 0; r < weekdays.size() && !moved; ++r)
                            for (int i = 1; i < columns.size() && !moved; ++i) {
                                const int source = weekdays[r];
                                if (mainAt(source, columns[i]) != wanted || paired(source, i))
                                    continue;
                                // Between two days, the target day must not hold the wanted
                                // subject already, and the source day must not hold the displaced
                                // one. Example: ENG in Wednesday's third period may replace MAT in
                                // Monday's first only if Monday has no ENG and Wednesday no MAT.
                                // Within one day both checks are skipped, because the day's set of
                                // subjects stays the same. An empty first period displaces
                                // nothing.
                                if (source != target && (holds(target, wanted) || (!displaced.isEmpty() && holds(source, displaced))))
                                    continue;
                                moved = swapWithoutClash(source, columns[i], target, columns.first());
                            }
                    }
                    // A pass without an exchange leaves the grid as it was, so another pass would
                    // fail in the same way.
                    if (!moved)
                        break;
                }
            }
        },
        kTimetableWindowArrangeTitle, ui::MsgIcon::Critical);
}

void frmTimeTableold::SwappForDouble(int classId)
{
    const QVector<int> columns = teachingColumns(classId);
    // The steps below read the last and the last but one column, so at least two must exist.
    if (columns.size() < 2)
        return;
    ui::runShowingFailure(
        [&] {
            db::Database& database = modMain::gcnMain();
            const QVector<ClassSubjectInfo> subjects = classSubjectInfo(database, modMain::gnYearId, classId);
            const SubjectNames names(subjects);
            const bool firstTaken = classTeacherTakesFirst(database, modMain::gnYearId, classId);
            const auto mainAt = [&](int row, int column) { return names.mainOf(subjectPart(textAt(row, column))); };
            const int count = int(columns.size());
            // True when the next teaching period follows directly, with no column between them.
            // The bounds check lets callers pass the last index.
            const auto neighbours = [&](int i) { return i + 1 < count && columns[i + 1] == columns[i] + 1; };
            for (const QString& division : classDivisions(classId)) {
                const QVector<int> rows = blockDayRows(classId, division);
                // No double-period subject alone in the last period of a day.
                for (const ClassSubjectInfo& subject : subjects) {
                    if (!subject.doublePeriods)
                        continue;
                    for (const int row : rows) {
                        if (mainAt(row, columns.last()) != subject.shortName || mainAt(row, columns[count - 2]) == subject.shortName)
                            continue;
                        // Walks back from the last but one period and changes places with the
                        // nearest one whose subject is not a double-period subject. An empty cell
                        // qualifies too. A candidate that would cause a clash is passed over, and
                        // if none works the lesson stays in the last period.
                        for (int k = count - 2; k >= 0; --k)
                            if (!names.isDouble(mainAt(row, columns[k])) && swapWithoutClash(row, columns[k], row, columns.last()))
                                break;
                    }
                }
                // A lone period of a double-period subject gets its later period beside it.
                for (const ClassSubjectInfo& subject : subjects) {
                    if (!subject.doublePeriods)
                        continue;
                    const QString x = subject.shortName;
                    // A later lone period of the subject: not half of a pair already.
                    const auto later = [&](int fromRow, int afterIndex, int& foundRow, int& foundColumn) {
                        // Searches forward only: the rest of the starting day, then the following
                        // days of the division. foundRow and foundColumn are written just when the
                        // result is true.
                        for (int r = rows.indexOf(fromRow); r < rows.size(); ++r) {
                            // On the days after the starting one, the first period is not offered
                            // when firstTaken is set, so this search does not pull a lesson out of
                            // it.
                            const int start = rows[r] == fromRow ? afterIndex + 1 : (firstTaken ? 1 : 0);
                            for (int i = start; i < count; ++i) {
                                if (mainAt(rows[r], columns[i]) != x)
                                    continue;
                                const bool paired = (i > 0 && columns[i - 1] == columns[i] - 1 && mainAt(rows[r], columns[i - 1]) == x)
                                                    || (neighbours(i) && mainAt(rows[r], columns[i + 1]) == x);
                                if (paired)
                                    continue;
                                foundRow = rows[r];
                                foundColumn = columns[i];
                                return true;
                            }
                        }
                        return false;
                    };
                    // Pairs the week already has count towards the subject's doubles.
                    int attempts = 0;
                    // Stepping over the second half keeps pairs from overlapping: three periods of
                    // X in a row count as one pair, four as two.
                    for (const int row : rows)
                        for (int i = 0; i + 1 < count; ++i)
                            if (neighbours(i) && mainAt(row, columns[i]) == x && mainAt(row, columns[i + 1]) == x) {
                                ++attempts;
                                ++i;
                            }
                    for (const int row : rows) {
                        // Existing pairs and tries share one counter. With doubles at 3 and one
                        // pair already there, at most two lone periods are tried.
                        for (int i = 0; i + 1 < count && attempts < subject.doubles; ++i) {
                            // Only a lone period with a directly following period qualifies. The
                            // check after it rules out the second half of a pair.
                            if (mainAt(row, columns[i]) != x || !neighbours(i) || mainAt(row, columns[i + 1]) == x)
                                continue;
                            if (i > 0 && columns[i - 1] == columns[i] - 1 && mainAt(row, columns[i - 1]) == x)
                                continue;
                            const ClassSubjectInfo* next = names.info(mainAt(row, columns[i + 1]));
                            int foundRow = -1;
                            int foundColumn = -1;
                            // A neighbour marked lastPeriod is not moved; the partner goes into
                            // the period before instead, provided that one is directly adjacent.
                            // In the other case the following period is given up for the partner.
                            if (next && next->lastPeriod) {
                                // The search begins behind index i + 1, which is already known to
                                // hold another subject.
                                if (i > 0 && columns[i - 1] == columns[i] - 1 && later(row, i + 1, foundRow, foundColumn))
                                    swapWithoutClash(row, columns[i - 1], foundRow, foundColumn);
                            } else if (later(row, i + 1, foundRow, foundColumn)) {
                                swapWithoutClash(row, columns[i + 1], foundRow, foundColumn);
                            }
                            // The counter rises even when no partner was found or the exchange was
                            // refused, so a lone period that cannot be paired uses up one of the
                            // subject's tries.
                            ++attempts;
                        }
                    }
                }
            }
        },
        kTimetableWindowArrangeTitle, ui::MsgIcon::Critical);
}

void frmTimeTableold::SwapForBreak()
{
    QMap<int, QVector<ClassSubjectInfo>> subjectsOf;
    ui::runShowingFailure(
        [&] {
            for (int i = 0; i < m_layout.size(); ++i) {
                const LayoutRow& laid = m_layout[i];
                if (laid.dayIndex < 0)
                    continue;
                // Subjects are read once for each class and reused for its other days. Because
                // reads alternate with exchanges, a read that fails for a later class leaves the
                // exchanges of earlier classes in the grid.
                if (!subjectsOf.contains(laid.classId))
                    subjectsOf.insert(laid.classId, classSubjectInfo(modMain::gcnMain(), modMain::gnYearId, laid.classId));
                const SubjectNames names(subjectsOf.value(laid.classId));
                const QVector<int> columns = teachingColumns(laid.classId);
                const int row = i + kFirstClassRow;
                const auto mainAt = [&](int column) { return names.mainOf(subjectPart(textAt(row, column))); };
                // X before a break and X after it: the one after comes in front of the first.
                for (int k = 1; k + 1 < columns.size(); ++k) {
                    const QString x = mainAt(columns[k]);
                    // Goes on only where period k is the last before a gap in the column numbers
                    // and has a direct neighbour in front of it, which is the cell to be given up.
                    if (x.isEmpty() || columns[k + 1] == columns[k] + 1 || columns[k - 1] != columns[k] - 1)
                        continue;
                    // Example with columns 4, 5, 6, 8 and X in 6 and 8: cells 5 and 8 change
                    // places, X then stands in 5 and 6, and the lesson from 5 follows the break.
                    if (names.isDouble(x) && mainAt(columns[k + 1]) == x)
                        swapWithoutClash(row, columns[k - 1], row, columns[k + 1]);
                }
            }
        },
        kTimetableWindowArrangeTitle, ui::MsgIcon::Critical);
}

void frmTimeTableold::SetBRK()
{
    QVector<int> columns;
    // The columns are read before the grid is touched, so a failed read sets no break.
    if (!ui::runShowingFailure([&] { columns = settingsBreakColumns(modMain::gcnMain()); }, kTimetableWindowArrangeTitle, ui::MsgIcon::Critical))
        return;
    for (const int column : columns) {
        // mnuBreak_Click works on the current cell, so each column is made current first. The
        // settings number is one above the grid column: 8 selects column 7. Without a current row,
        // currentRow is -1 and row 0 is taken. The selection is not put back afterwards.
        flxTimeTable->setCurrentCell(std::max(0, flxTimeTable->currentRow()), column - 1);
        mnuBreak_Click();
    }
}

QStringList frmTimeTableold::GetEmpID(int column, const QString& day, int row) const
{
    QStringList busy;
    for (int i = 0; i < m_layout.size(); ++i) {
        const int r = i + kFirstClassRow;
        // Days are matched by their text, so rows of different classes and divisions meet here
        // whenever they show the same day.
        if (r == row || m_layout[i].day != day)
            continue;
        const QTableWidgetItem* item = flxTimeTable->item(r, column);
        if (!item)
            continue;
        // A code is listed once for each entry that carries it, and duplicates must stay, because
        // swapMakesClash counts them. Empty codes belong to entries without a teacher and are
        // dropped.
        for (const QString& code : item->data(kTeacherCodesRole).toStringList())
            if (!code.isEmpty())
                busy << code;
    }
    return busy;
}

int frmTimeTableold::CheckCount(int lastRow, int lastColumn, const QString& shortName) const
{
    int count = 0;
    // Both limits are inclusive and are also held to the size of the grid, so a caller may pass
    // values past its edge.
    for (int row = kFirstClassRow; row <= lastRow && row < flxTimeTable->rowCount(); ++row)
        for (int column = kFirstPeriodColumn; column <= lastColumn && column < flxTimeTable->columnCount(); ++column)
            if (subjectPart(textAt(row, column)) == shortName)
                ++count;
    return count;
}

void frmTimeTableold::cmdSetTeacher_Click()
{
    const int selected = selectedClassId();
    // A positive id means one class is chosen. Otherwise each class in the grid is handled in
    // turn, with the progress shown.
    if (selected > 0) {
        setTeacherToFlex(selected);
        return;
    }
    QVector<int> classIds;
    for (const LayoutRow& laid : m_layout)
        if (laid.classId > 0 && !classIds.contains(laid.classId))
            classIds << laid.classId;
    Text1->show();
    // The maximum is kept at 1 or more because a QProgressBar with range 0 to 0 shows a busy
    // indicator instead of progress.
    pbTimeTable->setRange(0, std::max(1, int(classIds.size())));
    pbTimeTable->show();
    for (int i = 0; i < classIds.size(); ++i) {
        pbTimeTable->setValue(i + 1);
        setTeacherToFlex(classIds[i]);
    }
    pbTimeTable->hide();
    Text1->hide();
}

void frmTimeTableold::setTeacherToFlex(int classId)
{
    assignTeachers(classId, false);
}

void frmTimeTableold::SetTeachers(int classId)
{
    assignTeachers(classId, true);
}

// Each lesson without a teacher takes a teacher of its subject in the class
// division this year who is not busy in that period of that day anywhere in
// the grid: the only one or the first of two; of three or more the first
// still below its weekly maximum for the subject there, else the first.
void frmTimeTableold::assignTeachers(int classId, bool firstOnly)
{
    const QVector<int> columns = teachingColumns(classId);
    ui::runShowingFailure(
        [&] {
            // Teachers are looked up once for each division and subject and then reused. The class
            // is not part of the key because the map lives for a single call.
            QHash<QPair<QString, QString>, QVector<SubjectTeacher>> teachersOf;
            for (const QString& division : classDivisions(classId)) {
                // Every day of the division's week, Saturday too in a six-day class.
                const QVector<int> rows = blockDayRows(classId, division);
                // Counts the periods a teacher has for the subject in this division's week by
                // reading the grid, so lessons assigned in cells written earlier in this run are
                // included.
                const auto periodsOf = [&](const QString& code, const QString& subject) {
                    int periods = 0;
                    for (const int r : rows)
                        for (const int c : columns)
                            for (const TeacherEntry& entry : entriesAt(r, c))
                                if (entry.teacherCode == code && entry.entry.subject == subject)
                                    ++periods;
                    return periods;
                };
                for (const int row : rows) {
                    for (const int column : columns) {
                        QVector<TeacherEntry> entries = entriesAt(row, column);
                        QVector<bool> assigned(entries.size(), false);
                        bool changed = false;
                        for (int e = 0; e < entries.size(); ++e) {
                            // An entry that already names a teacher is never changed, so running
                            // this again fills just what is still open.
                            if (!entries[e].entry.teacher.isEmpty())
                                continue;
                            const QString subject = entries[e].entry.subject;
                            const auto key = qMakePair(division, subject);
                            if (!teachersOf.contains(key))
                                teachersOf.insert(key, subjectTeachers(modMain::gcnMain(), modMain::gnYearId, classId, division, subject));
                            // Read afresh for each entry, as cells written earlier in this run may
                            // have made more teachers busy in the period.
                            const QStringList busy = GetEmpID(column, textAt(row, kDayColumn), row);
                            QVector<SubjectTeacher> free;
                            for (const SubjectTeacher& teacher : teachersOf.value(key))
                                if (!busy.contains(teacher.code))
                                    free << teacher;
                            // With nobody free the entry stays without a teacher and the other
                            // entries of the cell are still tried.
                            if (free.isEmpty())
                                continue;
                            SubjectTeacher chosen = free.first();
                            // The number of free teachers decides, not the number listed: of four
                            // teachers with two busy, the first free one is taken without a look
                            // at its maximum. With three free, maximum 5 each and 5, 3 and 0
                            // periods so far, the second is chosen. If all have reached their
                            // maximum, the first free one remains.
                            if (!firstOnly && free.size() >= 3)
                                for (const SubjectTeacher& teacher : free)
                                    if (periodsOf(teacher.code, subject) < teacher.maximum) {
                                        chosen = teacher;
                                        break;
                                    }
                            entries[e].entry.teacher = chosen.shortName;
                            entries[e].teacherCode = chosen.code;
                            assigned[e] = true;
                            changed = true;
                        }
                        if (!changed)
                            continue;
                        QStringList lines;
                        QStringList codes;
                        for (int e = 0; e < entries.size(); ++e) {
                            // Entries filled just now are written as subject, slash, teacher; the
                            // others keep the form entryText gives them.
                            lines << (assigned[e] ? entries[e].entry.subject + QLatin1Char('/') + entries[e].entry.teacher
                                                  : entryText(entries[e].entry));
                            // One code is added for each entry, empty ones included, so that codes
                            // and lines keep the same positions in the cell.
                            codes << entries[e].teacherCode;
                        }
                        // The cell is written before the loop moves on, which is what lets
                        // GetEmpID and periodsOf see the new teachers at the next cell.
                        setCellText(row, column, lines.join(kEntrySeparator), codes);
                    }
                }
            }
        },
        kTimetableWindowArrangeTitle, ui::MsgIcon::Critical);
}

} // namespace timetable
