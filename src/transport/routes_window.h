#pragma once

#include "platform/report/report_control.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/operation_row.h"
#include "transport/routes.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class QToolButton;

namespace transport {

// "Routes & Boarding Points": the bus routes, one at a time under a scroll
// bar in name order, and on the second tab the shown route's boarding points,
// edited in a grid and saved together. Statements are the routes record's.
class frmRoutes : public QDialog {
    Q_OBJECT
public:
    enum Operation { NewOp = 0, EditOp = 1, DeleteOp = 2, SaveOp = 3, CancelOp = 4, ExitOp = 5 };
    enum LocationModes { NothingPending = 0, AddingPoints = 1, EditingPoint = 2, PointRemoved = 3 };

    explicit frmRoutes(QWidget* parent = nullptr);

    QTabWidget* sstRoute = nullptr;
    QLineEdit* txtRouteID = nullptr;
    QLineEdit* txtRouteName = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QComboBox* cmbVehicleID = nullptr;
    QScrollBar* hsRoute = nullptr;
    ui::OperationRow cmdOprn;
    QLabel* lblRoute = nullptr;
    QLineEdit* txtLocation = nullptr;
    QTimeEdit* dtpArrive = nullptr;
    QTimeEdit* dtpDeparture = nullptr;
    QToolButton* cmdAddFlex = nullptr;
    QTableWidget* flxPoint = nullptr;
    ui::OperationRow cmdTool;
    QPushButton* cmdRptBoard = nullptr;
    report::ReportControl rptLoc;

    ui::EntryMode routeMode() const { return m_routeMode; }
    int locationMode() const { return m_locationMode; }
    // The route shown; 0 when none is.
    int shownRouteId() const { return m_shownRoute; }

    void cmdOprn_Click(int index);
    void cmdTool_Click(int index);
    void cmdAddFlex_Click();
    void cmdRptBoard_Click();
    // Appends one item per vehicle: its id, "  -  ", its registration number.
    void LoadVehicleID();

private:
    void buildRouteTab(QWidget* tab);
    void buildPointTab(QWidget* tab);
    void sstRoute_Click(int previousTab);
    void LoadRoutes(int position);
    void ViewRoute();
    void ClearRoute();
    void LockRouteFields(bool locked);
    void SetButtons(ui::EntryMode mode);
    bool ValidateRoute();
    void SaveRoute();
    void DeleteRoute();
    void LoadBoardLocations();
    void ClearGrid();
    void SetToolButtons(int state);
    void ClearLocation();
    void ShowLocation();
    bool ValidateLocation();
    void AddToList();
    void SaveBoardLocations();
    void LockLocation(bool locked);
    void setGridRow(int row, const BoardPoint& point);
    int pointRows() const;

    QList<Route> m_routes;
    int m_shownRoute = 0;
    // Its name as read: a save of the route or of its points refuses when the
    // number has since been given to another route.
    QString m_shownRouteName;
    // A vehicle the route names that is no longer registered, kept as it stands.
    ui::KeptCodes m_keptVehicle;
    ui::EntryMode m_routeMode = ui::EntryMode::Browsing;
    int m_locationMode = NothingPending;
    int m_selectedRow = 0;
    int m_currentTab = 0;
};

} // namespace transport
