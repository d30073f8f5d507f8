#include "transport/trip_sheet_window.h"

#include "platform/clock.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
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

QTimeEdit* timePicker(QWidget* parent, const char* name)
{
    auto* picker = new QTimeEdit(QTime(0, 0), parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("hh:mm AP"));
    return picker;
}

QComboBox* pickList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// A typed reading: nothing when empty; a text that is not a number is refused.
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

QString staffItem(const StaffEntry& entry)
{
    return entry.code + QStringLiteral("- ") + entry.name;
}

} // namespace

frmTripSheet::frmTripSheet(QWidget* parent) : QDialog(parent), rptVeh(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmTripSheet"));
    setWindowTitle(QStringLiteral("Trip Sheet"));
    txtTripID = new QLineEdit(this);
    txtTripID->setObjectName(QStringLiteral("txtTripID"));
    txtTripID->setMaximumWidth(90);
    cmbRoute = pickList(this, "cmbRoute");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Trip  ID :"), this));
    top->addWidget(txtTripID);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Route :"), this));
    top->addWidget(cmbRoute, 1);

    fmeMain = new QFrame(this);
    fmeMain->setObjectName(QStringLiteral("fmeMain"));
    buildEntry(fmeMain);

    auto* buttons = new QHBoxLayout;
    const char* captions[6] = {"&New", "&Edit", "&Delete", "&Save", "&Cancel", "E&xit"};
    for (int i = 0; i < 6; ++i) {
        cmdOprn[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOprn[i]->setObjectName(QStringLiteral("cmdOprn%1").arg(i));
        connect(cmdOprn[i], &QPushButton::clicked, this, [this, i] { cmdOprn_Click(i); });
        buttons->addWidget(cmdOprn[i]);
    }
    cmdReport = new QPushButton(QStringLiteral("Print"), this);
    cmdReport->setObjectName(QStringLiteral("cmdReport"));
    cmdReport->setToolTip(QStringLiteral("View Trip Details"));
    connect(cmdReport, &QPushButton::clicked, this, [this] { cmdReport_Click(); });
    buttons->addWidget(cmdReport);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fmeMain, 1);
    layout->addLayout(buttons);

    ui::attachKeyFilter(txtTripID, [this](int key) {
        const int passed = modMain::SignedNumberKeyFilter(key, txtTripID->text());
        if (passed == 13 && !txtTripID->text().trimmed().isEmpty())
            ViewTripSheet();
        return passed;
    });
    connect(cmbRoute, &QComboBox::activated, this, [this] { cmbRoute_Click(); });

    resize(680, 560);
    ui::centerInClientArea(this);
    ui::runShowingFailure([this] {
        db::Database& database = modMain::gcnMain();
        for (const Route& route : trip_sheets::routes(database))
            cmbRoute->addItem(QString::number(route.id) + QStringLiteral(" - ") + route.name, route.id);
        for (const StaffEntry& entry : vehicle_drivers::staffList(database))
            cmbStaff->addItem(staffItem(entry), entry.code);
        for (const Vehicle& vehicle : routes::vehicles(database))
            cmbVehid->addItem(QString::number(vehicle.id), vehicle.id);
    });
    for (QComboBox* list : {cmbRoute, cmbStaff, cmbVehid, cmbDriver, cmbStation})
        list->setCurrentIndex(-1);
    optTrip->setChecked(true);
    optTrip_Click();
    SetButtons(false);
    fmeMain->setEnabled(false);
}

void frmTripSheet::buildEntry(QWidget* frame)
{
    auto* kind = new QGroupBox(frame);
    optTrip = new QRadioButton(QStringLiteral("Daily Trip"), kind);
    optTrip->setObjectName(QStringLiteral("optTrip"));
    optOther = new QRadioButton(QStringLiteral("Others"), kind);
    optOther->setObjectName(QStringLiteral("optOther"));
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(optTrip);
    kindRow->addWidget(optOther);
    connect(optTrip, &QRadioButton::clicked, this, [this] { optTrip_Click(); });
    connect(optOther, &QRadioButton::clicked, this, [this] { optOther_Click(); });

    lblVehID = new QLabel(frame);
    lblVehID->setObjectName(QStringLiteral("lblVehID"));
    cmbVehid = pickList(frame, "cmbVehid");
    connect(cmbVehid, &QComboBox::activated, this, [this] { cmbVehid_Click(); });
    lblRegno = new QLabel(frame);
    lblRegno->setObjectName(QStringLiteral("lblRegno"));
    dtpTrip = new QDateEdit(platform::today(), frame);
    dtpTrip->setObjectName(QStringLiteral("dtpTrip"));
    dtpTrip->setCalendarPopup(true);
    dtpTrip->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cmbDriver = pickList(frame, "cmbDriver");
    cmbStaff = pickList(frame, "cmbStaff");
    auto* odometer = new QGroupBox(QStringLiteral("Odometer Reading"), frame);
    txtStartReading = new QLineEdit(odometer);
    txtStartReading->setObjectName(QStringLiteral("txtStartReading"));
    txtEndReading = new QLineEdit(odometer);
    txtEndReading->setObjectName(QStringLiteral("txtEndReading"));
    auto* odoGrid = new QGridLayout(odometer);
    odoGrid->addWidget(new QLabel(QStringLiteral("Starting :"), odometer), 0, 0);
    odoGrid->addWidget(txtStartReading, 0, 1);
    odoGrid->addWidget(new QLabel(QStringLiteral("Ending :"), odometer), 1, 0);
    odoGrid->addWidget(txtEndReading, 1, 1);

    auto* vehicleCell = new QHBoxLayout;
    vehicleCell->addWidget(lblVehID);
    vehicleCell->addWidget(cmbVehid);
    auto* grid = new QGridLayout;
    grid->addWidget(kind, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vehicle :"), frame), 1, 0);
    grid->addLayout(vehicleCell, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Reg No :"), frame), 2, 0);
    grid->addWidget(lblRegno, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Date of Trip :"), frame), 3, 0);
    grid->addWidget(dtpTrip, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bus Driver :"), frame), 4, 0);
    grid->addWidget(cmbDriver, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bus Coordinator :"), frame), 5, 0);
    grid->addWidget(cmbStaff, 5, 1);
    grid->addWidget(odometer, 0, 2, 3, 1);
    grid->setColumnStretch(1, 1);

    // The station area, and the reason of another trip laid over it.
    fmeTrip = new QFrame(frame);
    fmeTrip->setObjectName(QStringLiteral("fmeTrip"));
    cmbStation = pickList(fmeTrip, "cmbStation");
    dtpArriveTime = timePicker(fmeTrip, "dtpArriveTime");
    dtpDepTime = timePicker(fmeTrip, "dtpDepTime");
    connect(dtpArriveTime, &QTimeEdit::timeChanged, this, [this](QTime time) { dtpDepTime->setTime(time); });
    cmdAddFlex = new QToolButton(fmeTrip);
    cmdAddFlex->setObjectName(QStringLiteral("cmdAddFlex"));
    cmdAddFlex->setArrowType(Qt::DownArrow);
    cmdAddFlex->setToolTip(QStringLiteral("Add to List below"));
    connect(cmdAddFlex, &QToolButton::clicked, this, [this] { cmdAddFlex_Click(); });
    flxRoute = new QTableWidget(0, 4, fmeTrip);
    flxRoute->setObjectName(QStringLiteral("flxRoute"));
    flxRoute->horizontalHeader()->hide();
    flxRoute->verticalHeader()->hide();
    flxRoute->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxRoute->setColumnHidden(0, true);
    flxRoute->setColumnWidth(1, 260);
    flxRoute->setColumnWidth(2, 110);
    flxRoute->setColumnWidth(3, 110);
    txtCell = timePicker(flxRoute->viewport(), "txtCell");
    txtCell->hide();
    txtCell->installEventFilter(this);
    connect(flxRoute, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && (column == 2 || column == 3))
            ShowCellPicker();
    });
    connect(txtCell, &QTimeEdit::timeChanged, this, [this](QTime time) {
        // The picker writes the time columns only, whatever cell is current.
        const int row = flxRoute->currentRow();
        const int column = flxRoute->currentColumn();
        if (!txtCell->isHidden() && row >= 0 && (column == 2 || column == 3))
            flxRoute->setItem(row, column, new QTableWidgetItem(shownTime(time)));
    });
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral(" Station"), fmeTrip), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Time of Arrival"), fmeTrip), 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Time of Dep."), fmeTrip), 0, 2);
    entry->addWidget(cmbStation, 1, 0);
    entry->addWidget(dtpArriveTime, 1, 1);
    entry->addWidget(dtpDepTime, 1, 2);
    entry->addWidget(cmdAddFlex, 1, 3);
    entry->setColumnStretch(0, 1);
    auto* tripLayout = new QVBoxLayout(fmeTrip);
    tripLayout->setContentsMargins(0, 0, 0, 0);
    tripLayout->addLayout(entry);
    tripLayout->addWidget(flxRoute);

    fmeOther = new QGroupBox(frame);
    fmeOther->setObjectName(QStringLiteral("fmeOther"));
    txtReason = new QLineEdit(fmeOther);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    txtReason->setMaxLength(250);
    auto* otherLayout = new QVBoxLayout(fmeOther);
    otherLayout->addWidget(new QLabel(QStringLiteral(" Reason :"), fmeOther));
    otherLayout->addWidget(txtReason);
    otherLayout->addStretch();

    auto* stack = new QStackedLayout;
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(fmeTrip);
    stack->addWidget(fmeOther);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addLayout(stack, 1);
}

bool frmTripSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCell && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = flxRoute->currentRow();
        const int column = flxRoute->currentColumn();
        if (key == Qt::Key_Escape) {
            txtCell->hide();
            return true;
        }
        if (key == Qt::Key_Down && row + 1 < flxRoute->rowCount()) {
            flxRoute->setCurrentCell(row + 1, column);
            return true;
        }
        if (key == Qt::Key_Up && row > 0) {
            flxRoute->setCurrentCell(row - 1, column);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmTripSheet::ShowCellPicker()
{
    const int row = flxRoute->currentRow();
    const int column = flxRoute->currentColumn();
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

void frmTripSheet::SetButtons(bool editing)
{
    for (int i : {NewOp, EditOp, DeleteOp, ExitOp})
        cmdOprn[i]->setEnabled(!editing);
    cmdOprn[SaveOp]->setEnabled(editing);
    cmdOprn[CancelOp]->setEnabled(editing);
}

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

void frmTripSheet::optOther_Click()
{
    optOther->setChecked(true);
    fmeOther->show();
    fmeOther->raise();
    cmbRoute->setCurrentIndex(-1);
    cmbRoute->setEnabled(false);
    cmbStaff->setCurrentIndex(-1);
    cmbStaff->setEnabled(false);
    lblVehID->hide();
    cmbVehid->show();
}

void frmTripSheet::LoadDriver(int vehicleId)
{
    cmbDriver->clear();
    for (const StaffEntry& entry : vehicle_drivers::driversOfVehicle(modMain::gcnMain(), vehicleId))
        cmbDriver->addItem(staffItem(entry), entry.code);
    cmbDriver->setCurrentIndex(-1);
}

void frmTripSheet::LoadMeter(int vehicleId)
{
    if (m_mode != NewSheet)
        return;
    txtStartReading->setText(readingText(trip_sheets::lastEndReading(modMain::gcnMain(), vehicleId)));
}

void frmTripSheet::appendStation(const TripStation& station)
{
    const int row = flxRoute->rowCount();
    flxRoute->insertRow(row);
    auto* id = new QTableWidgetItem(QString::number(station.locId));
    id->setData(Qt::UserRole, station.locId);
    flxRoute->setItem(row, 0, id);
    flxRoute->setItem(row, 1, new QTableWidgetItem(station.name));
    flxRoute->setItem(row, 2, new QTableWidgetItem(shownTime(station.arrival)));
    flxRoute->setItem(row, 3, new QTableWidgetItem(shownTime(station.departure)));
}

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
        const QList<TripStation> stops = trip_sheets::routeStops(database, routeId);
        cmbStation->clear();
        for (const TripStation& stop : stops)
            cmbStation->addItem(QString::number(stop.locId) + QStringLiteral("  ") + stop.name, stop.locId);
        cmbStation->setCurrentIndex(-1);
        if (!lblVehID->text().isEmpty()) {
            LoadDriver(lblVehID->text().toInt());
            LoadMeter(lblVehID->text().toInt());
        }
        txtCell->hide();
        flxRoute->setRowCount(0);
        for (const TripStation& stop : stops)
            appendStation(stop);
    });
}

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
    appendStation({cmbStation->currentData().toInt(), text.mid(text.indexOf(QLatin1String("  ")) + 2),
                   dtpArriveTime->time(), dtpDepTime->time()});
}

void frmTripSheet::ClearTrip()
{
    txtTripID->clear();
    for (QComboBox* list : {cmbRoute, cmbStation, cmbDriver, cmbStaff, cmbVehid})
        list->setCurrentIndex(-1);
    lblVehID->clear();
    lblRegno->clear();
    txtStartReading->clear();
    txtEndReading->clear();
    txtReason->clear();
    dtpTrip->setDate(platform::today());
    dtpArriveTime->setTime(QTime(0, 0));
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
        m_mode = NewSheet;
        txtTripID->setEnabled(false);
        txtTripID->setReadOnly(true);
        SetButtons(true);
        optTrip_Click();
        cmbRoute->setFocus();
        break;
    case EditOp:
        if (txtTripID->text().trimmed().isEmpty())
            return;
        fmeMain->setEnabled(true);
        txtTripID->setEnabled(false);
        txtTripID->setReadOnly(true);
        SetButtons(true);
        m_mode = EditingSheet;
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
        cmbRoute->setEnabled(false);
        txtTripID->setEnabled(true);
        txtTripID->setReadOnly(false);
        m_mode = Browsing;
        SetButtons(false);
        break;
    case ExitOp:
        close();
        break;
    default:
        break;
    }
}

void frmTripSheet::SaveTrip()
{
    if (m_mode == Browsing)
        return;
    TripSheet sheet;
    const bool saved = ui::runShowingFailure(
        [&] {
            sheet.id = m_mode == NewSheet ? 0 : txtTripID->text().trimmed().toInt();
            sheet.daily = optTrip->isChecked();
            if (sheet.daily && cmbRoute->currentIndex() < 0)
                throw std::runtime_error("Choose the route of the daily trip.");
            sheet.routeId = cmbRoute->currentData().toInt();
            sheet.vehicleId = sheet.daily ? lblVehID->text().toInt() : cmbVehid->currentData().toInt();
            if (sheet.vehicleId == 0 || (!sheet.daily && cmbVehid->currentIndex() < 0))
                throw std::runtime_error("Choose the vehicle of the trip.");
            if (cmbDriver->currentIndex() < 0)
                throw std::runtime_error("Choose the bus driver.");
            if (sheet.daily && cmbStaff->currentIndex() < 0)
                throw std::runtime_error("Choose the bus coordinator.");
            sheet.date = dtpTrip->date();
            sheet.odoStart = readingIn(txtStartReading, QStringLiteral("starting"));
            sheet.odoEnd = readingIn(txtEndReading, QStringLiteral("ending"));
            sheet.driverId = cmbDriver->currentData().toString();
            sheet.staffId = cmbStaff->currentData().toString();
            sheet.reason = txtReason->text().trimmed();
            for (int row = 0; row < flxRoute->rowCount(); ++row) {
                auto cellText = [&](int column) {
                    const QTableWidgetItem* item = flxRoute->item(row, column);
                    return item ? item->text() : QString();
                };
                sheet.stations.push_back({flxRoute->item(row, 0)->data(Qt::UserRole).toInt(), cellText(1),
                                          timeFromShown(cellText(2)), timeFromShown(cellText(3))});
            }
            trip_sheets::saveSheet(modMain::gcnMain(), sheet);
        },
        QStringLiteral("Save Error"));
    if (!saved)
        return;
    txtTripID->setText(QString::number(sheet.id));
    m_mode = Browsing;
    SetButtons(false);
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
    const int id = txtTripID->text().trimmed().toInt();
    const bool wasLocked = txtTripID->isReadOnly();
    // Nothing of the sheet shown before stays, whether this one is found or not.
    ClearTrip();
    txtTripID->setText(QString::number(id));
    txtTripID->setReadOnly(wasLocked);
    std::optional<TripSheet> sheet;
    ui::runShowingFailure([&] { sheet = trip_sheets::loadSheet(modMain::gcnMain(), id); });
    if (!sheet) {
        ui::MsgBox(QStringLiteral("No record to view!!"), ui::MsgButtons::Ok, ui::MsgIcon::Information, QStringLiteral("Trip Sheet"));
        return;
    }
    showSheet(*sheet);
}

void frmTripSheet::showSheet(const TripSheet& sheet)
{
    txtTripID->setText(QStringLiteral("%1").arg(sheet.id, 3, 10, QLatin1Char('0')));
    dtpTrip->setDate(sheet.date);
    lblVehID->setText(QString::number(sheet.vehicleId));
    cmbVehid->setCurrentIndex(cmbVehid->findData(sheet.vehicleId));
    lblRegno->setText(sheet.regNo);
    ui::runShowingFailure([&] { LoadDriver(sheet.vehicleId); });
    int driver = cmbDriver->findData(sheet.driverId);
    if (driver < 0) {
        // A driver no longer assigned to the vehicle is still the sheet's driver.
        cmbDriver->addItem(staffItem({sheet.driverId, sheet.driverName}), sheet.driverId);
        driver = cmbDriver->count() - 1;
    }
    cmbDriver->setCurrentIndex(driver);
    txtStartReading->setText(readingText(sheet.odoStart));
    txtEndReading->setText(readingText(sheet.odoEnd));
    if (sheet.daily) {
        optTrip_Click();
        cmbRoute->setCurrentIndex(cmbRoute->findData(sheet.routeId));
        cmbStaff->setCurrentIndex(cmbStaff->findData(sheet.staffId));
        ui::runShowingFailure([&] {
            cmbStation->clear();
            for (const TripStation& stop : trip_sheets::routeStops(modMain::gcnMain(), sheet.routeId))
                cmbStation->addItem(QString::number(stop.locId) + QStringLiteral("  ") + stop.name, stop.locId);
            cmbStation->setCurrentIndex(-1);
        });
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
    const QString id = QString::number(txtTripID->text().trimmed().toInt());
    rptVeh.reset();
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
