/*
 * Runs the attendance window: the choices of year, term, month, class and division lead to
 * ViewSheet, which draws the sheet once month, year, class and division are chosen. Handlers for
 * the mouse and the kind dialog change single days, in the database first and then in the cell,
 * while the save gathers the whole grid into a MonthSheet. The loaders call the click handlers
 * themselves, because setting a list's index from code does not emit activated. Database work goes
 * through run, whose result tells the caller whether to go on.
 */
#include "attendance/attendance_window.h"

#include "attendance/attendance_calendar.h"
#include "attendance/attendance_kind_dialog.h"
#include "attendance/attendance_kinds.h"
#include "attendance/attendance_print.h"
#include "attendance/student_absent.h"
#include "platform/clock.h"
#include "platform/db/table_changes.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "school_year/academic_year.h"
#include "school_year/terms.h"
#include "shell/academic_years.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "students/passed_over.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

namespace attendance {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kAttendanceWindowTitle = QStringLiteral("ATTENDANCE SHEET");
const QString kSaveTitle = QStringLiteral("STUDENT ATTENDANCE");

// Gives false when the work failed and the failure has been shown; callers then leave the sheet as
// it stands.
bool run(const std::function<void()>& work)
{
    return ui::runShowingFailure(work, kAttendanceWindowTitle, MsgIcon::Critical);
}

} // namespace

// The order counts: LoadMonths needs a year and a term, so LoadYear and LoadTerms come before it.
// The grid stays hidden until ViewSheet has a complete choice.
void frmAttendance::Form_Load()
{
    ui::centerInClientArea(this);
    LoadYear();
    LoadClass();
    LoadTerms();
    LoadMonths();
    MSHFAttendance->hide();
    // A term saved in its own window is offered at once; the first one brings its months.
    connect(&db::TableChanges::instance(), &db::TableChanges::tableChanged, this, [this](const QString& table) {
        if (!db::TableChanges::names(table, QStringLiteral("Terms")))
            return;
        // Read before the refill, as afterwards it could no longer be told whether these are the
        // first terms. When there were some already, the months are not reloaded.
        const bool hadTerms = cmbTerm->count() > 0;
        run([this] { cmbTerm->refill(); });
        if (!hadTerms && cmbTerm->count() > 0) {
            cmbTerm->setCurrentIndex(0);
            cmbTerm_Click();
        }
    });
}

int frmAttendance::yearId() const
{
    return cmbYear->currentId().toInt();
}

int frmAttendance::classId() const
{
    return cmbClass->currentId().toInt();
}

int frmAttendance::termId() const
{
    return cmbTerm->currentId().toInt();
}

// The button's caption is the data here, so cmbYear_Click must have set it; a caption that is not
// a number gives 0.
int frmAttendance::sheetYear() const
{
    return (Option2->isChecked() ? Option2 : Option1)->text().toInt();
}

void frmAttendance::LoadYear()
{
    cmbYear->clearEntries();
    run([this] { cmbYear->refill(); });
    if (cmbYear->count() == 0)
        return;
    // The signed-in year is preferred; the first entry stands in when it cannot be selected.
    if (!shell::selectSignedInYear(*cmbYear))
        cmbYear->setCurrentIndex(0);
    cmbYear_Click();
}

void frmAttendance::LoadClass()
{
    cmbClass->clearEntries();
    run([this] { cmbClass->refill(); });
    // No class is chosen at the start, so the divisions are not loaded until the user picks one.
    cmbClass->setCurrentIndex(-1);
}

void frmAttendance::LoadTerms()
{
    // A failed refill has already been reported, so the message about missing terms is kept for a
    // list that loaded empty.
    if (!run([this] { cmbTerm->refill(); }))
        return;
    if (cmbTerm->count() == 0) {
        // The months come from a term: without one the month list stays empty.
        MsgBox(QStringLiteral("There is no term yet, so there is no month to choose: add the terms under %1.")
                   .arg(shell::menuPath("mnuTerms")),
               MsgButtons::Ok, MsgIcon::Information, kAttendanceWindowTitle);
        return;
    }
    cmbTerm->setCurrentIndex(0);
    cmbTerm_Click();
}

void frmAttendance::LoadDivision()
{
    cmbDivision->clearEntries();
    // The divisions depend on both the year and the class, so the filter is set before the refill.
    // The first division is then chosen and its sheet drawn at once if a month is chosen too.
    cmbDivision->setFilterValues({yearId(), classId()});
    run([this] { cmbDivision->refill(); });
    if (cmbDivision->count() == 0)
        return;
    cmbDivision->setCurrentIndex(0);
    cmbDivision_Click();
}

void frmAttendance::LoadMonths()
{
    cmbMonth->clear();
    if (cmbYear->currentText().isEmpty() || cmbTerm->currentText().isEmpty())
        return;
    run([this] {
        const std::optional<school_year::TermEntry> term = school_year::Terms::Find(modMain::gcnMain(), termId());
        if (!term)
            return;
        // No value means that the term's dates do not yield a list of months; the message is shown
        // and the month list stays empty.
        const std::optional<QVector<int>> months = termMonths(term->start, term->end);
        if (!months) {
            MsgBox(QStringLiteral("Terms Duration is greater then  12 Months"), MsgButtons::OkCancel,
                   MsgIcon::Information, kAttendanceWindowTitle);
            return;
        }
        for (int month : *months)
            cmbMonth->addItem(monthName(month), month);
        // Adding to an empty combo box selects its first item. Clearing the choice makes the user
        // pick a month, and that pick sets mnMonth and the calendar year.
        cmbMonth->setCurrentIndex(-1);
    });
}

// The captions are set before anything else because sheetYear reads them. The first year is only a
// starting choice; cmbMonth_Click sets the button that fits the month.
void frmAttendance::cmbYear_Click()
{
    const CalendarYears years = calendarYearsOf(cmbYear->currentText());
    Option1->setText(years.first);
    Option2->setText(years.second);
    Option1->setChecked(true);
    LoadMonths();
    ViewSheet();
}

void frmAttendance::cmbClass_Click()
{
    LoadDivision();
}

void frmAttendance::cmbDivision_Click()
{
    ViewSheet();
}

void frmAttendance::cmbTerm_Click()
{
    LoadMonths();
}

// A name that gives 0 leaves mnMonth at the month chosen before.
void frmAttendance::GetMonth()
{
    if (const int month = monthNumber(cmbMonth->currentText()))
        mnMonth = month;
}

void frmAttendance::cmbMonth_Click()
{
    GetMonth();
    run([this] {
        // In an academic year from June 2023 to April 2024, August belongs to 2023 and February to
        // 2024, so the dates of the year decide which button goes on. This must happen before
        // ViewSheet, which takes its year from the button.
        const auto span = shell::academic_years::daysOfYear(modMain::gcnMain(), yearId());
        const bool first = span && monthInFirstYear(Option1->text().toInt(), mnMonth, span->from, span->to);
        (first ? Option1 : Option2)->setChecked(true);
    });
    ViewSheet();
}

// Does nothing until month, year, class and division are chosen, which lets the handlers call it
// freely while the lists are still filling. A redraw rebuilds the grid, so cells are painted
// afresh from the calendar and the stored records.
void frmAttendance::ViewSheet()
{
    if (cmbMonth->currentText().isEmpty() || cmbYear->currentText().isEmpty()
        || cmbClass->currentText().trimmed().isEmpty() || cmbDivision->currentText().trimmed().isEmpty())
        return;
    MSHFAttendance->show();
    SetGrid();
    // Without the student rows there is nothing to paint, so a failure ends the drawing here.
    if (!run([this] { listStudents(); }))
        return;
    // A month that has not begun is shown with empty days.
    if (monthStanding(sheetYear(), mnMonth, platform::today()) == MonthStanding::Later) {
        lblPresent->clear();
        lblAbsent->clear();
        return;
    }
    // The absences go on second, because SetPresent would paint over them.
    run([this] { SetPresent(); });
    run([this] { MarkAbsenttoGrid(); });
    // The current cell stands on the last pupil marked; the sheet still opens at its first pupil.
    MSHFAttendance->scrollToTop();
}

QString frmAttendance::currentAdmnNo() const
{
    const QTableWidgetItem* cell = MSHFAttendance->item(MSHFAttendance->currentRow(), AdNoColumn);
    return cell ? cell->text() : QString();
}

// The dialog gets SaveDis as a callback. The chosen kind is not passed along: SaveDis reads it
// from frmAttdnType::flgType.
void frmAttendance::showKindDialog()
{
    frmAttdnType dialog([this] { SaveDis(); }, this);
    ui::runModal(&dialog);
}

// Goes by the kind, not the text, so a cell reading "x" after its absence was taken back qualifies
// too, while a Saturday of kind O does not although it reads "P".
void frmAttendance::MSHFAttendance_DblClick()
{
    const int row = MSHFAttendance->currentRow();
    const int column = MSHFAttendance->currentColumn();
    if (isStudentDayCell(row, column) && kindOf(MSHFAttendance->item(row, column)) == QChar('P'))
        showKindDialog();
}

// Works on the current cell, which eventFilter has already moved to the cell pressed. A left press
// on "x" opens the kind dialog again; a right press on an absence takes it back.
void frmAttendance::MSHFAttendance_MouseDown(Qt::MouseButton button)
{
    const int row = MSHFAttendance->currentRow();
    const int column = MSHFAttendance->currentColumn();
    const QTableWidgetItem* current = MSHFAttendance->item(row, column);
    MSHFAttendance->setToolTip((column == AdNoColumn || column == NameColumn) && current ? current->text() : QString());
    const QChar kind = kindOf(current);
    // Days off cannot be marked or taken back with the mouse.
    if (kind == QChar('O'))
        return;
    if (isStudentDayCell(row, column)) {
        const AttendanceKind* cellKind = kindOfLetter(QString(kind));
        if (current && current->text() == QLatin1String("x") && button == Qt::LeftButton) {
            showKindDialog();
        } else if (button == Qt::RightButton && cellKind && cellKind->countsAsAbsent) {
            const QString admnNo = currentAdmnNo();
            const QDate day = dateOfColumn(column);
            // The stored day follows at once; the cell reads "x" until the sheet is drawn again.
            if (run([&] { unmarkStoredDay(modMain::gcnMain(), admnNo, day); }))
                paintCell(dayCell(row, column), *kindOfLetter(QStringLiteral("P")), QStringLiteral("x"));
        }
    }
    MSHFAttendance_RowColChange();
}

// Both counts concern the student in the current row, so this runs when the current cell moves and
// after a cell's text changes.
void frmAttendance::MSHFAttendance_RowColChange()
{
    lblPresent->setText(QString::number(PresentCount()));
    lblAbsent->setText(QString::number(AbsentCount()));
}

// Lays the dialog's choice on the current cell. A choice that is not an absence, or a current cell
// that is not a student's day, changes nothing.
void frmAttendance::SaveDis()
{
    const AttendanceKind* chosen = kindOfLetter(frmAttdnType::flgType);
    if (!chosen || !chosen->countsAsAbsent)
        return;
    const int row = MSHFAttendance->currentRow();
    const int column = MSHFAttendance->currentColumn();
    if (!isStudentDayCell(row, column))
        return;
    const QString admnNo = currentAdmnNo();
    const QDate day = dateOfColumn(column);
    // The cell shows the mark once its stored day (when there is one) holds it.
    if (!run([&] { markStoredDay(modMain::gcnMain(), admnNo, day, chosen->letter); }))
        return;
    paintCell(dayCell(row, column), *chosen, QString(chosen->letter));
    MSHFAttendance_RowColChange();
}

void frmAttendance::MarkAbsent(const QString& admnNo)
{
    // The qualification is needed: inside the class the plain name means this method, which hides
    // the function of the namespace.
    run([&] { attendance::MarkAbsent(modMain::gcnMain(), admnNo, platform::today(), yearId()); });
}

void frmAttendance::MarkPresent(const QString& admnNo)
{
    run([&] { attendance::MarkPresent(modMain::gcnMain(), admnNo, platform::today()); });
}

void frmAttendance::cmdSave_Click()
{
    if (cmbClass->currentText().isEmpty() || cmbDivision->currentText().isEmpty()
        || cmbMonth->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Please select the Class, Division, Month and \n\r"
                              "then fill up the Attendance sheet before saving the records"),
               MsgButtons::Ok, MsgIcon::Critical, kSaveTitle);
        return;
    }
    // No value means the save did not take place and the user has been told; an empty list means
    // that no student was passed over.
    const std::optional<QStringList> passedOver = SaveAttendanceMonth();
    if (!passedOver)
        return;
    if (passedOver->isEmpty()) {
        MsgBox(QStringLiteral("Record Saved Successfully"), MsgButtons::Ok, MsgIcon::Information, kSaveTitle);
        return;
    }
    // The students by name as the sheet shows them.
    QHash<QString, QString> names;
    students::ClassStepOutcome outcome;
    for (int row = 0; row < studentRowCount(); ++row) {
        const QString admnNo = MSHFAttendance->item(row, AdNoColumn)->text();
        // An admission number standing in two rows is named and counted once.
        if (admnNo.isEmpty() || names.contains(admnNo))
            continue;
        names.insert(admnNo, MSHFAttendance->item(row, NameColumn)->text().simplified());
        if (!passedOver->contains(admnNo))
            outcome.done << admnNo;
    }
    for (const QString& admnNo : *passedOver)
        outcome.passedOver.append({admnNo, students::PassedOverReason::NotOnRecord, QString()});
    // A number that has no row on the sheet is shown as itself.
    MsgBox(students::passedOverMessage(outcome, QStringLiteral("saved"), QStringLiteral("Not saved:"),
                                       [&names](const QString& admnNo) { return names.value(admnNo, admnNo); }),
           MsgButtons::Ok, MsgIcon::Information, kSaveTitle);
}

// Turns the grid into a MonthSheet, a map of day to kind letter per student, and hands it to
// saveMonth. No value comes back both for a month not yet begun and for a failed save.
std::optional<QStringList> frmAttendance::SaveAttendanceMonth()
{
    MonthSheet sheet;
    sheet.yearId = yearId();
    sheet.termId = termId();
    sheet.classId = classId();
    sheet.division = cmbDivision->currentText();
    sheet.calendarYear = sheetYear();
    sheet.month = cmbMonth->currentData().toInt();
    const QDate today = platform::today();
    if (monthStanding(sheet.calendarYear, sheet.month, today) == MonthStanding::Later) {
        MsgBox(QStringLiteral("The attendance of a month that has not begun cannot be saved."), MsgButtons::Ok,
               MsgIcon::Information, kSaveTitle);
        return std::nullopt;
    }
    // Each cell is saved by its kind; a cell never painted nor marked is not saved.
    for (int row = 0; row < studentRowCount(); ++row) {
        const QString admnNo = MSHFAttendance->item(row, AdNoColumn)->text();
        if (admnNo.isEmpty())
            continue;
        QHash<int, QChar> days;
        for (int column = FirstDayColumn; column < MSHFAttendance->columnCount(); ++column) {
            const QChar kind = kindOf(MSHFAttendance->item(row, column));
            // Column 31 is day 29: in February of a common year that date is invalid and is left
            // out even if the cell has a kind.
            if (!kind.isNull() && QDate(sheet.calendarYear, sheet.month, dayOfColumn(column)).isValid())
                days.insert(dayOfColumn(column), kind);
        }
        sheet.students.push_back({admnNo, days});
        // The name cell keeps the first name under Qt::UserRole, the same role that holds the kind
        // in day cells; the columns keep the two apart.
        if (const QTableWidgetItem* name = MSHFAttendance->item(row, NameColumn))
            sheet.shownFirstNames.insert(admnNo, name->data(Qt::UserRole).toString());
    }
    QStringList passedOver;
    if (!run([&] { saveMonth(modMain::gcnMain(), sheet, today, &passedOver); }))
        return std::nullopt;
    return passedOver;
}

void frmAttendance::cmdReset_Click()
{
    // Names the first choice missing, in the order month, class, division.
    const char* missing = cmbMonth->currentText().isEmpty()      ? "Select a Month From List"
                          : cmbClass->currentText().isEmpty()    ? "Select a Class From List"
                          : cmbDivision->currentText().isEmpty() ? "Select a Division From List"
                                                                 : nullptr;
    if (missing) {
        MsgBox(QString::fromLatin1(missing), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // The marks stay on the sheet, and a following save stores them again.
    run([this] {
        resetMonth(modMain::gcnMain(), yearId(), cmbMonth->currentData().toInt(), classId(),
                   cmbDivision->currentText());
    });
}

// Hands the choices on the window to the report. The month serves as a caption there; the records
// are selected by class, division, term name and year.
void frmAttendance::Command1_Click()
{
    AttendancePrint print;
    print.yearId = yearId();
    print.classId = classId();
    print.division = cmbDivision->currentText();
    print.termId = termId();
    print.termName = cmbTerm->currentText();
    print.monthName = cmbMonth->currentText();
    printAttendanceSheet(rptTT, print);
}

} // namespace attendance

#include "moc_attendance_window.cpp"
