#pragma once

#include "student_reports/class_report_window.h"

class QPushButton;
class QRadioButton;

namespace student_reports {

// Prints the students of the academic year of sign-in by admission number,
// by name, or for one class and division. Stays open for the next print.
class frmGeneralReport : public ClassReportWindow {
    Q_OBJECT
public:
    explicit frmGeneralReport(QWidget* parent = nullptr);

    QRadioButton* optAdmissionNo = nullptr;
    QRadioButton* optName = nullptr;
    QRadioButton* optClass = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdClose = nullptr;

    void optAdmissionNo_Click();
    void optName_Click();
    void optClass_Click();
    void cmdprint_Click();
    void cmdClose_Click();

private:
    void showClassInputs(bool shown);
};

} // namespace student_reports
