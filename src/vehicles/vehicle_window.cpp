/*
 * Runs the vehicle entry dialog, whose buttons move it between adding, finding and editing while
 * the Vehicle record does the storing. Shared state keeps the steps honest: m_edit picks the kind
 * of save, m_loadedId names the vehicle an edit may rewrite, and m_namedSupplier names the number
 * the supplier name belongs to. A save checks the boxes, fills a fresh record from them, stores it
 * and clears the form only on success. Database work goes through ui::runShowingFailure, and a
 * false result stops the step with the entry still on the screen.
 */
#include "vehicles/vehicle_window.h"

#include "platform/db/kept_rows.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "shell/signed_in_year.h"
#include "vehicles/form_parts.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_numbers.h"
#include "vehicles/window_opening.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace vehicles {

namespace {

void refuse(const QString& text, QWidget* focus)
{
    // The message comes first, so the focus lands on the box once the user has answered it.
    ui::MsgBox(text);
    focus->setFocus();
}

// A registration number another vehicle has is refused, and its box takes the
// focus for another.
bool refusedTakenRegNo(Vehicle::Outcome outcome, QWidget* regNoBox)
{
    // Other outcomes, NotFound among them, are left to the caller.
    if (outcome != Vehicle::Outcome::DuplicateRegNo)
        return false;
    ui::MsgBox(QStringLiteral("Same Register No Already Exists"), ui::MsgButtons::Ok, ui::MsgIcon::Information,
               QStringLiteral("Halverin"));
    regNoBox->setFocus();
    return true;
}

} // namespace

frmVehicle::frmVehicle(QWidget* parent) : QDialog(parent), rptVehicles(modMain::gcnMain())
{
    setObjectName(QStringLiteral("frmVehicle"));
    ui::feedsTable(this, QStringLiteral("VehicleDetails"));
    setWindowTitle(QStringLiteral("Vehicle Entry"));
    // Closing destroys the window, so it must be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The widget pointers are null until the layout is built, so this comes before everything that
    // touches a box.
    buildLayout();
    attachKeys();
    ui::feedsColumn(txtCasisNo, QStringLiteral("VehicleDetails"), QStringLiteral("ChasisNo"));
    ui::feedsColumn(txtClacssificatio, QStringLiteral("VehicleDetails"), QStringLiteral("Classification"));
    // Tax and the passengers are 16-bit columns, Premium a 32-bit one; the
    // tyres are kept as a number of five digits at most. None of them, nor
    // the value on the road, is below zero.
    const QString nonNegative = QString::fromLatin1(kNonNegativeMessage);
    ui::takesNumbers(txtNoofTyres, ui::NumberBox::wholeNumber(0, 99999, nonNegative));
    // The upper bound is the largest value of the column type: 32767 is taken and 32768 refused.
    // This is also what lets fillRecord narrow the numbers to int without loss.
    ui::takesNumbers(txtTax, ui::NumberBox::wholeNumber(0, std::numeric_limits<qint16>::max(), nonNegative));
    ui::takesNumbers(txtPC, ui::NumberBox::wholeNumber(0, std::numeric_limits<qint16>::max(), nonNegative));
    ui::takesNumbers(txtPremium, ui::NumberBox::wholeNumber(0, std::numeric_limits<qint32>::max(), nonNegative));
    ui::takesNumbers(txtValueonTheRoad, ui::NumberBox::amount(false, nonNegative));

    // Opening: the list toggle on, every date today, Edit off, the groups disabled.
    ui::centerInClientArea(this);
    setAllDates(shell::proposedDate());
    // Edit waits until FindRecord has shown a vehicle, and Save until New, Edit or a load by id.
    cmdButtons[Edit]->setEnabled(false);
    cmdButtons[Save]->setEnabled(false);
    DisableFrames();
}

frmVehicle::~frmVehicle() = default;

void frmVehicle::cmdButtons_Click(int index)
{
    // The index is the position in cmdButtons, so the Button values and the order of the buttons
    // must change together.
    switch (index) {
    case New: NewVehicleId(); break;
    case Edit: EditVehicle(); break;
    case Save: SaveVehicle(); break;
    case PrintAll: PrintRecord(); break;
    case Cancel: CancelVehicleEntry(); break;
    case Close: close(); break;
    case Find: FindFocus(); break;
    case Renewal: showModalOver(this, QStringLiteral("frmRenewal")); break;
    default: break;
    }
}

void frmVehicle::setAllDates(const QDate& date)
{
    for (QDateEdit* edit : {dtpInvoiceDate, dtpRenewal, dtpIdate, dtpIrenewaldate, dtpCFDate, dtpCFRenewalDate})
        edit->setDate(date);
}

void frmVehicle::ClearVehicleForm()
{
    // The search covers nested children too, so it empties the id box and the edit fields inside
    // the date boxes. An id or a date must therefore be set after this loop.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
    // The supplier marks describe the boxes just emptied and go with them. m_loadedId is not reset
    // here; New, Cancel and the end of a save do that themselves.
    m_goneSupplier = 0;
    m_namedSupplier.reset();
    cmbPayable->setCurrentIndex(0);
    setAllDates(shell::proposedDate());
}

void frmVehicle::EnableFrames()
{
    for (QGroupBox* frame : frames)
        frame->setEnabled(true);
}

void frmVehicle::DisableFrames()
{
    for (QGroupBox* frame : frames)
        frame->setEnabled(false);
}

void frmVehicle::NewVehicleId()
{
    EnableFrames();
    // Clearing empties the id box, so it has to come before the proposed id is written.
    ClearVehicleForm();
    // Without an id the method stops before Save is enabled.
    if (!ui::runShowingFailure([this] { txtVehicleID->setText(QString::number(nextVehicleId(modMain::gcnMain()))); }))
        return;
    QFont bold = txtRegNo->font();
    bold.setBold(true);
    txtRegNo->setFont(bold);
    txtRegNo->setFocus();
    cmdButtons[Save]->setEnabled(true);
    m_findLock = false;
    // Sends the next Save to SaveNewVehicle.
    m_edit = false;
    m_loadedId.reset();
}

void frmVehicle::EditVehicle()
{
    EnableFrames();
    // The number itself may be corrected while editing.
    cmbRegNo->hide();
    txtRegNo->show();
    // The id can now be typed over, and Enter loads that vehicle. m_loadedId stays as the find
    // left it, so the vehicle found can also be saved straight away.
    txtVehicleID->setReadOnly(false);
    txtVehicleID->setFocus();
    m_edit = true;
    cmdButtons[Save]->setEnabled(true);
    // New stays off until the edit is saved or cancelled.
    cmdButtons[New]->setEnabled(false);
    m_findLock = false;
}

void frmVehicle::SaveVehicle()
{
    // Set by EditVehicle and cleared by NewVehicleId.
    if (m_edit)
        SaveVehicleEdit();
    else
        SaveNewVehicle();
}

// The checks that need no database come first. Besides checking, this may rewrite the supplier
// name box, so it must run before fillRecord reads it.
bool frmVehicle::entryIsValid()
{
    if (txtRegNo->text().isEmpty()) {
        refuse(QStringLiteral("Enter Registration No"), txtRegNo);
        return false;
    }
    // These are the boxes given number rules in the constructor. A further number box needs its
    // rule there, a place in this list and a line in fillRecord.
    for (QLineEdit* edit : {txtNoofTyres, txtTax, txtPC, txtPremium, txtValueonTheRoad})
        if (const QString refusal = ui::typedNumberRefusal(edit); !refusal.isEmpty()) {
            refuse(refusal, edit);
            return false;
        }
    const std::optional<int> supplierId = ui::typedIdOf(txtSupplierID->text());
    if (!supplierId) {
        refuse(QStringLiteral("Wrong Supplier Id"), txtSupplierID);
        return false;
    }
    std::optional<QString> supplierName;
    // On a failure the user has already been told, so no second message follows.
    if (!ui::runShowingFailure([&] { supplierName = supplierNameOf(modMain::gcnMain(), *supplierId); }))
        return false;
    // A vehicle loaded with supplier 7, since deleted, may be saved again with 7 in the box.
    // Another number without a supplier, say 8, is refused, and so is 7 on a new entry, where
    // m_loadedId is empty.
    if (!supplierName && m_loadedId && m_goneSupplier != 0 && *supplierId == m_goneSupplier)
        supplierName = db::goneCodeName(QStringLiteral("Supplier"), m_goneSupplier);
    if (!supplierName) {
        // The entry stays, so the user can correct the supplier.
        refuse(QStringLiteral("Supplier ID not Valid"), txtSupplierID);
        // With the wrong number selected, typing replaces it.
        txtSupplierID->selectAll();
        return false;
    }
    // A name shown for the number is kept: the save compares it with the
    // supplier the number names then.
    if (m_namedSupplier != supplierId || txtSupplierName->text().trimmed().isEmpty()) {
        // If the box names supplier 4 and 9 is typed without a lookup, the name of 9 is put in. If
        // 4 is still typed, the old name stays even when 4 now belongs to someone else, and
        // refuseReplacedSupplier stops the save. Refreshing it here would defeat that comparison.
        txtSupplierName->setText(*supplierName);
        m_namedSupplier = supplierId;
    }
    return true;
}

void frmVehicle::fillRecord(Vehicle& vehicle) const
{
    // For a new vehicle this is the proposed id, which SaveRecord may replace; for an edit it is
    // the id already matched with m_loadedId.
    vehicle.VehicleID = ui::typedIdOf(txtVehicleID->text()).value_or(0);
    vehicle.RegNo = txtRegNo->text();
    vehicle.Make = txtMake->text();
    vehicle.InvoiceNo = txtInvoiceNo->text();
    vehicle.ChasisNo = txtCasisNo->text();
    vehicle.PolicyNo = txttPolicyNo->text();
    vehicle.EngineNo = txtEngineNo->text();
    vehicle.Cassification = txtClacssificatio->text();
    vehicle.Itype = txtIType->text();
    vehicle.Size = txtSize->text();
    vehicle.NoOfTyres = txtNoofTyres->text();
    vehicle.Model = txtModel->text();
    vehicle.SupplierId = ui::typedIdOf(txtSupplierID->text()).value_or(0);
    // Passed on for the comparison in the record's save, not for storing.
    vehicle.SupplierName = txtSupplierName->text();
    // The boxes were checked by entryIsValid: each holds a number its column takes.
    vehicle.Tax = int(ui::wholeNumberOf(txtTax->text()).value_or(0));
    vehicle.PC = int(ui::wholeNumberOf(txtPC->text()).value_or(0));
    vehicle.Premium = int(ui::wholeNumberOf(txtPremium->text()).value_or(0));
    vehicle.ValueOnRoad = ui::amountOf(txtValueonTheRoad->text()).value_or(platform::Money());
    vehicle.Payable = cmbPayable->currentText();
    vehicle.InvoiceDate = dtpInvoiceDate->date();
    vehicle.RRenewalDate = dtpRenewal->date();
    vehicle.IRenewalDate = dtpIrenewaldate->date();
    vehicle.IDate = dtpIdate->date();
    vehicle.CFDate = dtpCFDate->date();
    vehicle.CFRenewal = dtpCFRenewalDate->date();
}

// Puts the window back to its opening state after either save, with New available and the groups
// disabled.
void frmVehicle::afterSave()
{
    cmdButtons[New]->setEnabled(true);
    cmdButtons[Edit]->setEnabled(false);
    cmdButtons[Save]->setEnabled(false);
    DisableFrames();
    ClearVehicleForm();
    cmbRegNo->hide();
    txtRegNo->show();
    txtVehicleID->setReadOnly(true);
    m_findLock = false;
    // With no vehicle on the screen, an edit has nothing it may rewrite until one is shown again.
    m_loadedId.reset();
}

void frmVehicle::SaveNewVehicle()
{
    m_findLock = false;
    if (!entryIsValid())
        return;
    Vehicle vehicle(modMain::gcnMain());
    fillRecord(vehicle);
    // Only a starting value: the lambda replaces it, or the method returns on the failure.
    Vehicle::Outcome outcome = Vehicle::Outcome::NotFound;
    if (!ui::runShowingFailure([&] { outcome = vehicle.SaveRecord(); }))
        return;
    // The form keeps its contents, so only the number has to be typed again.
    if (refusedTakenRegNo(outcome, txtRegNo))
        return;
    afterSave();
}

void frmVehicle::SaveVehicleEdit()
{
    m_findLock = false;
    const int typedId = ui::typedIdOf(txtVehicleID->text()).value_or(0);
    // With vehicle 5 on the screen and 8 typed over its id, Save without Enter is refused;
    // otherwise the row of 8 would receive the data of 5.
    if (!m_loadedId || *m_loadedId != typedId) {
        // Only the vehicle on the screen may be rewritten with what the screen shows.
        refuse(QStringLiteral("Press Enter in Vehicle Id to show that vehicle before saving."), txtVehicleID);
        return;
    }
    if (!entryIsValid())
        return;
    Vehicle vehicle(modMain::gcnMain());
    fillRecord(vehicle);
    Vehicle::Outcome outcome = Vehicle::Outcome::NotFound;
    if (!ui::runShowingFailure([&] { outcome = vehicle.UpdateRecord(); }))
        return;
    if (refusedTakenRegNo(outcome, txtRegNo))
        return;
    // The vehicle was deleted after it was shown. The entry is kept on the screen.
    if (outcome == Vehicle::Outcome::NotFound) {
        refuse(QStringLiteral("No Records Found"), txtVehicleID);
        return;
    }
    afterSave();
}

void frmVehicle::CancelVehicleEntry()
{
    cmdButtons[New]->setEnabled(true);
    cmdButtons[Edit]->setEnabled(false);
    cmdButtons[Save]->setEnabled(false);
    cmbRegNo->hide();
    txtRegNo->show();
    // An open supplier list would otherwise stay over a form that has been cleared and disabled.
    mshfgSupplier->hide();
    ClearVehicleForm();
    DisableFrames();
    txtVehicleID->setReadOnly(true);
    m_findLock = false;
    m_loadedId.reset();
}

void frmVehicle::FindFocus()
{
    // Must come first: it shows the text box, enables New, disables the groups and drops the find
    // lock, each of which is then set the other way below.
    CancelVehicleEntry();
    txtRegNo->hide();
    cmbRegNo->show();
    PopulateRegNo();
    cmdButtons[New]->setEnabled(false);
    // The other groups stay disabled, since a find needs just the registration number; EditVehicle
    // opens them.
    frames[0]->setEnabled(true);
    m_findLock = true;
}

void frmVehicle::PopulateRegNo()
{
    ui::runShowingFailure([this] {
        // The numbers are read before the list is cleared, so a failed query leaves the old list
        // in place.
        const QStringList numbers = registrationNumbers(modMain::gcnMain());
        if (numbers.isEmpty())
            return;
        cmbRegNo->clear();
        cmbRegNo->addItems(numbers);
        // Filling an empty combo box selects its first entry; -1 takes that back, so no vehicle
        // seems chosen.
        cmbRegNo->setCurrentIndex(-1);
    });
}

void frmVehicle::showVehicle(const Vehicle& vehicle)
{
    txtVehicleID->setText(vehicle.VehicleID.toString());
    txtRegNo->setText(vehicle.RegNo);
    txtValueonTheRoad->setText(vehicle.ValueOnRoad.toString(-1));
    txtSize->setText(vehicle.Size);
    txtNoofTyres->setText(vehicle.NoOfTyres);
    txtModel->setText(vehicle.Model);
    txtMake->setText(vehicle.Make);
    txtCasisNo->setText(vehicle.ChasisNo);
    txtEngineNo->setText(vehicle.EngineNo);
    txtPC->setText(QString::number(vehicle.PC));
    txtTax->setText(QString::number(vehicle.Tax));
    txtClacssificatio->setText(vehicle.Cassification);
    txtIType->setText(vehicle.Itype);
    txttPolicyNo->setText(vehicle.PolicyNo);
    txtPremium->setText(QString::number(vehicle.Premium));
    // findText gives -1 for a text that is not in the list, and qMax turns that into the first
    // entry.
    cmbPayable->setCurrentIndex(qMax(0, cmbPayable->findText(vehicle.Payable)));
    txtInvoiceNo->setText(vehicle.InvoiceNo);
    const QDate today = shell::proposedDate();
    // A date stored as NULL is shown as the proposed date. fillRecord reads the boxes, so a later
    // save stores the date shown.
    auto setDate = [&today](QDateEdit* edit, const QDate& date) { edit->setDate(date.isValid() ? date : today); };
    setDate(dtpRenewal, vehicle.RRenewalDate);
    setDate(dtpCFDate, vehicle.CFDate);
    setDate(dtpCFRenewalDate, vehicle.CFRenewal);
    setDate(dtpIdate, vehicle.IDate);
    setDate(dtpIrenewaldate, vehicle.IRenewalDate);
    setDate(dtpInvoiceDate, vehicle.InvoiceDate);
    // Emptied before the lookup, so a lookup that throws leaves no earlier supplier beside the new
    // vehicle. Supplier 0 means none and leaves both boxes empty.
    txtSupplierID->clear();
    txtSupplierName->clear();
    m_goneSupplier = 0;
    m_namedSupplier.reset();
    if (const std::optional<QString> name = supplierNameOf(modMain::gcnMain(), vehicle.SupplierId)) {
        txtSupplierID->setText(QString::number(vehicle.SupplierId));
        txtSupplierName->setText(*name);
    } else if (vehicle.SupplierId != 0) {
        // A supplier gone under an earlier release is shown by its words.
        m_goneSupplier = vehicle.SupplierId;
        txtSupplierID->setText(QString::number(vehicle.SupplierId));
        txtSupplierName->setText(db::goneCodeName(QStringLiteral("Supplier"), vehicle.SupplierId));
    }
    // Holds for a found supplier as for a gone one, since both have a name in the box.
    if (vehicle.SupplierId != 0)
        m_namedSupplier = vehicle.SupplierId;
    // Set last, so that a supplier lookup that throws does not mark a half-filled screen as the
    // vehicle to rewrite.
    m_loadedId = vehicle.VehicleID.toInt();
}

void frmVehicle::FindRecord(const QString& regNo)
{
    // Cleared before the search, so a number that is not found leaves no other vehicle's data on
    // the screen.
    ClearVehicleForm();
    ui::runShowingFailure([&] {
        const std::optional<int> id = vehicleOfRegNo(modMain::gcnMain(), regNo);
        Vehicle vehicle(modMain::gcnMain());
        // The second test also covers a vehicle deleted between the two queries.
        if (!id || !vehicle.SearchVehicle(*id)) {
            ui::MsgBox(QStringLiteral("No Records Found"), ui::MsgButtons::Ok, ui::MsgIcon::Information);
            return;
        }
        showVehicle(vehicle);
        cmdButtons[Edit]->setEnabled(true);
    });
}

void frmVehicle::LoadVehicleById()
{
    ui::runShowingFailure([this] {
        Vehicle vehicle(modMain::gcnMain());
        // Text that is no id is looked up as 0. When no vehicle is found nothing changes, and the
        // id box stays open for another number.
        if (!vehicle.SearchVehicle(ui::typedIdOf(txtVehicleID->text()).value_or(0)))
            return;
        // Also sets m_loadedId, which is what SaveVehicleEdit compares with the id box.
        showVehicle(vehicle);
        cmdButtons[Save]->setEnabled(true);
        cmdButtons[Edit]->setEnabled(false);
        // Locked again so that the id cannot drift from the vehicle shown.
        txtVehicleID->setReadOnly(true);
    });
}

void frmVehicle::mousePressEvent(QMouseEvent* event)
{
    // A click on the window or on one of its groups closes the supplier list.
    mshfgSupplier->hide();
    QDialog::mousePressEvent(event);
}

void frmVehicle::Command2_Click()
{
    // The toggle starts as true: the first click opens the list and the second hides it.
    if (m_listToggle) {
        ui::runShowingFailure([this] {
            // The query is run at each opening, so suppliers added since the last one appear.
            m_suppliers->setSource(modMain::gcnMain(), supplierList(modMain::gcnMain()), 0);
            m_suppliers->refill();
        });
        // Column 0 is the id and column 1 the name, in the order supplierList selects them.
        mshfgSupplier->setColumnWidth(0, 90);
        mshfgSupplier->setColumnWidth(1, 190);
        dropBelow(mshfgSupplier, txtSupplierID, QSize(300, 160));
    } else {
        mshfgSupplier->hide();
    }
    m_listToggle = !m_listToggle;
}

void frmVehicle::mshfgSupplier_Click(int row)
{
    if (!takeListRow(m_suppliers, row, txtSupplierID, txtSupplierName))
        return;
    // Read back from the box just filled, so the number remembered is the one the name shown
    // belongs to.
    m_namedSupplier = ui::typedIdOf(txtSupplierID->text());
    mshfgSupplier->hide();
    txtInvoiceNo->setFocus();
}

bool frmVehicle::FindSupplierName(int id)
{
    std::optional<QString> name;
    // An unknown number and a failed lookup both give false and leave the name box and
    // m_namedSupplier as they were.
    if (!ui::runShowingFailure([&] { name = supplierNameOf(modMain::gcnMain(), id); }) || !name)
        return false;
    txtSupplierName->setText(*name);
    // Lets entryIsValid keep this name, so the save can notice if the number changes hands later.
    m_namedSupplier = id;
    return true;
}

void frmVehicle::PrintRecord()
{
    // Reset before the file name is set, so nothing from an earlier print carries over and the new
    // name is not wiped.
    rptVehicles.reset();
    rptVehicles.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptvehicles.rpt")));
    shell::launchReport(rptVehicles, windowTitle());
}

} // namespace vehicles

#include "moc_vehicle_window.cpp"
