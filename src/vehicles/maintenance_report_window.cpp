/*
 * Lets the user pick a vehicle and a period and launches the matching maintenance report. The
 * constructor builds the controls and fills the registration combo through LoadVehicle. A vehicle
 * reaches txtId by choosing it in the combo, by typing its id and pressing Enter, or from the list
 * that a double-click on txtId drops. cmdprint_Click then reads the combo to choose between the
 * report of all vehicles and that of one, and takes the id from txtId. Database calls run inside
 * runShowingFailure, so a failure is reported under the window's title.
 */
#include "vehicles/maintenance_report_window.h"

#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/signed_in_year.h"
#include "vehicles/form_parts.h"
#include "vehicles/maintenance_reports.h"
#include "vehicles/vehicle.h"
#include "platform/ui/typed_number.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QTableView>
#include <QVBoxLayout>

namespace vehicles {

namespace {

const QString kAll = QStringLiteral("<ALL>");

// Both date boxes come from here, so the period starts out with the proposed date at either end.
QDateEdit* picker(QWidget* parent, const char* name)
{
    QDateEdit* edit = datePicker(parent, name);
    edit->setDate(shell::proposedDate());
    return edit;
}

} // namespace

frmRptVehicleMaintenance::frmRptVehicleMaintenance(QWidget* parent) : QDialog(parent), rptFuel(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmRptVehicleMaintenance"));
    setWindowTitle(QStringLiteral("Vehicle Maintenance Report"));
    setAttribute(Qt::WA_DeleteOnClose);

    txtId = new QLineEdit(this);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtRegno = new QLineEdit(this);
    txtRegno->setObjectName(QStringLiteral("txtRegno"));
    txtRegno->setReadOnly(true);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(new QLabel(QStringLiteral("Vehicle Id"), this));
    idRow->addWidget(txtId);
    idRow->addWidget(txtRegno);

    auto* outer = new QGroupBox(this);
    cmbVehicle = new QComboBox(outer);
    cmbVehicle->setObjectName(QStringLiteral("cmbVehicle"));
    auto* inner = new QGroupBox(outer);
    DTPicker1 = picker(inner, "DTPicker1");
    DTPicker2 = picker(inner, "DTPicker2");
    auto* dates = new QGridLayout(inner);
    dates->addWidget(new QLabel(QStringLiteral("From:"), inner), 0, 0);
    dates->addWidget(DTPicker1, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("To:"), inner), 1, 0);
    dates->addWidget(DTPicker2, 1, 1);
    auto* frame = new QVBoxLayout(outer);
    frame->addWidget(new QLabel(QStringLiteral("Registration No"), outer));
    frame->addWidget(cmbVehicle);
    frame->addWidget(inner);

    QHBoxLayout* buttons =
        ui::printCloseRow(this, QStringLiteral("&Print"), QStringLiteral("&Close"), cmdPrint, cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(idRow);
    layout->addWidget(outer);
    layout->addLayout(buttons);

    m_vehicles = new ui::QueryTableModel(this);
    flexVehicle = vehicleDropList(this, m_vehicles);

    // QComboBox::activated fires on the user's choice only, so the setCurrentIndex in LoadVehicle
    // does not reach cmbVehicle_Click.
    connect(cmbVehicle, &QComboBox::activated, this, &frmRptVehicleMaintenance::cmbVehicle_Click);
    connect(flexVehicle, &QTableView::clicked, this, [this](const QModelIndex& index) { flexVehicle_Click(index.row()); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmRptVehicleMaintenance::cmdprint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    attachVehicleIdKeys(txtId, flexVehicle, [this] { txtId_Enter(); });
    // QLineEdit has no signal for a double-click, so eventFilter has to catch it.
    txtId->installEventFilter(this);

    ui::centerInClientArea(this);
    ui::runShowingFailure([this] { LoadVehicle(); }, windowTitle());
}

bool frmRptVehicleMaintenance::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here; otherwise QLineEdit would also select the word under the
    // pointer.
    if (watched == txtId && event->type() == QEvent::MouseButtonDblClick) {
        txtId_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmRptVehicleMaintenance::LoadVehicle()
{
    cmbVehicle->clear();
    const db::BoundQuery query = vehiclesByRegNo();
    ui::QueryTableModel rows;
    rows.setSource(modMain::gcnMain(), query, 0);
    rows.refill();
    // With no vehicles the combo stays empty, without even the <ALL> entry.
    if (rows.recordCount() == 0)
        return;
    cmbVehicle->addItem(kAll);
    // Column 1 is the text shown and column 0 the id stored with it, which cmbVehicle_Click later
    // copies into txtId.
    for (int row = 0; row < rows.recordCount(); ++row)
        cmbVehicle->addItem(rows.valueAt(row, 1).toString(), rows.valueAt(row, 0));
    cmbVehicle->setCurrentIndex(0);
}

void frmRptVehicleMaintenance::cmbVehicle_Click()
{
    if (cmbVehicle->currentText() == kAll)
        return;
    // The vehicle's id rides with its entry, so equal-looking numbers cannot mix.
    txtId->setText(cmbVehicle->currentData().toString());
}

void frmRptVehicleMaintenance::txtId_Enter()
{
    // Text that cannot be read as an id is looked up as 0.
    const int id = ui::typedIdOf(txtId->text()).value_or(0);
    // Two outcomes are kept apart: a failed lookup leaves both boxes as they were, while an empty
    // result means there is no such vehicle and clears them.
    std::optional<QString> regNo;
    if (!ui::runShowingFailure([&] { regNo = regNoOfVehicle(modMain::gcnMain(), id); }, windowTitle()))
        return;
    if (!regNo) {
        ui::MsgBox(QStringLiteral("Id not found"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
        txtRegno->clear();
        txtId->clear();
        txtId->setFocus();
        return;
    }
    txtId->setText(QString::number(id));
    txtRegno->setText(*regNo);
    flexVehicle->hide();
}

void frmRptVehicleMaintenance::txtId_DblClick()
{
    // A second double-click closes the list again.
    if (flexVehicle->isVisible()) {
        flexVehicle->hide();
        return;
    }
    // The list is read anew at each opening, so vehicles added while this window was hidden or
    // open can appear.
    ui::runShowingFailure([this] {
        m_vehicles->setSource(modMain::gcnMain(), vehicleList(), 0);
        m_vehicles->refill();
    }, windowTitle());
    dropBelow(flexVehicle, txtId, QSize(txtId->width() + txtRegno->width(), 90));
}

void frmRptVehicleMaintenance::flexVehicle_Click(int row)
{
    if (!takeListRow(m_vehicles, row, txtId, txtRegno))
        return;
    flexVehicle->hide();
}

void frmRptVehicleMaintenance::cmdprint_Click()
{
    // The window is reused after printing, so the same rptFuel serves several prints and is reset
    // before each.
    rptFuel.reset();
    QStringList fields = periodParameters(DTPicker1->date(), DTPicker2->date());
    if (cmbVehicle->currentText() != kAll) {
        rptFuel.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptVehiclewiseMaint.rpt")));
        fields << vehicleParameter(ui::typedIdOf(txtId->text()).value_or(0));
    } else {
        rptFuel.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptVehicleMaintAll.rpt")));
    }
    // The index is the field's position: 0 to 5 hold the period and 6 the vehicle. For vehicle 12
    // from 5 March, field 0 is "@dd1;5;true" and field 6 is "@id;12;true".
    for (int index = 0; index < fields.size(); ++index)
        rptFuel.setParameterField(index, fields.at(index));
    shell::launchReport(rptFuel, windowTitle());
    // Closing would destroy the dialog because of WA_DeleteOnClose; hiding keeps it and its
    // contents alive.
    hide();
}

} // namespace vehicles

#include "moc_maintenance_report_window.cpp"
