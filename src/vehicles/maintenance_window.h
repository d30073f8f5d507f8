#pragma once

#include "platform/report/report_control.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/operation_row.h"
#include "vehicles/maintenance_lists.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

namespace ui {
class ClickLabel;
class LookupCombo;
class QueryTableModel;
}

namespace vehicles {

struct MaintenanceEntry;

// "Vehicle Maintenance": one maintenance or repair job with its staff member,
// vehicle, odometer readings, kind of work, workshop, bill, spare parts and
// next routine check. Opens the three masters and the two report windows.
class frmMaintain : public QDialog, public MaintenanceLists {
    Q_OBJECT
public:
    enum Operation { NewOp = 0, EditOp = 1, SaveOp = 2, CancelOp = 3, ExitOp = 4, DeleteOp = 5, PrintOp = 6 };
    using Mode = ui::EntryMode;

    explicit frmMaintain(QWidget* parent = nullptr);
    ~frmMaintain() override;

    QLineEdit* Text1 = nullptr;
    ui::ClickLabel* Label7 = nullptr;
    QDateEdit* dtpDate = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* cmbTeacher = nullptr;
    QDateEdit* DTPmaint = nullptr;
    QLineEdit* txtId = nullptr;
    QLineEdit* txtRegno = nullptr;
    QTableView* flexVehicle = nullptr;
    QLineEdit* txtMeter = nullptr;
    QLineEdit* txtMeterEnd = nullptr;
    QGroupBox* Frame2 = nullptr;
    ui::LookupCombo* cmbType = nullptr;
    QCheckBox* chkRoutine = nullptr;
    QPushButton* cmdCountry = nullptr;
    ui::LookupCombo* cmbWorkshop = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* txtStart = nullptr;
    QLineEdit* txtEnd = nullptr;
    QLineEdit* txtM = nullptr;
    QLineEdit* txtRcpt = nullptr;
    QLineEdit* txtAmount = nullptr;
    QGroupBox* Frame4 = nullptr;
    QListWidget* lstSpare = nullptr;
    QPushButton* cmdSpares = nullptr;
    QToolButton* cmdRpt = nullptr;
    QToolButton* cmdSpareRpt = nullptr;
    ui::OperationRow cmdOprn;
    report::ReportControl rptFuel;

    void LoadWorkshop() override;
    void LoadWorkTypes() override;
    void LoadSpareParts() override;

    void cmdOprn_Click(int index);
    void NewRecord();
    void EditRecord();
    void SaveRecord();
    void CancelOprn();
    void DeleteRecord();
    void ViewReport();
    void ShowDetails();
    void Clearfields();
    void LockEntry(bool locked);
    void ToolEnable(ui::EntryMode mode, bool rowShown);
    void chkRoutine_Click();
    // Enter in the vehicle id box.
    void FindVehicle();
    void flexVehicle_Click(int row);
    void txtId_DblClick();
    Mode mode() const { return m_mode; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void attachKeys();
    void LoadTeacher();
    void ShowVehicles();
    // The save checks in their order; false (message shown, focus set) at the first that fails.
    bool entryIsValid();
    MaintenanceEntry typedEntry() const;
    void selectStaff(const QString& code, const QString& name);

    Mode m_mode = Mode::Browsing;
    ui::QueryTableModel* m_vehicles = nullptr;
    // A work type or a workshop gone under an earlier release, kept as it stands.
    ui::KeptCodes m_kept;
    // The id chosen in the list, kept or listed.
    int chosenId(ui::LookupCombo* combo) const;
};

} // namespace vehicles
