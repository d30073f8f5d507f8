#pragma once

#include "platform/report/report_control.h"
#include "report_cards/score_sheet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class LookupCombo;
}

namespace report_cards {

// "Score Sheet": the marks of an assessment type for a class and division,
// either one student's sheet (a row per subject and a total row) or the class
// score sheet (a row per student with a column per subject, the total, grade,
// percentage, class average and rank, highest total first); prints a
// student's mark list and the score chart. It only reads.
class frmScoreSheet : public QWidget {
    Q_OBJECT
public:
    explicit frmScoreSheet(QWidget* parent = nullptr);

    QLabel* lblHeader = nullptr;
    ui::LookupCombo* cmbExam = nullptr;     // item data: the assessment type id
    ui::LookupCombo* cmbClass = nullptr;    // item data: the class id
    ui::LookupCombo* cmbDivision = nullptr; // the division letters, then "<All>"
    ui::LookupCombo* cmbSubject = nullptr;  // item data: the subject id; then "<All Subjects>"
    QComboBox* cmbStudent = nullptr;        // item data: the admission number as stored; then "<All Students>"
    QLineEdit* txtMaxMark = nullptr;
    QLineEdit* txtMinMark = nullptr;
    // Single sheet: Sl.No., Subject, MarkScored, Max.Mark, Min.Mark, a total
    // row. Class sheet: Sl.No, AdmnNo, Name, a column per subject (its id in
    // the heading's item data), Total, Grade, %, Class-Avg, Rank.
    QTableWidget* MSHFScoreSheet = nullptr;
    QPushButton* cmdViewScoreSheet = nullptr;
    QPushButton* cmdPrint = nullptr;
    report::ReportControl rptMarkSheet;

    void cmbExam_Click();
    void cmbClass_Click();
    void cmbDivision_Click();
    void cmbSubject_Click();
    void cmbStudent_Click();
    void cmdViewScoreSheet_Click();
    void cmdprint_Click();
    void MSHFScoreSheet_DblClick(int row);

    // Whether the grid shows the class score sheet (else one student's sheet or nothing).
    bool showsClassSheet() const { return m_classSheet; }

private:
    void LoadExamType();
    void LoadClass();
    void LoadDivision();
    void LoadSubjects();
    void LoadStudents();
    void ViewStudentScoreSheet();
    void ViewSingleStudentScoreSheet(const QString& admnNo);
    void ViewClassScoreSheet();
    void PrintMarkList(const QString& admnNo);
    ScoreSheetSelection selection() const;

    bool m_classSheet = false;
};

} // namespace report_cards
