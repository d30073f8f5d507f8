#pragma once

#include "report_cards/report_card.h"

#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class LookupCombo;
}

namespace report_cards {

// The report card a work-habit window grades, by its key (the card's class,
// division, term, student and assessment type in the signed-in year), and the
// subject.
struct SecRptWorkHabitContext : ReportCardKey {
    int subjectId = 0;
    QString subjectName;
};

// "Secondary Report Work Habits": every work habit of the year graded with a
// work-habit target for one subject of a student's newer report card. Opened,
// modal, by the report card's "Work Habits"; only the grades can be changed.
class frmSecRptWrkHabit : public QDialog {
    Q_OBJECT
public:
    frmSecRptWrkHabit(const SecRptWorkHabitContext& context, QWidget* parent = nullptr);
    ~frmSecRptWrkHabit() override;

    enum Column { HabitColumn = 0, GradeColumn = 1, HabitIdColumn = 2 };

    QWidget* picHeader = nullptr;
    QLabel* lblZone = nullptr;
    QGroupBox* Frame2 = nullptr;  // disabled: the card's context
    QGroupBox* Frame1 = nullptr;  // disabled: the subject and the student
    QGroupBox* Frame4 = nullptr;
    ui::LookupCombo* dbcClass = nullptr;
    ui::LookupCombo* dbcDivision = nullptr;
    ui::LookupCombo* dbcTerm = nullptr;
    ui::LookupCombo* dbcExamType = nullptr;
    ui::LookupCombo* dbcStudent = nullptr;
    QLineEdit* txtSubject = nullptr;
    QLineEdit* txtSubjectDesc = nullptr;
    QTableWidget* msfGridWrkHabits = nullptr;  // the habit's id is also the item data of its cells
    ui::LookupCombo* cmbWrkHabits = nullptr;   // laid over a grade cell
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

    QString msTitle;

    void msfGridWrkHabits_EnterCell();
    void cmbWrkHabits_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

    QString cellText(int row, int column) const;

private:
    void buildControls();
    void SetGridHeadings();
    void LoadGradeList();
    void LoadWorkHabits();
    void ShowContext();
    void LoadGrades();
    void ShowGradeCombo();
    // The card's class, term, assessment type, pupil and subject as this
    // window shows them, which the save compares with those their numbers
    // name then.
    ShownCard shownChoices() const;
    bool trap(const std::function<void()>& work) const;

    SecRptWorkHabitContext m_context;
    int m_comboRow = -1;
};

} // namespace report_cards
