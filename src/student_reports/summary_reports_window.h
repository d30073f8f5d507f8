#pragma once

#include "student_reports/class_report_controls.h"
#include "student_reports/report_choice_frame.h"

#include <QWidget>

class QRadioButton;

namespace student_reports {

// Prints the summary reports: students per class, subject and grade, enquiries
// against admissions, the admission and enquiry summaries of a year, one
// student's grade history and one teacher's results. Stays open for the next print.
class frmSummaryReports : public QWidget, public ClassReportControls, public ReportChoiceControls {
    Q_OBJECT
public:
    explicit frmSummaryReports(QWidget* parent = nullptr);

    enum List { AcadYr, Class, Division, Subject, Student, Teacher, Term, ExamType, ListCount };

    QRadioButton* optClsDivAcadYr = nullptr;
    QRadioButton* optEnqVsAdm = nullptr;
    QRadioButton* optAdmSummary = nullptr;
    QRadioButton* optEnqSummary = nullptr;
    QRadioButton* optStudSummary = nullptr;
    QRadioButton* optTeacherPerformance = nullptr;
    ui::LookupCombo* dbcAcadYr = nullptr;
    ui::LookupCombo* dbcSubject = nullptr;
    ui::LookupCombo* dbcStudent = nullptr;
    ui::LookupCombo* dbcTeacherDetails = nullptr;
    ui::LookupCombo* dbcTerm = nullptr;
    ui::LookupCombo* dbcExamType = nullptr;
    QLabel* lblAcadYr = nullptr;
    QLabel* lblClass = nullptr;
    QLabel* lblSub = nullptr;
    QLabel* lblStudent = nullptr;
    QLabel* lblTeacher = nullptr;
    QLabel* lblTerm = nullptr;
    QLabel* lblExamTypes = nullptr;

    // The option buttons in the order Print tests them.
    QList<QRadioButton*> options() const;
    ui::LookupCombo* list(List which) const { return m_lists[which]; }
    QLabel* label(List which) const { return m_labels[which]; }

    void option_Click(int index);
    void cmdOK_Click();

private:
    void Form_Load();
    void PrintChosen(int option);
    // Each report of the list: its file, selection and headings; false when
    // a choice it needs is missing (said so), and nothing is printed.
    bool chooseGradeSummary();
    bool chooseEnquiriesAgainstAdmissions();
    bool chooseYearSummary(bool admissions);
    bool chooseGradeHistory();
    bool chooseTeacherPerformance();
    QString listText(List which) const;
    void useReportFile(const char* path);
    // False, after the check's message, when the list shows no text.
    bool checked(List which, const char* message) const;

    ui::LookupCombo* m_lists[ListCount] = {};
    QLabel* m_labels[ListCount] = {};
};

} // namespace student_reports
