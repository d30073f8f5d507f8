#pragma once

namespace vehicles {

// What the maintenance masters call on the maintenance window (frmMaintain)
// when they close: each reloads the one list it feeds.
class MaintenanceLists {
public:
    virtual ~MaintenanceLists() = default;
    virtual void LoadWorkshop() = 0;
    virtual void LoadWorkTypes() = 0;
    virtual void LoadSpareParts() = 0;
};

} // namespace vehicles
