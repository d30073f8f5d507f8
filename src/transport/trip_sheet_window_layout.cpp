// The layout of the trip sheet window: the entry frame, the station grid and the buttons.
#include "transport/trip_sheet_window.h"

#include "platform/clock.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "transport/time_of_day.h"
#include "transport/vehicle_drivers.h"
#include "vehicles/form_parts.h"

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

// The parent owns the list, and the object name lets it be found by that name.
QComboBox* pickList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// A typed reading: nothing when empty; a text that is not a number is refused.

} // namespace

// Builds the widgets, fills the lists and leaves the window in Browsing. The order matters:
// buildEntry creates the staff, vehicle, driver and station lists and the trip buttons, which the
// later steps use without checking for null.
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
    // The index handed over is switched on in cmdOprn_Click, so the buttons' numbering has to
    // agree with the Operation enum, from 0 for New to 5 for Exit.
    cmdOprn.build(this, buttons, ui::OperationRow::standardButtons(), [this](int i) { cmdOprn_Click(i); });
    cmdReport = new QPushButton(QStringLiteral("Print"), this);
    cmdReport->setObjectName(QStringLiteral("cmdReport"));
    cmdReport->setToolTip(QStringLiteral("View Trip Details"));
    connect(cmdReport, &QPushButton::clicked, this, [this] { cmdReport_Click(); });
    buttons->addWidget(cmdReport);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fmeMain, 1);
    layout->addLayout(buttons);

    // The id box loads a sheet when Enter, seen here as 13, gets through the number filter and the
    // box is not blank. The filter's answer is returned in every case, so it still decides about
    // the other keys.
    ui::attachKeyFilter(txtTripID, [this](int key) {
        const int passed = modMain::SignedNumberKeyFilter(key, txtTripID->text());
        if (passed == 13 && !txtTripID->text().trimmed().isEmpty())
            ViewTripSheet();
        return passed;
    });
    // The activated signal comes from a choice by the user, not from setCurrentIndex. With
    // currentIndexChanged, showSheet would set off cmbRoute_Click and have the sheet's recorded
    // stations replaced by the route's stops.
    connect(cmbRoute, &QComboBox::activated, this, [this] { cmbRoute_Click(); });

    resize(680, 560);
    ui::centerInClientArea(this);
    // The three lists are filled in turn inside one guarded block. If one query fails, the lists
    // after it stay empty and the constructor still goes on to finish the window.
    ui::runShowingFailure([this] {
        db::Database& database = modMain::gcnMain();
        for (const Route& route : trip_sheets::routes(database))
            ui::addShownEntry(cmbRoute, QString::number(route.id) + QStringLiteral(" - ") + route.name, route.id,
                              route.name);
        for (const StaffEntry& entry : vehicle_drivers::staffList(database))
            ui::addShownEntry(cmbStaff, entry.listText(), entry.code, entry.name);
        // The list shows the vehicle id alone; cmbVehid_Click looks up the registration number
        // once one is picked.
        for (const Vehicle& vehicle : routes::vehicles(database))
            cmbVehid->addItem(QString::number(vehicle.id), vehicle.id);
    });
    // Filling an empty combo box selects its first entry, so the selections are cleared to keep a
    // route or coordinator nobody chose from being saved.
    for (QComboBox* list : {cmbRoute, cmbStaff, cmbVehid, cmbDriver, cmbStation})
        list->setCurrentIndex(-1);
    optTrip->setChecked(true);
    // Brings the visible panels, the vehicle label and the vehicle list into line with the daily
    // kind, which setChecked alone does not do.
    optTrip_Click();
    SetButtons(ui::EntryMode::Browsing);
    // Entry stays locked until New or Edit. Widgets inside a disabled frame stay unusable even
    // where optTrip_Click has enabled them.
    fmeMain->setEnabled(false);
}

// Creates the entry widgets inside the frame and connects their signals. It is meant to run once,
// from the constructor, as it assigns the member pointers and sets the frame's layout.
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
    // ClearTrip puts the same proposed date back, so a cleared window matches a newly opened one.
    dtpTrip = new QDateEdit(shell::proposedDate(), frame);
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
    vehicles::addCaptionedFields(odoGrid, odometer, 1,
                                 {{QStringLiteral("Starting :"), txtStartReading}, {QStringLiteral("Ending :"), txtEndReading}});

    // The label and the list share one grid cell because one of them is shown at a time: the label
    // for a daily trip, the list for another trip.
    auto* vehicleCell = new QHBoxLayout;
    vehicleCell->addWidget(lblVehID);
    vehicleCell->addWidget(cmbVehid);
    auto* grid = new QGridLayout;
    grid->addWidget(kind, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vehicle :"), frame), 1, 0);
    grid->addLayout(vehicleCell, 1, 1);
    vehicles::addCaptionedFields(grid, frame, 1,
                                 {{QStringLiteral("Reg No :"), lblRegno},
                                  {QStringLiteral("Date of Trip :"), dtpTrip},
                                  {QStringLiteral("Bus Driver :"), cmbDriver},
                                  {QStringLiteral("Bus Coordinator :"), cmbStaff}},
                                 2);
    grid->addWidget(odometer, 0, 2, 3, 1);
    grid->setColumnStretch(1, 1);

    // The station area, and the reason of another trip laid over it.
    fmeTrip = new QFrame(frame);
    fmeTrip->setObjectName(QStringLiteral("fmeTrip"));
    cmbStation = pickList(fmeTrip, "cmbStation");
    dtpArriveTime = timePicker(fmeTrip, "dtpArriveTime");
    dtpDepTime = timePicker(fmeTrip, "dtpDepTime");
    // Setting the arrival sets the departure to the same time, so a stop at 07:05 needs no second
    // entry. The departure has to be changed after the arrival, since a later change of arrival
    // overwrites it.
    connect(dtpArriveTime, &QTimeEdit::timeChanged, this, [this](QTime time) { dtpDepTime->setTime(time); });
    cmdAddFlex = new QToolButton(fmeTrip);
    cmdAddFlex->setObjectName(QStringLiteral("cmdAddFlex"));
    cmdAddFlex->setArrowType(Qt::DownArrow);
    cmdAddFlex->setToolTip(QStringLiteral("Add to List below"));
    connect(cmdAddFlex, &QToolButton::clicked, this, [this] { cmdAddFlex_Click(); });
    // The four columns are station id, name, arrival and departure, in the order appendStation
    // fills them and SaveTrip reads them.
    flxRoute = new QTableWidget(0, 4, fmeTrip);
    flxRoute->setObjectName(QStringLiteral("flxRoute"));
    flxRoute->horizontalHeader()->hide();
    flxRoute->verticalHeader()->hide();
    // The cells cannot be typed into; times are changed through the picker laid over them, which
    // keeps their text in the form timeFromShown can read.
    flxRoute->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The id column is out of sight but needed, as SaveTrip takes each station's id from it.
    flxRoute->setColumnHidden(0, true);
    flxRoute->setColumnWidth(1, 260);
    flxRoute->setColumnWidth(2, 110);
    flxRoute->setColumnWidth(3, 110);
    // As a child of the viewport, the picker can be placed with the cell rectangle just as the
    // grid reports it.
    txtCell = timePicker(flxRoute->viewport(), "txtCell");
    txtCell->hide();
    txtCell->installEventFilter(this);
    // Mouse clicks and the row changes made in eventFilter both arrive here. The row is -1 when
    // the grid is emptied, and then no picker is opened.
    connect(flxRoute, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && (column == 2 || column == 3))
            ShowCellPicker();
    });
    connect(txtCell, &QTimeEdit::timeChanged, this, [this](QTime time) {
        // The picker writes the time columns only, whatever cell is current.
        const int row = flxRoute->currentRow();
        const int column = flxRoute->currentColumn();
        // A change of time goes into the cell at once, so there is no confirming step: 14:30 is
        // written as "02:30 PM". isHidden looks at the picker's own state, not at whether its
        // parents are on screen. The table owns the new item and deletes the one it replaces.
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
    // The box takes no more than 250 characters, and longer pasted text is cut to that length.
    txtReason->setMaxLength(250);
    ui::feedsColumn(txtReason, QStringLiteral("TripSheetHDR"), QStringLiteral("TripReason"));
    auto* otherLayout = new QVBoxLayout(fmeOther);
    otherLayout->addWidget(new QLabel(QStringLiteral(" Reason :"), fmeOther));
    otherLayout->addWidget(txtReason);
    otherLayout->addStretch();

    auto* stack = new QStackedLayout;
    // StackAll leaves both panels in the same space without hiding either, so optTrip_Click and
    // optOther_Click do the switching with show and hide. A current index on the stack would not
    // choose between them.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(fmeTrip);
    stack->addWidget(fmeOther);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    // The stretch gives spare height to the station grid or the reason panel and leaves the fields
    // above at their natural size.
    layout->addLayout(stack, 1);
}

} // namespace transport
