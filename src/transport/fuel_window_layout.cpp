// The layout of the fuel window: its frames, controls and buttons.
#include "transport/fuel_window.h"

#include "platform/clock.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "transport/routes.h"
#include "vehicles/form_parts.h"
#include "vehicles/window_opening.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace transport {

namespace {

// The object name repeats the member's name, so the picker can be found by it. It is read as
// Latin-1, so names stay plain ASCII.
QDateEdit* datePicker(QWidget* parent, const char* name)
{
    QDateEdit* picker = shell::proposedDatePicker(parent);
    picker->setObjectName(QString::fromLatin1(name));
    return picker;
}

// Makes a list that starts without rows and hidden. It is a bare child of the window and goes into
// no layout, so whatever shows it also decides where it lies. Cells cannot be edited and a click
// selects the whole row, because the list is there to pick from.
QTableWidget* dropDown(QWidget* parent, const char* name, int columns)
{
    auto* list = new QTableWidget(0, columns, parent);
    list->setObjectName(QString::fromLatin1(name));
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->hide();
    return list;
}

} // namespace

// The report control gets its connection in the initialiser list, so modMain::gcnMain() has to be
// usable before the window is made. The body then builds the frames from top to bottom, puts them
// into the main layout and wires the inputs last.
frmFuel::frmFuel(QWidget* parent) : QDialog(parent), rptFuel(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmFuel"));
    setWindowTitle(QStringLiteral("FUEL"));
    txtId = vehicles::namedBox(this, "txtId");
    DTPicker2 = datePicker(this, "DTPicker2");
    txtVehicleid = vehicles::namedBox(this, "txtVehicleid");
    txtRegno = vehicles::namedBox(this, "txtRegno");
    // Read-only rather than disabled: the number can still be selected and copied, but not typed
    // over.
    txtRegno->setReadOnly(true);
    // This grid has no parent yet; it gets its owner when the main layout takes it in below.
    auto* top = new QGridLayout;
    vehicles::addCaptionedFields(top, this, 2,
                                 {{QStringLiteral("Entry No :"), txtId},
                                  {QStringLiteral("Entry Date :"), DTPicker2},
                                  {QStringLiteral("Vehicle Id :"), txtVehicleid},
                                  {QStringLiteral("Registration No :"), txtRegno}});

    auto* last = new QGroupBox(this);
    DTPicker3 = datePicker(last, "DTPicker3");
    DTPicker3->setEnabled(false);
    txtlMeter = vehicles::namedBox(last, "txtlMeter");
    txtlQuantity = vehicles::namedBox(last, "txtlQuantity");
    txtMileage = vehicles::namedBox(last, "txtMileage");
    // A grid made with the group box as parent installs itself there, so no pointer to it needs
    // keeping.
    vehicles::addCaptionedFields(new QGridLayout(last), last, 1,
                                 {{QStringLiteral("Date Last Refueled:"), DTPicker3},
                                  {QStringLiteral("Last MeterReading:"), txtlMeter},
                                  {QStringLiteral("Quantity:"), txtlQuantity},
                                  {QStringLiteral("Mileage:"), txtMileage}});
    // The last filling is shown, never typed.
    for (QLineEdit* lastFill : {txtlMeter, txtlQuantity, txtMileage})
        lastFill->setEnabled(false);

    auto* present = new QGroupBox(this);
    DTPicker1 = datePicker(present, "DTPicker1");
    txtpMeter = vehicles::namedBox(present, "txtpMeter");
    cmbPump = new QComboBox(present);
    cmbPump->setObjectName(QStringLiteral("cmbPump"));
    cmdPump = new QPushButton(QStringLiteral("..."), present);
    cmdPump->setObjectName(QStringLiteral("cmdPump"));
    cmdPump->setMaximumWidth(32);
    txtQuantity = vehicles::namedBox(present, "txtQuantity");
    txtAmount = vehicles::namedBox(present, "txtAmount");
    auto* pumpRow = new QHBoxLayout;
    pumpRow->addWidget(cmbPump, 1);
    pumpRow->addWidget(cmdPump);
    // Rows 0 and 1 take the date and the meter reading, row 2 the pump, and rows 3 and 4 the
    // quantity and the amount.
    auto* presentGrid = new QGridLayout(present);
    vehicles::addCaptionedFields(presentGrid, present, 1,
                                 {{QStringLiteral("Date Refueled:"), DTPicker1},
                                  {QStringLiteral("Present Meter Reading:"), txtpMeter}});
    // The pump row is laid by hand because its cell holds two widgets, the combo box and its
    // button. The fields added after it start at row 3 for that reason; another field above the
    // pump would move both numbers.
    presentGrid->addWidget(new QLabel(QStringLiteral("Pump:"), present), 2, 0);
    presentGrid->addLayout(pumpRow, 2, 1);
    vehicles::addCaptionedFields(presentGrid, present, 1,
                                 {{QStringLiteral("Quantity:"), txtQuantity}, {QStringLiteral("Amount:"), txtAmount}}, 3);
    auto* frames = new QHBoxLayout;
    frames->addWidget(last);
    frames->addWidget(present);

    auto* bill = new QGroupBox(this);
    // The three radio buttons share one parent, which makes Qt treat them as exclusive: checking
    // one unchecks the others. Option3 is hidden and so cannot be clicked, but it still belongs to
    // the group.
    Option1 = new QRadioButton(QStringLiteral("Bill/Receipt No"), bill);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Credit No"), bill);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3 = new QRadioButton(QStringLiteral("Petro Card"), bill);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option3->hide();
    Option1->setChecked(true);
    txtBillNo = vehicles::namedBox(bill, "txtBillNo");
    txtBillNo->setMaxLength(30);
    auto* billRow = new QHBoxLayout(bill);
    billRow->addWidget(Option1);
    billRow->addWidget(Option2);
    billRow->addWidget(Option3);
    billRow->addWidget(txtBillNo, 1);

    auto* buttons = new QHBoxLayout;
    // The list in braces sets the order of the buttons in the row, and the click handler receives
    // the Operation number. Moving a button means changing this list, not the enum.
    cmdOprn.build(this, buttons, vehicles::fleetRecordButtons(), [this](int index) { cmdOprn_Click(index); },
                  QStringLiteral("cmdOprn%1"),
                  {NewOp, EditOp, DeleteOp, SaveOp, PrintOp, CancelOp, ExitOp});
    cmdOprn.setExitWhileEntering(true);
    cmdRptDisease = new QPushButton(QStringLiteral("&Report"), this);
    cmdRptDisease->setObjectName(QStringLiteral("cmdRptDisease"));
    buttons->addWidget(cmdRptDisease);
    // The pump window opens modeless, so this window stays usable beside it and can be told to
    // reload its pumps. The report window opens modal over this one.
    connect(cmdPump, &QPushButton::clicked, this, [] { vehicles::showModeless(QStringLiteral("frmPump")); });
    connect(cmdRptDisease, &QPushButton::clicked, this, [this] { vehicles::showModalOver(this, QStringLiteral("frmRptfuel")); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch of 1 gives the two fill frames the extra height when the window grows.
    layout->addLayout(frames, 1);
    layout->addWidget(bill);
    layout->addLayout(buttons);

    // Made after the other widgets on purpose: Qt stacks later children above earlier ones, so a
    // list that is shown covers the fields instead of lying beneath them.
    flxDetails = dropDown(this, "flxDetails", 4);
    flexVehicle = dropDown(this, "flexVehicle", 2);
    // The signal also carries a column; the lambda takes only the row, and Qt drops the rest.
    connect(flxDetails, &QTableWidget::cellClicked, this, [this](int row) { flxDetails_Click(row); });
    connect(flexVehicle, &QTableWidget::cellClicked, this, [this](int row) { flexVehicle_Click(row); });

    // The size is set before the window is centred, so that the centre is worked out from the
    // final size.
    resize(640, 400);
    ui::centerInClientArea(this);
    // Has to stay last, since it works on boxes that are null until the code above has made them.
    wireInputs();
}

} // namespace transport
