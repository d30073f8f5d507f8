/*
 * Builds the controls of the maintenance window, lays them out and wires their signals and keys.
 * buildLayout creates the widgets, the button row and the vehicle drop list and connects them to
 * the handlers of frmMaintain; attachKeys then hangs key filters on the same widgets. attachKeys
 * has to run after buildLayout, because its filters take the widget pointers as they stand at that
 * moment, and these are null before. The widgets created here have the window or one of its frames
 * as parent, so Qt frees them with the window.
 */
#include "vehicles/maintenance_window.h"

#include "platform/ui/click_label.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/number_box.h"
#include "platform/ui/query_table_model.h"
#include "shell/shared_procedures.h"
#include "vehicles/form_parts.h"
#include "vehicles/window_opening.h"
#include "platform/ui/standard_icon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

// The controls of the maintenance window, their places and their keys.
namespace vehicles {

namespace {

// Makes a small button that opens another window. Auto-default is off because QDialog would
// otherwise let Enter in a text box press such a button, and here Enter moves between fields.
QPushButton* dots(QWidget* parent, const char* name, const QString& tip)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    button->setMaximumWidth(32);
    return button;
}

} // namespace

void frmMaintain::buildLayout()
{
    Label7 = new ui::ClickLabel(QStringLiteral("Entry No :"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Text1 = namedBox(this, "Text1");
    auto* entryDate = new QLabel(QStringLiteral("Entry Date :"), this);
    dtpDate = datePicker(this, "dtpDate");
    auto* top = new QHBoxLayout;
    top->addWidget(Label7);
    top->addWidget(Text1);
    top->addStretch(1);
    top->addWidget(entryDate);
    top->addWidget(dtpDate);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmbTeacher = new QComboBox(Frame1);
    cmbTeacher->setObjectName(QStringLiteral("cmbTeacher"));
    DTPmaint = datePicker(Frame1, "DTPmaint");
    txtId = namedBox(Frame1, "txtId");
    txtId->setToolTip(QStringLiteral("Double Click to view All"));
    txtRegno = namedBox(Frame1, "txtRegno");
    txtRegno->setReadOnly(true);
    txtMeter = namedBox(Frame1, "txtMeter");
    txtMeterEnd = namedBox(Frame1, "txtMeterEnd");

    Frame2 = new QGroupBox(QStringLiteral("Type of Work    "), Frame1);
    cmbType = new ui::LookupCombo(Frame2);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    chkRoutine = new QCheckBox(QStringLiteral("Routine Check"), Frame2);
    chkRoutine->setObjectName(QStringLiteral("chkRoutine"));
    cmdCountry = dots(Frame2, "cmdCountry", QStringLiteral("Click to Add Works"));
    auto* work = new QHBoxLayout(Frame2);
    work->addWidget(cmbType, 1);
    work->addWidget(cmdCountry);
    work->addWidget(chkRoutine);

    cmbWorkshop = new ui::LookupCombo(Frame1);
    cmbWorkshop->setObjectName(QStringLiteral("cmbWorkshop"));
    Command1 = dots(Frame1, "Command1", QString());
    QWidget* workshopPlace = sideBySide(Frame1, cmbWorkshop, Command1, 1);

    Frame3 = new QGroupBox(QStringLiteral("Next Routine Check"), Frame1);
    txtStart = namedBox(Frame3, "txtStart");
    txtEnd = namedBox(Frame3, "txtEnd");
    txtM = namedBox(Frame3, "txtM");
    auto* next = new QHBoxLayout(Frame3);
    next->addWidget(new QLabel(QStringLiteral("Odometer Reading between"), Frame3));
    next->addWidget(txtStart);
    auto* Label6 = new QLabel(QStringLiteral("&&"), Frame3);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setTextFormat(Qt::PlainText);
    Label6->setText(QStringLiteral("&"));
    next->addWidget(Label6);
    next->addWidget(txtEnd);
    next->addWidget(new QLabel(QStringLiteral("O R"), Frame3));
    next->addWidget(new QLabel(QStringLiteral("A f t e r"), Frame3));
    next->addWidget(txtM);
    next->addWidget(new QLabel(QStringLiteral("m o n t h s"), Frame3));

    txtRcpt = namedBox(Frame1, "txtRcpt");
    txtAmount = namedBox(Frame1, "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    // The amount may be below zero; the months are at least one.
    ui::takesNumbers(txtAmount, ui::NumberBox::amount(true));
    ui::takesNumbers(txtM, ui::NumberBox::wholeNumber(1, std::numeric_limits<qint32>::max(),
                                                      QStringLiteral("Enter valid no: of months")));

    auto* f = new QGridLayout(Frame1);
    // Six fields at two to a row take grid rows 0 to 2, with captions in columns 0 and 2 and
    // fields in 1 and 3. What follows is placed by fixed row numbers: work type 3, workshop 4,
    // next check 5, bill and amount 6. A seventh field here would need row 3, so those numbers
    // would have to move down with it.
    addCaptionedFields(f, Frame1, 2,
                       {{QStringLiteral("Staff :"), cmbTeacher},
                        {QStringLiteral("Maintenance Date :"), DTPmaint},
                        {QStringLiteral("Vehicle Id :"), txtId},
                        {QStringLiteral("Registration No :"), txtRegno},
                        {QStringLiteral("Odometer Reading (Start) :"), txtMeter},
                        {QStringLiteral("Odometer Reading (End) :"), txtMeterEnd}});
    f->addWidget(Frame2, 3, 0, 1, 4);
    addCaptionedFields(f, Frame1, 2, {{QStringLiteral("Workshop :"), workshopPlace}}, 4);
    f->addWidget(Frame3, 5, 0, 1, 4);
    addCaptionedFields(f, Frame1, 2,
                       {{QStringLiteral("Bill/Receipt No :"), txtRcpt}, {QStringLiteral("Amount :"), txtAmount}}, 6);
    f->setColumnStretch(1, 1);
    f->setColumnStretch(3, 1);
    for (QComboBox* list : {cmbTeacher, static_cast<QComboBox*>(cmbWorkshop)})
        list->setMinimumWidth(220);

    Frame4 = new QGroupBox(QStringLiteral("Spare Parts (Added/Replaced)   "), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    lstSpare = new QListWidget(Frame4);
    lstSpare->setObjectName(QStringLiteral("lstSpare"));
    cmdSpares = dots(this, "cmdSpares", QStringLiteral("Click to Add Spare Parts"));
    cmdRpt = new QToolButton(this);
    cmdRpt->setObjectName(QStringLiteral("cmdRpt"));
    cmdRpt->setToolTip(QStringLiteral("View  Datewise Maintenance Report"));
    cmdRpt->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogDetailedView));
    cmdSpareRpt = new QToolButton(this);
    cmdSpareRpt->setObjectName(QStringLiteral("cmdSpareRpt"));
    cmdSpareRpt->setToolTip(QStringLiteral("View SparePartswise report"));
    cmdSpareRpt->setIcon(ui::standardIcon(style(), QStyle::SP_FileDialogListView));
    auto* spares = new QVBoxLayout(Frame4);
    spares->addWidget(lstSpare, 1);
    auto* spareSide = new QVBoxLayout;
    auto* spareTop = new QHBoxLayout;
    spareTop->addStretch(1);
    spareTop->addWidget(cmdSpares);
    auto* spareBottom = new QHBoxLayout;
    spareBottom->addStretch(1);
    spareBottom->addWidget(cmdRpt);
    spareBottom->addWidget(cmdSpareRpt);
    spareSide->addLayout(spareTop);
    spareSide->addWidget(Frame4, 1);
    spareSide->addLayout(spareBottom);

    auto* buttons = new QHBoxLayout;
    cmdOprn.build(this, nullptr, fleetRecordButtons(), [this](int index) { cmdOprn_Click(index); });
    cmdOprn.setAutoDefault(false);
    cmdOprn.setExitWhileEntering(true);
    // The list gives the order on screen, which differs from the enum numbers: DeleteOp is 5 but
    // stands third, and ExitOp is 4 but stands last.
    cmdOprn.placeIn(buttons, {NewOp, EditOp, DeleteOp, SaveOp, PrintOp, CancelOp, ExitOp});

    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1, 3);
    middle->addLayout(spareSide, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // The vehicle list drops down under the vehicle id box.
    m_vehicles = new ui::QueryTableModel(this);
    flexVehicle = vehicleDropList(this, m_vehicles);

    connect(Label7, &ui::ClickLabel::clicked, this, [] { showModeless(QStringLiteral("frmPump")); });
    // activated comes with a choice made by the user and not with one set from code, so filling
    // the lists from a record does not move the focus.
    connect(cmbTeacher, &QComboBox::activated, this, [this] { txtId->setFocus(); });
    connect(cmbType, &QComboBox::activated, this, [this] { cmbWorkshop->setFocus(); });
    // toggled also fires when code changes the tick, so chkRoutine_Click runs then too and not
    // just on a click.
    connect(chkRoutine, &QCheckBox::toggled, this, [this] { chkRoutine_Click(); });
    connect(flexVehicle, &QTableView::clicked, this, [this](const QModelIndex& index) { flexVehicle_Click(index.row()); });
    connect(cmdCountry, &QPushButton::clicked, this, [this] { showModalOver(this, QStringLiteral("frmWorkTypes")); });
    connect(Command1, &QPushButton::clicked, this, [this] { showModalOver(this, QStringLiteral("frmWorkshop")); });
    connect(cmdSpares, &QPushButton::clicked, this, [this] { showModalOver(this, QStringLiteral("frmSpare")); });
    connect(cmdRpt, &QToolButton::clicked, this,
            [this] { showModalOver(this, QStringLiteral("frmRptVehicleMaintenance")); });
    connect(cmdSpareRpt, &QToolButton::clicked, this, [this] { showModalOver(this, QStringLiteral("frmRptSpares")); });
    // QLineEdit has no double-click signal, so the window watches the events of the box and
    // eventFilter picks the double click out.
    txtId->installEventFilter(this);
}

// Hangs the key rules on the fields. A filter gets a key code and hands back the code to let the
// key through or 0 to swallow it; 13 is Enter. Some boxes, such as txtMeter, carry two filters,
// one for the characters of a number and one for Enter.
void frmMaintain::attachKeys()
{
    // The text is read at the time of the key press, so the decision can depend on what is already
    // typed.
    auto signedNumber = [](QLineEdit* edit) {
        ui::attachKeyFilter(edit, [edit](int key) { return modMain::SignedNumberKeyFilter(key, edit->text()); });
    };
    for (QLineEdit* edit : {txtId, txtMeter, txtMeterEnd, txtStart, txtEnd, txtM, txtAmount})
        signedNumber(edit);
    // Makes Enter move to another field. The pointer next is copied into the filter, so the target
    // widget must exist by now and live as long as the box.
    auto enterTo = [](QLineEdit* edit, QWidget* next) {
        ui::attachKeyFilter(edit, [next](int key) {
            if (key != 13)
                return key;
            next->setFocus();
            return 0;
        });
    };
    enterTo(txtMeter, txtMeterEnd);
    enterTo(txtMeterEnd, cmbType);
    enterTo(txtRcpt, txtAmount);
    enterTo(txtStart, txtEnd);
    ui::attachKeyFilter(Text1, [this](int key) {
        if (key != 13)
            return key;
        // While an entry is typed, Enter here would throw it away.
        if (m_mode == Mode::Browsing)
            ShowDetails();
        return 0;
    });
    attachVehicleIdKeys(txtId, flexVehicle, [this] { FindVehicle(); });
    // Typed characters are swallowed here, so staff and work type are picked from the list and
    // typing cannot change them.
    for (QComboBox* list : {cmbTeacher, static_cast<QComboBox*>(cmbType)})
        ui::attachKeyFilter(list, [](int) { return 0; });
    // The key itself does not matter: the first one pressed in the workshop list moves on to the
    // receipt box and is swallowed, so typing cannot change the workshop.
    ui::attachKeyFilter(cmbWorkshop, [this](int) {
        txtRcpt->setFocus();
        return 0;
    });
}

// Turns a double click on the vehicle id box into txtId_DblClick. Returning true ends the event
// there, so the box does not also select the word under the pointer; other events take the normal
// way through QDialog.
bool frmMaintain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtId && event->type() == QEvent::MouseButtonDblClick) {
        txtId_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vehicles
