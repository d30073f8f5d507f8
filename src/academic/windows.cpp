/*
 * Fills the shared window registry with the academic windows, each under a string that matches its
 * class name and with a lambda that creates it. Registering constructs no window: one is made when
 * its lambda is called, and each call gives a new one.
 */
#include "academic/windows.h"

#include "academic/class_division_window.h"
#include "academic/class_master.h"
#include "academic/class_subjects_window.h"
#include "academic/division.h"
#include "academic/groups_window.h"
#include "academic/rooms.h"
#include "academic/sections_window.h"
#include "academic/subject_record.h"
#include "academic/subject_setup_window.h"
#include "platform/ui/window_registry.h"

namespace academic {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The lambda captures nothing and passes no parent, so it can run at any later time; this code
    // keeps no pointer to the window it returns.
    registry.registerWindow(QStringLiteral("frmGroups"), [] { return new frmGroups; });
    registry.registerWindow(QStringLiteral("frmClass"), [] { return new frmClass; });
    registry.registerWindow(QStringLiteral("frmDivision"), [] { return new frmDivision; });
    registry.registerWindow(QStringLiteral("frmclassdivision"), [] { return new frmclassdivision; });
    registry.registerWindow(QStringLiteral("frmSubGrp"), [] { return new frmSubGrp; });
    registry.registerWindow(QStringLiteral("frmRooms"), [] { return new frmRooms; });
    registry.registerWindow(QStringLiteral("frmClassSubject"), [] { return new frmClassSubject; });
    // Nothing in the program opens these two; they stand ready by name.
    registry.registerWindow(QStringLiteral("frmSubject"), [] { return new frmSubject; });
    registry.registerWindow(QStringLiteral("frmSection"), [] { return new frmSection; });
}

} // namespace academic
