/*
 * Runs the entry window for vehicle maintenance: looking up, adding, editing, deleting and
 * printing one record at a time. m_mode decides what is allowed, and the button handlers change it
 * together with ToolEnable, LockEntry and the read-only state of Text1, which holds the entry
 * number. A save passes from entryIsValid through typedEntry to addMaintenance or
 * updateMaintenance; ShowDetails goes the other way and fills the boxes from the stored entry.
 * m_kept holds a work type or workshop that the lists no longer contain, so checks and saving must
 * consult it as well as the combos.
 */
#include "vehicles/maintenance_window.h"

#include "platform/db/kept_rows.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "shell/signed_in_year.h"
#include "platform/ui/shown_words.h"
#include "vehicles/form_parts.h"
#include "vehicles/maintenance.h"
#include "vehicles/vehicle.h"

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
#include <QSize>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vehicles {

using platform::Money;

namespace {

// Item role under which lstSpare keeps a part's id. Loading, showing and saving must use the same
// role, including for the gone parts that ShowDetails adds.
const int kSpareId = Qt::UserRole;


// A meter reading as typed, read whole; 0 for a text that is no number, which
// the checks refuse as a missing reading.
Money meterReading(const QLineEdit* edit)
{
    return ui::amountOf(edit->text()).value_or(Money());
}

int maintenanceId(const QLineEdit* edit)
{
    // Text that is no id gives 0, which FindVehicle and entryIsValid treat as a missing vehicle.
    return ui::typedIdOf(edit->text()).value_or(0);
}

// A save check that failed: its message (information icon), the focus, and the text selected.
bool refuseMaintenanceWindow(const QString& text, const QString& title, QWidget* focus, bool select = false)
{
    ui::MsgBox(text, ui::MsgButtons::Ok, ui::MsgIcon::Information, title);
    focus->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(focus); edit && select)
        edit->selectAll();
    // The result is false whatever was refused, so entryIsValid can show the message and return in
    // one statement.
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
    // The pointers are copied into the pairs here, so the boxes must have been created by this
    // point.
    for (const auto& [box, column] : {std::pair{txtMeter, "odoread"}, std::pair{txtMeterEnd, "odoreadend"},
                                      std::pair{txtRcpt, "billno"}, std::pair{txtStart, "nxtfrom"}, std::pair{txtEnd, "nxtto"}})
        ui::feedsColumn(box, QStringLiteral("VehicleMaintenance"), QLatin1String(column));
    ui::centerInClientArea(this);

    dtpDate->setDate(shell::proposedDate());
    DTPmaint->setDate(shell::proposedDate());
    // The last three loaders report their own failures because they are also useful alone:
    // chkRoutine_Click runs LoadWorkTypes each time the box changes.
    ui::runShowingFailure([this] {
        ShowVehicles();
        LoadTeacher();
        LoadWorkshop();
        LoadWorkTypes();
        LoadSpareParts();
    }, windowTitle());
    // Qt makes the first entry added to an empty combo the current one. Without this reset the
    // first staff member would look chosen, and entryIsValid would accept him.
    cmbTeacher->setCurrentIndex(-1);
    LockEntry(true);
    // LockEntry leaves Text1 alone. It is open while browsing, to type the number to look up, and
    // read-only while adding or editing.
    Text1->setReadOnly(false);
    ToolEnable(ui::EntryMode::Browsing, false);
}

frmMaintain::~frmMaintain() = default;

void frmMaintain::ShowVehicles()
{
    m_vehicles->setSource(modMain::gcnMain(), vehicleList(), 0);
    m_vehicles->refill();
}

void frmMaintain::LoadTeacher()
{
    cmbTeacher->clear();
    for (const StaffEntry& entry : staffEntries(modMain::gcnMain()))
        ui::addShownEntry(cmbTeacher, entry.text, entry.code, entry.name);
}

void frmMaintain::LoadWorkshop()
{
    ui::runShowingFailure([this] {
        // The source is set on the first call only; later calls just refill the list. Each refill
        // ends with nothing chosen.
        if (!cmbWorkshop->hasSource())
            cmbWorkshop->setSource(modMain::gcnMain(), workshopEntries(modMain::gcnMain()));
        cmbWorkshop->clearEntries();
        cmbWorkshop->refill();
        cmbWorkshop->setCurrentIndex(-1);
    }, windowTitle());
}

void frmMaintain::LoadWorkTypes()
{
    ui::runShowingFailure([this] {
        if (!cmbType->hasSource())
            cmbType->setSource(modMain::gcnMain(), workTypeEntries(modMain::gcnMain()));
        // The filter must be set before the refill: 1 lists the work types for routine
        // maintenance, 0 the others.
        cmbType->setFilterValues({chkRoutine->isChecked() ? 1 : 0});
        cmbType->clearEntries();
        cmbType->refill();
        cmbType->setCurrentIndex(-1);
    }, windowTitle());
}

void frmMaintain::LoadSpareParts()
{
    ui::runShowingFailure([this] {
        // Rebuilding the list drops its ticks; each part starts unticked.
        lstSpare->clear();
        for (const SparePart& part : spareParts(modMain::gcnMain())) {
            auto* item = new QListWidgetItem(part.name, lstSpare);
            item->setData(kSpareId, part.id);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            // Qt draws the check box only once an item has a check state, so it is set even for an
            // unticked part.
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

void frmMaintain::ToolEnable(ui::EntryMode mode, bool rowShown)
{
    cmdOprn.setMode(mode, rowShown);
}

// Text boxes are made read-only, so their contents can still be selected and copied, while the
// frames, the bill number and the spares button are disabled. For txtRcpt the read-only flag is
// separate: EditRecord unlocks the form but leaves the bill number read-only, and NewRecord opens
// it.
void frmMaintain::LockEntry(bool locked)
{
    for (QLineEdit* edit : {txtMeter, txtMeterEnd, txtAmount, txtId})
        edit->setReadOnly(locked);
    for (QWidget* widget : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame4),
                            static_cast<QWidget*>(txtRcpt), static_cast<QWidget*>(cmdSpares)})
        widget->setEnabled(!locked);
}

// Empties the form for NewRecord, CancelOprn and DeleteRecord. It also disables the frames and the
// spares button, so a caller that wants entry must call LockEntry(false) afterwards.
void frmMaintain::Clearfields()
{
    for (QLineEdit* edit : {Text1, txtId, txtRcpt, txtRegno, txtStart, txtEnd, txtMeter, txtMeterEnd, txtAmount, txtM})
        edit->clear();
    cmbTeacher->setCurrentIndex(-1);
    // A kept work type or workshop counts as chosen even at index -1, so it must be forgotten too
    // or it would carry over into the next entry.
    m_kept.forget(cmbWorkshop);
    m_kept.forget(cmbType);
    cmbWorkshop->setCurrentIndex(-1);
    cmbType->setCurrentIndex(-1);
    dtpDate->setDate(shell::proposedDate());
    DTPmaint->setDate(shell::proposedDate());
    if (!chkRoutine->isChecked())
        chkRoutine->setChecked(true);
    txtM->clear();
    for (QWidget* widget : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame4), static_cast<QWidget*>(cmdSpares)})
        widget->setEnabled(false);
    // Gone parts belong to the entry that was shown, so they are taken out of the list before the
    // regular ones are unticked.
    ui::removeGoneCodes(lstSpare);
    for (int row = 0; row < lstSpare->count(); ++row)
        lstSpare->item(row)->setCheckState(Qt::Unchecked);
}

// Non-routine work has no next service, so its readings and months are emptied and their frame is
// disabled. The work types differ by this flag and are reloaded either way, which drops the chosen
// one.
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
    m_mode = Mode::Adding;
    ToolEnable(m_mode, false);
    // Clearfields disables the frames, so LockEntry(false) has to come after it.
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
    m_mode = Mode::Editing;
    ToolEnable(m_mode, true);
    LockEntry(false);
    // typedEntry reads the entry's number from Text1, so it must not change while the entry is
    // being edited.
    Text1->setReadOnly(true);
    txtRcpt->setReadOnly(true);
}

// Also called by ShowDetails when the number is not found, so that nothing of an earlier entry
// stays on screen.
void frmMaintain::CancelOprn()
{
    m_mode = Mode::Browsing;
    Clearfields();
    ToolEnable(ui::EntryMode::Browsing, false);
    Text1->setReadOnly(false);
    txtRcpt->setReadOnly(true);
    flexVehicle->hide();
}

void frmMaintain::txtId_DblClick()
{
    if (m_mode == Mode::Browsing)
        return;
    flexVehicle->setColumnWidth(0, txtId->width());
    // The second column follows the registration box but never falls below 60: a box 150 wide
    // gives 133, and one 70 wide gives 60 rather than 53.
    flexVehicle->setColumnWidth(1, qMax(60, txtRegno->width() - 17));
    dropBelow(flexVehicle, txtId, QSize(txtId->width() + txtRegno->width(), 110));
}

void frmMaintain::flexVehicle_Click(int row)
{
    if (!takeListRow(m_vehicles, row, txtId, txtRegno))
        return;
    LockEntry(false);
    txtMeter->setFocus();
    flexVehicle->hide();
}

// Turns a typed vehicle id into its registration number. entryIsValid requires that number to be
// filled, so a typed id must pass through here, or be picked from the list, before saving.
void frmMaintain::FindVehicle()
{
    if (maintenanceId(txtId) == 0) {
        ui::MsgBox(QStringLiteral("Enter Valid ID!"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
                   QStringLiteral("Vehicle"));
        txtId->setFocus();
        return;
    }
    // Stays empty when no vehicle has the id; a failed lookup returns earlier, after its own
    // message.
    std::optional<QString> regNo;
    if (!ui::runShowingFailure([&] { regNo = regNoOfVehicle(modMain::gcnMain(), maintenanceId(txtId)); },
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

// Runs the checks in a fixed order and stops at the first that fails, with the focus on the box
// concerned. Later checks rely on earlier ones: the readings are compared only once both are known
// not to be zero.
bool frmMaintain::entryIsValid()
{
    const QString reading = QStringLiteral("Reading?");
    const QString odo = QStringLiteral("Odo Reading");
    if (cmbTeacher->currentIndex() < 0)
        return refuseMaintenanceWindow(QStringLiteral("Select Staff..."), QStringLiteral("Staff?"), cmbTeacher);
    if (maintenanceId(txtId) == 0 || txtRegno->text().trimmed().isEmpty())
        return refuseMaintenanceWindow(QStringLiteral("Enter VehicleID(Press Enter)..."), QStringLiteral("Vehicle?"), txtId);
    if (meterReading(txtMeter) == Money())
        return refuseMaintenanceWindow(QStringLiteral("Enter Starting Odometer Reading..."), reading, txtMeter);
    if (meterReading(txtMeterEnd) == Money())
        return refuseMaintenanceWindow(QStringLiteral("Enter Ending Odometer Reading..."), reading, txtMeterEnd);
    const Money start = meterReading(txtMeter);
    // The ending reading must be greater: with a start of 12000, 12000 is refused and 12001
    // passes.
    if (meterReading(txtMeterEnd) <= start)
        return refuseMaintenanceWindow(QStringLiteral("Check reading entered"), odo, txtMeterEnd, true);
    // A work type the list lacks sits in m_kept with no current index, so both must be empty
    // before the choice counts as missing. The workshop check works the same way.
    if (cmbType->currentIndex() < 0 && !m_kept.chosen(cmbType).isValid())
        return refuseMaintenanceWindow(QStringLiteral("Enter Work..."), QStringLiteral("Work?"), cmbType);
    if (cmbWorkshop->currentIndex() < 0 && !m_kept.chosen(cmbWorkshop).isValid())
        return refuseMaintenanceWindow(QStringLiteral("Select Workshop..."), QStringLiteral("Workshop?"), cmbWorkshop);
    // Text that is refused as a number gets its own message here; the next check then deals with
    // an amount of zero.
    if (const QString refusal = ui::typedNumberRefusal(txtAmount); !refusal.isEmpty())
        return refuseMaintenanceWindow(refusal, QStringLiteral("Amount?"), txtAmount);
    if (ui::amountOf(txtAmount->text()).value_or(Money()).cents() == 0)
        return refuseMaintenanceWindow(QStringLiteral("Enter Amount..."), QStringLiteral("Amount?"), txtAmount);
    // The remaining checks concern the next service, which only routine work has.
    if (!chkRoutine->isChecked())
        return true;
    if (meterReading(txtStart) == Money())
        return refuseMaintenanceWindow(QStringLiteral("Enter Reading..."), reading, txtStart);
    if (meterReading(txtEnd) == Money())
        return refuseMaintenanceWindow(QStringLiteral("Enter Reading..."), reading, txtEnd);
    // The next service is compared with the starting reading, not the ending one, and equal values
    // pass: after a start of 12000 and an end of 12500, a next service from 12000 to 12000 is
    // accepted.
    if (meterReading(txtStart) < start)
        return refuseMaintenanceWindow(QStringLiteral("Check reading entered"), odo, txtStart, true);
    // Comes before the comparison with txtStart, so with a start of 12000 and a range of 13000 to
    // 11000 the user sees this message and not the one naming 13000.
    if (meterReading(txtEnd) < start)
        return refuseMaintenanceWindow(QStringLiteral("Check reading entered"), odo, txtEnd, true);
    if (meterReading(txtEnd) < meterReading(txtStart))
        return refuseMaintenanceWindow(QStringLiteral("Reading should be greater than ") + txtStart->text(), odo, txtEnd, true);
    if (const QString refusal = ui::typedNumberRefusal(txtM); !refusal.isEmpty())
        return refuseMaintenanceWindow(refusal, QStringLiteral("Months?"), txtM);
    return true;
}

MaintenanceEntry frmMaintain::typedEntry() const
{
    MaintenanceEntry entry;
    entry.id = maintenanceId(Text1);
    entry.entryDate = dtpDate->date();
    entry.staffCode = cmbTeacher->currentData().toString();
    entry.maintDate = DTPmaint->date();
    entry.vehicleId = maintenanceId(txtId);
    entry.shownRegNo = txtRegno->text();
    entry.shownStaffName = ui::chosenEntryWords(cmbTeacher);
    // Readings are stored as the trimmed text that was typed; the Money values serve the
    // comparisons in entryIsValid only.
    entry.odoStart = txtMeter->text().trimmed();
    entry.odoEnd = txtMeterEnd->text().trimmed();
    entry.workId = chosenId(cmbType);
    entry.workshopId = chosenId(cmbWorkshop);
    entry.billNo = txtRcpt->text().trimmed();
    entry.amount = ui::amountOf(txtAmount->text()).value_or(Money());
    // For non-routine work the next-service fields keep the defaults of MaintenanceEntry.
    if (chkRoutine->isChecked()) {
        entry.nextFrom = txtStart->text().trimmed();
        entry.nextTo = txtEnd->text().trimmed();
        entry.afterMonths = int(ui::wholeNumberOf(txtM->text()).value_or(0));
    }
    // Gone parts that are still ticked are collected too, since they carry their id under the same
    // role.
    for (int row = 0; row < lstSpare->count(); ++row)
        if (lstSpare->item(row)->checkState() == Qt::Checked)
            entry.spareIds << lstSpare->item(row)->data(kSpareId).toInt();
    return entry;
}

void frmMaintain::SaveRecord()
{
    if (m_mode == Mode::Browsing || !entryIsValid())
        return;
    MaintenanceEntry entry = typedEntry();
    MaintenanceSave outcome = MaintenanceSave::NotFound;
    const bool ran = ui::runShowingFailure([&] {
        outcome = m_mode == Mode::Adding ? addMaintenance(modMain::gcnMain(), entry)
                                      : updateMaintenance(modMain::gcnMain(), entry);
    }, windowTitle());
    // After a failure the mode and the boxes stay as they are, so the user can correct the entry
    // and save again. An unknown vehicle is handled likewise.
    if (!ran)
        return;
    if (outcome == MaintenanceSave::UnknownVehicle) {
        refuseMaintenanceWindow(QStringLiteral("Vehicle ID not found!"), QString(), txtId, true);
        return;
    }
    if (outcome == MaintenanceSave::NotFound) {
        ui::MsgBox(QStringLiteral("Entry doesn't Exists!"), ui::MsgButtons::Ok, ui::MsgIcon::None,
                   QStringLiteral("Invalid No"));
        return;
    }
    // Clearfields emptied Text1 when adding began, so the number of a new entry appears here from
    // entry.id.
    Text1->setText(QString::number(entry.id));
    ToolEnable(ui::EntryMode::Browsing, false);
    LockEntry(true);
    m_mode = Mode::Browsing;
    Text1->setReadOnly(false);
    txtRcpt->setReadOnly(true);
}

// Asks m_kept and not the combo, so that a kept entry the list lacks still gives its id.
int frmMaintain::chosenId(ui::LookupCombo* combo) const
{
    return m_kept.idOf(combo).toInt();
}

void frmMaintain::selectStaff(const QString& code, const QString& name)
{
    // Matches by code, not by name. An entry appended below stays in the combo, so showing the
    // same person again finds it and does not add a second one.
    int index = cmbTeacher->findData(code);
    if (index < 0) {
        // A staff member no longer in the list still shows with the entry;
        // one gone under an earlier release is named by his code.
        cmbTeacher->addItem(name.isEmpty() && !code.trimmed().isEmpty()
                                ? db::goneCodeName(QStringLiteral("Employee"), code)
                                : code + QLatin1Char(' ') + name,
                            code);
        index = cmbTeacher->count() - 1;
    }
    cmbTeacher->setCurrentIndex(index);
}

// Fills the form from the stored entry whose number is in Text1. A failed read leaves the form
// untouched, while an unknown number clears it.
void frmMaintain::ShowDetails()
{
    std::optional<ShownMaintenance> shown;
    if (!ui::runShowingFailure([&] { shown = maintenanceEntry(modMain::gcnMain(), maintenanceId(Text1)); },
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
    // An entry stored without a valid date shows the proposed one.
    dtpDate->setDate(entry.entryDate.isValid() ? entry.entryDate : shell::proposedDate());
    DTPmaint->setDate(entry.maintDate.isValid() ? entry.maintDate : shell::proposedDate());
    txtId->setText(QString::number(entry.vehicleId));
    txtRegno->setText(shown->regNo);
    txtAmount->setText(entry.amount.toString());
    txtRcpt->setText(entry.billNo);
    txtMeter->setText(entry.odoStart);
    txtMeterEnd->setText(entry.odoEnd);
    // Must come before the next-service boxes and the work type are filled, because
    // chkRoutine_Click empties those boxes and reloads the types with nothing chosen.
    if (chkRoutine->isChecked() != shown->routine)
        chkRoutine->setChecked(shown->routine);
    txtStart->setText(entry.nextFrom);
    txtEnd->setText(entry.nextTo);
    // Zero months shows as an empty box, which typedEntry turns back into 0.
    txtM->setText(entry.afterMonths == 0 ? QString() : QString::number(entry.afterMonths));
    // A work type or a workshop the list lacks (gone under an earlier
    // release) is shown by its words and kept while it stays chosen.
    const auto select = [this](ui::LookupCombo* combo, int id, const QString& name) {
        // What was kept for the entry shown before is dropped first. An id of 0 means none was
        // stored, so nothing is kept for it.
        m_kept.forget(combo);
        if (!combo->selectId(id) && id != 0)
            m_kept.show(combo, name, id);
    };
    select(cmbWorkshop, entry.workshopId, shown->workshopName);
    select(cmbType, entry.workId, shown->workName);
    selectStaff(entry.staffCode, shown->staffName);
    // The order matters: remove the previous entry's gone parts, set the ticks of the regular
    // ones, then add this entry's gone parts.
    ui::removeGoneCodes(lstSpare);
    for (int row = 0; row < lstSpare->count(); ++row) {
        QListWidgetItem* item = lstSpare->item(row);
        item->setCheckState(entry.spareIds.contains(item->data(kSpareId).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
    // A spare part gone under an earlier release is shown ticked, and kept while it stays so.
    ui::addGoneCodes(lstSpare, QStringLiteral("SpareParts"), shown->goneSpares, kSpareId);
    Text1->setText(number);
    // Passing true tells the buttons that a row is on screen; after a cancel, save or delete they
    // are told false.
    ToolEnable(ui::EntryMode::Browsing, true);
}

void frmMaintain::DeleteRecord()
{
    if (ui::MsgBox(QStringLiteral("Delete (Y/N)?"), ui::MsgButtons::YesNo, ui::MsgIcon::None,
                   QStringLiteral("Maintenance"))
        != ui::MsgAnswer::Yes)
        return;
    // If the delete fails, the entry stays on screen and the form is not cleared.
    if (!ui::runShowingFailure([this] { deleteMaintenance(modMain::gcnMain(), maintenanceId(Text1)); },
                               windowTitle()))
        return;
    Clearfields();
    ToolEnable(ui::EntryMode::Browsing, false);
    m_mode = Mode::Browsing;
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
    // Limits the report to the one entry: number 25 gives "{vw_VehicleMaint.id}=25". Going through
    // maintenanceId keeps any other typed text out of the formula.
    rptFuel.setSelectionFormula(QStringLiteral("{vw_VehicleMaint.id}=") + QString::number(maintenanceId(Text1)));
    shell::launchReport(rptFuel, windowTitle());
}

} // namespace vehicles

#include "moc_maintenance_window.cpp"
