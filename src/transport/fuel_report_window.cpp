/*
 * Lets the user pick a vehicle or all of them and a period, and launches the matching fuel report.
 * The constructor builds the controls and fills the vehicle list once; picking a vehicle copies
 * its id into the hidden txtId. cmdprint_Click reads the dates, the shown choice and txtId, sets
 * the report's file and parameters, and hides the window when the launch succeeds.
 */
#include "transport/fuel_report_window.h"

#include "platform/clock.h"
#include "platform/ui/failure.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "transport/routes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace transport {

namespace {

// Serves both as the text of the first list entry and as the test for it in cmdprint_Click, so the
// two cannot drift apart.
const QString kAll = QStringLiteral("<ALL>");

// Builds one report parameter: "dd1" with 5 gives "@dd1;5;true".
QString parameter(const char* name, int value)
{
    return QStringLiteral("@%1;%2;true").arg(QString::fromLatin1(name)).arg(value);
}

} // namespace

frmRptfuel::frmRptfuel(QWidget* parent) : QDialog(parent), rptFuel(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmRptfuel"));
    setWindowTitle(QStringLiteral("Fuel Consumption Report"));
    auto* frame = new QGroupBox(this);
    cmbVehicle = new QComboBox(frame);
    cmbVehicle->setObjectName(QStringLiteral("cmbVehicle"));
    auto* period = new QGroupBox(frame);
    DTPicker1 = new QDateEdit(shell::proposedDate(), period);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new QDateEdit(shell::proposedDate(), period);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    for (QDateEdit* picker : {DTPicker1, DTPicker2}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    txtId = new QLineEdit(this);
    txtId->setObjectName(QStringLiteral("txtId"));
    txtId->hide();
    auto* dates = new QGridLayout(period);
    dates->addWidget(new QLabel(QStringLiteral("From:"), period), 0, 0);
    dates->addWidget(DTPicker1, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("To:"), period), 1, 0);
    dates->addWidget(DTPicker2, 1, 1);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(new QLabel(QStringLiteral("Vehicle Registration No"), frame));
    frameLayout->addWidget(cmbVehicle);
    frameLayout->addWidget(period);
    cmdprint = new QPushButton(QStringLiteral("&Print"), this);
    cmdprint->setObjectName(QStringLiteral("cmdprint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdprint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    connect(cmdprint, &QPushButton::clicked, this, [this] { cmdprint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    resize(340, 240);
    ui::centerInClientArea(this);
    // The window still opens when the vehicles cannot be read; the failure is shown under the
    // window's title.
    ui::runShowingFailure([this] { LoadVehicle(); }, windowTitle());
    // The signal activated comes only from a choice by the user, not from setCurrentIndex, so
    // filling the list leaves txtId alone.
    connect(cmbVehicle, &QComboBox::activated, this, [this] {
        // "<ALL>" keeps the vehicle picked before.
        if (cmbVehicle->currentData().isValid())
            txtId->setText(cmbVehicle->currentData().toString());
    });
}

// An empty vehicle table leaves the box without even the "<ALL>" entry. Each vehicle's id travels
// as item data, while "<ALL>" carries none, which is how the handler of a choice tells them apart.
void frmRptfuel::LoadVehicle()
{
    cmbVehicle->clear();
    QList<Vehicle> list = routes::vehicles(modMain::gcnMain());
    if (list.isEmpty())
        return;
    // Sorts by registration number as plain text, so "B10" comes before "B9"; vehicles with equal
    // numbers keep the order in which they were read.
    std::stable_sort(list.begin(), list.end(), [](const Vehicle& a, const Vehicle& b) { return a.regNo < b.regNo; });
    cmbVehicle->addItem(kAll);
    for (const Vehicle& vehicle : list)
        cmbVehicle->addItem(vehicle.regNo, vehicle.id);
    cmbVehicle->setCurrentIndex(0);
}

void frmRptfuel::cmdprint_Click()
{
    // The control is a member used again for each print, and an earlier print for one vehicle may
    // have set field 6, which the report for all does not get.
    rptFuel.reset();
    const QDate from = DTPicker1->date();
    const QDate to = DTPicker2->date();
    const bool all = cmbVehicle->currentText() == kAll;
    rptFuel.setReportFileName(shell::reportFilePath(all ? QStringLiteral("\\Reports\\rptFuelVehiclewiseAll.rpt")
                                                        : QStringLiteral("\\Reports\\rptFuelVehiclewise.rpt")));
    // The dates go as separate day, month and year numbers, so no date format has to be agreed on.
    // 5 March 2024 as the first day gives the values 5, 3 and 2024. The position in this list is
    // the field index, 0 to 5.
    const QStringList fields{parameter("dd1", from.day()), parameter("mm1", from.month()), parameter("yy1", from.year()),
                             parameter("dd2", to.day()),   parameter("mm2", to.month()),   parameter("yy2", to.year())};
    for (int index = 0; index < fields.size(); ++index)
        rptFuel.setParameterField(index, fields.at(index));
    // Only the report for one vehicle takes an id, in the field after the six date parts.
    if (!all)
        rptFuel.setParameterField(6, parameter("id", txtId->text().trimmed().toInt()));
    // When the launch reports failure the window stays open with its choices, so the user can try
    // again.
    if (!shell::launchReport(rptFuel, windowTitle()))
        return;
    hide();
}

} // namespace transport

#include "moc_fuel_report_window.cpp"
