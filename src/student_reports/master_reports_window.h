#pragma once

#include "student_reports/class_report_controls.h"
#include "student_reports/report_choice_frame.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;

namespace ui {
class LookupCombo;
}

namespace student_reports {

// Prints the master lists of the academic structure and the student records,
// each for the class, division, subject, dates or status chosen. Stays open
// for the next print.
class frmMasterReports : public QWidget, public ClassReportControls, public ReportChoiceControls {
    Q_OBJECT
public:
    explicit frmMasterReports(QWidget* parent = nullptr);

    QRadioButton* optSubjectList = nullptr;
    QRadioButton* optClsSub = nullptr;
    QRadioButton* optSubClsTeacher = nullptr;
    QRadioButton* optClsTrgGrd = nullptr;
    QRadioButton* optTopicDet = nullptr;
    QRadioButton* optPromotion = nullptr;
    QRadioButton* optStudClassDiv = nullptr;
    QRadioButton* optDropOuts = nullptr;
    QRadioButton* optEnquiryStatus = nullptr;
    QLabel* lblClass = nullptr;
    QLabel* lblSub = nullptr;
    ui::LookupCombo* dbcSubject = nullptr;
    QLabel* lblFromDate = nullptr;
    QCheckBox* chkFromDt = nullptr; // the from-date picker's tick box
    QDateEdit* dtpFromDt = nullptr;
    QLabel* lblToDate = nullptr;
    QCheckBox* chkToDate = nullptr;
    QDateEdit* dtpToDate = nullptr;
    QComboBox* cmbEnquiryStatus = nullptr;

    // The option buttons in the order Print tests them.
    QList<QRadioButton*> options() const;

    void option_Click(int index);
    void cmdOK_Click();

private:
    void Form_Load();
    void showInputs(bool classes, bool subject, bool dates, bool status);
};

} // namespace student_reports
