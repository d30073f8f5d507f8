/*
 * Lets the user tick vehicles or spare parts and prints the matching report. The two report
 * options refill the same two-column list, id first and name second, so InsertTemp can read the
 * ticks without knowing which kind is shown. Choosing an option builds the list anew, so ticks do
 * not carry over. On Print the ticked rows go to fillTempSpare, and then the report gets its file
 * and session parameter and is launched.
 */
#include "vehicles/spares_report_window.h"

#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "vehicles/form_parts.h"
#include "vehicles/maintenance.h"
#include "vehicles/maintenance_reports.h"
#include "vehicles/vehicle.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vehicles {

frmRptSpares::frmRptSpares(QWidget* parent) : QDialog(parent), rptHobbies(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmRptSpares"));
    setWindowTitle(QStringLiteral("Sparewise Report"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Radio buttons exclude one another within one parent, so the report kinds and the select pair
    // sit in separate group boxes. In a shared box, choosing a report would switch the select
    // option off and the other way round.
    auto* reports = new QGroupBox(QStringLiteral("Reports:"), this);
    optVehicle = new QRadioButton(QStringLiteral("Vehicles"), reports);
    optVehicle->setObjectName(QStringLiteral("optVehicle"));
    optSpares = new QRadioButton(QStringLiteral("Spare Parts of Vehicle"), reports);
    optSpares->setObjectName(QStringLiteral("optSpares"));
    auto* kinds = new QVBoxLayout(reports);
    kinds->addWidget(optVehicle);
    kinds->addWidget(optSpares);
    kinds->addStretch(1);

    auto* listFrame = new QGroupBox(this);
    lvwItems = new QTreeWidget(listFrame);
    lvwItems->setObjectName(QStringLiteral("lvwItems"));
    lvwItems->setRootIsDecorated(false);
    lvwItems->setColumnCount(2);
    auto* selectRow = new QHBoxLayout;
    for (int index = 0; index < 2; ++index) {
        optSelect[index] = new QRadioButton(index == 0 ? QStringLiteral("Select All") : QStringLiteral("Deselect All"),
                                            listFrame);
        optSelect[index]->setObjectName(QStringLiteral("optSelect%1").arg(index));
        selectRow->addWidget(optSelect[index]);
        // clicked comes even when the button is already on, so Select All can be repeated after
        // single rows were unticked by hand.
        connect(optSelect[index], &QRadioButton::clicked, this, [this, index] { optSelect_Click(index); });
    }
    auto* items = new QVBoxLayout(listFrame);
    items->addWidget(lvwItems, 1);
    items->addLayout(selectRow);

    QHBoxLayout* buttons =
        ui::printCloseRow(this, QStringLiteral("Print"), QStringLiteral("Close"), cmdPrint, cmdClose);

    auto* top = new QHBoxLayout;
    top->addWidget(reports);
    top->addWidget(listFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(520, 340);

    connect(optVehicle, &QRadioButton::clicked, this, &frmRptSpares::optVehicle_Click);
    connect(optSpares, &QRadioButton::clicked, this, &frmRptSpares::optSpares_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRptSpares::cmdprint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    ui::centerInClientArea(this);
    // setChecked emits no clicked signal, so the first list is filled by a direct call.
    optVehicle->setChecked(true);
    optVehicle_Click();
}

void frmRptSpares::clearSelectOptions()
{
    // An auto-exclusive radio button that is on cannot simply be switched off from code, so the
    // exclusion is lifted for the moment. Both options end up off because a freshly filled list
    // has had neither applied to it.
    for (QRadioButton* option : optSelect) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmRptSpares::optVehicle_Click()
{
    clearSelectOptions();
    ui::BusyPointer busy;
    ui::runShowingFailure([this] {
        lvwItems->clear();
        lvwItems->setHeaderLabels({QStringLiteral("Vehicle Id"), QStringLiteral("Reg. No")});
        ui::QueryTableModel rows;
        rows.setSource(modMain::gcnMain(), vehicleList(), 0);
        rows.refill();
        for (int row = 0; row < rows.recordCount(); ++row) {
            auto* item = new QTreeWidgetItem(lvwItems, {rows.valueAt(row, 0).toString(), rows.valueAt(row, 1).toString()});
            // An item shows a tick box only once a check state is set, so the unticked state has
            // to be given as well.
            item->setCheckState(0, Qt::Unchecked);
        }
    }, windowTitle());
}

void frmRptSpares::optSpares_Click()
{
    clearSelectOptions();
    ui::BusyPointer busy;
    ui::runShowingFailure([this] {
        lvwItems->clear();
        lvwItems->setHeaderLabels({QStringLiteral("Spare Id"), QStringLiteral("Spare Part")});
        for (const SparePart& part : spareParts(modMain::gcnMain())) {
            auto* item = new QTreeWidgetItem(lvwItems, {QString::number(part.id), part.name});
            item->setCheckState(0, Qt::Unchecked);
        }
    }, windowTitle());
}

void frmRptSpares::optSelect_Click(int index)
{
    for (int row = 0; row < lvwItems->topLevelItemCount(); ++row)
        lvwItems->topLevelItem(row)->setCheckState(0, index == 0 ? Qt::Checked : Qt::Unchecked);
}

// Hands over the ticked rows in screen order: with ids 3, 5 and 8 listed and 5 unticked, the
// entries are 3 and 8. With nothing ticked, fillTempSpare is still called, with an empty list.
void frmRptSpares::InsertTemp()
{
    QVector<TickedEntry> ticked;
    for (int row = 0; row < lvwItems->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvwItems->topLevelItem(row);
        if (item->checkState(0) == Qt::Checked)
            ticked.append({item->text(0).toInt(), item->text(1)});
    }
    fillTempSpare(modMain::gcnMain(), ticked);
}

void frmRptSpares::cmdprint_Click()
{
    QString file;
    if (optSpares->isChecked())
        file = QStringLiteral("\\Reports\\rptsparewise.rpt");
    else if (optVehicle->isChecked())
        file = QStringLiteral("\\Reports\\rptsparevehiclewise.rpt");
    // The ticked rows are stored before the report starts; if that fails, the failure is shown and
    // no report is launched.
    if (!file.isEmpty() && ui::runShowingFailure([this] { InsertTemp(); }, windowTitle())) {
        // rptHobbies lives as long as the window, so it is reset before the file and parameter of
        // this run are set.
        rptHobbies.reset();
        rptHobbies.setReportFileName(shell::reportFilePath(file));
        rptHobbies.setParameterField(0, spareSessionParameter(modMain::gcnMain()));
        shell::launchReport(rptHobbies, windowTitle());
    }
    hide();
}

} // namespace vehicles

#include "moc_spares_report_window.cpp"
