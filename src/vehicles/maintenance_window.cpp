#include "vehicles/maintenance_window.h"

#include "platform/clock.h"
#include "platform/ui/click_label.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "vehicles/maintenance.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_numbers.h"
#include "vehicles/window_opening.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vehicles {

namespace {

const int kSpareId = Qt::UserRole;

QLineEdit* box(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QDateEdit* picker(QWidget* parent, const char* name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return edit;
}

QPushButton* dots(QWidget* parent, const char* name, const QString& tip)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    button->setMaximumWidth(32);
    return button;
}

double value(const QLineEdit* edit)
{
    return ui::leadingValue(edit->text());
}

// A save check that failed: its message (information icon), the focus, and the text selected.
bool refuse(const QString& text, const QString& title, QWidget* focus, bool select = false)
{
    ui::MsgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    focus->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(focus); edit && select)
        edit->selectAll();
    return false;
}

} // namespace

frmMaintain::frmMaintain(QWidget* parent) : QDialog(parent), rptFuel(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmMaintain"));
    setWindowTitle(QStringLiteral("Vehicle Maintenance"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    attachKeys();
    ui::centerInClientArea(this);

    dtpDate->setDate(platform::today());
    DTPmaint->setDate(platform::today());
    ui::runShowingFailure([this] {
        ShowVehicles();
        LoadTeacher();
        LoadWorkshop();
        LoadWorkTypes();
        LoadSpareParts();
    }, windowTitle());
    cmbTeacher->setCurrentIndex(-1);
    LockEntry(true);
    Text1->setReadOnly(false);
    ToolEnable(2);
}

frmMaintain::~frmMaintain() = default;

void frmMaintain::buildLayout()
{
    Label7 = new ui::ClickLabel(QStringLiteral("Entry No :"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Text1 = box(this, "Text1");
    auto* entryDate = new QLabel(QStringLiteral("Entry Date :"), this);
    dtpDate = picker(this, "dtpDate");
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
    DTPmaint = picker(Frame1, "DTPmaint");
    txtId = box(Frame1, "txtId");
    txtId->setToolTip(QStringLiteral("Double Click to view All"));
    txtRegno = box(Frame1, "txtRegno");
    txtRegno->setReadOnly(true);
    txtMeter = box(Frame1, "txtMeter");
    txtMeterEnd = box(Frame1, "txtMeterEnd");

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
    auto* workshopPlace = new QWidget(Frame1);
    auto* workshopRow = new QHBoxLayout(workshopPlace);
    workshopRow->setContentsMargins(0, 0, 0, 0);
    workshopRow->addWidget(cmbWorkshop, 1);
    workshopRow->addWidget(Command1);

    Frame3 = new QGroupBox(QStringLiteral("Next Routine Check"), Frame1);
    txtStart = box(Frame3, "txtStart");
    txtEnd = box(Frame3, "txtEnd");
    txtM = box(Frame3, "txtM");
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

    txtRcpt = box(Frame1, "txtRcpt");
    txtAmount = box(Frame1, "txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);

    auto* f = new QGridLayout(Frame1);
    auto row = [f, this](int r, const QString& label, QWidget* field, int column = 0) {
        f->addWidget(new QLabel(label, Frame1), r, column * 2);
        f->addWidget(field, r, column * 2 + 1);
    };
    row(0, QStringLiteral("Staff :"), cmbTeacher);
    row(0, QStringLiteral("Maintenance Date :"), DTPmaint, 1);
    row(1, QStringLiteral("Vehicle Id :"), txtId);
    row(1, QStringLiteral("Registration No :"), txtRegno, 1);
    row(2, QStringLiteral("Odometer Reading (Start) :"), txtMeter);
    row(2, QStringLiteral("Odometer Reading (End) :"), txtMeterEnd, 1);
    f->addWidget(Frame2, 3, 0, 1, 4);
    row(4, QStringLiteral("Workshop :"), workshopPlace);
    f->addWidget(Frame3, 5, 0, 1, 4);
    row(6, QStringLiteral("Bill/Receipt No :"), txtRcpt);
    row(6, QStringLiteral("Amount :"), txtAmount, 1);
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
    cmdRpt->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdSpareRpt = new QToolButton(this);
    cmdSpareRpt->setObjectName(QStringLiteral("cmdSpareRpt"));
    cmdSpareRpt->setToolTip(QStringLiteral("View SparePartswise report"));
    cmdSpareRpt->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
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

    const char* captions[7] = {"&New", "&Edit", "&Save", "&Cancel", "E&xit", "&Delete", "&Print"};
    auto* buttons = new QHBoxLayout;
    for (int index = 0; index < 7; ++index) {
        cmdOprn[index] = new QPushButton(QString::fromLatin1(captions[index]), this);
        cmdOprn[index]->setObjectName(QStringLiteral("cmdOprn%1").arg(index));
        cmdOprn[index]->setAutoDefault(false);
        connect(cmdOprn[index], &QPushButton::clicked, this, [this, index] { cmdOprn_Click(index); });
    }
    for (const int index : {NewOp, EditOp, DeleteOp, SaveOp, PrintOp, CancelOp, ExitOp})
        buttons->addWidget(cmdOprn[index]);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame1, 3);
    middle->addLayout(spareSide, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    // The vehicle list drops down under the vehicle id box.
    m_vehicles = new ui::QueryTableModel(this);
    m_vehicles->setHeadings({QStringLiteral("VehicleId"), QStringLiteral("RegNo")});
    flexVehicle = new QTableView(this);
    flexVehicle->setObjectName(QStringLiteral("flexVehicle"));
    flexVehicle->setModel(m_vehicles);
    flexVehicle->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexVehicle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexVehicle->verticalHeader()->hide();
    flexVehicle->hide();

    connect(Label7, &ui::ClickLabel::clicked, this, [] { showModeless(QStringLiteral("frmPump")); });
    connect(cmbTeacher, &QComboBox::activated, this, [this] { txtId->setFocus(); });
    connect(cmbType, &QComboBox::activated, this, [this] { cmbWorkshop->setFocus(); });
    connect(chkRoutine, &QCheckBox::toggled, this, [this] { chkRoutine_Click(); });
    connect(flexVehicle, &QTableView::clicked, this, [this](const QModelIndex& index) { flexVehicle_Click(index.row()); });
    connect(cmdCountry, &QPushButton::clicked, this, [this] { showModalOver(this, QStringLiteral("frmWorkTypes")); });
    connect(Command1, &QPushButton::clicked, this, [this] { showModalOver(this, QStringLiteral("frmWorkshop")); });
    connect(cmdSpares, &QPushButton::clicked, this, [this] { showModalOver(this, QStringLiteral("frmSpare")); });
    connect(cmdRpt, &QToolButton::clicked, this,
            [this] { showModalOver(this, QStringLiteral("frmRptVehicleMaintenance")); });
    connect(cmdSpareRpt, &QToolButton::clicked, this, [this] { showModalOver(this, QStringLiteral("frmRptSpares")); });
    txtId->installEventFilter(this);
}

void frmMaintain::attachKeys()
{
    auto signedNumber = [](QLineEdit* edit) {
        ui::attachKeyFilter(edit, [edit](int key) { return modMain::SignedNumberKeyFilter(key, edit->text()); });
    };
    for (QLineEdit* edit : {txtId, txtMeter, txtMeterEnd, txtStart, txtEnd, txtM, txtAmount})
        signedNumber(edit);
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
        if (m_mode == Mode::Idle)
            ShowDetails();
        return 0;
    });
    ui::attachKeyFilter(txtId, [this](int key) {
        if (key == 27) {
            flexVehicle->hide();
            return 0;
        }
        if (key != 13)
            return key;
        FindVehicle();
        return 0;
    });
    for (QComboBox* list : {cmbTeacher, static_cast<QComboBox*>(cmbType)})
        ui::attachKeyFilter(list, [](int) { return 0; });
    ui::attachKeyFilter(cmbWorkshop, [this](int) {
        txtRcpt->setFocus();
        return 0;
    });
}

bool frmMaintain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtId && event->type() == QEvent::MouseButtonDblClick) {
        txtId_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmMaintain::ShowVehicles()
{
    m_vehicles->setSource(modMain::gcnMain(), vehicleList(), 0);
    m_vehicles->refill();
}

void frmMaintain::LoadTeacher()
{
    cmbTeacher->clear();
    for (const StaffEntry& entry : staffEntries(modMain::gcnMain()))
        cmbTeacher->addItem(entry.text, entry.code);
}

void frmMaintain::LoadWorkshop()
{
    ui::runShowingFailure([this] {
        if (!cmbWorkshop->hasSource())
            cmbWorkshop->setSource(modMain::gcnMain(), workshopEntries());
        cmbWorkshop->clearEntries();
        cmbWorkshop->refill();
        cmbWorkshop->setCurrentIndex(-1);
    }, windowTitle());
}

void frmMaintain::LoadWorkTypes()
{
    ui::runShowingFailure([this] {
        if (!cmbType->hasSource())
            cmbType->setSource(modMain::gcnMain(), workTypeEntries());
        cmbType->setFilterValues({chkRoutine->isChecked() ? 1 : 0});
        cmbType->clearEntries();
        cmbType->refill();
        cmbType->setCurrentIndex(-1);
    }, windowTitle());
}

void frmMaintain::LoadSpareParts()
{
    ui::runShowingFailure([this] {
        lstSpare->clear();
        for (const SparePart& part : spareParts(modMain::gcnMain())) {
            auto* item = new QListWidgetItem(part.name, lstSpare);
            item->setData(kSpareId, part.id);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
    }, windowTitle());
}

void frmMaintain::cmdOprn_Click(int index)
{
    switch (index) {
    case NewOp: NewRecord(); break;
    case EditOp: EditRecord(); break;
    case SaveOp: SaveRecord(); break;
    case CancelOp: CancelOprn(); break;
    case ExitOp: close(); break;
    case DeleteOp: DeleteRecord(); break;
    case PrintOp: ViewReport(); break;
    default: break;
    }
}

void frmMaintain::ToolEnable(int state)
{
    for (QPushButton* button : cmdOprn)
        button->setEnabled(true);
    QList<int> off;
    if (state == 1)
        off = {NewOp, EditOp, DeleteOp};
    else if (state == 2)
        off = {EditOp, SaveOp, CancelOp, DeleteOp};
    else
        off = {SaveOp, CancelOp};
    for (const int index : off)
        cmdOprn[index]->setEnabled(false);
}

void frmMaintain::LockEntry(bool locked)
{
    for (QLineEdit* edit : {txtMeter, txtMeterEnd, txtAmount, txtId})
        edit->setReadOnly(locked);
    for (QWidget* widget : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame4),
                            static_cast<QWidget*>(txtRcpt), static_cast<QWidget*>(cmdSpares)})
        widget->setEnabled(!locked);
}

void frmMaintain::Clearfields()
{
    for (QLineEdit* edit : {Text1, txtId, txtRcpt, txtRegno, txtStart, txtEnd, txtMeter, txtMeterEnd, txtAmount, txtM})
        edit->clear();
    cmbTeacher->setCurrentIndex(-1);
    cmbWorkshop->setCurrentIndex(-1);
    cmbType->setCurrentIndex(-1);
    dtpDate->setDate(platform::today());
    DTPmaint->setDate(platform::today());
    if (!chkRoutine->isChecked())
        chkRoutine->setChecked(true);
    txtM->clear();
    for (QWidget* widget : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame4), static_cast<QWidget*>(cmdSpares)})
        widget->setEnabled(false);
    for (int row = 0; row < lstSpare->count(); ++row)
        lstSpare->item(row)->setCheckState(Qt::Unchecked);
}

void frmMaintain::chkRoutine_Click()
{
    if (chkRoutine->isChecked()) {
        Frame3->setEnabled(true);
        txtStart->setReadOnly(false);
        txtEnd->setReadOnly(false);
    } else {
        txtStart->clear();
        txtEnd->clear();
        txtM->clear();
        Frame3->setEnabled(false);
    }
    LoadWorkTypes();
}

void frmMaintain::NewRecord()
{
    ToolEnable(1);
    m_mode = Mode::New;
    Clearfields();
    LockEntry(false);
    flexVehicle->hide();
    txtId->setReadOnly(false);
    cmbTeacher->setFocus();
    Text1->setReadOnly(true);
    txtRcpt->setReadOnly(false);
}

void frmMaintain::EditRecord()
{
    ToolEnable(1);
    m_mode = Mode::Edit;
    LockEntry(false);
    Text1->setReadOnly(true);
    txtRcpt->setReadOnly(true);
}

void frmMaintain::CancelOprn()
{
    m_mode = Mode::Idle;
    Clearfields();
    ToolEnable(2);
    Text1->setReadOnly(false);
    txtRcpt->setReadOnly(true);
    flexVehicle->hide();
}

void frmMaintain::txtId_DblClick()
{
    if (m_mode == Mode::Idle)
        return;
    const QPoint below = txtId->mapTo(this, QPoint(0, txtId->height()));
    flexVehicle->setGeometry(below.x(), below.y(), txtId->width() + txtRegno->width(), 110);
    flexVehicle->setColumnWidth(0, txtId->width());
    flexVehicle->setColumnWidth(1, qMax(60, txtRegno->width() - 17));
    flexVehicle->raise();
    flexVehicle->show();
}

void frmMaintain::flexVehicle_Click(int row)
{
    if (row < 0 || row >= m_vehicles->recordCount())
        return;
    txtId->setText(m_vehicles->valueAt(row, 0).toString());
    txtRegno->setText(m_vehicles->valueAt(row, 1).toString());
    LockEntry(false);
    txtMeter->setFocus();
    flexVehicle->hide();
}

void frmMaintain::FindVehicle()
{
    if (value(txtId) == 0) {
        ui::MsgBox(QStringLiteral("Enter Valid ID!"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Vehicle"));
        txtId->setFocus();
        return;
    }
    std::optional<QString> regNo;
    if (!ui::runShowingFailure([&] { regNo = regNoOfVehicle(modMain::gcnMain(), wholeNumber(txtId->text())); },
                               windowTitle()))
        return;
    if (!regNo) {
        ui::MsgBox(QStringLiteral("Vehicle ID not found!"));
        txtId->setFocus();
        txtId->selectAll();
        return;
    }
    txtRegno->setText(*regNo);
    LockEntry(false);
    txtMeter->setFocus();
}

bool frmMaintain::entryIsValid()
{
    const QString reading = QStringLiteral("Reading?");
    const QString odo = QStringLiteral("Odo Reading");
    if (cmbTeacher->currentIndex() < 0)
        return refuse(QStringLiteral("Select Staff..."), QStringLiteral("Staff?"), cmbTeacher);
    if (value(txtId) == 0 || txtRegno->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter VehicleID(Press Enter)..."), QStringLiteral("Vehicle?"), txtId);
    if (value(txtMeter) == 0)
        return refuse(QStringLiteral("Enter Starting Odometer Reading..."), reading, txtMeter);
    if (value(txtMeterEnd) == 0)
        return refuse(QStringLiteral("Enter Ending Odometer Reading..."), reading, txtMeterEnd);
    const double start = value(txtMeter);
    if (value(txtMeterEnd) <= start)
        return refuse(QStringLiteral("Check reading entered"), odo, txtMeterEnd, true);
    if (cmbType->currentIndex() < 0)
        return refuse(QStringLiteral("Enter Work..."), QStringLiteral("Work?"), cmbType);
    if (cmbWorkshop->currentIndex() < 0)
        return refuse(QStringLiteral("Select Workshop..."), QStringLiteral("Workshop?"), cmbWorkshop);
    if (moneyOf(txtAmount->text()).cents() == 0)
        return refuse(QStringLiteral("Enter Amount..."), QStringLiteral("Amount?"), txtAmount);
    if (!chkRoutine->isChecked())
        return true;
    if (value(txtStart) == 0)
        return refuse(QStringLiteral("Enter Reading..."), reading, txtStart);
    if (value(txtEnd) == 0)
        return refuse(QStringLiteral("Enter Reading..."), reading, txtEnd);
    if (value(txtStart) < start)
        return refuse(QStringLiteral("Check reading entered"), odo, txtStart, true);
    if (value(txtEnd) < start)
        return refuse(QStringLiteral("Check reading entered"), odo, txtEnd, true);
    if (value(txtEnd) < value(txtStart))
        return refuse(QStringLiteral("Reading should be greater than ") + txtStart->text(), odo, txtEnd, true);
    if (value(txtM) == 0)
        return refuse(QStringLiteral("Enter valid no: of months"), QStringLiteral("Months?"), txtM);
    return true;
}

MaintenanceEntry frmMaintain::typedEntry() const
{
    MaintenanceEntry entry;
    entry.id = wholeNumber(Text1->text());
    entry.entryDate = dtpDate->date();
    entry.staffCode = cmbTeacher->currentData().toString();
    entry.maintDate = DTPmaint->date();
    entry.vehicleId = wholeNumber(txtId->text());
    entry.odoStart = txtMeter->text().trimmed();
    entry.odoEnd = txtMeterEnd->text().trimmed();
    entry.workId = cmbType->currentId().toInt();
    entry.workshopId = cmbWorkshop->currentId().toInt();
    entry.billNo = txtRcpt->text().trimmed();
    entry.amount = moneyOf(txtAmount->text());
    if (chkRoutine->isChecked()) {
        entry.nextFrom = txtStart->text().trimmed();
        entry.nextTo = txtEnd->text().trimmed();
        entry.afterMonths = wholeNumber(txtM->text());
    }
    for (int row = 0; row < lstSpare->count(); ++row)
        if (lstSpare->item(row)->checkState() == Qt::Checked)
            entry.spareIds << lstSpare->item(row)->data(kSpareId).toInt();
    return entry;
}

void frmMaintain::SaveRecord()
{
    if (m_mode == Mode::Idle || !entryIsValid())
        return;
    MaintenanceEntry entry = typedEntry();
    MaintenanceSave outcome = MaintenanceSave::NotFound;
    const bool ran = ui::runShowingFailure([&] {
        outcome = m_mode == Mode::New ? addMaintenance(modMain::gcnMain(), entry)
                                      : updateMaintenance(modMain::gcnMain(), entry);
    }, windowTitle());
    if (!ran)
        return;
    if (outcome == MaintenanceSave::UnknownVehicle) {
        refuse(QStringLiteral("Vehicle ID not found!"), QString(), txtId, true);
        return;
    }
    if (outcome == MaintenanceSave::NotFound) {
        ui::MsgBox(QStringLiteral("Entry doesn't Exists!"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                   QStringLiteral("Invalid No"));
        return;
    }
    Text1->setText(QString::number(entry.id));
    ToolEnable(2);
    LockEntry(true);
    m_mode = Mode::Idle;
    Text1->setReadOnly(false);
    txtRcpt->setReadOnly(true);
}

void frmMaintain::selectStaff(const QString& code, const QString& name)
{
    int index = cmbTeacher->findData(code);
    if (index < 0) {
        // A staff member no longer in the list still shows with the entry.
        cmbTeacher->addItem(code + QLatin1Char(' ') + name, code);
        index = cmbTeacher->count() - 1;
    }
    cmbTeacher->setCurrentIndex(index);
}

void frmMaintain::ShowDetails()
{
    std::optional<ShownMaintenance> shown;
    if (!ui::runShowingFailure([&] { shown = maintenanceEntry(modMain::gcnMain(), wholeNumber(Text1->text())); },
                               windowTitle()))
        return;
    if (!shown) {
        ui::MsgBox(QStringLiteral("Entry doesn't Exists!"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                   QStringLiteral("Invalid No"));
        CancelOprn();
        Text1->setFocus();
        return;
    }
    const MaintenanceEntry& entry = shown->entry;
    const QString number = Text1->text();
    dtpDate->setDate(entry.entryDate.isValid() ? entry.entryDate : platform::today());
    DTPmaint->setDate(entry.maintDate.isValid() ? entry.maintDate : platform::today());
    txtId->setText(QString::number(entry.vehicleId));
    txtRegno->setText(shown->regNo);
    txtAmount->setText(entry.amount.toString());
    txtRcpt->setText(entry.billNo);
    txtMeter->setText(entry.odoStart);
    txtMeterEnd->setText(entry.odoEnd);
    if (chkRoutine->isChecked() != shown->routine)
        chkRoutine->setChecked(shown->routine);
    txtStart->setText(entry.nextFrom);
    txtEnd->setText(entry.nextTo);
    txtM->setText(entry.afterMonths == 0 ? QString() : QString::number(entry.afterMonths));
    cmbWorkshop->selectId(entry.workshopId);
    cmbType->selectId(entry.workId);
    selectStaff(entry.staffCode, shown->staffName);
    for (int row = 0; row < lstSpare->count(); ++row) {
        QListWidgetItem* item = lstSpare->item(row);
        item->setCheckState(entry.spareIds.contains(item->data(kSpareId).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    Text1->setText(number);
    ToolEnable(3);
}

void frmMaintain::DeleteRecord()
{
    if (ui::MsgBox(QStringLiteral("Delete (Y/N)?"), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                   QStringLiteral("Maintenance"))
        != ui::MsgAnswer::Yes)
        return;
    if (!ui::runShowingFailure([this] { deleteMaintenance(modMain::gcnMain(), wholeNumber(Text1->text())); },
                               windowTitle()))
        return;
    Clearfields();
    ToolEnable(2);
    m_mode = Mode::Idle;
    Text1->setReadOnly(false);
    Text1->setFocus();
}

void frmMaintain::ViewReport()
{
    if (Text1->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Type id,press [Enter key] and try again!"));
        return;
    }
    rptFuel.reset();
    rptFuel.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptvehiclemaint.rpt")));
    rptFuel.setSelectionFormula(QStringLiteral("{vw_VehicleMaint.id}=") + QString::number(wholeNumber(Text1->text())));
    shell::launchReport(rptFuel, windowTitle());
}

} // namespace vehicles
