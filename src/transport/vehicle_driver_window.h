#pragma once

#include "platform/report/report_control.h"
#include "platform/ui/operation_row.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace transport {

// "Vehicle-Driver": ticks the staff assigned to the chosen vehicle; Save
// replaces that vehicle's assignment. Statements are the vehicle_drivers record's.
class frmVehicleDriver : public QDialog {
    Q_OBJECT
public:
    enum Operation { EditOp = 1, SaveOp = 3, CancelOp = 4, CloseOp = 5 };

    explicit frmVehicleDriver(QWidget* parent = nullptr);

    QComboBox* cmbVehicleID = nullptr;
    QLabel* lblRegNo = nullptr;
    QLabel* lblRoute = nullptr;
    QGroupBox* fmeStaff = nullptr;
    QTreeWidget* lvwStaff = nullptr;
    ui::OperationRow cmdOprn;
    QPushButton* cmdReport = nullptr;
    report::ReportControl rptVeh;

    bool isEditing() const { return m_mode == ui::EntryMode::Editing; }
    void cmdOprn_Click(int index);
    void cmdReport_Click();
    // Whether the employee of the code is ticked; false when not listed.
    bool isTicked(const QString& code) const;
    void tick(const QString& code, bool ticked);

private:
    void SetButtons(ui::EntryMode mode);
    void LoadStaff();
    void cmbVehicleID_Click();
    void ClearRecord();
    void SaveVehStaff();

    ui::EntryMode m_mode = ui::EntryMode::Browsing;
};

} // namespace transport
