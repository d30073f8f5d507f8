#pragma once

#include "platform/report/report_control.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace ui {
class QueryTableModel;
}

namespace vehicles {

class Vehicle;

// "Vehicle Entry": adds a vehicle with its supplier, purchase and papers,
// finds one by registration number, edits it, prints every vehicle and opens
// the renewals. All statements are the Vehicle record's (vehicle.h).
class frmVehicle : public QDialog {
    Q_OBJECT
public:
    enum Button { New = 0, Edit = 1, Save = 2, PrintAll = 3, Cancel = 4, Close = 5, Find = 6, Renewal = 7 };

    explicit frmVehicle(QWidget* parent = nullptr);
    ~frmVehicle() override;

    QLineEdit* txtVehicleID = nullptr;
    QLineEdit* txtRegNo = nullptr;
    QComboBox* cmbRegNo = nullptr;
    QLineEdit* txtMake = nullptr;
    QLineEdit* txtModel = nullptr;
    QLineEdit* txtValueonTheRoad = nullptr;
    QLineEdit* txtEngineNo = nullptr;
    QLineEdit* txtCasisNo = nullptr;
    QLineEdit* txtSize = nullptr;
    QLineEdit* txtNoofTyres = nullptr;
    QLineEdit* txtPC = nullptr;
    QLineEdit* txtSupplierID = nullptr;
    QToolButton* Command2 = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtInvoiceNo = nullptr;
    QDateEdit* dtpInvoiceDate = nullptr;
    QDateEdit* dtpRenewal = nullptr;
    QLineEdit* txtTax = nullptr;
    QLineEdit* txtClacssificatio = nullptr;
    QLineEdit* txtIType = nullptr;
    QLineEdit* txttPolicyNo = nullptr;
    QDateEdit* dtpIdate = nullptr;
    QLineEdit* txtPremium = nullptr;
    QComboBox* cmbPayable = nullptr;
    QDateEdit* dtpIrenewaldate = nullptr;
    QDateEdit* dtpCFDate = nullptr;
    QDateEdit* dtpCFRenewalDate = nullptr;
    QTableView* mshfgSupplier = nullptr;
    QPushButton* cmdButtons[8] = {};
    // General, Supplier, Tax, Insurance, Certificate Of Fitness.
    QGroupBox* frames[5] = {};
    report::ReportControl rptVehicles;

    void cmdButtons_Click(int index);
    void NewVehicleId();
    void EditVehicle();
    void SaveVehicle();
    void CancelVehicleEntry();
    void FindFocus();
    void PopulateRegNo();
    void FindRecord(const QString& regNo);
    void PrintRecord();
    void ClearVehicleForm();
    void EnableFrames();
    void DisableFrames();
    void Command2_Click();
    void mshfgSupplier_Click(int row);
    bool FindSupplierName(int id);
    // Enter in the vehicle id box while editing: shows the vehicle of the typed id.
    void LoadVehicleById();

    bool isEditing() const { return m_edit; }
    bool findLocked() const { return m_findLock; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildLayout();
    void attachKeys();
    void SaveNewVehicle();
    void SaveVehicleEdit();
    // The checks of both saves; false (message shown, focus on the box) at the first that fails.
    bool entryIsValid();
    void fillRecord(Vehicle& vehicle) const;
    void showVehicle(const Vehicle& vehicle);
    void afterSave();
    void setAllDates(const QDate& date);

    bool m_edit = false;
    bool m_findLock = false;
    bool m_listToggle = true;
    // The vehicle shown by a find or a load by id: the one an edit rewrites.
    std::optional<int> m_loadedId;
    // The supplier of the vehicle shown when gone under an earlier release
    // (0 for none): an edit keeps it as it stands.
    int m_goneSupplier = 0;
    // The supplier number whose name the name box shows (picked from the
    // list, looked up from the number typed, or the vehicle's own): the save
    // refuses when the number has been given to another supplier since.
    std::optional<int> m_namedSupplier;
    ui::QueryTableModel* m_suppliers = nullptr;
};

} // namespace vehicles
