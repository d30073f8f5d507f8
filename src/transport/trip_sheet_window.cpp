/*
 * Runs the trip sheet dialog: choosing a route or vehicle fills the fields that depend on it, and
 * a save checks the entries and gathers them into one TripSheet. m_mode decides whether a save
 * happens and whether it makes a new sheet. The grid's first column carries the station ids, and
 * m_kept carries a route or coordinator that the lists lack. Loading clears the window before
 * filling it, and lists the vehicle's drivers before selecting the sheet's own. Database calls run
 * inside runShowingFailure, so a failure is shown to the user.
 */
#include "transport/trip_sheet_window.h"

#include "platform/db/kept_rows.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "shell/signed_in_year.h"
#include "transport/time_of_day.h"
#include "transport/vehicle_drivers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace transport {

namespace {

using platform::Money;

// An empty box is a reading not given, which is different from zero. Text that is no number
// throws, which ends SaveTrip's gathering before anything reaches saveSheet; the word in "what"
// tells the user which of the two boxes to correct.
std::optional<Money> readingIn(const QLineEdit* edit, const QString& what)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const Money value = Money::fromText(text, &ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("The %1 reading is not a number.").arg(what).toStdString());
    return value;
}

QString readingText(const std::optional<Money>& reading)
{
    return reading ? reading->toString(-1) : QString();
}


} // namespace

// Sees the keys of the time picker before the picker does. Up and Down move between rows here,
// where a QTimeEdit would step its hour or minute.
bool frmTripSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCell && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = flxRoute->currentRow();
        const int column = flxRoute->currentColumn();
        // Escape puts the picker away and stops here; passed on, it could reach the dialog, which
        // closes on Escape.
        if (key == Qt::Key_Escape) {
            txtCell->hide();
            return true;
        }
        if (key == Qt::Key_Down && row + 1 < flxRoute->rowCount()) {
            // Changing the current cell fires currentCellChanged, which calls ShowCellPicker again
            // and so carries the picker to the next row in the same column.
            flxRoute->setCurrentCell(row + 1, column);
            return true;
        }
        if (key == Qt::Key_Up && row > 0) {
            flxRoute->setCurrentCell(row - 1, column);
            return true;
        }
        // Up on the first row and Down on the last have nowhere to go, and are swallowed so that
        // they do not change the time. Enter is swallowed because a dialog may answer it by
        // pressing its default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Lays the one shared picker over the current cell and loads the cell's time into it. The caller
// makes sure that the current cell is in a time column.
void frmTripSheet::ShowCellPicker()
{
    const int row = flxRoute->currentRow();
    const int column = flxRoute->currentColumn();
    // visualRect answers in viewport coordinates, which fit because the picker is a child of the
    // grid's viewport.
    const QRect cell = flxRoute->visualRect(flxRoute->model()->index(row, column));
    txtCell->setGeometry(cell);
    const QTableWidgetItem* item = flxRoute->item(row, column);
    {
        // Taking the cell's value writes nothing back.
        const QSignalBlocker blocker(txtCell);
        if (item && !item->text().isEmpty())
            txtCell->setTime(timeFromShown(item->text()));
    }
    txtCell->show();
    txtCell->setFocus();
}

void frmTripSheet::SetButtons(ui::EntryMode mode)
{
    cmdOprn.setMode(mode);
}

// Runs on a click and is also called by the constructor, New and showSheet. setChecked does not
// emit clicked, so the call does not come back here.
void frmTripSheet::optTrip_Click()
{
    optTrip->setChecked(true);
    fmeTrip->show();
    fmeOther->hide();
    cmbRoute->setEnabled(true);
    cmbStaff->setEnabled(true);
    lblVehID->show();
    cmbVehid->hide();
}

// Switches to a trip without a route: the vehicle is now picked from cmbVehid instead of following
// from the route.
void frmTripSheet::optOther_Click()
{
    optOther->setChecked(true);
    // The reason takes the place of the station list.
    fmeTrip->hide();
    fmeOther->show();
    fmeOther->raise();
    // The kept codes go together with the selections, since SaveTrip asks m_kept for the route and
    // coordinator as well as looking at the lists.
    m_kept.forget(cmbRoute);
    m_kept.forget(cmbStaff);
    cmbRoute->setCurrentIndex(-1);
    cmbRoute->setEnabled(false);
    cmbStaff->setCurrentIndex(-1);
    cmbStaff->setEnabled(false);
    // The label is hidden but still in use: cmbVehid_Click writes the vehicle id into it, and
    // SaveTrip compares against it.
    lblVehID->hide();
    cmbVehid->show();
}

// Replaces the driver list with the drivers of one vehicle. A driver chosen earlier is lost, so
// callers that want one selected must do it afterwards.
void frmTripSheet::LoadDriver(int vehicleId)
{
    cmbDriver->clear();
    for (const StaffEntry& entry : vehicle_drivers::driversOfVehicle(modMain::gcnMain(), vehicleId))
        ui::addShownEntry(cmbDriver, entry.listText(), entry.code, entry.name);
    // A combo box selects the first entry added to an empty list. Taking that back makes the user
    // choose, as SaveTrip refuses a sheet without a driver.
    cmbDriver->setCurrentIndex(-1);
}

// Proposes the vehicle's last ending reading as the start of a new trip, replacing what the box
// holds. Outside Adding it does nothing, so a sheet being edited keeps its own starting reading
// when the route or vehicle is changed.
void frmTripSheet::LoadMeter(int vehicleId)
{
    if (m_mode != ui::EntryMode::Adding)
        return;
    txtStartReading->setText(readingText(trip_sheets::lastEndReading(modMain::gcnMain(), vehicleId)));
}

// Adds a row at the end of the grid. SaveTrip relies on each row having its first item with the id
// under Qt::UserRole, so rows should be made through this method.
void frmTripSheet::appendStation(const TripStation& station)
{
    const int row = flxRoute->rowCount();
    flxRoute->insertRow(row);
    auto* id = new QTableWidgetItem(QString::number(station.locId));
    id->setData(Qt::UserRole, station.locId);
    flxRoute->setItem(row, 0, id);
    flxRoute->setItem(row, 1, new QTableWidgetItem(station.name));
    // A station without a valid time shows midnight, "12:00 AM".
    flxRoute->setItem(row, 2, new QTableWidgetItem(shownTime(station.arrival)));
    flxRoute->setItem(row, 3, new QTableWidgetItem(shownTime(station.departure)));
}

// Follows a route choice through to its vehicle, drivers, starting reading and stops. The vehicle
// label is set first because the driver and meter steps read the id from it.
void frmTripSheet::cmbRoute_Click()
{
    if (cmbRoute->currentIndex() < 0)
        return;
    const int routeId = cmbRoute->currentData().toInt();
    ui::runShowingFailure([&] {
        db::Database& database = modMain::gcnMain();
        if (const auto vehicle = trip_sheets::vehicleOfRoute(database, routeId)) {
            lblVehID->setText(QString::number(vehicle->id));
            lblRegno->setText(vehicle->regNo);
        }
        // The stops are read before the station list and grid are emptied, so a failure in this
        // query leaves both as they were.
        const QList<TripStation> stops = trip_sheets::routeStops(database, routeId);
        cmbStation->clear();
        // The two spaces between id and name are a separator that cmdAddFlex_Click searches for;
        // change them in both places, and in showSheet.
        for (const TripStation& stop : stops)
            cmbStation->addItem(QString::number(stop.locId) + QStringLiteral("  ") + stop.name, stop.locId);
        cmbStation->setCurrentIndex(-1);
        if (!lblVehID->text().isEmpty()) {
            LoadDriver(lblVehID->text().toInt());
            LoadMeter(lblVehID->text().toInt());
        }
        // The picker floats over the grid and does not go away with the rows, so it is hidden
        // before they are removed.
        txtCell->hide();
        flxRoute->setRowCount(0);
        for (const TripStation& stop : stops)
            appendStation(stop);
    });
}

// Fills the registration number, drivers and starting reading for a vehicle picked directly. When
// no registration number is found, the labels keep what they showed before.
void frmTripSheet::cmbVehid_Click()
{
    if (cmbVehid->currentIndex() < 0)
        return;
    const int vehicleId = cmbVehid->currentData().toInt();
    ui::runShowingFailure([&] {
        const std::optional<QString> regNo = routes::regNoOf(modMain::gcnMain(), vehicleId);
        if (!regNo)
            return;
        lblVehID->setText(QString::number(vehicleId));
        lblRegno->setText(*regNo);
        LoadDriver(vehicleId);
        LoadMeter(vehicleId);
    });
}

void frmTripSheet::cmdAddFlex_Click()
{
    if (cmbStation->currentIndex() < 0)
        return;
    const QString text = cmbStation->currentText();
    // The name is what follows the first double space: in "12  Main Gate" it stands at 2, so the
    // name starts at 4. A double space inside the name itself does no harm.
    appendStation({cmbStation->currentData().toInt(), text.mid(text.indexOf(QLatin1String("  ")) + 2),
                   dtpArriveTime->time(), dtpDepTime->time()});
}

// Empties the entries but leaves m_mode, the buttons and the enabled state to the caller. The
// lists keep their entries and lose only the selection.
void frmTripSheet::ClearTrip()
{
    txtTripID->clear();
    m_kept.forget(cmbRoute);
    m_kept.forget(cmbStaff);
    for (QComboBox* list : {cmbRoute, cmbStation, cmbDriver, cmbStaff, cmbVehid})
        list->setCurrentIndex(-1);
    lblVehID->clear();
    lblRegno->clear();
    txtStartReading->clear();
    txtEndReading->clear();
    txtReason->clear();
    dtpTrip->setDate(shell::proposedDate());
    dtpArriveTime->setTime(QTime(0, 0));
    // Setting the arrival copies it to the departure only when the arrival changes. If it was
    // already midnight, the departure would keep its old time without this line.
    dtpDepTime->setTime(QTime(0, 0));
    flxRoute->setRowCount(0);
    txtCell->hide();
}

void frmTripSheet::cmdOprn_Click(int index)
{
    switch (index) {
    case NewOp:
        ClearTrip();
        fmeMain->setEnabled(true);
        // Adding must be set before the user picks a route, as LoadMeter proposes a starting
        // reading in this mode alone.
        m_mode = ui::EntryMode::Adding;
        txtTripID->setEnabled(false);
        txtTripID->setReadOnly(true);
        SetButtons(m_mode);
        optTrip_Click();
        cmbRoute->setFocus();
        break;
    case EditOp:
        if (txtTripID->text().trimmed().isEmpty())
            return;
        fmeMain->setEnabled(true);
        // The id is locked during an edit because SaveTrip reads from this box which sheet to
        // write.
        txtTripID->setEnabled(false);
        txtTripID->setReadOnly(true);
        SetButtons(ui::EntryMode::Editing);
        m_mode = ui::EntryMode::Editing;
        cmbRoute->setEnabled(true);
        cmbRoute->setFocus();
        break;
    case DeleteOp:
        DeleteTripSheet();
        break;
    case SaveOp:
        SaveTrip();
        break;
    case CancelOp:
        ClearTrip();
        fmeMain->setEnabled(false);
        // The route list lies outside fmeMain, so disabling the frame does not reach it.
        cmbRoute->setEnabled(false);
        txtTripID->setEnabled(true);
        txtTripID->setReadOnly(false);
        m_mode = ui::EntryMode::Browsing;
        SetButtons(ui::EntryMode::Browsing);
        break;
    case ExitOp:
        close();
        break;
    default:
        break;
    }
}

// Gathers and checks the entries, then saves them. Each failed check throws, which skips the save
// and shows the message under "Save Error".
void frmTripSheet::SaveTrip()
{
    if (m_mode == ui::EntryMode::Browsing)
        return;
    // Declared outside the lambda because its id is needed after the save.
    TripSheet sheet;
    const bool saved = ui::runShowingFailure(
        [&] {
            // A new sheet goes in with id 0, and its number is taken from sheet.id once saveSheet
            // returns.
            sheet.id = m_mode == ui::EntryMode::Adding ? 0 : txtTripID->text().trimmed().toInt();
            sheet.daily = optTrip->isChecked();
            const QVariant keptRoute = m_kept.chosen(cmbRoute);
            const QVariant keptStaff = m_kept.chosen(cmbStaff);
            // A kept route counts as chosen even though the list has no selection, so an old sheet
            // can be saved again without picking another route. The coordinator below follows the
            // same rule.
            if (sheet.daily && cmbRoute->currentIndex() < 0 && !keptRoute.isValid())
                throw std::runtime_error("Choose the route of the daily trip.");
            sheet.routeId = m_kept.idOf(cmbRoute).toInt();
            // A daily trip takes the vehicle its route put in the label; another trip takes the
            // one picked. An empty label converts to 0, which the next check refuses.
            sheet.vehicleId = sheet.daily ? lblVehID->text().toInt() : cmbVehid->currentData().toInt();
            if (sheet.vehicleId == 0 || (!sheet.daily && cmbVehid->currentIndex() < 0))
                throw std::runtime_error("Choose the vehicle of the trip.");
            if (cmbDriver->currentIndex() < 0)
                throw std::runtime_error("Choose the bus driver.");
            if (sheet.daily && cmbStaff->currentIndex() < 0 && !keptStaff.isValid())
                throw std::runtime_error("Choose the bus coordinator.");
            sheet.date = dtpTrip->date();
            sheet.odoStart = readingIn(txtStartReading, QStringLiteral("starting"));
            sheet.odoEnd = readingIn(txtEndReading, QStringLiteral("ending"));
            sheet.driverId = cmbDriver->currentData().toString();
            sheet.staffId = m_kept.idOf(cmbStaff).toString();
            // What the window showed of them, which the save checks.
            sheet.routeName = ui::chosenEntryWords(cmbRoute);
            // The labels can still describe an earlier vehicle, so the registration number is
            // taken only when the label's id is the vehicle being saved.
            if (lblVehID->text() == QString::number(sheet.vehicleId))
                sheet.regNo = lblRegno->text();
            sheet.driverName = ui::chosenEntryWords(cmbDriver);
            sheet.staffName = ui::chosenEntryWords(cmbStaff);
            sheet.reason = txtReason->text().trimmed();
            for (int row = 0; row < flxRoute->rowCount(); ++row) {
                auto cellText = [&](int column) {
                    const QTableWidgetItem* item = flxRoute->item(row, column);
                    return item ? item->text() : QString();
                };
                // The times are read back from the text on show, so "02:30 PM" becomes 14:30. An
                // empty cell becomes midnight.
                sheet.stations.push_back({flxRoute->item(row, 0)->data(Qt::UserRole).toInt(), cellText(1),
                                          timeFromShown(cellText(2)), timeFromShown(cellText(3))});
            }
            trip_sheets::saveSheet(modMain::gcnMain(), sheet);
        },
        QStringLiteral("Save Error"), ui::MsgIcon::Critical);
    // After a failure the mode and entries stay, so the user can correct them and save again.
    if (!saved)
        return;
    txtTripID->setText(QString::number(sheet.id));
    m_mode = ui::EntryMode::Browsing;
    SetButtons(ui::EntryMode::Browsing);
    txtTripID->setEnabled(true);
    fmeMain->setEnabled(false);
    cmbRoute->setEnabled(false);
}

void frmTripSheet::DeleteTripSheet()
{
    if (ui::MsgBox(QStringLiteral("Are you sure(Y/N)?"), ui::MsgButtons::YesNo, ui::MsgIcon::Information) != ui::MsgAnswer::Yes)
        return;
    const int id = txtTripID->text().trimmed().toInt();
    ui::runShowingFailure([id] { trip_sheets::deleteSheet(modMain::gcnMain(), id); });
}

void frmTripSheet::ViewTripSheet()
{
    // The id is read first because ClearTrip empties the box.
    const int id = txtTripID->text().trimmed().toInt();
    const bool wasLocked = txtTripID->isReadOnly();
    // Nothing of the sheet shown before stays, whether this one is found or not.
    ClearTrip();
    txtTripID->setText(QString::number(id));
    txtTripID->setReadOnly(wasLocked);
    std::optional<TripSheet> sheet;
    ui::runShowingFailure([&] { sheet = trip_sheets::loadSheet(modMain::gcnMain(), id); });
    // Both a missing sheet and a failed load end here with the window already cleared.
    if (!sheet) {
        ui::MsgBox(QStringLiteral("No record to view!!"), ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Trip Sheet"));
        return;
    }
    showSheet(*sheet);
}

// Fills the window from a loaded sheet and leaves m_mode alone. It expects ClearTrip to have run,
// since it appends to the grid without emptying it.
void frmTripSheet::showSheet(const TripSheet& sheet)
{
    // Pads the id to three digits: 7 is shown as "007" and 1234 stays as it is. Reading the box
    // with toInt gives 7 again.
    txtTripID->setText(QStringLiteral("%1").arg(sheet.id, 3, 10, QLatin1Char('0')));
    dtpTrip->setDate(sheet.date);
    lblVehID->setText(QString::number(sheet.vehicleId));
    cmbVehid->setCurrentIndex(cmbVehid->findData(sheet.vehicleId));
    lblRegno->setText(sheet.regNo);
    // The drivers must be listed before the sheet's driver is looked up. If the query fails the
    // list is left empty, and the sheet's driver is still added below.
    ui::runShowingFailure([&] { LoadDriver(sheet.vehicleId); });
    int driver = cmbDriver->findData(sheet.driverId);
    if (driver < 0) {
        // A driver no longer assigned to the vehicle is still the sheet's
        // driver; one gone under an earlier release is named by his code.
        cmbDriver->addItem(sheet.driverName.isEmpty() && !sheet.driverId.isEmpty()
                               ? db::goneCodeName(QStringLiteral("Employee"), sheet.driverId)
                               : StaffEntry{sheet.driverId, sheet.driverName}.listText(),
                           sheet.driverId);
        driver = cmbDriver->count() - 1;
    }
    cmbDriver->setCurrentIndex(driver);
    txtStartReading->setText(readingText(sheet.odoStart));
    txtEndReading->setText(readingText(sheet.odoEnd));
    if (sheet.daily) {
        optTrip_Click();
        // A route or a coordinator the lists lack is shown by its name, or by
        // its words when gone under an earlier release, and kept as it stands.
        if (const int route = cmbRoute->findData(sheet.routeId); route >= 0)
            cmbRoute->setCurrentIndex(route);
        else
            m_kept.show(cmbRoute,
                        sheet.routeName == db::goneCodeName(QStringLiteral("Routes"), sheet.routeId)
                            ? sheet.routeName
                            : QString::number(sheet.routeId) + QStringLiteral(" - ") + sheet.routeName,
                        sheet.routeId);
        // An empty coordinator code means none was recorded, so it is not handed to m_kept as a
        // code to preserve.
        if (const int coordinator = cmbStaff->findData(sheet.staffId); coordinator >= 0 || sheet.staffId.isEmpty())
            cmbStaff->setCurrentIndex(coordinator);
        else
            m_kept.show(cmbStaff,
                        sheet.staffName.isEmpty() ? db::goneCodeName(QStringLiteral("Employee"), sheet.staffId)
                                                  : StaffEntry{sheet.staffId, sheet.staffName}.listText(),
                        sheet.staffId);
        ui::runShowingFailure([&] {
            cmbStation->clear();
            for (const TripStation& stop : trip_sheets::routeStops(modMain::gcnMain(), sheet.routeId))
                cmbStation->addItem(QString::number(stop.locId) + QStringLiteral("  ") + stop.name, stop.locId);
            cmbStation->setCurrentIndex(-1);
        });
        // The grid gets the stations saved with the sheet, not the route's present stops, so the
        // recorded times are kept. It stands outside the guarded block above, so a failed station
        // list does not hide them.
        for (const TripStation& station : sheet.stations)
            appendStation(station);
    } else {
        optOther_Click();
        txtReason->setText(sheet.reason);
    }
}

void frmTripSheet::cmdReport_Click()
{
    if (txtTripID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select a TripSheet to view report"));
        txtTripID->setFocus();
        return;
    }
    // Going through a number drops the padding, so "007" gives a formula ending in "=7", and no
    // typed text gets into the formula.
    const QString id = QString::number(txtTripID->text().trimmed().toInt());
    rptVeh.reset();
    // The report follows the kind of trip selected in the window, as each kind has its own report
    // file and view.
    if (optTrip->isChecked()) {
        rptVeh.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptTripDtls.rpt")));
        rptVeh.setSelectionFormula(QStringLiteral("{vw_rptTripDtls.TripSheetid}=") + id);
    } else {
        rptVeh.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptOtherTripDtls.rpt")));
        rptVeh.setSelectionFormula(QStringLiteral("{vw_rptOtherTripDtls.TripSheetid}=") + id);
    }
    shell::launchReport(rptVeh, windowTitle());
}

} // namespace transport

#include "moc_trip_sheet_window.cpp"
