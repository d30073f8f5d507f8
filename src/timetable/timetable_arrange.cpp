// The steps that rearrange a generated week (first periods, doubles, breaks,
// activities, a right-clicked subject), the teacher assignment and the older
// fillings no control runs, all on the class's teaching columns. Cells are
// exchanged whole, with their teachers and all their entries.
#include "timetable/timetable_window.h"

#include "platform/db/db_error.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"
#include "timetable/arrangement_lookups.h"
#include "timetable/older_generation.h"
#include "timetable/setter_lookups.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QSet>
#include <QTableWidget>
#include <algorithm>
#include <functional>

namespace timetable {

namespace {

const QString kTimetableArrangeTitle = QStringLiteral("TIMETABLE");

// A step that fails leaves the grid as far as it got and says why under the
// window's title.
bool runArrangeStep(const std::function<void()>& step)
{
    // The result tells a caller whether the step ran through. SetBRK and SetGroup stop on false,
    // because what the step was to read is then missing.
    return ui::runShowingFailure(step, kTimetableArrangeTitle, ui::MsgIcon::Critical);
}

} // namespace

// takeItem hands the item over without deleting it, and setItem gives it back to the table, so no
// item is lost or owned twice. A cell that had no item gets a blank one, so both cells hold an
// item afterwards.
void frmTimeTableold::swapCells(int rowA, int columnA, int rowB, int columnB)
{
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
    // Tests one direction of the exchange: the teachers of the first cell against those GetEmpID
    // reports for the period and day of the second.
    const auto clashes = [&](int fromRow, int fromColumn, int toRow, int toColumn) {
        const QStringList busy = GetEmpID(toColumn, textAt(toRow, kDayColumn), toRow);
        for (const QString& code : codesAt(fromRow, fromColumn)) {
            if (code.isEmpty())
                continue;
            // The other cell of the swap leaves; a teacher of it does not count.
            int count = int(busy.count(code));
            // Within one column of one day the moving cell can itself be among the lessons
            // counted, so its own mentions are taken off. A teacher found once, through this cell
            // alone, comes down to 0 and does not block the swap.
            if (textAt(fromRow, kDayColumn) == textAt(toRow, kDayColumn) && fromColumn == toColumn && fromRow != toRow)
                count -= int(codesAt(fromRow, fromColumn).count(code));
            if (count > 0)
                return true;
        }
        return false;
    };
    // Both directions are needed, since a teacher of either cell may be taken at the place he
    // would move to.
    return clashes(rowA, columnA, rowB, columnB) || clashes(rowB, columnB, rowA, columnA);
}

// On false the grid is untouched, so a caller can go straight on to its next candidate.
bool frmTimeTableold::swapWithoutClash(int rowA, int columnA, int rowB, int columnB)
{
    if (swapMakesClash(rowA, columnA, rowB, columnB))
        return false;
    swapCells(rowA, columnA, rowB, columnB);
    return true;
}

// Brings the wished subjects of each division into the first teaching column by exchanging
// lessons. At least two columns are needed, since the lesson to bring forward is looked for from
// the second column on.
void frmTimeTableold::SetFlexFirstPeriod(int classId)
{
    const QVector<int> columns = teachingColumns(classId);
    if (columns.size() < 2)
        return;
    runArrangeStep([&] {
        db::Database& database = modMain::gcnMain();
        const DivisionSubjects subjectsOf = divisionSubjectInfo(database, modMain::gnYearId, classId);
        for (const FirstPeriodWish& wish : SetFirstPeriod(database, modMain::gnYearId, classId)) {
            const SubjectNames names(subjectsOf.value(qMakePair(classId, wish.division)));
            const auto mainAt = [&](int row, int column) { return names.mainOf(subjectPart(textAt(row, column))); };
            const QString wanted = names.mainOf(wish.shortName);
            const QVector<int> days = blockDayRows(classId, wish.division);
            // Lessons are drawn from these rows, while the target of an exchange may be a row of
            // the wider list above.
            const QVector<int> weekdays = blockDayRows(classId, wish.division, true);
            const auto holds = [&](int row, const QString& subject) {
                for (const int column : columns)
                    if (mainAt(row, column) == subject)
                        return true;
                return false;
            };
            // Tells whether the lesson is half of a double. The columns must differ by exactly 1,
            // so a break parts two lessons: with columns 4, 5 and 7, the lessons in 5 and 7 are no
            // pair.
            const auto paired = [&](int row, int i) {
                return (i > 0 && columns[i - 1] == columns[i] - 1 && mainAt(row, columns[i - 1]) == wanted)
                       || (i + 1 < columns.size() && columns[i + 1] == columns[i] + 1 && mainAt(row, columns[i + 1]) == wanted);
            };
            // A pass makes at most one exchange, so a wish of 3 days leads to three exchanges at
            // the most.
            for (int k = 0; k < wish.days; ++k) {
                // The next day that does not start with the subject takes its first lesson later in
                // the block's week; where the week allows: no teacher in two places, no double
                // split, no subject twice on a day by the exchange.
                bool moved = false;
                for (const int target : days) {
                    if (moved || mainAt(target, columns.first()) == wanted)
                        continue;
                    const QString displaced = mainAt(target, columns.first());
                    for (int r = 0; r < weekdays.size() && !moved; ++r)
                        for (int i = 1; i < columns.size() && !moved; ++i) {
                            const int source = weekdays[r];
                            if (mainAt(source, columns[i]) != wanted || paired(source, i))
                                continue;
                            // An exchange between two days must bring neither subject into a day
                            // that already has it. Within one day the set of subjects stays the
                            // same, so nothing is tested, and an empty first period has no subject
                            // that could be repeated.
                            if (source != target && (holds(target, wanted) || (!displaced.isEmpty() && holds(source, displaced))))
                                continue;
                            // A refused exchange leaves moved false, and the search goes on with
                            // the next lesson of the subject.
                            moved = swapWithoutClash(source, columns[i], target, columns.first());
                        }
                }
                // Without an exchange the grid is as it was, so a further pass would fail in the
                // same way.
                if (!moved)
                    break;
            }
        }
    });
}

// Works through each division in two rounds: first it lifts lone double-period lessons out of the
// last period, then it joins lone lessons into pairs. Both rounds go through swapKeepingShape,
// which may refuse an exchange.
void frmTimeTableold::SwappForDouble(int classId)
{
    const QVector<int> columns = teachingColumns(classId);
    if (columns.size() < 2)
        return;
    runArrangeStep([&] {
        db::Database& database = modMain::gcnMain();
        const DivisionSubjects subjectsOf = divisionSubjectInfo(database, modMain::gnYearId, classId);
        const bool firstTaken = classTeacherTakesFirst(database, modMain::gnYearId, classId);
        // Fetched once before the exchanges and handed to each of them, so the trials below share
        // one picture of the stored weeks.
        const SwapBusy stored = storedBusy();
        const int count = int(columns.size());
        // Indexes that follow each other need not be neighbouring periods: of columns 4, 5 and 7,
        // only 4 and 5 are side by side.
        const auto neighbours = [&](int i) { return i + 1 < count && columns[i + 1] == columns[i] + 1; };
        for (const QString& division : classDivisions(classId)) {
            // Each division by its own group's subjects: a division whose
            // group takes a subject without doubles gets none of it.
            const QVector<ClassSubjectInfo> subjects = subjectsOf.value(qMakePair(classId, division));
            const SubjectNames names(subjects);
            const auto mainAt = [&](int row, int column) { return names.mainOf(subjectPart(textAt(row, column))); };
            // An exchange stays only when the week is no worse for it.
            const auto swap = [&](int rowA, int columnA, int rowB, int columnB) {
                return swapKeepingShape(rowA, columnA, rowB, columnB, names, stored);
            };
            const QVector<int> rows = blockDayRows(classId, division);
            // No double-period subject alone in the last period of a day.
            for (const ClassSubjectInfo& subject : subjects) {
                if (!subject.doublePeriods)
                    continue;
                for (const int row : rows) {
                    // Passed over when the last period holds something else or when the period
                    // before it has the same subject.
                    if (mainAt(row, columns.last()) != subject.shortName || mainAt(row, columns[count - 2]) == subject.shortName)
                        continue;
                    // Candidates are tried from the second last period back to the first. A
                    // double-period subject is not taken in exchange, as it would then stand in
                    // the last period itself. If no exchange is accepted, the lesson stays where
                    // it is.
                    for (int k = count - 2; k >= 0; --k)
                        if (!names.isDouble(mainAt(row, columns[k])) && swap(row, columns[k], row, columns.last()))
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
                    // The search starts in the given row and runs down to the end of the block, so
                    // days above are not looked at. The two results are set only when true is
                    // returned.
                    for (int r = rows.indexOf(fromRow); r < rows.size(); ++r) {
                        // In the starting row the search begins behind afterIndex. In the rows
                        // below it begins at the first period, or at the second when the class
                        // teacher takes the first: with afterIndex 3 that is index 4 in the
                        // starting row, then 1 or 0.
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
                // Counted before any joining, so that a subject with its doubles already in place
                // is left alone.
                for (const int row : rows)
                    for (int i = 0; i + 1 < count; ++i)
                        if (neighbours(i) && mainAt(row, columns[i]) == x && mainAt(row, columns[i + 1]) == x) {
                            ++attempts;
                            // Steps over the second half, so a lesson belongs to one pair at most:
                            // three in a row count as one pair, four as two.
                            ++i;
                        }
                for (const int row : rows) {
                    for (int i = 0; i + 1 < count && attempts < subject.doubles; ++i) {
                        // The lesson must be followed by a neighbouring period that holds another
                        // subject. Before a break, or at the end of the day, it cannot be joined
                        // to the right.
                        if (mainAt(row, columns[i]) != x || !neighbours(i) || mainAt(row, columns[i + 1]) == x)
                            continue;
                        // The lesson is the second half of a pair already, and a third period
                        // would only lengthen it.
                        if (i > 0 && columns[i - 1] == columns[i] - 1 && mainAt(row, columns[i - 1]) == x)
                            continue;
                        const ClassSubjectInfo* next = names.info(mainAt(row, columns[i + 1]));
                        int foundRow = -1;
                        int foundColumn = -1;
                        // A subject marked for the last period keeps its place, so the later
                        // lesson goes in front of this one instead. With the lesson in column 5
                        // and such a subject in 6, the partner comes to column 4, provided 4 is a
                        // teaching column.
                        if (next && next->lastPeriod) {
                            if (i > 0 && columns[i - 1] == columns[i] - 1 && later(row, i + 1, foundRow, foundColumn))
                                swap(row, columns[i - 1], foundRow, foundColumn);
                        } else if (later(row, i + 1, foundRow, foundColumn)) {
                            // The displaced neighbour takes the place the later lesson leaves, so
                            // the number of lessons in the week does not change.
                            swap(row, columns[i + 1], foundRow, foundColumn);
                        }
                        // Counted whether or not a partner was found or the exchange accepted.
                        // With 3 doubles wanted and one pair present, two lone lessons are tried.
                        ++attempts;
                    }
                }
            }
        }
    });
}

// Mends doubles that a break has torn apart, in all day rows of the layout and not just for a
// selected class.
void frmTimeTableold::SwapForBreak()
{
    runArrangeStep([&] {
        const DivisionSubjects subjectsOf = divisionSubjectInfo(modMain::gcnMain(), modMain::gnYearId, 0);
        QHash<QPair<int, QString>, SubjectNames> namesOf;
        for (int i = 0; i < m_layout.size(); ++i) {
            const LayoutRow& laid = m_layout[i];
            if (laid.dayIndex < 0)
                continue;
            const QPair<int, QString> block(laid.classId, laid.blockDivision);
            auto found = namesOf.constFind(block);
            // The names are built once for each class and division and shared by the block's day
            // rows. The reference taken below stays valid through the row, because the hash is
            // next added to when a later row is handled.
            if (found == namesOf.constEnd())
                found = namesOf.insert(block, SubjectNames(subjectsOf.value(block)));
            const SubjectNames& names = *found;
            const QVector<int> columns = teachingColumns(laid.classId);
            const int row = i + kFirstClassRow;
            const auto mainAt = [&](int column) { return names.mainOf(subjectPart(textAt(row, column))); };
            // X before a break and X after it: the one after comes in front of the first.
            for (int k = 1; k + 1 < columns.size(); ++k) {
                const QString x = mainAt(columns[k]);
                // What is sought is a gap after column k and none before it. With columns 4, 5 and
                // 7, k stands at 5: 7 lies behind the break and 4 is free to take the second
                // lesson.
                if (x.isEmpty() || columns[k + 1] == columns[k] + 1 || columns[k - 1] != columns[k] - 1)
                    continue;
                if (names.isDouble(x) && mainAt(columns[k + 1]) == x)
                    swapWithoutClash(row, columns[k - 1], row, columns[k + 1]);
            }
        }
    });
}

void frmTimeTableold::SetBRK()
{
    QVector<int> columns;
    // The columns are read in full before the first break is set, so a failed reading changes
    // nothing in the grid.
    if (!runArrangeStep([&] { columns = settingsBreakColumns(modMain::gcnMain()); }))
        return;
    for (const int column : columns) {
        // mnuBreak_Click takes no arguments, so the place is passed on through the current cell,
        // one column before the break's. Without a current cell currentRow is -1, and row 0 is
        // used.
        flxTimeTable->setCurrentCell(std::max(0, flxTimeTable->currentRow()), column - 1);
        mnuBreak_Click();
    }
}

// Serves the selected class alone, or, with none selected, each class of the layout once in the
// order of its first row.
void frmTimeTableold::cmdSetTeacher_Click()
{
    const int selected = selectedClassId();
    if (selected > 0) {
        setTeacherToFlex(selected);
        return;
    }
    QVector<int> classIds;
    for (const LayoutRow& laid : m_layout)
        if (laid.classId > 0 && !classIds.contains(laid.classId))
            classIds << laid.classId;
    Text1->show();
    // The upper end is at least 1, because a range of 0 to 0 would turn the bar into a busy
    // indicator without steps.
    pbTimeTable->setRange(0, std::max(1, int(classIds.size())));
    pbTimeTable->show();
    for (int i = 0; i < classIds.size(); ++i) {
        pbTimeTable->setValue(i + 1);
        // Each class runs as a step of its own, so a failure reported for one does not keep the
        // next from its turn.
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
    // The first free teacher is taken however many there are, and the weekly maximum is not looked
    // at.
    assignTeachers(classId, true);
}

// Each lesson without a teacher takes a teacher of its subject in the class
// division this year who is not busy in that period of that day anywhere in
// the grid: the only one or the first of two; of three or more the first
// still below its weekly maximum for the subject there, else the first.
void frmTimeTableold::assignTeachers(int classId, bool firstOnly)
{
    const QVector<int> columns = teachingColumns(classId);
    runArrangeStep([&] {
        // Keeps the teachers read for a division and subject, so the database is asked once for
        // each pair and not once for each lesson. The class is fixed for the whole call and needs
        // no part in the key.
        QHash<QPair<QString, QString>, QVector<SubjectTeacher>> teachersOf;
        for (const QString& division : classDivisions(classId)) {
            // Every day of the division's week, Saturday too in a six-day class.
            const QVector<int> rows = blockDayRows(classId, division);
            // Counts from the grid at the moment of asking, so lessons given out to earlier cells
            // of this run already weigh in.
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
                        // A teacher already entered is never replaced, so running this again fills
                        // just the gaps.
                        if (!entries[e].entry.teacher.isEmpty())
                            continue;
                        const QString subject = entries[e].entry.subject;
                        const auto key = qMakePair(division, subject);
                        if (!teachersOf.contains(key))
                            teachersOf.insert(key, subjectTeachers(modMain::gcnMain(), modMain::gnYearId, classId, division, subject));
                        const QStringList busy = GetEmpID(column, textAt(row, kDayColumn), row);
                        QVector<SubjectTeacher> free;
                        for (const SubjectTeacher& teacher : teachersOf.value(key))
                            if (!busy.contains(teacher.code))
                                free << teacher;
                        // With nobody free the entry stays without a teacher, and a later run can
                        // try it again.
                        if (free.isEmpty())
                            continue;
                        SubjectTeacher chosen = free.first();
                        // If three are free with a maximum of 5 each and hold 5, 3 and 0 periods,
                        // the second is chosen as the first below its maximum. If all have reached
                        // it, the first one stays chosen.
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
                    // A cell in which nothing was assigned is not rewritten.
                    if (!changed)
                        continue;
                    QStringList lines;
                    QStringList codes;
                    for (int e = 0; e < entries.size(); ++e) {
                        // Entries that got no teacher here are written back through entryText, and
                        // the codes are collected in the same order as the lines, so each code
                        // stays with its entry.
                        lines << (assigned[e] ? entries[e].entry.subject + QLatin1Char('/') + entries[e].entry.teacher
                                              : entryText(entries[e].entry));
                        codes << entries[e].teacherCode;
                    }
                    setCellText(row, column, lines.join(kEntrySeparator), codes);
                }
            }
        }
    });
}

// Moves activities that lie after the last break to an earlier period of the same day, in exchange
// for an ordinary lesson. The rows are the weekday rows of the class's first division.
void frmTimeTableold::SwapActivity(int classId)
{
    const QVector<int> columns = teachingColumns(classId);
    const QStringList divisions = classDivisions(classId);
    if (columns.isEmpty() || divisions.isEmpty())
        return;
    runArrangeStep([&] {
        db::Database& database = modMain::gcnMain();
        const int lastBreak = lastBreakAfter(database, classId);
        const QSet<QString> activities = activityShortNames(database);
        const QVector<int> rows = blockDayRows(classId, divisions.first(), true);
        // Periods are numbered by column: period n stands in column n + 3.
        QVector<int> after;
        QVector<int> before;
        // With the last break after period 5, column 8 (period 5) counts as before it and column 9
        // (period 6) as after it.
        for (const int column : columns)
            (column - 3 > lastBreak ? after : before) << column;
        if (!before.isEmpty())
            before.removeFirst(); // the first period stays the class teacher's
        for (const int row : rows) {
            const auto part = [&](int column) { return subjectPart(textAt(row, column)); };
            for (int a = 0; a < after.size(); ++a) {
                const QString s = part(after[a]);
                if (s.isEmpty() || !activities.contains(s))
                    continue;
                // Judged by the next column after the break, so the first half of a double
                // activity is the one that finds the pair.
                const bool paired = a + 1 < after.size() && part(after[a + 1]) == s;
                for (int b = 0; b < before.size(); ++b) {
                    const QString k = part(before[b]);
                    // The place must hold an ordinary lesson: an empty cell or another activity is
                    // no partner for the exchange.
                    if (k.isEmpty() || activities.contains(k))
                        continue;
                    const QString left = b > 0 ? part(before[b - 1]) : QString();
                    const QString right = b + 1 < before.size() ? part(before[b + 1]) : QString();
                    // A single activity takes the place of a lesson whose listed neighbours are
                    // other subjects, so that it does not split a double.
                    if (!paired && left != k && right != k) {
                        swapCells(row, after[a], row, before[b]);
                        break;
                    }
                    // A double activity needs two places next to each other in the list, neither
                    // of them an activity, and both halves move together in their order.
                    if (paired && b + 1 < before.size() && !activities.contains(right)) {
                        swapCells(row, after[a], row, before[b]);
                        swapCells(row, after[a + 1], row, before[b + 1]);
                        // The second half has moved along with the first, so the loop goes on
                        // behind it.
                        ++a;
                        break;
                    }
                }
            }
        }
    });
}

// Puts the clicked subject in place of toSubject in the first matching weekday cell of the same
// block, going by rows and then columns. It does nothing unless the current row is one of the
// first five days and a subject has been clicked.
void frmTimeTableold::Swapp(const QString& toSubject)
{
    const int row = flxTimeTable->currentRow();
    const int column = flxTimeTable->currentColumn();
    const LayoutRow* laid = layoutRow(row);
    if (!laid || laid->dayIndex < 0 || laid->dayIndex > 4 || msClickedSubject.isEmpty())
        return;
    const QVector<int> rows = blockDayRows(laid->classId, laid->blockDivision, true);
    for (const int r : rows)
        for (const int c : teachingColumns(laid->classId)) {
            // The clicked cell itself is passed over, so the match is a different lesson.
            if ((r == row && c == column) || subjectPart(textAt(r, c)) != toSubject)
                continue;
            // Nothing after the slash means an entry without a teacher, which is what the
            // assignment in the next line looks for. In the other order the new lesson would be
            // left without one.
            setCellText(r, c, msClickedSubject + QLatin1Char('/'));
            setTeacherToFlex(laid->classId);
            return;
        }
}

// Replaces a grouped subject's cell by all entries of its group. Nothing is written when the pairs
// cannot be read or there are none.
void frmTimeTableold::SetGroup(int classId)
{
    QHash<QString, QVector<GroupPair>> pairs;
    if (!runArrangeStep([&] { pairs = classGroupPairs(modMain::gcnMain(), classId); })
        || pairs.isEmpty())
        return;
    for (int i = 0; i < m_layout.size(); ++i) {
        if (m_layout[i].dayIndex < 0)
            continue;
        const int row = i + kFirstClassRow;
        for (const int column : teachingColumns(m_layout[i].classId)) {
            const QString subject = subjectPart(textAt(row, column));
            const auto group = pairs.constFind(subject);
            if (subject.isEmpty() || group == pairs.constEnd())
                continue;
            QStringList lines;
            QStringList codes;
            // A subject with two pairs turns into two entries in one cell, and the lists of lines
            // and codes grow together so that each teacher's code keeps its entry's position.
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
    pbTimeTable->setRange(0, std::max(1, int(m_layout.size())));
    pbTimeTable->show();
    runArrangeStep([&] {
        db::Database& database = modMain::gcnMain();
        // The grid rows that are days, in layout order. The position next runs through this list
        // and only moves forward, across subjects, teachers and classes alike.
        QVector<int> dayRows;
        for (int i = 0; i < m_layout.size(); ++i)
            if (m_layout[i].dayIndex >= 0)
                dayRows << i + kFirstClassRow;
        int next = 0;
        while (next < dayRows.size()) {
            // Kept within the bar's range, whose upper end is the number of layout rows.
            pbTimeTable->setValue(std::min(next + 1, pbTimeTable->maximum()));
            const int classId = layoutRow(dayRows[next])->classId;
            const QVector<int> columns = teachingColumns(classId);
            bool wrote = false;
            for (int k = 0; k < lstSubjects->count() && next < dayRows.size() && !columns.isEmpty(); ++k) {
                const int subjectId = lstSubjects->item(k)->data(Qt::UserRole).toInt();
                if (!CheckClassSubject(database, modMain::gnYearId, classId, subjectId))
                    continue;
                for (const auto& [code, shortName] : classSubjectTeachers(database, modMain::gnYearId, classId, subjectId))
                    for (int times = 0; times < 5 && next < dayRows.size() && layoutRow(dayRows[next])->classId == classId;
                         ++times, ++next) {
                        setCellText(dayRows[next], columns.first(),
                                    lstSubjects->item(k)->text() + QLatin1Char('/') + shortName, {code});
                        wrote = true;
                    }
            }
            // A class for which nothing was written has not moved the position, so one row is
            // skipped here. Without this the outer loop would not end.
            if (!wrote)
                ++next;
        }
    });
    // Stands outside the step, so the bar goes away after a reported failure too.
    pbTimeTable->hide();
}

// Prepares slots for the selected class through writeAlternativeSlots, and does not itself set any
// cell of the grid.
void frmTimeTableold::BuildTimeTableAlternative()
{
    const int classId = selectedClassId();
    if (classId <= 0)
        return;
    runArrangeStep([&] {
        int weekDays = 0;
        for (const LayoutRow& laid : m_layout)
            if (laid.classId == classId)
                weekDays = std::max(weekDays, laid.dayIndex + 1);
        writeAlternativeSlots(modMain::gcnMain(), modMain::gnYearId, classId, weekDays, teachingColumns(classId));
    });
}

// Fills each division in three rounds: ordinary subjects from the left, last-period subjects from
// the right, then the full list into the cells still empty. The order matters, since the last
// round goes by what the first two left blank.
void frmTimeTableold::SettoFlexOLD(int classId)
{
    const QVector<int> columns = teachingColumns(classId);
    if (columns.isEmpty())
        return;
    runArrangeStep([&] {
        db::Database& database = modMain::gcnMain();
        for (const QString& division : classDivisions(classId)) {
            const QVector<int> rows = blockDayRows(classId, division);
            // Also keeps the division by the number of rows below from meeting a zero.
            if (rows.isEmpty())
                continue;
            // The ordinary periods of a day: 30 a week over 5 rows give 6, cut to 5 if the class
            // has just 5 teaching columns.
            const int perDay = std::clamp(int(std::lround(ordinaryWeeklyPeriods(database, modMain::gnYearId, classId) / rows.size())),
                                          0, int(columns.size()));
            const QVector<TempSubjectRow> ordinary = tempSubjectRows(database, classId, division, TempRows::Ordinary);
            // Runs on from day to day, so each row continues the list where the row above stopped.
            int next = 0;
            for (const int row : rows)
                for (int i = 0; i < perDay && next < ordinary.size(); ++i)
                    setCellText(row, columns[i], ordinary[next++].shortName + QLatin1Char('/'));
            const QVector<TempSubjectRow> last = tempSubjectRows(database, classId, division, TempRows::LastPeriod);
            next = 0;
            // Starts in the last column at the last day and works upward, then moves one column to
            // the left. It stops at index perDay, so the columns of the ordinary subjects are not
            // overwritten: with 8 columns and perDay 6, indexes 7 and 6 are used.
            for (int i = int(columns.size()) - 1; i >= perDay && next < last.size(); --i)
                for (int r = int(rows.size()) - 1; r >= 0 && next < last.size(); --r) {
                    setCellText(rows[r], columns[i], last[next].shortName + QLatin1Char('/'));
                    // A placed row is deleted at once, before the full list is read below, so that
                    // this list does not bring it a second time.
                    deleteTempSubjectRow(database, classId, division, last[next++]);
                }
            const QVector<TempSubjectRow> all = tempSubjectRows(database, classId, division, TempRows::All);
            next = 0;
            for (const int row : rows)
                for (const int column : columns)
                    if (next < all.size() && textAt(row, column).isEmpty())
                        setCellText(row, column, all[next++].shortName + QLatin1Char('/'));
        }
    });
}

} // namespace timetable
