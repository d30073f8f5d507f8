#pragma once

#include "platform/report/report_control.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class QueryTableModel;
}

namespace vehicles {

// "Vehicle Maintenance Report": the maintenance of one vehicle or of all
// between two dates. After printing it hides and keeps its choices.
class frmRptVehicleMaintenance : public QDialog {
    Q_OBJECT
public:
    explicit frmRptVehicleMaintenance(QWidget* parent = nullptr);

    QComboBox* cmbVehicle = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QLineEdit* txtId = nullptr;
    QLineEdit* txtRegno = nullptr;
    QTableView* flexVehicle = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    report::ReportControl rptFuel;

    void LoadVehicle();
    void cmbVehicle_Click();
    // Enter in the vehicle id box.
    void txtId_Enter();
    void txtId_DblClick();
    void flexVehicle_Click(int row);
    void cmdprint_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::QueryTableModel* m_vehicles = nullptr;
};

} // namespace vehicles
