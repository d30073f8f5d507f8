/*
 * Runs the window that edits bus routes on one tab and the shown route's boarding points on the
 * other. The routes are read into m_routes, and the scroll bar's value is the index of the one
 * ViewRoute shows. ViewRoute also sets m_shownRoute and m_shownRouteName, which the deletes, the
 * point saves and the button states rely on. A route is written when it is saved, while point
 * changes gather in flxPoint until SaveBoardLocations sends the whole list. m_routeMode and
 * m_locationMode mark unfinished work, and sstRoute_Click refuses to leave a tab while its mode is
 * pending.
 */
#include "transport/routes_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "transport/time_of_day.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace transport {

namespace {

const QString kRoutesWindowTitle = QStringLiteral("BOARDING ROUTES");

// What SetToolButtons is told; m_locationMode is the state that lasts. RouteEntered and
// RouteRemoved give the same buttons, since both mean the grid holds changes to save or cancel.
enum RouteToolState { RouteEntering, RouteEntered, RouteBrowsing, RouteRemoved };

void informRoutes(const QString& text, const QString& title = kRoutesWindowTitle)
{
    ui::MsgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
}

// Shared by the early check in ValidateLocation and the final one at the save, so both refusals
// read alike.
QString nameTakenText(const QString& name, const QString& route)
{
    return QStringLiteral("'") + name + QStringLiteral("' is already defined under route '") + route
        + QStringLiteral("'.\r\nTry another name!!");
}

// Pads to at least three digits: 7 gives "007" and 1234 stays "1234". SaveRoute reads the text
// back with toInt, which is decimal, so "010" is 10 again.
QString routeIdText(int id)
{
    return QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0'));
}

QString vehicleItem(const Vehicle& vehicle)
{
    return QString::number(vehicle.id) + QStringLiteral("  -  ") + vehicle.regNo;
}

} // namespace

// Each item carries the vehicle id as its data, which ViewRoute searches with findData. Items are
// appended to those already there, so a second call would list the vehicles twice.
void frmRoutes::LoadVehicleID()
{
    for (const Vehicle& vehicle : routes::vehicles(modMain::gcnMain()))
        cmbVehicleID->addItem(vehicleItem(vehicle), vehicle.id);
    // The list may arrive after the route is shown: pick its vehicle again.
    if (m_shownRoute != 0 && m_routeMode == ui::EntryMode::Browsing)
        ViewRoute();
}

// Reads the routes again and shows the one at `position`, clamped to the new list: after the last
// of 5 routes is deleted at position 4, the 4 left end at 3, and that one is shown.
void frmRoutes::LoadRoutes(int position)
{
    m_routes = routes::routesByName(modMain::gcnMain());
    // Changing the range or the value could fire valueChanged and run ViewRoute halfway. It is
    // called once at the end instead, which also covers a value that stays the same while the list
    // changed.
    const QSignalBlocker blocker(hsRoute);
    // The range goes first, as setValue is cut to the range in force. An empty list gives 0 to 0.
    hsRoute->setRange(0, std::max(0, int(m_routes.size()) - 1));
    hsRoute->setValue(std::clamp(position, 0, std::max(0, int(m_routes.size()) - 1)));
    hsRoute->setEnabled(!m_routes.isEmpty() && m_routeMode == ui::EntryMode::Browsing);
    ViewRoute();
}

// Fills both tabs from the entry of m_routes under the scroll bar. Only the boarding points are
// read from the database here, so a changed route shows once LoadRoutes has run.
void frmRoutes::ViewRoute()
{
    // With no routes the shown id becomes 0 before the grid and the buttons are set, because
    // SetToolButtons reads it to turn off entry of points.
    if (m_routes.isEmpty()) {
        m_shownRoute = 0;
        m_shownRouteName.clear();
        txtRouteID->clear();
        txtRouteName->clear();
        txtNotes->clear();
        m_keptVehicle.forget(cmbVehicleID);
        cmbVehicleID->setCurrentIndex(-1);
        cmbVehicleID->setPlaceholderText(QString());
        lblRoute->clear();
        ClearGrid();
        SetToolButtons(RouteBrowsing);
        return;
    }
    const Route& route = m_routes.at(std::clamp(hsRoute->value(), 0, int(m_routes.size()) - 1));
    m_shownRoute = route.id;
    m_shownRouteName = route.name;
    txtRouteID->setText(routeIdText(route.id));
    txtRouteName->setText(route.name);
    lblRoute->setText(route.name.toUpper());
    txtNotes->setPlainText(route.notes);
    // A vehicle no longer registered shows its bare id and is saved again as
    // it stands while it stays chosen.
    m_keptVehicle.forget(cmbVehicleID);
    cmbVehicleID->setPlaceholderText(QString());
    // -1 stands for both "no vehicle" and "vehicle not in the list"; the next test tells them
    // apart, and only the second is handed to m_keptVehicle.
    const int index = route.vehicleId.isNull() ? -1 : cmbVehicleID->findData(route.vehicleId.toInt());
    if (index < 0 && !route.vehicleId.isNull())
        m_keptVehicle.show(cmbVehicleID, route.vehicleId.toString(), route.vehicleId.toInt());
    else
        cmbVehicleID->setCurrentIndex(index);
    // LoadBoardLocations empties the grid before it reads, so a failed read never leaves another
    // route's points under this route's name.
    if (!ui::runShowingFailure([this] { LoadBoardLocations(); }, kRoutesWindowTitle))
        return;
    SetToolButtons(RouteBrowsing);
}

// Leaves m_shownRoute and the scroll bar alone, so Cancel can bring the earlier route back through
// ViewRoute. The id shown is only a forecast: addRoute may store another.
void frmRoutes::ClearRoute()
{
    txtRouteID->setText(routeIdText(routes::nextRouteId(modMain::gcnMain())));
    txtRouteName->clear();
    txtNotes->clear();
    m_keptVehicle.forget(cmbVehicleID);
    cmbVehicleID->setPlaceholderText(QString());
    cmbVehicleID->setCurrentIndex(-1);
}

// The route id is not included, as its field is read-only from the start.
void frmRoutes::LockRouteFields(bool locked)
{
    txtRouteName->setReadOnly(locked);
    txtNotes->setReadOnly(locked);
    cmbVehicleID->setEnabled(!locked);
}

// Reads m_shownRoute and m_routes, so call it after they are settled; Cancel, for one, runs
// ViewRoute first.
void frmRoutes::SetButtons(ui::EntryMode mode)
{
    const bool browsing = !ui::isEntering(mode);
    cmdOprn.setMode(mode, m_shownRoute != 0);
    // The scroll bar would replace the route being typed.
    hsRoute->setEnabled(browsing && !m_routes.isEmpty());
}

// `index` is an Operation value, as sent by the button row. Add and Edit only change the mode and
// unlock the fields; nothing is written before Save.
void frmRoutes::cmdOprn_Click(int index)
{
    switch (index) {
    case NewOp:
        ui::runShowingFailure([this] { ClearRoute(); });
        m_routeMode = ui::EntryMode::Adding;
        LockRouteFields(false);
        SetButtons(m_routeMode);
        // The grid still holds the points of the route shown before, which do not belong to the
        // new one. They come back when ViewRoute runs.
        ClearGrid();
        lblRoute->clear();
        txtRouteName->setFocus();
        break;
    case EditOp:
        if (m_shownRoute == 0)
            return;
        m_routeMode = ui::EntryMode::Editing;
        LockRouteFields(false);
        SetButtons(m_routeMode);
        txtRouteName->setFocus();
        break;
    case DeleteOp:
        DeleteRoute();
        break;
    case SaveOp:
        SaveRoute();
        break;
    case CancelOp:
        m_routeMode = ui::EntryMode::Browsing;
        // Puts back the values last read into m_routes, dropping what was typed.
        ViewRoute();
        SetButtons(ui::EntryMode::Browsing);
        LockRouteFields(true);
        break;
    case ExitOp:
        close();
        break;
    default:
        break;
    }
}

bool frmRoutes::ValidateRoute()
{
    if (txtRouteName->text().trimmed().isEmpty()) {
        informRoutes(QStringLiteral("Route name cannot be left blank!!!"));
        txtRouteName->setFocus();
        return false;
    }
    // A kept vehicle has no item, so the index alone would refuse a route whose vehicle is no
    // longer registered.
    if (cmbVehicleID->currentIndex() < 0 && !m_keptVehicle.chosen(cmbVehicleID).isValid()) {
        informRoutes(QStringLiteral("Select Vehicle!"));
        cmbVehicleID->setFocus();
        return false;
    }
    return true;
}

// Writes the route by the current mode, then goes back to browsing. A refused or failed save
// leaves the mode and the typed text as they were, so the user can correct and try again.
void frmRoutes::SaveRoute()
{
    if (m_routeMode == ui::EntryMode::Browsing || !ValidateRoute())
        return;
    Route route{txtRouteID->text().toInt(), txtRouteName->text().trimmed(), txtNotes->toPlainText().trimmed(),
                m_keptVehicle.idOf(cmbVehicleID)};
    // The lambda captures by reference so that route.id takes the id addRoute really stored; the
    // search for the saved route below depends on it.
    const bool saved = ui::runShowingFailure([&] {
        if (m_routeMode == ui::EntryMode::Adding)
            route.id = routes::addRoute(modMain::gcnMain(), route);
        else
            routes::updateRoute(modMain::gcnMain(), route, m_shownRouteName);
    });
    if (!saved)
        return;
    // Set before LoadRoutes, which enables the scroll bar only while browsing.
    m_routeMode = ui::EntryMode::Browsing;
    LockRouteFields(true);
    // The list is read again in name order and shows the route just saved.
    ui::runShowingFailure([&] {
        m_routes = routes::routesByName(modMain::gcnMain());
        // Stays 0, the first route by name, when the saved route is not found in the list.
        int position = 0;
        for (int i = 0; i < m_routes.size(); ++i)
            if (m_routes.at(i).id == route.id)
                position = i;
        LoadRoutes(position);
    });
    SetButtons(ui::EntryMode::Browsing);
}

// Asks first, then deletes the route with its points. An empty name in the answer covers both a
// finished delete and a route already gone, and in both cases the list is read again.
void frmRoutes::DeleteRoute()
{
    if (m_shownRoute == 0)
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure(Y/N)?"), ui::MsgButtons::YesNo, ui::MsgIcon::Information) != ui::MsgAnswer::Yes)
        return;
    // Taken before the reload, which resets the scroll bar.
    const int position = hsRoute->value();
    ui::runShowingFailure([&] {
        const routes::PointInUse pointInUse = routes::deleteRoute(modMain::gcnMain(), m_shownRoute);
        if (!pointInUse.name.isEmpty()) {
            informRoutes(QStringLiteral("The boarding point '") + pointInUse.name + QStringLiteral("' is used by ")
                         + pointInUse.students + QStringLiteral(": the route cannot be deleted."));
            return;
        }
        // The route that took the deleted one's place, or the last one left.
        LoadRoutes(position);
    });
    SetButtons(ui::EntryMode::Browsing);
}

// One blank row always stays at the end of the grid; pointRows and AddToList count on it.
void frmRoutes::ClearGrid()
{
    flxPoint->clearContents();
    flxPoint->setRowCount(1);
}

// Columns are serial, name, charge, arrival and departure. The serial is the row plus one, while
// the point's stored id travels unseen in the same cell under Qt::UserRole, 0 for a new point.
void frmRoutes::setGridRow(int row, const BoardPoint& point)
{
    auto* serial = new QTableWidgetItem(QString::number(row + 1));
    serial->setData(Qt::UserRole, point.id);
    flxPoint->setItem(row, 0, serial);
    flxPoint->setItem(row, 1, new QTableWidgetItem(point.name));
    flxPoint->setItem(row, 2, new QTableWidgetItem(point.busCharge.toString()));
    flxPoint->setItem(row, 3, new QTableWidgetItem(shownTime(point.arrival)));
    flxPoint->setItem(row, 4, new QTableWidgetItem(shownTime(point.departure)));
}

// Leaves out the blank last row: a grid of 4 rows holds 3 points.
int frmRoutes::pointRows() const
{
    return flxPoint->rowCount() - 1;
}

void frmRoutes::LoadBoardLocations()
{
    ClearGrid();
    if (m_shownRoute == 0)
        return;
    const QList<BoardPoint> points = routes::boardPoints(modMain::gcnMain(), m_shownRoute);
    flxPoint->setRowCount(int(points.size()) + 1);
    for (int i = 0; i < points.size(); ++i)
        setGridRow(i, points.at(i));
}

// Exit is never touched here. Call it after m_shownRoute is set, since id 0 overrides the state.
void frmRoutes::SetToolButtons(int state)
{
    const bool entering = state == RouteEntering;
    for (int i : {NewOp, EditOp, DeleteOp})
        cmdTool[i]->setEnabled(!entering);
    cmdTool[SaveOp]->setEnabled(state == RouteEntered || state == RouteRemoved);
    cmdTool[CancelOp]->setEnabled(state != RouteBrowsing);
    // Points belong to a route: without one on show there is nothing to enter.
    if (m_shownRoute == 0)
        for (int i : {NewOp, EditOp, DeleteOp, SaveOp})
            cmdTool[i]->setEnabled(false);
}

void frmRoutes::ClearLocation()
{
    txtLocation->clear();
    dtpArrive->setTime(QTime(0, 0));
    dtpDeparture->setTime(QTime(0, 0));
}

void frmRoutes::LockLocation(bool locked)
{
    txtLocation->setReadOnly(locked);
}

// Needs m_selectedRow to be a row with a name, which cmdTool_Click has checked before calling.
void frmRoutes::ShowLocation()
{
    txtLocation->setText(flxPoint->item(m_selectedRow, 1)->text());
    auto timeAt = [this](int column) {
        const QTableWidgetItem* cell = flxPoint->item(m_selectedRow, column);
        return timeFromShown(cell ? cell->text() : QString());
    };
    dtpArrive->setTime(timeAt(3));
    dtpDeparture->setTime(timeAt(4));
}

void frmRoutes::cmdTool_Click(int index)
{
    // The selection may rest on the blank row or on an index the grid no longer has. With 2
    // points, rows 0 and 1 can pass; row 2 is the blank one.
    const bool rowHasName = m_selectedRow < pointRows() && flxPoint->item(m_selectedRow, 1)
        && !flxPoint->item(m_selectedRow, 1)->text().isEmpty();
    switch (index) {
    case NewOp:
        if (m_shownRoute == 0)
            return;
        m_locationMode = AddingPoints;
        ClearLocation();
        SetToolButtons(RouteEntering);
        LockLocation(false);
        txtLocation->setFocus();
        break;
    case EditOp:
        if (!rowHasName)
            return;
        m_locationMode = EditingPoint;
        LockLocation(false);
        ShowLocation();
        txtLocation->setFocus();
        SetToolButtons(RouteEntering);
        break;
    case DeleteOp:
        if (!rowHasName)
            return;
        if (ui::MsgBox(QStringLiteral("You are about to delete currently selected location info. Do you want to continue?"),
                       ui::MsgButtons::YesNo, ui::MsgIcon::Question, kRoutesWindowTitle)
            != ui::MsgAnswer::Yes)
            return;
        // Only the grid changes now. The save deletes the stored point because its id is absent
        // from the list sent.
        flxPoint->removeRow(m_selectedRow);
        // setText changes the number shown and not the id under Qt::UserRole, so renumbering
        // cannot mix up stored points.
        for (int row = 0; row < pointRows(); ++row)
            flxPoint->item(row, 0)->setText(QString::number(row + 1));
        m_locationMode = PointRemoved;
        SetToolButtons(RouteRemoved);
        break;
    case SaveOp:
        SaveBoardLocations();
        break;
    case CancelOp:
        LockLocation(true);
        ClearLocation();
        m_locationMode = NothingPending;
        SetToolButtons(RouteBrowsing);
        // Reading the stored points again drops every unsaved addition, edit and removal, not just
        // the last one.
        ui::runShowingFailure([this] { LoadBoardLocations(); });
        break;
    case ExitOp:
        close();
        break;
    default:
        break;
    }
}

// Checks a new name against the stored points of all routes; AddToList compares with the grid. A
// failed lookup counts as not valid, so the focus does not move on.
bool frmRoutes::ValidateLocation()
{
    const QString name = txtLocation->text().trimmed();
    if (name.isEmpty()) {
        informRoutes(QStringLiteral("Location name cannot be left blank!!"));
        txtLocation->setFocus();
        return false;
    }
    if (m_locationMode != AddingPoints)
        return true;
    std::optional<QString> route;
    if (!ui::runShowingFailure([&] { route = routes::routeHoldingLocation(modMain::gcnMain(), name); }))
        return false;
    if (route) {
        informRoutes(nameTakenText(name, *route));
        txtLocation->setFocus();
        txtLocation->selectAll();
        return false;
    }
    return true;
}

void frmRoutes::cmdAddFlex_Click()
{
    if (!txtLocation->text().isEmpty())
        AddToList();
}

// Puts the typed point in the grid, as a new row or over the selected one by m_locationMode. The
// mode stays set afterwards, which keeps the tab from being left before Save or Cancel.
void frmRoutes::AddToList()
{
    if (m_locationMode != AddingPoints && m_locationMode != EditingPoint)
        return;
    const QString name = txtLocation->text().trimmed();
    // Two points of one route never share a name; an edited point is not compared with itself.
    for (int row = 0; row < flxPoint->rowCount(); ++row) {
        if (m_locationMode == EditingPoint && row == m_selectedRow)
            continue;
        // The blank last row has no cell and compares as empty text, so a name made only of blanks
        // matches it and is refused here.
        const QTableWidgetItem* cell = flxPoint->item(row, 1);
        if ((cell ? cell->text() : QString()).trimmed().toUpper() == name.toUpper()) {
            informRoutes(QStringLiteral("Location name already exists! Try another."), QStringLiteral("Location"));
            txtLocation->setFocus();
            txtLocation->selectAll();
            return;
        }
    }
    if (m_locationMode == AddingPoints) {
        // Fills the blank row and adds a new one below: with 2 points, row 2 is filled and row 3
        // becomes the blank.
        const int row = pointRows();
        setGridRow(row, {0, name, {}, dtpArrive->time(), dtpDeparture->time()});
        flxPoint->insertRow(row + 1);
    } else {
        // The id and the charge cells are left alone, so the save still updates the same stored
        // point.
        flxPoint->item(m_selectedRow, 1)->setText(name);
        flxPoint->setItem(m_selectedRow, 3, new QTableWidgetItem(shownTime(dtpArrive->time())));
        flxPoint->setItem(m_selectedRow, 4, new QTableWidgetItem(shownTime(dtpDeparture->time())));
    }
    ClearLocation();
    SetToolButtons(RouteEntered);
    cmdTool[NewOp]->setFocus();
}

// Sends every point in the grid, changed or not, because a stored point missing from the list is
// deleted. Any refusal or failure returns early with the grid and the pending mode intact.
void frmRoutes::SaveBoardLocations()
{
    if (m_shownRoute == 0)
        return;
    QList<BoardPoint> points;
    for (int row = 0; row < pointRows(); ++row) {
        BoardPoint point;
        point.id = flxPoint->item(row, 0)->data(Qt::UserRole).toInt();
        point.name = flxPoint->item(row, 1)->text().trimmed();
        point.busCharge = platform::Money::fromText(flxPoint->item(row, 2)->text());
        point.arrival = timeFromShown(flxPoint->item(row, 3)->text());
        point.departure = timeFromShown(flxPoint->item(row, 4)->text());
        points.push_back(point);
    }
    routes::SaveResult result;
    if (!ui::runShowingFailure([&] {
            result = routes::saveBoardPoints(modMain::gcnMain(), m_shownRoute, m_shownRouteName, points);
        }))
        return;
    // A taken name is tested first; without one, the refusal is about a removed point still in
    // use.
    if (!result.saved && !result.nameTaken.isEmpty()) {
        informRoutes(nameTakenText(result.nameTaken, result.takenUnderRoute));
        return;
    }
    if (!result.saved) {
        informRoutes(QStringLiteral("The boarding point '") + result.pointInUse.name + QStringLiteral("' is used by ")
                     + result.pointInUse.students + QStringLiteral(" and cannot be removed."));
        return;
    }
    m_locationMode = NothingPending;
    LockLocation(true);
    // New points show the ids they were stored under.
    ui::runShowingFailure([this] { LoadBoardLocations(); });
    SetToolButtons(RouteBrowsing);
}

// Runs after the tab has already changed, so a refusal means switching back. m_currentTab is
// updated only when the move is accepted and so still names the tab to return to.
void frmRoutes::sstRoute_Click(int previousTab)
{
    const int now = sstRoute->currentIndex();
    auto goBack = [this, previousTab] {
        // Without the blocker, switching back would fire currentChanged and run this check again.
        const QSignalBlocker blocker(sstRoute);
        sstRoute->setCurrentIndex(previousTab);
    };
    if (previousTab == 1 && m_locationMode != NothingPending) {
        informRoutes(QStringLiteral("Please Save or Cancel the changes made before proceeding"));
        goBack();
        return;
    }
    if (previousTab == 0 && m_routeMode != ui::EntryMode::Browsing) {
        informRoutes(QStringLiteral("Save Current Record before proceeding."));
        goBack();
        return;
    }
    m_currentTab = now;
    if (now == 1 && m_locationMode == NothingPending)
        cmdTool[NewOp]->setFocus();
}

void frmRoutes::cmdRptBoard_Click()
{
    // The same report control serves each press, so it is reset before the file name is set.
    rptLoc.reset();
    rptLoc.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptBoardSchedule.rpt")));
    shell::launchReport(rptLoc, windowTitle());
}

} // namespace transport

#include "moc_routes_window.cpp"
