// The timetable setter's grid: its period columns and the rows of the
// classes laid out in it, the cells read and written with their teachers,
// and the teachers in two places at once (after a hand change and before a
// save: the lessons of the grid and the stored weeks of the classes not in it).
#include "timetable/timetable_window.h"

#include "platform/db/db_error.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "timetable/arrangement_lookups.h"
#include "timetable/setter_lookups.h"
#include "timetable/timetable_store.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSet>
#include <QTableWidget>
#include <algorithm>
#include <numeric>

namespace timetable {

namespace {

const QString kTimetableGridTitle = QStringLiteral("TIMETABLE");

// Twips to pixels at 96 dots an inch.
int px(int twips)
{
    // A twip is 1/1440 of an inch, so 15 twips make a pixel. The division drops the fraction: 310
    // twips give 20 pixels and 250 give 16.
    return twips / 15;
}

// Names are matched by position, so the order of dayCodes() has to run from Monday as the list
// here does. A code that isn't found, or one past Saturday, comes back unchanged.
QString dayName(const QString& dayCode)
{
    static const QStringList names{QStringLiteral("Monday"),   QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                   QStringLiteral("Thursday"), QStringLiteral("Friday"),  QStringLiteral("Saturday")};
    const int day = dayCodes().indexOf(dayCode);
    return day >= 0 && day < names.size() ? names[day] : dayCode;
}

} // namespace

// Empties the columns and the grid before the first database read, so each early return leaves no
// columns behind. layOut checks for that and then lays out no classes.
void frmTimeTableold::SetupGrid()
{
    txtSub->clear();
    chkManual->setChecked(false);
    m_columns.clear();
    flxTimeTable->setRowCount(0);
    flxTimeTable->setColumnCount(0);
    try {
        db::Database& database = modMain::gcnMain();
        const int largest = largestPeriodsPerDay(database);
        if (largest <= 0) {
            ui::MsgBox(QStringLiteral("First Enter Classes and Divisions and try!\nNo class has its periods a day yet: "
                                      "add the classes under %1.")
                           .arg(shell::menuPath("mnuSetupClass")),
                       ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Setup Failed"));
            return;
        }
        m_columns = periodColumns(database, largest);
        if (m_columns.isEmpty()) {
            ui::MsgBox(QStringLiteral("Input Data for Lessons and Duration\nThe periods of the day and their times are "
                                      "not set yet: enter them under %1.")
                           .arg(shell::menuPath("mnuClassPeriod")));
            return;
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, kTimetableGridTitle, ui::MsgIcon::Critical);
        return;
    }
    // The size is set before the headings are written because a QTableWidget takes no item outside
    // its current range. For the same reason each period's column number must lie below this
    // count.
    flxTimeTable->setColumnCount(kFirstPeriodColumn + int(m_columns.size()));
    flxTimeTable->setRowCount(kFirstClassRow);
    setCellText(0, kClassColumn, QStringLiteral("Class"));
    setCellText(1, kClassColumn, QStringLiteral("Duration"));
    setCellText(0, kDivisionColumn, QStringLiteral("Div"));
    setCellText(0, kDayColumn, QStringLiteral("Day"));
    for (const PeriodColumn& period : m_columns) {
        setCellText(0, period.column, period.description);
        setCellText(1, period.column, period.time);
    }
    // The class id stays in the grid as cell text but takes no room. fitPeriodColumns counts a
    // hidden column as zero wide.
    flxTimeTable->setColumnWidth(kClassIdColumn, 0);
    flxTimeTable->setColumnHidden(kClassIdColumn, true);
    // A period's times ("10:00-10:40") and the "Duration" heading are shown whole: a
    // timetabler reads the day's times off this row.
    flxTimeTable->setColumnWidth(kClassColumn, textFitting(px(850), QStringLiteral("Duration")));
    flxTimeTable->setColumnWidth(kDivisionColumn, px(310) + 8);
    flxTimeTable->setColumnWidth(kDayColumn, px(445) + 8);
    for (const PeriodColumn& period : m_columns)
        flxTimeTable->setColumnWidth(period.column, headingWidth(period));
    flxTimeTable->setRowHeight(0, px(300));
    flxTimeTable->setRowHeight(1, px(250));
}

// Returns the larger of the given width and the text's width plus 14 pixels of margin, so calls
// can be chained to find the widest of several texts. The text is measured in the grid's own font.
int frmTimeTableold::textFitting(int width, const QString& text) const
{
    return std::max(width, flxTimeTable->fontMetrics().horizontalAdvance(text) + 14);
}

int frmTimeTableold::headingWidth(const PeriodColumn& period) const
{
    // Starts at 80 pixels (1200 twips) and widens for the time, then for the description.
    // fitPeriodColumns uses this as the least width of a period column.
    return textFitting(textFitting(px(1200), period.time), period.description);
}

// Each period column as wide as its longest lesson line, within the grid's
// width: when the lessons need more room than the grid has, every column
// gives up the same share of what it needs beyond its heading.
void frmTimeTableold::fitPeriodColumns()
{
    QVector<int> headings;
    QVector<int> needed;
    // What remains of the visible width once the shown columns before the periods are taken off.
    // It can come out negative in a very narrow window, which the share below allows for.
    int room = flxTimeTable->viewport()->width();
    for (int column = 0; column < kFirstPeriodColumn; ++column)
        room -= flxTimeTable->isColumnHidden(column) ? 0 : flxTimeTable->columnWidth(column);
    for (const PeriodColumn& period : m_columns) {
        int widest = headingWidth(period);
        headings << widest;
        for (int row = kFirstClassRow; row < flxTimeTable->rowCount(); ++row)
            for (const QString& line : textAt(row, period.column).split(kEntrySeparator))
                widest = textFitting(widest, line);
        needed << widest;
    }
    const int headingTotal = std::accumulate(headings.begin(), headings.end(), 0);
    const int neededTotal = std::accumulate(needed.begin(), needed.end(), 0);
    // Headings of 80 and 80 with needs of 100 and 140 in a room of 200 give (200 - 160) / (240 -
    // 160) = 0.5, so the columns become 90 and 110. Equal totals are caught first, as they would
    // divide by zero. When even the headings don't fit, the share is held at 0 and the columns
    // keep their heading widths.
    const double share = neededTotal <= room || neededTotal == headingTotal
                             ? 1.0
                             : std::max(0.0, double(room - headingTotal) / double(neededTotal - headingTotal));
    for (int i = 0; i < m_columns.size(); ++i)
        flxTimeTable->setColumnWidth(m_columns[i].column, headings[i] + int((needed[i] - headings[i]) * share));
}

// Creates the item on first use and hands it to the table, which owns it from then on. The row and
// column must lie within the grid. Read-only callers use textAt instead, which adds no items.
QTableWidgetItem* frmTimeTableold::cell(int row, int column)
{
    QTableWidgetItem* item = flxTimeTable->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        flxTimeTable->setItem(row, column, item);
    }
    return item;
}

QString frmTimeTableold::textAt(int row, int column) const
{
    const QTableWidgetItem* item = flxTimeTable->item(row, column);
    return item ? item->text() : QString();
}

// Text and teacher codes are replaced together, so the codes of an earlier lesson can't stay
// behind under a new text. GetEmpID reads the codes without looking at the text and would report
// such a teacher as busy.
void frmTimeTableold::setCellText(int row, int column, const QString& text, const QStringList& codes)
{
    QTableWidgetItem* item = cell(row, column);
    item->setText(text);
    item->setData(kTeacherCodesRole, codes);
}

// Null for the heading rows and for rows past the layout. The pointer leads into m_layout, so it
// must not be kept across a call to layOut, which rebuilds that list.
const LayoutRow* frmTimeTableold::layoutRow(int row) const
{
    const int index = row - kFirstClassRow;
    return index >= 0 && index < m_layout.size() ? &m_layout[index] : nullptr;
}

// Compares blockDivision, not the division text written in the grid's own column. The result is a
// grid row, already moved past the heading rows, or -1 when the layout has no such day.
int frmTimeTableold::rowOf(int classId, const QString& division, int dayIndex) const
{
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& row = m_layout[i];
        if (row.classId == classId && row.blockDivision == division && row.dayIndex == dayIndex)
            return i + kFirstClassRow;
    }
    return -1;
}

// Separator rows have a negative dayIndex and are refused. Break cells do pass, since the break
// mark isn't looked at here; entriesAt is what treats them as holding no lessons.
bool frmTimeTableold::isPeriodCell(int row, int column) const
{
    const LayoutRow* laid = layoutRow(row);
    return laid && laid->dayIndex >= 0 && column >= kFirstPeriodColumn && column < flxTimeTable->columnCount();
}

QString frmTimeTableold::cellDivision(int row) const
{
    const LayoutRow* laid = layoutRow(row);
    return laid ? laid->blockDivision : QString();
}

// Lays out the rows of one class (or of every class when 0), each class below
// the one before, in class id order.
void frmTimeTableold::layOut(int classId)
{
    // Cutting back to the heading rows discards the old class rows with their texts, teacher codes
    // and break marks. The minimum keeps a grid that SetupGrid left without rows from growing
    // here.
    flxTimeTable->setRowCount(std::min(flxTimeTable->rowCount(), kFirstClassRow));
    m_layout.clear();
    if (m_columns.isEmpty() || classId < 0)
        return;
    QVector<LayoutClass> classes;
    try {
        classes = layoutClasses(modMain::gcnMain(), modMain::gnYearId, classId);
    } catch (const std::exception& error) {
        ui::showFailure(error, kTimetableGridTitle, ui::MsgIcon::Critical);
        return;
    }
    QVector<LayoutClass> laidOut;
    for (const LayoutClass& laid : classes) {
        if (laid.weekDays <= 0) {
            // The message appears only when one class was asked for. In a layout of all classes,
            // those without week days are passed over silently.
            if (classId > 0)
                ui::MsgBox(QStringLiteral("Set No of days/Week"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                           QStringLiteral("Halverin"));
            continue;
        }
        laidOut << laid;
    }
    m_layout = layoutRows(laidOut);
    // Periods a day for each class laid out, kept for teachingColumns. Classes skipped above get
    // no entry, and a lookup then yields 0.
    m_periodsOf.clear();
    for (const LayoutClass& laid : laidOut)
        m_periodsOf.insert(laid.classId, laid.periodsPerDay);
    flxTimeTable->setRowCount(kFirstClassRow + int(m_layout.size()));
    QFont bold = flxTimeTable->font();
    bold.setBold(true);
    bold.setPointSize(7);
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        const int row = i + kFirstClassRow;
        // Rows with no class id get no id cell, and SetBreak passes them over as well.
        if (laid.classId > 0)
            setCellText(row, kClassIdColumn, QString::number(laid.classId));
        setCellText(row, kClassColumn, laid.className);
        setCellText(row, kDivisionColumn, laid.division);
        setCellText(row, kDayColumn, laid.day);
        for (const int column : {kClassColumn, kDivisionColumn, kDayColumn})
            cell(row, column)->setFont(bold);
        cell(row, kClassColumn)->setForeground(Qt::blue);
        cell(row, kDayColumn)->setForeground(Qt::red);
        // Day rows are 66 pixels high, leaving room for several lesson lines; separator rows are
        // 16.
        flxTimeTable->setRowHeight(row, laid.dayIndex >= 0 ? px(1000) : px(250));
    }
    SetBreak();
}

// Marks the break columns of every row of a class, separator rows included:
// yellow cells with red letters, "B", "R", "E", "A", "K" down Monday to
// Friday (other rows keep their text), kept out of the generator's reach.
void frmTimeTableold::SetBreak()
{
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        if (laid.classId <= 0)
            continue;
        for (const PeriodColumn& period : m_columns) {
            if (!period.isBreak)
                continue;
            QTableWidgetItem* item = cell(i + kFirstClassRow, period.column);
            const QString letter = breakLetter(laid.day);
            if (!letter.isEmpty())
                item->setText(letter);
            // Only day rows get the break mark; separator rows are just coloured. The mark is what
            // keeps entriesAt, gridShape and gridDivisionWeeks from reading the letter as a
            // lesson, and the emptied codes keep GetEmpID from finding a teacher here.
            if (laid.dayIndex >= 0) {
                item->setData(kTeacherCodesRole, QStringList());
                item->setData(kBreakRole, true);
            }
            item->setBackground(QColor(255, 255, 0));
            item->setForeground(QColor(255, 0, 0));
        }
    }
}

// The codes are stored in the order of the entries, with an empty string where a teacher has no
// code. Leaving those out would shift the later codes, and entriesAt pairs them with the text by
// position.
void frmTimeTableold::writeEntries(int row, int column, const QVector<TeacherEntry>& entries)
{
    QVector<CellEntry> cells;
    QStringList codes;
    for (const TeacherEntry& entry : entries) {
        cells << entry.entry;
        codes << entry.teacherCode;
    }
    setCellText(row, column, cellText(cells), codes);
}

QVector<TeacherEntry> frmTimeTableold::entriesAt(int row, int column) const
{
    QVector<TeacherEntry> entries;
    const QTableWidgetItem* item = flxTimeTable->item(row, column);
    if (!item || item->data(kBreakRole).toBool())
        return entries;
    const QVector<CellEntry> cells = splitCell(item->text());
    const QStringList codes = item->data(kTeacherCodesRole).toStringList();
    // Codes are trusted only when there is one for each entry of the text. If the text splits into
    // two entries but one code is stored, both come back without a code, and teacherPlaces then
    // goes by the teacher's name.
    for (int i = 0; i < cells.size(); ++i)
        entries << TeacherEntry{cells[i], codes.size() == cells.size() && !cells[i].teacher.isEmpty() ? codes[i] : QString()};
    return entries;
}

QVector<int> frmTimeTableold::teachingColumns(int classId) const
{
    QVector<int> columns;
    const int periods = m_periodsOf.value(classId);
    // Column 4 is period 1, so a class with 8 periods a day reaches up to column 11. The limit is
    // on the column's position, so a break column inside that range uses up one of the places. A
    // class not in the layout has 0 periods and gets no columns.
    for (const PeriodColumn& period : m_columns)
        if (!period.isBreak && period.column - 3 <= periods)
            columns << period.column;
    return columns;
}

QStringList frmTimeTableold::classDivisions(int classId) const
{
    QStringList divisions;
    for (const LayoutRow& laid : m_layout)
        if (laid.classId == classId && laid.dayIndex == 0)
            divisions << laid.blockDivision;
    return divisions;
}

// Gives grid rows in layout order, without the separators. With weekdaysOnly, day indexes 0 to 4
// are kept, which leaves out Saturday at 5.
QVector<int> frmTimeTableold::blockDayRows(int classId, const QString& division, bool weekdaysOnly) const
{
    QVector<int> rows;
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        if (laid.classId == classId && laid.blockDivision == division && laid.dayIndex >= 0
            && (!weekdaysOnly || laid.dayIndex < 5))
            rows << i + kFirstClassRow;
    }
    return rows;
}

// Collects the codes of teachers busy on this day in this column; a code may appear more than
// once. The given row is left out so that a cell's own teachers don't block it. Teachers known
// only by name have no code and are not reported.
QStringList frmTimeTableold::GetEmpID(int column, const QString& day, int row, const SwapBusy* stored) const
{
    QStringList busy;
    if (stored) {
        // The stored keys are a teacher code, a bar and a day, so for day "Mon" the key "17|Mon"
        // yields "17". Including the bar in the comparison stops a day from matching the tail of a
        // longer one.
        const QString ofTheDay = QLatin1Char('|') + day;
        for (auto it = stored->cbegin(); it != stored->cend(); ++it)
            if (it.key().endsWith(ofTheDay) && it.value().contains(column))
                busy << it.key().chopped(ofTheDay.size());
    }
    for (int i = 0; i < m_layout.size(); ++i) {
        const int r = i + kFirstClassRow;
        if (r == row || m_layout[i].day != day)
            continue;
        const QTableWidgetItem* item = flxTimeTable->item(r, column);
        if (!item)
            continue;
        for (const QString& code : item->data(kTeacherCodesRole).toStringList())
            if (!code.isEmpty())
                busy << code;
    }
    return busy;
}

// Counts over a rectangle, both ends included: cells to the right of lastColumn are left out in
// the earlier rows too. The limits may exceed the grid, as the loops stop at its edge.
int frmTimeTableold::CheckCount(int lastRow, int lastColumn, const QString& shortName) const
{
    int count = 0;
    for (int row = kFirstClassRow; row <= lastRow && row < flxTimeTable->rowCount(); ++row)
        for (int column = kFirstPeriodColumn; column <= lastColumn && column < flxTimeTable->columnCount(); ++column)
            if (subjectPart(textAt(row, column)) == shortName)
                ++count;
    return count;
}

// Joins the non-empty texts of five rows, taking columns 4, 6, 8 and so on to 24, after a leading
// "0". Two filled cells might give "0,Maths,Eng" and none gives "0". An empty string therefore
// means failure.
QString frmTimeTableold::GetCellList(int firstRow)
{
    constexpr int kCellListRows = 5;
    constexpr int kCellListFirstColumn = 4;
    constexpr int kCellListLastColumn = 24;
    QString list = QStringLiteral("0,");
    const bool listed = ui::runShowingFailure(
        [&] {
            const int lastRow = firstRow + kCellListRows - 1;
            // Checked explicitly because textAt returns an empty text outside the grid, which
            // would pass for an empty cell.
            if (firstRow < 0 || lastRow >= flxTimeTable->rowCount() || kCellListLastColumn >= flxTimeTable->columnCount())
                throw db::DbError::other(QStringLiteral("Subscript out of range"));
            for (int row = firstRow; row <= lastRow; ++row)
                for (int column = kCellListFirstColumn; column <= kCellListLastColumn; column += 2)
                    if (const QString text = textAt(row, column); !text.isEmpty())
                        list += text + QLatin1Char(',');
        },
        kTimetableGridTitle, ui::MsgIcon::Critical);
    if (!listed)
        return QString();
    list.chop(1);
    return list;
}

QString frmTimeTableold::periodName(int column) const
{
    for (const PeriodColumn& period : m_columns)
        if (period.column == column && !period.description.isEmpty())
            return period.description;
    // Without a description the period goes by its number, so column 6 is "3".
    return QString::number(column - 3);
}

QVector<int> frmTimeTableold::gridClassIds() const
{
    QVector<int> classIds;
    for (const LayoutRow& laid : m_layout)
        if (laid.classId > 0 && !classIds.contains(laid.classId))
            classIds << laid.classId;
    return classIds;
}

// Every lesson of a teacher in the grid (row given: that cell only) and in
// the stored weeks of the classes not in the grid.
QVector<frmTimeTableold::TeacherPlace> frmTimeTableold::teacherPlaces(int onlyRow, int onlyColumn) const
{
    // Some rows of a class carry no class name, so the names are gathered by class id before any
    // place is described.
    QHash<int, QString> classNames;
    for (const LayoutRow& laid : m_layout)
        if (!laid.className.isEmpty())
            classNames.insert(laid.classId, laid.className);
    QVector<TeacherPlace> places;
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        const int row = i + kFirstClassRow;
        if (laid.dayIndex < 0 || (onlyRow >= 0 && row != onlyRow))
            continue;
        for (int column = kFirstPeriodColumn; column < flxTimeTable->columnCount(); ++column) {
            if (onlyColumn >= 0 && column != onlyColumn)
                continue;
            for (const TeacherEntry& entry : entriesAt(row, column)) {
                // A teacher without a code is identified by "#" and the name in capitals, so
                // different spellings of case still match while the "#" keeps a name apart from a
                // code spelled the same. Entries with neither are dropped.
                const QString who = entry.teacherCode.isEmpty() ? (entry.entry.teacher.isEmpty() ? QString() : QLatin1Char('#') + entry.entry.teacher.toUpper())
                                                                : entry.teacherCode;
                if (!who.isEmpty())
                    places << TeacherPlace{
                        {who, entry.entry.teacher, laid.day, column,
                         QStringLiteral("%1 %2").arg(classNames.value(laid.classId), laid.blockDivision)},
                        row};
            }
        }
    }
    return places;
}

// These places carry row -1, which no grid row equals, so clashesOf never takes one for the cell
// being checked. They have no short name; clashesOf prints the one from the grid cell. If the read
// fails, the failure is shown and the list stays empty.
QVector<frmTimeTableold::TeacherPlace> frmTimeTableold::storedPlaces() const
{
    QVector<TeacherPlace> places;
    ui::runShowingFailure(
        [&] {
            for (const TeacherLesson& lesson : storedTeacherLessons(modMain::gcnMain(), gridClassIds()))
                places << TeacherPlace{{lesson.teacherCode, QString(), lesson.day, lesson.column,
                                        QStringLiteral("%1 %2").arg(lesson.className, lesson.division)},
                                       -1};
        },
        kTimetableGridTitle, ui::MsgIcon::Critical);
    return places;
}

QStringList frmTimeTableold::clashesOf(int row, int column) const
{
    QStringList lines;
    const QVector<TeacherPlace> here = teacherPlaces(row, column);
    // Returning here spares a cell without teachers the database read in storedPlaces.
    if (here.isEmpty())
        return lines;
    const QVector<TeacherPlace> others = teacherPlaces(-1, column) + storedPlaces();
    // Entries in the cell's own row are skipped, so the cell doesn't clash with itself. The column
    // is compared again because the stored places cover all periods, unlike the grid places, which
    // were already narrowed to this column.
    for (const TeacherPlace& mine : here)
        for (const TeacherPlace& other : others)
            if (other.row != row && other.teacher == mine.teacher && other.day == mine.day && other.column == column)
                lines << QStringLiteral("Teacher %1 already teaches %2 on %3 period %4.")
                             .arg(mine.shortName, other.place, dayName(mine.day), periodName(column));
    lines.removeDuplicates();
    return lines;
}

QStringList frmTimeTableold::gridClashes() const
{
    const QVector<TeacherPlace> grid = teacherPlaces(-1, -1);
    const QVector<TeacherPlace> stored = storedPlaces();
    // Copies just the LessonPlace part of each place; the grid row isn't needed to compare whole
    // weeks.
    return clashLines(teacherClashes(QVector<LessonPlace>(grid.cbegin(), grid.cend()),
                                     QVector<LessonPlace>(stored.cbegin(), stored.cend())));
}

QStringList frmTimeTableold::clashLines(const QVector<TeacherClash>& clashes) const
{
    QStringList lines;
    for (const TeacherClash& clash : clashes)
        lines << QStringLiteral("Teacher %1: %2, %3 period %4")
                     .arg(clash.shortName, clash.places.join(QStringLiteral(" and ")), dayName(clash.day), periodName(clash.column));
    return lines;
}

WeekShape frmTimeTableold::gridShape() const
{
    QVector<BusyPeriod> teachers;
    QVector<BusyPeriod> divisions;
    QSet<QString> gridTeachers;
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        if (laid.dayIndex < 0)
            continue;
        const QString division = QStringLiteral("%1|%2").arg(laid.classId).arg(laid.blockDivision);
        for (int column = kFirstPeriodColumn; column < flxTimeTable->columnCount(); ++column) {
            const QTableWidgetItem* item = flxTimeTable->item(i + kFirstClassRow, column);
            // A filled cell makes its division busy even if no teacher code is stored with it; the
            // teachers are added separately below.
            if (!item || item->data(kBreakRole).toBool() || item->text().isEmpty())
                continue;
            divisions << BusyPeriod{division, laid.dayIndex, column};
            for (const QString& code : item->data(kTeacherCodesRole).toStringList())
                if (!code.isEmpty()) {
                    gridTeachers.insert(code);
                    teachers << BusyPeriod{code, laid.dayIndex, column};
                }
        }
    }
    // Runs after the grid has been read, since gridTeachers must be complete. Stored lessons count
    // only for teachers who also appear in the grid. The day's place in dayCodes() has to agree
    // with the dayIndex of the layout rows.
    for (const TeacherPlace& place : storedPlaces())
        if (gridTeachers.contains(place.teacher))
            teachers << BusyPeriod{place.teacher, int(dayCodes().indexOf(place.day)), place.column};
    QVector<int> teaching;
    for (const PeriodColumn& period : m_columns)
        if (!period.isBreak)
            teaching << period.column;
    WeekShape shape = weekShape(teachers, divisions, teaching);
    shape.balance = weekBalance(gridDivisionWeeks());
    return shape;
}

// Each division's week in the grid, its periods named by their main subject
// with the weekly periods and doubles of the division's group.
QVector<DivisionWeek> frmTimeTableold::gridDivisionWeeks() const
{
    DivisionSubjects subjects;
    // When the subjects can't be read, the failure is shown and no weeks are returned, so
    // gridShape works out its balance from an empty list.
    if (!ui::runShowingFailure([&] { subjects = divisionSubjectInfo(modMain::gcnMain(), modMain::gnYearId, 0); },
                               kTimetableGridTitle, ui::MsgIcon::Critical))
        return {};
    QHash<int, QString> classNames;
    for (const LayoutRow& laid : m_layout)
        if (!laid.className.isEmpty())
            classNames.insert(laid.classId, laid.className.trimmed());
    QVector<DivisionWeek> weeks;
    QVector<SubjectNames> namesOf;
    QHash<QPair<int, QString>, int> weekOf;
    for (int i = 0; i < m_layout.size(); ++i) {
        const LayoutRow& laid = m_layout[i];
        if (laid.dayIndex < 0)
            continue;
        const QPair<int, QString> key(laid.classId, laid.blockDivision);
        // The first day row met for a division creates its week; its later rows add to the same
        // one. weekOf holds the position in weeks, and namesOf is filled in step so that one index
        // serves both.
        auto found = weekOf.constFind(key);
        if (found == weekOf.constEnd()) {
            DivisionWeek week;
            week.name = QStringLiteral("%1 %2").arg(classNames.value(laid.classId), laid.blockDivision);
            week.days = int(blockDayRows(laid.classId, laid.blockDivision).size());
            week.columns = teachingColumns(laid.classId);
            for (const ClassSubjectInfo& subject : subjects.value(key))
                week.subjects.insert(subject.shortName, BalanceSubject{subject.periods, subject.doubles});
            // The size is read before the week is appended, which makes it the new week's index.
            found = weekOf.insert(key, int(weeks.size()));
            weeks << week;
            namesOf << SubjectNames(subjects.value(key));
        }
        const SubjectNames& names = namesOf[*found];
        // This reference is taken after the append, which may move the list's elements.
        DivisionWeek& week = weeks[*found];
        for (const int column : week.columns) {
            const QTableWidgetItem* item = flxTimeTable->item(i + kFirstClassRow, column);
            if (!item || item->data(kBreakRole).toBool())
                continue;
            // The cell's subject is recorded under its main subject, so lessons with different
            // names but the same main subject count together.
            if (const QString subject = subjectPart(item->text()); !subject.isEmpty())
                week.periods << BalancePeriod{laid.dayIndex, column, names.mainOf(subject)};
        }
    }
    return weeks;
}

} // namespace timetable
