/*
 * Ties a class box and a division box made elsewhere to a ClassDivisionLists, so that a choice of
 * class refills the divisions; m_classLists holds null pointers until attachClassLists runs.
 */
#include "student_reports/class_report_controls.h"

#include "platform/ui/lookup_combo.h"
#include "shell/mod_main.h"

#include <QComboBox>

namespace student_reports {

ClassReportControls::ClassReportControls(const QString& failureTitle)
    : rptGeneral(modMain::gcnMain()), m_classLists(nullptr, nullptr, failureTitle), m_failureTitle(failureTitle)
{
}

void ClassReportControls::attachClassLists()
{
    // The box is the connection's context, but the lambda uses this object, which must therefore
    // outlive the box.
    QObject::connect(dbcClass, &QComboBox::activated, dbcClass, [this] { dbcClass_Click(); });
    m_classLists = ClassDivisionLists(dbcClass, dbcDivision, m_failureTitle);
}

void ClassReportControls::dbcClass_Click()
{
    m_classLists.LoadDivisions();
}

} // namespace student_reports
