/*
 * Ties the names of the transport windows to functions that create them, so that other code can
 * open a window through the registry by its name.
 */
#include "transport/windows.h"

#include "platform/ui/window_registry.h"
#include "transport/fuel_report_window.h"
#include "transport/fuel_window.h"
#include "transport/pump_window.h"
#include "transport/routes_window.h"
#include "transport/trip_sheet_window.h"
#include "transport/vehicle_driver_window.h"

namespace transport {

void registerWindows()
{
    auto& registry = ui::WindowRegistry::instance();
    // Registering builds no window: each function makes a new one, without a parent, when it is
    // called.
    registry.registerWindow(QStringLiteral("frmRoutes"), [] { return new frmRoutes; });
    registry.registerWindow(QStringLiteral("frmVehicleDriver"), [] { return new frmVehicleDriver; });
    registry.registerWindow(QStringLiteral("frmTripSheet"), [] { return new frmTripSheet; });
    registry.registerWindow(QStringLiteral("frmFuel"), [] { return new frmFuel; });
    // Opened by the fuel and maintenance windows.
    registry.registerWindow(QStringLiteral("frmPump"), [] { return new frmPump; });
    registry.registerWindow(QStringLiteral("frmRptfuel"), [] { return new frmRptfuel; });
}

} // namespace transport
