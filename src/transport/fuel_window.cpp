/*
 * Runs the fuel entry window: looking up a stored fill, entering a new one, deleting one and
 * printing one. m_mode steers most of it, and cmdOprn_Click moves it between Browsing, Adding and
 * Editing. A new entry starts with the vehicle: chooseVehicle clears the boxes, loads the
 * vehicle's last fill and the pumps, and opens the fields, after which SaveRecord checks and
 * stores. A stored entry comes in through showEntry and showFill, which compare it with the fill
 * before it. The statements themselves are in the fuel namespace.
 */
#include "transport/fuel_window.h"

#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"
#include "shell/shared_procedures.h"
#include "shell/signed_in_year.h"
#include "transport/routes.h"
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


void inform(const QString& text, ui::MsgIcon icon = ui::MsgIcon::Information, const QString& title = QString())
{
    ui::MsgBox(text, ui::MsgButtons::Ok, icon, title);
}

// A number box's value; nothing when the text is empty or not a number.
std::optional<Money> numberIn(const QLineEdit* edit)
{
    bool ok = false;
    const Money value = Money::fromText(edit->text().trimmed(), &ok);
    if (!ok || edit->text().trimmed().isEmpty())
        return std::nullopt;
    return value;
}

// Treats an empty box and an unreadable text as 0. Where a missing number must be told from a
// typed 0, use numberIn, as ValidInput does.
Money valueOrZero(const QLineEdit* edit)
{
    return numberIn(edit).value_or(Money());
}

} // namespace

void frmFuel::wireInputs()
{
    // The pointer is captured by value, because the loop variable is gone by the time a key is
    // pressed; the filter then reads the text the box holds at that moment.
    for (QLineEdit* number : {txtId, txtpMeter, txtQuantity, txtAmount})
        ui::attachKeyFilter(number, [number](int key) { return modMain::SignedNumberKeyFilter(key, number->text()); });
    // A meter reading, a quantity and an amount are never below 0.
    for (QLineEdit* number : {txtpMeter, txtQuantity, txtAmount})
        ui::takesNumbers(number, ui::NumberBox::amount());
    // Key 13 is Enter and 27 is Escape in these filters. Enter on an empty box looks nothing up.
    ui::attachKeyFilter(txtId, [this](int key) {
        if (key == 13 && !txtId->text().trimmed().isEmpty())
            showEntry(txtId->text().trimmed().toInt(), true);
        return key;
    });
    ui::attachKeyFilter(txtVehicleid, [this](int key) {
        if (key == 13)
            typedVehicle();
        if (key == 27)
            flexVehicle->hide();
        return key;
    });
    ui::attachKeyFilter(txtQuantity, [this](int key) {
        if (key == 13)
            txtAmount->setFocus();
        return key;
    });
    // Enter moves on to the bill number only in a new entry and only once the amount is not 0.
    ui::attachKeyFilter(txtAmount, [this](int key) {
        if (key == 13 && m_mode == ui::EntryMode::Adding && valueOrZero(txtAmount).cents() != 0)
            txtBillNo->setFocus();
        return key;
    });
    ui::attachKeyFilter(txtBillNo, [](int key) { return modMain::UpperKey(key); });
    ui::feedsColumn(txtBillNo, QStringLiteral("fuel"), QStringLiteral("billno"));
    // These are the boxes eventFilter acts on: double clicks on the first two, loss of focus on
    // the last two. A box not watched here never reaches its handler there.
    for (QWidget* watched : {static_cast<QWidget*>(txtId), static_cast<QWidget*>(txtVehicleid),
                             static_cast<QWidget*>(txtpMeter), static_cast<QWidget*>(txtAmount)})
        watched->installEventFilter(this);
    // The window starts in the browsing state: fields locked and no entry shown for the buttons to
    // act on.
    LockFields(true);
    ToolEnable(ui::EntryMode::Browsing, false);
}

bool frmFuel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == txtId)
            txtId_DblClick();
        else if (watched == txtVehicleid)
            txtVehicleid_DblClick();
    } else if (event->type() == QEvent::FocusOut) {
        // A message box or a list opening is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // A locked meter box only shows a stored reading, so passing through it must not bring
            // up the warning about the reading.
            if (watched == txtpMeter && !txtpMeter->isReadOnly())
                txtpMeter_LostFocus();
            else if (watched == txtAmount)
                txtAmount_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Covers the boxes of an entry and the pump. The entry number in txtId is not among them: the
// operations switch it separately, as it is mostly open when the entry is closed.
void frmFuel::LockFields(bool locked)
{
    for (QLineEdit* edit : {txtpMeter, txtAmount, txtVehicleid, txtQuantity, txtBillNo})
        edit->setReadOnly(locked);
    cmbPump->setEnabled(!locked);
}

// Sets the buttons only. m_mode is changed separately, so a caller that switches the mode has to
// do both.
void frmFuel::ToolEnable(ui::EntryMode mode, bool rowShown)
{
    cmdOprn.setMode(mode, rowShown);
}

// Leaves txtId alone; callers that want it empty clear it themselves. The pump box loses its items
// and not just its selection, so LoadPump must run before a pump can be chosen again.
void frmFuel::Clearfields()
{
    for (QLineEdit* edit : {txtVehicleid, txtRegno, txtBillNo, txtpMeter, txtQuantity, txtAmount, txtlQuantity, txtMileage, txtlMeter})
        edit->clear();
    cmbPump->clear();
    for (QDateEdit* picker : {DTPicker1, DTPicker2, DTPicker3})
        picker->setDate(shell::proposedDate());
}

void frmFuel::LoadPump()
{
    cmbPump->clear();
    for (const Pump& pump : fuel::pumps(modMain::gcnMain()))
        cmbPump->addItem(pump.name, pump.id);
    // A combo box selects the first item added to it when it was empty. Taking the selection off
    // again makes the user choose, and ValidInput refuses an entry with no pump chosen.
    cmbPump->setCurrentIndex(-1);
}

// A second double click closes the list again. It does not open while browsing, when no vehicle is
// to be chosen.
void frmFuel::txtVehicleid_DblClick()
{
    if (flexVehicle->isVisible()) {
        flexVehicle->hide();
        return;
    }
    if (m_mode == ui::EntryMode::Browsing)
        return;
    ui::runShowingFailure([this] {
        const QList<Vehicle> list = routes::vehicles(modMain::gcnMain());
        // The rows must exist before setItem can place anything in them. The table owns its items,
        // and an item put over an old one replaces and deletes it.
        flexVehicle->setRowCount(int(list.size()));
        for (int row = 0; row < list.size(); ++row) {
            auto* id = new QTableWidgetItem(QString::number(list[row].id));
            id->setData(Qt::UserRole, list[row].id);
            flexVehicle->setItem(row, 0, id);
            flexVehicle->setItem(row, 1, new QTableWidgetItem(list[row].regNo));
        }
    });
    // The list lies right under the vehicle box and reaches to the right edge of the registration
    // number; raise puts it above the controls it covers.
    flexVehicle->setGeometry(txtVehicleid->x(), txtVehicleid->y() + txtVehicleid->height(),
                             txtRegno->geometry().right() - txtVehicleid->x(), 100);
    flexVehicle->raise();
    flexVehicle->show();
}

void frmFuel::flexVehicle_Click(int row)
{
    if (row < 0 || row >= flexVehicle->rowCount())
        return;
    chooseVehicle(flexVehicle->item(row, 0)->data(Qt::UserRole).toInt(), flexVehicle->item(row, 1)->text());
}

// Handles Enter in the vehicle box. Text that gives no id is looked up as 0. A failed query leaves
// the box as typed, whereas an unknown number is cleared and the focus stays for another try.
void frmFuel::typedVehicle()
{
    const int vehicleId = ui::typedIdOf(txtVehicleid->text()).value_or(0);
    std::optional<QString> regNo;
    if (!ui::runShowingFailure([&] { regNo = routes::regNoOf(modMain::gcnMain(), vehicleId); }))
        return;
    if (!regNo) {
        inform(QStringLiteral("Id not found"), ui::MsgIcon::None);
        txtVehicleid->clear();
        txtVehicleid->setFocus();
        return;
    }
    chooseVehicle(vehicleId, *regNo);
}

void frmFuel::chooseVehicle(int vehicleId, const QString& regNo)
{
    if (m_mode == ui::EntryMode::Browsing)
        return;
    // Clearfields puts every date back to the proposed one, so the entry date is carried over it.
    // The vehicle's id must be in its box before LoadMeterReading, which reads it from there.
    const QDate entryDate = DTPicker2->date();
    Clearfields();
    DTPicker2->setDate(entryDate);
    txtVehicleid->setText(QString::number(vehicleId));
    txtRegno->setText(regNo);
    ui::runShowingFailure([this] {
        LoadMeterReading();
        LoadPump();
    });
    LockFields(false);
    flexVehicle->hide();
    DTPicker1->setFocus();
}

// Empties the old values first, so a vehicle without fills does not keep those of the one before.
// The last reading then counts as 0, and any reading above 0 is accepted.
void frmFuel::LoadMeterReading()
{
    txtlMeter->clear();
    txtlQuantity->clear();
    txtMileage->clear();
    DTPicker3->setDate(shell::proposedDate());
    if (const auto last = fuel::lastFill(modMain::gcnMain(), ui::typedIdOf(txtVehicleid->text()).value_or(0))) {
        txtlMeter->setText(last->meterReading.toString(-1));
        txtlQuantity->setText(last->quantity.toString(-1));
        DTPicker3->setDate(last->date);
    }
}

// Works when the user leaves the present reading. The reading must be higher than the last one:
// 1200.00 after 1200.00 brings the message and the focus back.
void frmFuel::txtpMeter_LostFocus()
{
    const Money lastReading = valueOrZero(txtlMeter);
    const Money present = valueOrZero(txtpMeter);
    if (lastReading >= present) {
        inform(QStringLiteral("Check Present Meter Reading with Previous Reading!!!"), ui::MsgIcon::Information,
               QStringLiteral("Reading?"));
        txtpMeter->setFocus();
        return;
    }
    const Money lastQuantity = valueOrZero(txtlQuantity);
    // Without an earlier reading there is no distance to divide. With 1200.00 before, 1500.00 now
    // and a last quantity of 40.00, the mileage is 7.50.
    if (lastQuantity.cents() > 0 && lastReading.cents() > 0)
        txtMileage->setText(mileageText(present, lastReading, lastQuantity));
    else
        txtMileage->clear();
}

// Rewrites a positive amount in the standard form of Money. A 0 or an unreadable text empties the
// box, which ValidInput then refuses as a missing amount.
void frmFuel::txtAmount_LostFocus()
{
    const std::optional<Money> amount = numberIn(txtAmount);
    if (amount && amount->cents() > 0)
        txtAmount->setText(amount->toString());
    else
        txtAmount->clear();
}

void frmFuel::txtId_DblClick()
{
    if (m_mode != ui::EntryMode::Browsing)
        return;
    if (flxDetails->isVisible()) {
        flxDetails->hide();
        return;
    }
    // The fills are read anew at each opening, so the list also has those stored since the last
    // time.
    QList<FuelListRow> list;
    if (!ui::runShowingFailure([&] { list = fuel::fillList(modMain::gcnMain()); }))
        return;
    flxDetails->setRowCount(int(list.size()));
    for (int row = 0; row < list.size(); ++row) {
        auto* id = new QTableWidgetItem(QString::number(list[row].id));
        id->setData(Qt::UserRole, list[row].id);
        flxDetails->setItem(row, 0, id);
        flxDetails->setItem(row, 1, new QTableWidgetItem(list[row].regNo));
        flxDetails->setItem(row, 2, new QTableWidgetItem(list[row].date.toString(QStringLiteral("dd/MM/yyyy"))));
        flxDetails->setItem(row, 3, new QTableWidgetItem(list[row].quantity.toString(-1)));
        for (int column = 0; column < 4; ++column)
            flxDetails->item(row, column)->setTextAlignment(Qt::AlignCenter);
    }
    // With no fills there is nothing to pick, so the list stays closed.
    if (list.isEmpty())
        return;
    flxDetails->setGeometry(txtId->x(), txtId->y() + txtId->height(), 360, 150);
    flxDetails->raise();
    flxDetails->show();
}

void frmFuel::flxDetails_Click(int row)
{
    if (row < 0 || row >= flxDetails->rowCount())
        return;
    const int id = flxDetails->item(row, 0)->data(Qt::UserRole).toInt();
    txtId->setText(QString::number(id));
    flxDetails->hide();
    showEntry(id, true);
}

// A failed query returns early and leaves the window untouched, while an unknown number resets the
// buttons and clears txtId for another try.
void frmFuel::showEntry(int id, bool clearWhenMissing)
{
    std::optional<FuelFill> fill;
    if (!ui::runShowingFailure([&] { fill = fuel::fillOf(modMain::gcnMain(), id); }))
        return;
    if (!fill) {
        inform(QStringLiteral("Id not found"));
        // Nothing of the entry shown before stays under another number.
        if (clearWhenMissing)
            Clearfields();
        ToolEnable(ui::EntryMode::Browsing, false);
        txtId->clear();
        txtId->setFocus();
        return;
    }
    showFill(*fill);
}

void frmFuel::showFill(const FuelFill& fill)
{
    txtVehicleid->setText(QString::number(fill.vehicleId));
    txtRegno->setText(fill.regNo);
    DTPicker1->setDate(fill.date);
    DTPicker2->setDate(fill.entryDate);
    txtBillNo->setText(fill.billNo);
    txtpMeter->setText(fill.meterReading.toString(-1));
    // The order matters from here on: LoadPump empties the box and would drop a selection made
    // earlier. A pump no longer in the list gives index -1, so none is shown.
    ui::runShowingFailure([this] { LoadPump(); });
    cmbPump->setCurrentIndex(cmbPump->findData(fill.pumpId));
    txtQuantity->setText(fill.quantity.toString(-1));
    txtAmount->setText(fill.amount.toString());
    // Needs the vehicle and the meter reading already in their boxes, as it searches with both.
    ui::runShowingFailure([this] { LoadPreviousMeterReading(); });
    ToolEnable(ui::EntryMode::Browsing, true);
}

// A stored fill is compared with the one below its own reading and not with the vehicle's last
// fill, which may be this very fill or a later one. When it is the vehicle's first, the boxes of
// the earlier fill and the mileage are emptied.
void frmFuel::LoadPreviousMeterReading()
{
    const auto previous = fuel::fillBefore(modMain::gcnMain(), ui::typedIdOf(txtVehicleid->text()).value_or(0), valueOrZero(txtpMeter));
    if (!previous) {
        DTPicker3->setDate(shell::proposedDate());
        txtlQuantity->clear();
        txtlMeter->clear();
        txtMileage->clear();
        return;
    }
    DTPicker3->setDate(previous->date);
    txtlQuantity->setText(previous->quantity.toString(-1));
    txtlMeter->setText(previous->meterReading.toString(-1));
    txtMileage->setText(mileageText(valueOrZero(txtpMeter), previous->meterReading, previous->quantity));
}

bool frmFuel::ValidInput()
{
    // Shows the text, puts the focus on the box to mend and gives false, so each check can return
    // it directly and the first failure ends the checks.
    auto refuse = [](const QString& text, QWidget* focus) {
        inform(text);
        focus->setFocus();
        return false;
    };
    // The registration number is filled by choosing a vehicle, so an id typed without Enter is
    // refused while that box is empty.
    if (txtVehicleid->text().trimmed().isEmpty() || txtRegno->text().isEmpty())
        return refuse(QStringLiteral("Select VehicleId"), txtVehicleid);
    if (!numberIn(txtpMeter))
        return refuse(QStringLiteral("Enter meter reading"), txtpMeter);
    // Checked here as well as on leaving the box, because that message does not stop the user from
    // going on to Save.
    if (valueOrZero(txtlMeter) >= valueOrZero(txtpMeter)) {
        txtpMeter->clear();
        return refuse(QStringLiteral("Invalid meter reading"), txtpMeter);
    }
    if (cmbPump->currentIndex() < 0)
        return refuse(QStringLiteral("Select pump"), cmbPump);
    if (!numberIn(txtQuantity))
        return refuse(QStringLiteral("Enter Quantity"), txtQuantity);
    if (!numberIn(txtAmount))
        return refuse(QStringLiteral("Enter amount"), txtAmount);
    // Runs last, when the three boxes are known to hold numbers, and passes on the number box's
    // own refusal.
    for (QLineEdit* number : {txtpMeter, txtQuantity, txtAmount})
        if (const QString refusal = ui::typedNumberRefusal(number); !refusal.isEmpty())
            return refuse(refusal, number);
    return true;
}

// Only a new entry is written. From Editing, valid input leads to a message and back to Browsing
// with the stored row unchanged.
void frmFuel::SaveRecord()
{
    if (m_mode == ui::EntryMode::Browsing || !ValidInput())
        return;
    if (m_mode == ui::EntryMode::Adding) {
        FuelFill fill;
        fill.vehicleId = ui::typedIdOf(txtVehicleid->text()).value_or(0);
        // What the window showed of the vehicle and the pump, which the save checks.
        fill.regNo = txtRegno->text();
        fill.pumpName = cmbPump->currentText();
        fill.date = DTPicker1->date();
        fill.entryDate = DTPicker2->date();
        fill.meterReading = valueOrZero(txtpMeter);
        fill.quantity = valueOrZero(txtQuantity);
        fill.amount = valueOrZero(txtAmount);
        fill.pumpId = cmbPump->currentData().toInt();
        fill.billNo = txtBillNo->text();
        fill.type = Option1->isChecked() ? QStringLiteral("B") : Option2->isChecked() ? QStringLiteral("C") : QStringLiteral("P");
        fuel::InsertOutcome outcome = fuel::InsertOutcome::Saved;
        // After a failed save the mode and the boxes stay as they are, so the user can save again
        // without retyping.
        if (!ui::runShowingFailure([&] { outcome = fuel::insertFill(modMain::gcnMain(), fill); }))
            return;
        // Only the date is put back; the window stays in Adding with the rest of the entry kept.
        if (outcome == fuel::InsertOutcome::LaterFillExists) {
            inform(QStringLiteral("Data entered for this vehicle after this date!!!"), ui::MsgIcon::Critical);
            DTPicker1->setDate(shell::proposedDate());
            DTPicker1->setFocus();
            return;
        }
        txtId->setText(QString::number(fill.id));
        inform(QStringLiteral(" Records saved"), ui::MsgIcon::None);
    } else {
        inform(QStringLiteral("Edit & Save Option is blocked.Delete and re-enter."), ui::MsgIcon::None);
    }
    // Both outcomes above end the same way: fields locked, mode back to Browsing and the entry
    // number open for the next lookup.
    ToolEnable(ui::EntryMode::Browsing, false);
    LockFields(true);
    m_mode = ui::EntryMode::Browsing;
    txtId->setReadOnly(false);
    txtId->setFocus();
}

void frmFuel::DeleteRecord()
{
    if (ui::MsgBox(QStringLiteral("Delete (Y/N)?"), ui::MsgButtons::YesNo) != ui::MsgAnswer::Yes)
        return;
    const int id = txtId->text().trimmed().toInt();
    // The boxes are cleared only after the delete has gone through; on a failure the entry stays
    // in view.
    if (!ui::runShowingFailure([&] { fuel::deleteFill(modMain::gcnMain(), id); }))
        return;
    Clearfields();
    txtId->clear();
    ToolEnable(ui::EntryMode::Browsing, false);
    txtId->setReadOnly(false);
    txtId->setFocus();
}

// A new entry has no number before it is saved, so Adding prints nothing. The id is looked up
// first, and a fill that is gone ends the print without a message.
void frmFuel::ViewReport()
{
    if (m_mode == ui::EntryMode::Adding || txtId->text().trimmed().isEmpty())
        return;
    const int id = txtId->text().trimmed().toInt();
    ui::runShowingFailure([&] {
        if (!fuel::fillOf(modMain::gcnMain(), id))
            return;
        // The earlier fill and the mileage are taken from the boxes as shown, not worked out
        // again. The row must be written before the launch, as the report finds it by the session
        // given in field 0.
        fuel::fillEntryReport(modMain::gcnMain(), id, DTPicker3->date(), txtlQuantity->text(), txtlMeter->text(),
                              txtMileage->text());
        rptFuel.reset();
        rptFuel.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptfuel1.rpt")));
        rptFuel.setParameterField(0, fuel::sessionParameter(modMain::gcnMain()));
        shell::launchReport(rptFuel, windowTitle());
    });
}

void frmFuel::cmdOprn_Click(int index)
{
    switch (index) {
    case NewOp:
        // The mode is set first because ToolEnable is given it. This step opens the vehicle box
        // alone; chooseVehicle opens the rest. The number box is emptied and locked, since
        // insertFill gives the new id.
        m_mode = ui::EntryMode::Adding;
        ToolEnable(m_mode, false);
        Clearfields();
        flexVehicle->hide();
        flxDetails->hide();
        txtVehicleid->setReadOnly(false);
        txtVehicleid->setFocus();
        txtId->setReadOnly(true);
        txtId->clear();
        break;
    case EditOp:
        m_mode = ui::EntryMode::Editing;
        ToolEnable(m_mode, true);
        LockFields(false);
        // The number stays locked while editing, so it keeps naming the entry in view.
        txtId->setReadOnly(true);
        break;
    case SaveOp:
        SaveRecord();
        break;
    case CancelOp:
        // Drops what was typed without asking and returns to an empty window that waits for an
        // entry number.
        m_mode = ui::EntryMode::Browsing;
        Clearfields();
        ToolEnable(ui::EntryMode::Browsing, false);
        txtId->setReadOnly(false);
        txtId->clear();
        txtId->setFocus();
        break;
    case ExitOp:
        close();
        break;
    case DeleteOp:
        DeleteRecord();
        break;
    case PrintOp:
        ViewReport();
        break;
    default:
        break;
    }
}

} // namespace transport

#include "moc_fuel_window.cpp"
