/*
 * Gives the shared window registry a name and a factory for each staff window, so that a caller
 * who knows only the name can have the window made. Registering builds no window: a lambda does
 * its work only when it is called, and none of them captures anything.
 */
#include "staff/windows.h"

#include "platform/ui/window_registry.h"
#include "staff/class_teacher_window.h"
#include "staff/contribution_allowances_window.h"
#include "staff/contribution_window.h"
#include "staff/degree_window.h"
#include "staff/directors_of_studies_window.h"
#include "staff/qualification_windows.h"
#include "staff/teacher_subjects_window.h"

namespace staff {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // One class stands behind three names; the Kind handed to the constructor is all that sets
    // these windows apart.
    registry.registerWindow(QStringLiteral("frmDegree"), [] { return new frmDegree(frmDegree::Kind::Graduate); });
    registry.registerWindow(QStringLiteral("frmPGraduation"),
                            [] { return new frmDegree(frmDegree::Kind::PostGraduate); });
    registry.registerWindow(QStringLiteral("frmAdnlDegree"), [] { return new frmDegree(frmDegree::Kind::Additional); });
    // These four names share one builder too, and the list description passed to it makes the
    // difference, so a change in qualificationListWindow reaches all four.
    registry.registerWindow(QStringLiteral("frmUniversity"), [] { return qualificationListWindow(universityList); });
    registry.registerWindow(QStringLiteral("frmInstitute"), [] { return qualificationListWindow(instituteList); });
    registry.registerWindow(QStringLiteral("frmCourse"), [] { return qualificationListWindow(courseList); });
    registry.registerWindow(QStringLiteral("frmCourseLevel"), [] { return qualificationListWindow(courseLevelList); });
    registry.registerWindow(QStringLiteral("frmContribution"), [] { return new frmContribution; });
    registry.registerWindow(QStringLiteral("frmDirectorofStudies"), [] { return new frmDirectorofStudies; });
    registry.registerWindow(QStringLiteral("frmSelAll"), [] { return new frmSelAll; });
    registry.registerWindow(QStringLiteral("frmClassTeacher"), [] { return new frmClassTeacher; });
    registry.registerWindow(QStringLiteral("frmTeacherSubjects"), [] { return new frmTeacherSubjects; });
}

} // namespace staff
