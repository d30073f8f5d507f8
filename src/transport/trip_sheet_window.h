#pragma once

#include "platform/report/report_control.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/operation_row.h"
#include "transport/trip_sheets.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimeEdit;
class QToolButton;

namespace transport {

// "Trip Sheet": a daily trip on a route with its stations and times, or
// another trip with its reason; saved, loaded by id, deleted and printed.
// Statements are the trip_sheets record's.
class frmTripSheet : public QDialog {
    Q_OBJECT
public:
    enum Operation { NewOp = 0, EditOp = 1, DeleteOp = 2, SaveOp = 3, CancelOp = 4, ExitOp = 5 };

    explicit frmTripSheet(QWidget* parent = nullptr);

    QLineEdit* txtTripID = nullptr;
    QComboBox* cmbRoute = nullptr;
    QFrame* fmeMain = nullptr;
    QRadioButton* optTrip = nullptr;
    QRadioButton* optOther = nullptr;
    QLabel* lblVehID = nullptr;
    QComboBox* cmbVehid = nullptr;
    QLabel* lblRegno = nullptr;
    QDateEdit* dtpTrip = nullptr;
    QComboBox* cmbDriver = nullptr;
    QComboBox* cmbStaff = nullptr;
    QLineEdit* txtStartReading = nullptr;
    QLineEdit* txtEndReading = nullptr;
    QFrame* fmeTrip = nullptr;
    QGroupBox* fmeOther = nullptr;
    QLineEdit* txtReason = nullptr;
    QComboBox* cmbStation = nullptr;
    QTimeEdit* dtpArriveTime = nullptr;
    QTimeEdit* dtpDepTime = nullptr;
    QToolButton* cmdAddFlex = nullptr;
    QTableWidget* flxRoute = nullptr;
    QTimeEdit* txtCell = nullptr;
    ui::OperationRow cmdOprn;
    QPushButton* cmdReport = nullptr;
    report::ReportControl rptVeh;

    ui::EntryMode tripMode() const { return m_mode; }
    void cmdOprn_Click(int index);
    void cmdAddFlex_Click();
    void cmdReport_Click();
    // Enter in the id box.
    void ViewTripSheet();
    void cmbRoute_Click();
    void cmbVehid_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEntry(QWidget* frame);
    void SetButtons(ui::EntryMode mode);
    void optTrip_Click();
    void optOther_Click();
    void ClearTrip();
    void LoadDriver(int vehicleId);
    void LoadMeter(int vehicleId);
    void appendStation(const TripStation& station);
    void ShowCellPicker();
    void SaveTrip();
    void DeleteTripSheet();
    void showSheet(const TripSheet& sheet);

    ui::EntryMode m_mode = ui::EntryMode::Browsing;
    // A daily trip's route or coordinator the lists lack (gone under an
    // earlier release), kept as it stands.
    ui::KeptCodes m_kept;
};

} // namespace transport
