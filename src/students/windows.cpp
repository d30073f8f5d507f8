/*
 * Fills the window registry with the student windows, pairing a name with a small function that
 * creates the window. No window is built while registering; one comes into being when its function
 * is called, and each call makes a new window without a parent.
 */
#include "students/windows.h"

#include "platform/ui/window_registry.h"
#include "students/parent_master_window.h"
#include "students/enquiry_window.h"
#include "students/promotion_window.h"
#include "students/transfer_certificate_window.h"
#include "students/drop_out_window.h"
#include "students/class_number_window.h"
#include "students/change_admission_number_window.h"
#include "students/student_search_window.h"

namespace students {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    (void)registry;
    // Each name repeats the spelling of its class, so FrmTransfer keeps its capital F where the
    // others begin small.
    registry.registerWindow(QStringLiteral("frmParentMaster"), [] { return new frmParentMaster; });
    registry.registerWindow(QStringLiteral("frmEnquiry"), [] { return new frmEnquiry; });
    registry.registerWindow(QStringLiteral("frmPromotion"), [] { return new frmPromotion; });
    registry.registerWindow(QStringLiteral("FrmTransfer"), [] { return new FrmTransfer; });
    registry.registerWindow(QStringLiteral("frmDropOuts"), [] { return new frmDropOuts; });
    registry.registerWindow(QStringLiteral("frmClassNo"), [] { return new frmClassNo; });
    registry.registerWindow(QStringLiteral("frmChangeAdmnNo"), [] { return new frmChangeAdmnNo; });
    registry.registerWindow(QStringLiteral("frmSearchMember"), [] { return new frmSearchMember; });
}

} // namespace students
