/*
 * Shows one vehicle's registration number and route with a tick list of staff, and saves the
 * ticked staff as that vehicle's assignment. Choosing a vehicle reloads the list and ticks the
 * stored codes; Edit opens the list for changes, Save hands the ticked codes and the names shown
 * to vehicle_drivers, and Cancel empties the window. SetButtons keeps the mode, the button row and
 * the staff box in step, so mode changes should go through it. Database work runs inside
 * ui::runShowingFailure, which reports a failure to the user.
 */
#include "transport/vehicle_driver_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "transport/routes.h"
#include "transport/vehicle_drivers.h"
#include "vehicles/form_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace transport {

// Builds the widgets first, then sets the mode, fills the lists and connects the vehicle box last.
// LoadStaff and SetButtons use the widgets, so neither can be called before these exist.
frmVehicleDriver::frmVehicleDriver(QWidget* parent) : QDialog(parent), rptVeh(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmVehicleDriver"));
    setWindowTitle(QStringLiteral("Vehicle-Driver"));
    cmbVehicleID = new QComboBox(this);
    cmbVehicleID->setObjectName(QStringLiteral("cmbVehicleID"));
    lblRegNo = new QLabel(this);
    lblRegNo->setObjectName(QStringLiteral("lblRegNo"));
    lblRoute = new QLabel(this);
    lblRoute->setObjectName(QStringLiteral("lblRoute"));
    fmeStaff = new QGroupBox(QStringLiteral("Driver Name :"), this);
    fmeStaff->setObjectName(QStringLiteral("fmeStaff"));
    lvwStaff = new QTreeWidget(fmeStaff);
    lvwStaff->setObjectName(QStringLiteral("lvwStaff"));
    lvwStaff->setRootIsDecorated(false);
    lvwStaff->setHeaderLabels({QStringLiteral("Emp Id"), QStringLiteral("Emp Name")});
    lvwStaff->setColumnWidth(0, 90);
    (new QVBoxLayout(fmeStaff))->addWidget(lvwStaff);

    auto* top = new QGridLayout;
    vehicles::addCaptionedFields(top, this, 2,
                                 {{QStringLiteral("Vehicle ID :"), cmbVehicleID}, {QStringLiteral("Reg. No :"), lblRegNo}});
    top->addWidget(new QLabel(QStringLiteral("Route :"), this), 1, 0);
    top->addWidget(lblRoute, 1, 1, 1, 3);
    top->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    using Role = ui::OperationRow::Role;
    // The places in this list, gaps counted from 0, match the Operation values: Edit is 1, Save 3,
    // Cancel 4 and Close 5. Adding or removing an entry means changing the enum too.
    cmdOprn.build(this, buttons,
                  {ui::OperationRow::gap(), {Role::Edit, QStringLiteral("Edit")}, ui::OperationRow::gap(),
                   {Role::Save, QStringLiteral("Save")}, {Role::Cancel, QStringLiteral("Cancel")},
                   {Role::Exit, QStringLiteral("Close")}},
                  [this](int index) { cmdOprn_Click(index); });
    // This button stands outside cmdOprn, so SetButtons leaves it alone and the report can be
    // opened in either mode.
    cmdReport = new QPushButton(QStringLiteral("Report"), this);
    cmdReport->setObjectName(QStringLiteral("cmdReport"));
    cmdReport->setToolTip(QStringLiteral("View  Vehicle-Route Relation"));
    connect(cmdReport, &QPushButton::clicked, this, [this] { cmdReport_Click(); });
    buttons->addWidget(cmdReport);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fmeStaff);
    layout->addLayout(buttons);
    resize(460, 420);
    ui::centerInClientArea(this);

    SetButtons(ui::EntryMode::Browsing);
    ui::runShowingFailure([this] {
        LoadStaff();
        for (const Vehicle& vehicle : routes::vehicles(modMain::gcnMain()))
            cmbVehicleID->addItem(QString::number(vehicle.id), vehicle.id);
    });
    // Adding the first item to an empty combo box makes it current, so the choice is taken back
    // here. The signal is connected only afterwards; otherwise filling the box would already load
    // the first vehicle.
    cmbVehicleID->setCurrentIndex(-1);
    connect(cmbVehicleID, &QComboBox::currentIndexChanged, this, [this] { cmbVehicleID_Click(); });
    fmeStaff->setEnabled(false);
}

// Only the staff box is locked while browsing. The vehicle box stays open in both modes, so
// vehicles can be looked through without pressing Edit.
void frmVehicleDriver::SetButtons(ui::EntryMode mode)
{
    m_mode = mode;
    cmdOprn.setMode(mode);
    fmeStaff->setEnabled(ui::isEntering(mode));
}

// Rebuilds the list with nothing ticked, which also drops rows added for staff who are gone.
// Callers tick the codes they need afterwards.
void frmVehicleDriver::LoadStaff()
{
    lvwStaff->clear();
    for (const StaffEntry& entry : vehicle_drivers::staffList(modMain::gcnMain())) {
        auto* item = new QTreeWidgetItem(lvwStaff, {entry.code, entry.name});
        // Qt draws a check box only for an item that has a check state, so even an unticked row
        // must be given one.
        item->setCheckState(0, Qt::Unchecked);
    }
}

// Codes are compared as exact text, so "007" does not find the row "7".
bool frmVehicleDriver::isTicked(const QString& code) const
{
    for (int i = 0; i < lvwStaff->topLevelItemCount(); ++i)
        if (lvwStaff->topLevelItem(i)->text(0) == code)
            return lvwStaff->topLevelItem(i)->checkState(0) == Qt::Checked;
    return false;
}

// A code that is not in the list changes nothing and gives no sign of it.
void frmVehicleDriver::tick(const QString& code, bool ticked)
{
    for (int i = 0; i < lvwStaff->topLevelItemCount(); ++i)
        if (lvwStaff->topLevelItem(i)->text(0) == code)
            lvwStaff->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void frmVehicleDriver::cmbVehicleID_Click()
{
    // Index -1 means no vehicle is chosen, so there is no id to look up.
    if (cmbVehicleID->currentIndex() < 0)
        return;
    const int vehicleId = cmbVehicleID->currentData().toInt();
    ui::runShowingFailure([&] {
        db::Database& database = modMain::gcnMain();
        const std::optional<QString> regNo = routes::regNoOf(database, vehicleId);
        if (!regNo)
            return;
        lblRegNo->setText(*regNo);
        // A vehicle that runs no route shows none, not the route of the vehicle chosen before.
        lblRoute->setText(vehicle_drivers::routeOfVehicle(database, vehicleId).value_or(QString()));
        // The reload has to come before the ticks: it clears those of the vehicle shown before,
        // which would otherwise mix with the new ones.
        LoadStaff();
        for (const QString& code : vehicle_drivers::staffOfVehicle(database, vehicleId))
            tick(code, true);
        // A member of staff gone under an earlier release is shown ticked, and kept while he stays so.
        ui::addGoneCodes(lvwStaff, QStringLiteral("Employee"), vehicle_drivers::goneStaffOfVehicle(database, vehicleId),
                         1);
    });
}

void frmVehicleDriver::ClearRecord()
{
    {
        const QSignalBlocker blocker(cmbVehicleID);
        cmbVehicleID->setCurrentIndex(-1);
    }
    lblRegNo->clear();
    lblRoute->clear();
    // Reloading is what removes the ticks. A failure is shown here, so Cancel still goes on to set
    // the browsing mode.
    ui::runShowingFailure([this] { LoadStaff(); });
    cmbVehicleID->setFocus();
}

// Codes and names are gathered in one pass, so that each name has the same position as its code;
// replaceStaff pairs them by position. With no vehicle chosen or nobody ticked, the user is told
// and nothing is written, so this window cannot leave a vehicle without staff.
void frmVehicleDriver::SaveVehStaff()
{
    QStringList codes;
    QStringList names;
    for (int i = 0; i < lvwStaff->topLevelItemCount(); ++i)
        if (lvwStaff->topLevelItem(i)->checkState(0) == Qt::Checked) {
            codes << lvwStaff->topLevelItem(i)->text(0);
            names << lvwStaff->topLevelItem(i)->text(1);
        }
    if (cmbVehicleID->currentIndex() < 0) {
        ui::inform(QStringLiteral("Select Vehicle ID!"), QStringLiteral("Validation"));
        return;
    }
    if (codes.isEmpty()) {
        ui::inform(QStringLiteral("Select atleast one Staff!"), QStringLiteral("Validation"));
        return;
    }
    const int vehicleId = cmbVehicleID->currentData().toInt();
    // With what the window showed of the vehicle and the staff, which the save checks.
    const auto save = [&] {
        vehicle_drivers::replaceStaff(modMain::gcnMain(), vehicleId, codes, lblRegNo->text(), names);
    };
    // After a failed save the window stays in edit mode with its ticks, so the user can change
    // them or try again.
    if (!ui::runShowingFailure(save, QStringLiteral("Save Error"), ui::MsgIcon::Critical))
        return;
    SetButtons(ui::EntryMode::Browsing);
}

void frmVehicleDriver::cmdOprn_Click(int index)
{
    switch (index) {
    case EditOp:
        // Edit may be pressed before a vehicle is chosen, so the focus goes to the vehicle box;
        // SaveVehStaff checks the choice later.
        SetButtons(ui::EntryMode::Editing);
        cmbVehicleID->setFocus();
        break;
    case SaveOp:
        SaveVehStaff();
        break;
    case CancelOp:
        // Cancel does not read the vehicle's stored staff again: it drops the choice, and the
        // vehicle must be picked anew.
        ClearRecord();
        SetButtons(ui::EntryMode::Browsing);
        break;
    case CloseOp:
        close();
        break;
    default:
        break;
    }
}

void frmVehicleDriver::cmdReport_Click()
{
    // The same report control serves each click, so it is reset before the file name is set.
    rptVeh.reset();
    rptVeh.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptvehRoute.rpt")));
    shell::launchReport(rptVeh, windowTitle());
}

} // namespace transport

#include "moc_vehicle_driver_window.cpp"
