/*
 * Ties window names to functions that create the windows. registerWindows has to run before a
 * window is asked for by name; it creates no window itself, and a creator makes a new object
 * without a parent when it is called.
 */
#include "vehicles/windows.h"

#include "platform/ui/window_registry.h"
#include "vehicles/maintenance_masters.h"
#include "vehicles/maintenance_report_window.h"
#include "vehicles/maintenance_window.h"
#include "vehicles/renewal_window.h"
#include "vehicles/spares_report_window.h"
#include "vehicles/vehicle_window.h"

namespace vehicles {

void registerWindows()
{
    auto& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmVehicle"), [] { return new frmVehicle; });
    registry.registerWindow(QStringLiteral("frmMaintain"), [] { return new frmMaintain; });
    // Opened by the registration and maintenance windows.
    registry.registerWindow(QStringLiteral("frmRenewal"), [] { return new frmRenewal; });
    // These three names share one class and differ in the master description passed to it.
    registry.registerWindow(QStringLiteral("frmWorkTypes"), [] { return new MaintenanceMasterForm(workTypesMaster()); });
    registry.registerWindow(QStringLiteral("frmSpare"), [] { return new MaintenanceMasterForm(sparePartsMaster()); });
    registry.registerWindow(QStringLiteral("frmWorkshop"), [] { return new MaintenanceMasterForm(workshopMaster()); });
    registry.registerWindow(QStringLiteral("frmRptVehicleMaintenance"), [] { return new frmRptVehicleMaintenance; });
    registry.registerWindow(QStringLiteral("frmRptSpares"), [] { return new frmRptSpares; });
}

} // namespace vehicles
