/*
 * Gives report windows a class box whose choice refills the division box; the derived window
 * creates both boxes, then calls attachClassLists, before which m_classLists holds null pointers.
 */
#include "student_reports/class_report_window.h"

#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"

#include <QComboBox>

namespace student_reports {

ClassReportWindow::ClassReportWindow(const QString& failureTitle, QWidget* parent)
    : QWidget(parent), rptGeneral(modMain::gcnMain()), m_classLists(nullptr, nullptr, failureTitle),
      m_failureTitle(failureTitle)
{
}

void ClassReportWindow::attachClassLists()
{
    // Qt emits activated for a user's choice only, so setCurrentIndex in LoadClasses does not
    // reach this handler.
    connect(dbcClass, &QComboBox::activated, this, [this] { dbcClass_Click(); });
    m_classLists = ClassDivisionLists(dbcClass, dbcDivision, m_failureTitle);
}

void ClassReportWindow::dbcClass_Click()
{
    m_classLists.LoadDivisions();
}

} // namespace student_reports

#include "moc_class_report_window.cpp"
