// The layout of the route window: its two tabs, their controls and the connections.
#include "transport/routes_window.h"

#include "platform/ui/column_limits.h"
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

// Builds both tabs before any data is read, because ViewRoute fills controls on each of them: the
// route fields on the first, lblRoute and the grid on the second.
frmRoutes::frmRoutes(QWidget* parent) : QDialog(parent), rptLoc(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmRoutes"));
    setWindowTitle(QStringLiteral("Routes & Boarding Points"));
    sstRoute = new QTabWidget(this);
    sstRoute->setObjectName(QStringLiteral("sstRoute"));
    auto* routeTab = new QWidget;
    auto* pointTab = new QWidget;
    sstRoute->addTab(routeTab, QStringLiteral("Routes:"));
    sstRoute->addTab(pointTab, QStringLiteral(" Boarding Points:"));
    buildRouteTab(routeTab);
    buildPointTab(pointTab);
    ui::feedsTable(this, QStringLiteral("Routes"));
    ui::feedsColumn(txtLocation, QStringLiteral("BoardLocation"), QStringLiteral("slocationname"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstRoute);
    // Connected after the tabs are added, since adding the first one to an empty QTabWidget
    // changes the current index. The signal carries the new index only, so m_currentTab supplies
    // the tab being left.
    connect(sstRoute, &QTabWidget::currentChanged, this, [this] { sstRoute_Click(m_currentTab); });
    resize(620, 460);
    ui::centerInClientArea(this);

    // Routes come first, so they are on show even if reading the vehicles fails. LoadVehicleID
    // then shows the route again to pick its vehicle from the filled list.
    ui::runShowingFailure([this] {
        LoadRoutes(0);
        LoadVehicleID();
    });
    LockRouteFields(true);
    // Follows the loading because the buttons and the scroll bar depend on whether a route is
    // shown.
    SetButtons(ui::EntryMode::Browsing);
    LockLocation(true);
}

// Creates the route fields, the scroll bar that steps through the routes and the row of buttons
// that ends in cmdOprn_Click.
void frmRoutes::buildRouteTab(QWidget* tab)
{
    txtRouteID = new QLineEdit(tab);
    txtRouteID->setObjectName(QStringLiteral("txtRouteID"));
    // The id comes from the database and is never typed; SaveRoute reads it back from this field.
    txtRouteID->setReadOnly(true);
    txtRouteID->setMaximumWidth(80);
    txtRouteName = new QLineEdit(tab);
    txtRouteName->setObjectName(QStringLiteral("txtRouteName"));
    txtRouteName->setMaxLength(50);
    ui::attachKeyFilter(txtRouteName, [](int key) { return modMain::UpperKey(key); });
    txtNotes = new QPlainTextEdit(tab);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    cmbVehicleID = new QComboBox(tab);
    cmbVehicleID->setObjectName(QStringLiteral("cmbVehicleID"));
    hsRoute = new QScrollBar(Qt::Horizontal, tab);
    hsRoute->setObjectName(QStringLiteral("hsRoute"));
    // Each move of the bar shows another route. LoadRoutes blocks this signal while it sets the
    // bar itself.
    connect(hsRoute, &QScrollBar::valueChanged, this, [this] { ViewRoute(); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Route ID:"), tab), 0, 0);
    grid->addWidget(txtRouteID, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Route:"), tab), 1, 0);
    grid->addWidget(txtRouteName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Notes:"), tab), 2, 0, Qt::AlignTop);
    grid->addWidget(txtNotes, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Vehicle ID :"), tab), 3, 0);
    grid->addWidget(cmbVehicleID, 3, 1);
    grid->addWidget(hsRoute, 4, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    cmdOprn.build(tab, buttons, ui::OperationRow::standardButtons(), [this](int i) { cmdOprn_Click(i); });
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

// Creates the entry fields, the grid and its buttons. Enter leads from the name to the arrival,
// then the departure, then into the grid, so a list of points can be typed without the mouse.
void frmRoutes::buildPointTab(QWidget* tab)
{
    lblRoute = new QLabel(tab);
    lblRoute->setObjectName(QStringLiteral("lblRoute"));
    // The label's font cannot be changed in place, so a copy is made bold and set back.
    QFont bold = lblRoute->font();
    bold.setBold(true);
    lblRoute->setFont(bold);
    txtLocation = new QLineEdit(tab);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    txtLocation->setMaxLength(50);
    dtpArrive = timePicker(tab, "dtpArrive");
    dtpDeparture = timePicker(tab, "dtpDeparture");
    cmdAddFlex = new QToolButton(tab);
    cmdAddFlex->setObjectName(QStringLiteral("cmdAddFlex"));
    cmdAddFlex->setArrowType(Qt::DownArrow);
    cmdAddFlex->setToolTip(QStringLiteral("Add to List below"));
    connect(cmdAddFlex, &QToolButton::clicked, this, [this] { cmdAddFlex_Click(); });
    // Key 13 is Enter. The focus moves on only when ValidateLocation accepts the name; otherwise
    // it stays here. The filter gives 0 for Enter and any other key unchanged.
    ui::attachKeyFilter(txtLocation, [this](int key) {
        if (key == 13 && ValidateLocation())
            dtpArrive->setFocus();
        return key == 13 ? 0 : key;
    });
    ui::attachKeyFilter(dtpArrive, [this](int key) {
        if (key == 13)
            dtpDeparture->setFocus();
        return key;
    });
    // Enter here does the same as a click on the arrow button, so both ways of adding share one
    // path.
    ui::attachKeyFilter(dtpDeparture, [this](int key) {
        if (key == 13)
            cmdAddFlex_Click();
        return key;
    });

    // Starts with the single blank row that pointRows leaves out of its count. The five columns
    // are those setGridRow fills.
    flxPoint = new QTableWidget(1, 5, tab);
    flxPoint->setObjectName(QStringLiteral("flxPoint"));
    flxPoint->horizontalHeader()->hide();
    flxPoint->verticalHeader()->hide();
    // Cells change only through the code, which keeps the names under the duplicate check in
    // AddToList.
    flxPoint->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxPoint->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, as m_selectedRow can name only one for Edit and Delete.
    flxPoint->setSelectionMode(QAbstractItemView::SingleSelection);
    flxPoint->setColumnWidth(0, 34);
    flxPoint->setColumnWidth(1, 250);
    // The charge is not shown but must stay in the grid, since SaveBoardLocations reads it back
    // from this column.
    flxPoint->setColumnHidden(2, true);
    flxPoint->setColumnWidth(3, 100);
    flxPoint->setColumnWidth(4, 100);
    // The row is -1 when no cell is current. The last index is then kept, so m_selectedRow may lie
    // past the end of a shorter grid; cmdTool_Click checks it before use.
    connect(flxPoint, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            m_selectedRow = row;
    });

    auto* inputs = new QGridLayout;
    inputs->addWidget(new QLabel(QStringLiteral("Boarding Location:"), tab), 0, 0);
    inputs->addWidget(new QLabel(QStringLiteral("Arrival:"), tab), 0, 1);
    inputs->addWidget(new QLabel(QStringLiteral("Departure:"), tab), 0, 2);
    inputs->addWidget(txtLocation, 1, 0);
    inputs->addWidget(dtpArrive, 1, 1);
    inputs->addWidget(dtpDeparture, 1, 2);
    inputs->addWidget(cmdAddFlex, 1, 3);
    inputs->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    // The same set of buttons as on the route tab, but the index goes to cmdTool_Click and acts on
    // points. SetToolButtons later switches them one by one.
    cmdTool.build(tab, buttons, ui::OperationRow::standardButtons(), [this](int i) { cmdTool_Click(i); },
                  QStringLiteral("cmdTool%1"));
    cmdRptBoard = new QPushButton(QStringLiteral("&Print"), tab);
    cmdRptBoard->setObjectName(QStringLiteral("cmdRptBoard"));
    cmdRptBoard->setToolTip(QStringLiteral("View Report"));
    connect(cmdRptBoard, &QPushButton::clicked, this, [this] { cmdRptBoard_Click(); });
    buttons->addWidget(cmdRptBoard);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(lblRoute);
    layout->addLayout(inputs);
    layout->addWidget(flxPoint);
    layout->addLayout(buttons);
}

} // namespace transport
