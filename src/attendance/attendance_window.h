#pragma once

#include "platform/report/report_control.h"

#include <QChar>
#include <QDate>
#include <QStringList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace ui {
class LookupCombo;
}

namespace attendance {

struct AttendanceKind;

// The monthly attendance sheet of a class division: a row per student on the
// roll, a column per day of the month, the days up to today painted by their
// kind. Absences are marked through the kind dialog, taken back with the right
// button, and the month is saved, reset or printed.
class frmAttendance : public QWidget {
    Q_OBJECT
public:
    explicit frmAttendance(QWidget* parent = nullptr);

    // The sheet's columns: the day d of the month stands in column d + 2.
    enum Column { RollNoColumn = 0, AdNoColumn = 1, NameColumn = 2, FirstDayColumn = 3 };
    // A day cell's kind, the letter of the kinds table; none on a cell never
    // painted nor marked. What the month save writes.
    static constexpr int KindRole = Qt::UserRole;

    QLabel* lblTitle = nullptr;
    ui::LookupCombo* cmbYear = nullptr; // item data: the year id
    QRadioButton* Option1 = nullptr;    // the first calendar year of the academic year
    QRadioButton* Option2 = nullptr;    // the second
    ui::LookupCombo* cmbTerm = nullptr; // item data: the term id
    QComboBox* cmbMonth = nullptr;      // item data: the month number
    ui::LookupCombo* cmbClass = nullptr;    // item data: the class id
    ui::LookupCombo* cmbDivision = nullptr; // the division letters of the class in the year
    QPushButton* cmdReset = nullptr;
    QPushButton* Command1 = nullptr; // Print
    QPushButton* cmdSave = nullptr;
    // The header shows the day numbers over the week labels; the student
    // rows follow, and one empty row stays below the last student.
    QTableWidget* MSHFAttendance = nullptr;
    QLabel* lblPresent = nullptr;
    QLabel* lblAbsent = nullptr;
    report::ReportControl rptTT;

    // The chosen month's number, 0 until a month is chosen.
    int mnMonth = 0;

    void cmbYear_Click();
    void cmbClass_Click();
    void cmbDivision_Click();
    void cmbTerm_Click();
    void cmbMonth_Click();
    void cmdSave_Click();
    void cmdReset_Click();
    void Command1_Click();

    // Marking, on the grid's current cell.
    void MSHFAttendance_DblClick();
    void MSHFAttendance_MouseDown(Qt::MouseButton button);
    void MSHFAttendance_RowColChange();
    // The kind dialog's choice laid on the current cell and its stored day.
    void SaveDis();
    double PresentCount() const;
    int AbsentCount() const;
    // Today's stored day of a student: replaced by a day without a kind, or removed.
    void MarkAbsent(const QString& admnNo);
    void MarkPresent(const QString& admnNo);

    // Draws the sheet of the chosen class division and month.
    void ViewSheet();
    // The calendar year of the chosen month: the year of the option button that is on.
    int sheetYear() const;
    int dayOfColumn(int column) const { return column - FirstDayColumn + 1; }
    // The date of a day column; invalid when the day is not a date of the sheet's year.
    QDate dateOfColumn(int column) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void LoadYear();
    void LoadClass();
    void LoadTerms();
    void LoadDivision();
    void LoadMonths();
    void GetMonth();
    int LastDay();
    void SetGrid();
    void listStudents();
    void SetPresent();
    void MarkAbsenttoGrid();
    // The students the save passed over; none when it failed.
    std::optional<QStringList> SaveAttendanceMonth();
    void showKindDialog();

    int yearId() const;
    int classId() const;
    int termId() const;
    int studentRowCount() const;
    bool isStudentDayCell(int row, int column) const;
    QTableWidgetItem* dayCell(int row, int column);
    QString currentAdmnNo() const;
    static QChar kindOf(const QTableWidgetItem* cell);
    static void paintCell(QTableWidgetItem* cell, const AttendanceKind& kind, const QString& text);
};

} // namespace attendance
