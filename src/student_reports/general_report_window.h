#pragma once

#include "platform/report/report_control.h"
#include "student_reports/class_division_lists.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class LookupCombo;
}

namespace student_reports {

// Prints the students of the academic year of sign-in by admission number,
// by name, or for one class and division. Stays open for the next print.
class frmGeneralReport : public QWidget {
    Q_OBJECT
public:
    explicit frmGeneralReport(QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optAdmissionNo = nullptr;
    QRadioButton* optName = nullptr;
    QRadioButton* optClass = nullptr;
    ui::LookupCombo* dbcClass = nullptr;
    QLabel* lblDivision = nullptr;
    ui::LookupCombo* dbcDivision = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptGeneral;

    void optAdmissionNo_Click();
    void optName_Click();
    void optClass_Click();
    void dbcClass_Click();
    void cmdprint_Click();
    void cmdClose_Click();

private:
    void showClassInputs(bool shown);

    ClassDivisionLists m_lists;
};

} // namespace student_reports
