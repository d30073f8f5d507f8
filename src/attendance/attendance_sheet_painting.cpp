/*
 * Builds the month grid in layers: SetGrid lays out the columns, listStudents adds the rows,
 * SetPresent paints the recorded days from the calendar and MarkAbsenttoGrid lays the stored
 * absences over them. The order matters, since a later step reads what an earlier one made and
 * painting replaces what a cell held. A day cell carries a kind letter, which the save reads, and
 * a text, which the two counts read; the two may differ.
 */
#include "attendance/attendance_window.h"

#include "attendance/attendance_calendar.h"
#include "attendance/attendance_kinds.h"
#include "attendance/student_absent.h"
#include "platform/clock.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>

// Building the sheet of a month and painting its days from the attendance
// records; the present and absent counts of a student row.
namespace attendance {

namespace {

const QString kAttendanceSheetPaintingTitle = QStringLiteral("ATTENDANCE SHEET");

// Widths in twips as the sheet was drawn, at 15 twips to a pixel, widened
// where a caption would not fit.
constexpr int kRollNoWidth = 45;
constexpr int kAdNoWidth = 50;
// Integer division: 2300 twips give 153 pixels.
constexpr int kNameWidth = 2300 / 15;
constexpr int kDayWidth = 26;

QTableWidgetItem* fixedCell(const QString& text, const QPalette& palette)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(palette.button());
    return cell;
}

// The lookup's result is dereferenced directly, so the letter must be one of the kinds table;
// SetPresent passes P, O or H.
const AttendanceKind& kind(QChar letter)
{
    return *kindOfLetter(QString(letter));
}

} // namespace

// A null QChar means no kind. It comes back for a missing cell and for one whose KindRole was not
// set, as the empty variant reads as an empty string.
QChar frmAttendance::kindOf(const QTableWidgetItem* cell)
{
    if (!cell)
        return {};
    const QString letter = cell->data(KindRole).toString();
    return letter.isEmpty() ? QChar() : letter.at(0);
}

void frmAttendance::paintCell(QTableWidgetItem* cell, const AttendanceKind& kind, const QString& text)
{
    cell->setText(text);
    cell->setData(KindRole, QString(kind.letter));
    // A kind without a colour keeps the grid's own colours, and so shows its letter.
    const QColor colour = cellColour(kind);
    // The empty QVariant takes away a colour left by the kind the cell had before.
    cell->setData(Qt::BackgroundRole, colour.isValid() ? QVariant(QBrush(colour)) : QVariant());
    // A letter that is not to show is drawn in the background's own colour: it cannot be seen, but
    // the counts still read it from the cell.
    cell->setData(Qt::ForegroundRole, colour.isValid() && !kind.letterShows ? QVariant(QBrush(colour)) : QVariant());
}

// The bottom row holds no student, so 31 rows mean 30 students; max gives 0 rather than -1 while
// the grid has no rows.
int frmAttendance::studentRowCount() const
{
    return std::max(0, MSHFAttendance->rowCount() - 1);
}

// Keeps out row or column -1 (no current cell), the three leading columns and the empty bottom
// row.
bool frmAttendance::isStudentDayCell(int row, int column) const
{
    return row >= 0 && row < studentRowCount() && column >= FirstDayColumn && column < MSHFAttendance->columnCount();
}

// Day cells are made on first use and then belong to the table. Code that only looks must use
// item() instead, so that an unpainted day stays without a cell.
QTableWidgetItem* frmAttendance::dayCell(int row, int column)
{
    QTableWidgetItem* cell = MSHFAttendance->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setTextAlignment(Qt::AlignCenter);
        MSHFAttendance->setItem(row, column, cell);
    }
    return cell;
}

// Column 17 is day 15 (17 - 3 + 1). QDate does not roll an impossible day over into the next
// month; it gives an invalid date, which callers test.
QDate frmAttendance::dateOfColumn(int column) const
{
    return QDate(sheetYear(), mnMonth, dayOfColumn(column));
}

// The count comes from the academic year's text, not from sheetYear, so it can exceed the days of
// the month in the sheet's year. On 0 SetGrid makes no day columns.
int frmAttendance::LastDay()
{
    const std::optional<int> days = sheetDayCount(cmbYear->currentText(), mnMonth);
    if (!days) {
        MsgBox(QStringLiteral("Type mismatch"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kAttendanceSheetPaintingTitle);
        return 0;
    }
    return *days;
}

void frmAttendance::SetGrid()
{
    MSHFAttendance->clear();
    const int days = LastDay();
    // clear() empties the cells but keeps the grid's size. The one row left here is the empty
    // bottom row that listStudents inserts above.
    MSHFAttendance->setRowCount(1);
    MSHFAttendance->setColumnCount(FirstDayColumn + days);
    QStringList captions{QStringLiteral("RollNo\n"), QStringLiteral("AdNo\n"), QStringLiteral("Name\n")};
    for (int column = FirstDayColumn; column < FirstDayColumn + days; ++column) {
        // A day the sheet's year does not have (29 February) belongs to no week.
        const QDate date = dateOfColumn(column);
        const QString week = date.isValid() ? QStringLiteral("W%1").arg(weekOfMonth(date)) : QString();
        captions << QString::number(dayOfColumn(column)) + QLatin1Char('\n') + week;
        MSHFAttendance->setColumnWidth(column, kDayWidth);
    }
    MSHFAttendance->setHorizontalHeaderLabels(captions);
    MSHFAttendance->setColumnWidth(RollNoColumn, kRollNoWidth);
    MSHFAttendance->setColumnWidth(AdNoColumn, kAdNoWidth);
    MSHFAttendance->setColumnWidth(NameColumn, kNameWidth);
}

void frmAttendance::listStudents()
{
    const QVector<SheetStudent> students =
        sheetStudents(modMain::gcnMain(), yearId(), classId(), cmbDivision->currentText());
    const QPalette& colours = palette();
    for (const SheetStudent& student : students) {
        // This is the index of the empty bottom row; inserting there pushes it down and keeps the
        // students in the order of the query.
        const int row = studentRowCount();
        MSHFAttendance->insertRow(row);
        MSHFAttendance->setItem(row, RollNoColumn, fixedCell(QString::number(student.rollNo), colours));
        auto* admnNo = new QTableWidgetItem(student.admnNo);
        admnNo->setFlags(Qt::ItemIsEnabled);
        MSHFAttendance->setItem(row, AdNoColumn, admnNo);
        auto* name = new QTableWidgetItem(student.name);
        name->setFlags(Qt::ItemIsEnabled);
        // What the save compares with the student the number names then.
        name->setData(Qt::UserRole, student.firstName);
        MSHFAttendance->setItem(row, NameColumn, name);
    }
}

void frmAttendance::SetPresent()
{
    const QDate today = platform::today();
    const int year = sheetYear();
    const bool currentMonth = monthStanding(year, mnMonth, today) == MonthStanding::Current;
    // The smaller of the last column and the last recorded day's column: with 30 days (33 columns)
    // and day 12 recorded last, min(32, 14) stops at column 14, which is day 12.
    const int lastColumn = std::min(MSHFAttendance->columnCount() - 1,
                                    FirstDayColumn - 1 + lastRecordedDay(year, mnMonth, today));
    const QHash<int, CalendarDay> calendar = calendarDaysOfMonth(modMain::gcnMain(), yearId(), year, mnMonth);
    int paintedColumn = -1;
    for (int column = FirstDayColumn; column <= lastColumn; ++column) {
        const QDate date = dateOfColumn(column);
        if (!date.isValid())
            continue;
        // Saturdays and Sundays are days off whatever the calendar says; the
        // calendar's holidays name themselves and its weekly days off are
        // read in the current month only.
        QChar letter('P');
        // The later tests override the earlier ones: a Sunday starts as O reading "P", a holiday
        // turns it into H, and a weekly day off in the current month into O reading "W".
        QString text = QStringLiteral("P");
        if (date.dayOfWeek() == Qt::Saturday || date.dayOfWeek() == Qt::Sunday)
            letter = QChar('O');
        const CalendarDay day = calendar.value(date.day());
        if (day.holiday) {
            letter = QChar('H');
            if (currentMonth)
                text = QStringLiteral("H");
        }
        if (currentMonth && day.weeklyOff) {
            letter = QChar('O');
            text = QStringLiteral("W");
        }
        for (int row = 0; row < studentRowCount(); ++row)
            paintCell(dayCell(row, column), kind(letter), text);
        paintedColumn = column;
    }
    if (paintedColumn >= 0 && studentRowCount() > 0)
        MSHFAttendance->setCurrentCell(studentRowCount() - 1, paintedColumn);
}

void frmAttendance::MarkAbsenttoGrid()
{
    const StoredMonth stored =
        storedKindsOfMonth(modMain::gcnMain(), yearId(), classId(), cmbDivision->currentText(), sheetYear(), mnMonth);
    int lastRow = -1;
    int lastColumn = -1;
    for (int row = 0; row < studentRowCount(); ++row) {
        const auto student = stored.constFind(MSHFAttendance->item(row, AdNoColumn)->text());
        if (student == stored.constEnd())
            continue;
        // A hash gives its keys in no fixed order; sorted, the last cell painted in a row is its
        // latest absence, where the current cell is then put.
        QList<int> days = student->keys();
        std::sort(days.begin(), days.end());
        for (int day : days) {
            // Only the absences are laid over the painting, on whatever day they fall.
            const AttendanceKind* storedKind = kindOfLetter(student->value(day));
            // Day 31 gives column 33, which a 30-day sheet of 33 columns (0 to 32) does not have,
            // so it is passed over below.
            const int column = FirstDayColumn + day - 1;
            if (!storedKind || !storedKind->countsAsAbsent || column >= MSHFAttendance->columnCount())
                continue;
            paintCell(dayCell(row, column), *storedKind, QString(storedKind->letter));
            lastRow = row;
            lastColumn = column;
        }
    }
    if (lastRow >= 0)
        MSHFAttendance->setCurrentCell(lastRow, lastColumn);
    // Called directly because the table signals only a change of current cell, while the texts
    // counted may have changed under the same cell.
    MSHFAttendance_RowColChange();
}

// Counts the current row: 18 cells reading "P", one "U" and one "M" give 19.5.
double frmAttendance::PresentCount() const
{
    const int row = MSHFAttendance->currentRow();
    if (row < 0 || row >= studentRowCount())
        return 0;
    // A cell counts by what it reads: present and uniform days whole, the
    // morning and the afternoon absences half; days off that read "P" count too.
    double present = 0;
    for (int column = FirstDayColumn; column < MSHFAttendance->columnCount(); ++column) {
        const QTableWidgetItem* cell = MSHFAttendance->item(row, column);
        const QString text = cell ? cell->text() : QString();
        if (text == QLatin1String("P") || text == QLatin1String("U"))
            present += 1;
        else if (text == QLatin1String("M") || text == QLatin1String("N"))
            present += 0.5;
    }
    return present;
}

int frmAttendance::AbsentCount() const
{
    const int row = MSHFAttendance->currentRow();
    if (row < 0 || row >= studentRowCount())
        return 0;
    // Only whole days absent are counted here.
    int absent = 0;
    for (int column = FirstDayColumn; column < MSHFAttendance->columnCount(); ++column) {
        const QTableWidgetItem* cell = MSHFAttendance->item(row, column);
        // The kind is looked up by the text shown, not by KindRole.
        const AttendanceKind* cellKind = cell ? kindOfLetter(cell->text()) : nullptr;
        if (cellKind && cellKind->countsAsAbsent && cellKind->halfDays == 2)
            ++absent;
    }
    return absent;
}

} // namespace attendance
