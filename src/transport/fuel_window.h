/*
 * Holds the widgets, the mode and the handlers of the dialog for a vehicle's fuel fills. The
 * constructor builds the widgets and ends with wireInputs. After that, button clicks reach
 * cmdOprn_Click as an Operation number, and clicks in the two drop-down lists reach their handlers
 * as a row. The dialog is also a PumpListLink, which lets the pump window call LoadPump without
 * knowing this class.
 */
#pragma once

#include "platform/report/report_control.h"
#include "platform/ui/operation_row.h"
#include "transport/fuel.h"
#include "transport/pump_list_link.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace transport {

// "FUEL": records a vehicle's fuel fill with its last fill and mileage shown,
// lists, shows, deletes and prints fills. A stored fill is never changed.
// Statements are the fuel record's.
class frmFuel : public QDialog, public PumpListLink {
    Q_OBJECT
public:
    // The numbers are the indexes handed to cmdOprn_Click, not places in the button row: DeleteOp
    // is 5 but is listed third there.
    enum Operation { NewOp = 0, EditOp = 1, SaveOp = 2, CancelOp = 3, ExitOp = 4, DeleteOp = 5, PrintOp = 6 };

    explicit frmFuel(QWidget* parent = nullptr);

    // The widgets belong to their Qt parents, so these pointers are never deleted here. They are
    // null until the constructor has set them.
    QLineEdit* txtId = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QLineEdit* txtVehicleid = nullptr;
    QLineEdit* txtRegno = nullptr;
    QDateEdit* DTPicker3 = nullptr;
    QLineEdit* txtlMeter = nullptr;
    QLineEdit* txtlQuantity = nullptr;
    QLineEdit* txtMileage = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLineEdit* txtpMeter = nullptr;
    QComboBox* cmbPump = nullptr;
    QPushButton* cmdPump = nullptr;
    QLineEdit* txtQuantity = nullptr;
    QLineEdit* txtAmount = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLineEdit* txtBillNo = nullptr;
    ui::OperationRow cmdOprn;
    QPushButton* cmdRptDisease = nullptr;
    QTableWidget* flxDetails = nullptr;
    QTableWidget* flexVehicle = nullptr;
    report::ReportControl rptFuel;

    ui::EntryMode mode() const { return m_mode; }
    void LoadPump() override;
    void cmdOprn_Click(int index);
    void txtVehicleid_DblClick();
    void txtId_DblClick();
    void flexVehicle_Click(int row);
    void flxDetails_Click(int row);
    void txtpMeter_LostFocus();
    void txtAmount_LostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key and event filters of the boxes, and the opening state.
    void wireInputs();
    void LockFields(bool locked);
    void ToolEnable(ui::EntryMode mode, bool rowShown);
    void Clearfields();
    void chooseVehicle(int vehicleId, const QString& regNo);
    void typedVehicle();
    void LoadMeterReading();
    void showEntry(int id, bool clearWhenMissing);
    void LoadPreviousMeterReading();
    bool ValidInput();
    void SaveRecord();
    void DeleteRecord();
    void ViewReport();
    void showFill(const FuelFill& fill);

    // Outside code can read the mode through mode(), but only the class itself can set it.
    ui::EntryMode m_mode = ui::EntryMode::Browsing;
};

} // namespace transport
