#pragma once

#include "platform/report/report_control.h"
#include "student_reports/class_division_lists.h"

#include <QWidget>

class QGroupBox;
class QLabel;

namespace ui {
class LookupCombo;
}

namespace student_reports {

// What the general, master and summary report windows share: the report
// options' frame, a class list whose choice refills the division list, and
// the report they print. Each window makes the frame and lists itself, in its
// own order, and then attaches the lists.
class ClassReportWindow : public QWidget {
    Q_OBJECT
public:
    QGroupBox* Frame1 = nullptr;
    ui::LookupCombo* dbcClass = nullptr;
    QLabel* lblDivision = nullptr;
    ui::LookupCombo* dbcDivision = nullptr;
    report::ReportControl rptGeneral;

    // Lists the divisions of the class chosen.
    void dbcClass_Click();

protected:
    // Failures of the lists are shown under `failureTitle`.
    ClassReportWindow(const QString& failureTitle, QWidget* parent);

    // Has dbcClass and dbcDivision list the classes and their divisions.
    void attachClassLists();

    ClassDivisionLists m_classLists;

private:
    QString m_failureTitle;
};

} // namespace student_reports
