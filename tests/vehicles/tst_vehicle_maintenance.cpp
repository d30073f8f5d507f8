/*
 * Drives the vehicle maintenance window and the small master windows that feed its lists, then
 * compares the messages shown, the entry mode and the stored rows. Most tests start from
 * typeEntry, which leaves a complete but unsaved entry in the window; a test then spoils or
 * changes one thing and saves. Stored results are read back with SQL or by showing the entry again
 * through its number. An entry and its spare parts lie in two tables, VehicleMaintenance and
 * VehicleSpares, and several tests check that the two change together or not at all.
 */
#include "platform/money.h"
#include "platform/ui/click_label.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/window_registry.h"
#include "vehicles/maintenance.h"
#include "vehicles/maintenance_masters.h"
#include "shell/main_window.h"
#include "vehicles/maintenance_window.h"
#include "vehicles/vehicle_window.h"
#include "vehicles_fixture.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace tst_vehicle_maintenance {

using namespace vehiclestest;
using vehicles::frmMaintain;

namespace {

// The maintenance masters with staff member 12 (BOB), the works BRAKE - FRONT
// (2) and TYRE (3), a second CITY GARAGE (2) and the spare part BELT (3).
void masters()
{
    maintenanceMasters();
    exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names, SurName) VALUES (12, 'BOB', NULL)"));
    exec(QStringLiteral("INSERT INTO VehicleWorks VALUES (2, 'BRAKE - FRONT', 0), (3, 'TYRE', 0)"));
    exec(QStringLiteral("INSERT INTO Workshop (nWorkshopId, tName) VALUES (2, 'CITY GARAGE')"));
    exec(QStringLiteral("INSERT INTO SpareParts VALUES (3, 'BELT')"));
}

// Sets the check state of every row, so a part not named is unticked: a second call replaces the
// earlier choice and does not add to it.
void mark(frmMaintain& w, const QStringList& parts)
{
    for (int row = 0; row < w.lstSpare->count(); ++row)
        w.lstSpare->item(row)->setCheckState(parts.contains(w.lstSpare->item(row)->text()) ? Qt::Checked : Qt::Unchecked);
}

// A routine job on vehicle 1 by staff member 7 at the second CITY GARAGE.
void typeEntry(frmMaintain& w)
{
    // Puts the window into adding mode and stops short of saving. The values pass the save checks
    // together: the readings rise from 1000 to 1200, and the next check runs from 3000 to 3500,
    // above the starting reading. Change one of them and the rows of saveChecksInOrder, which rely
    // on these numbers, must change too.
    w.cmdOprn_Click(frmMaintain::NewOp);
    w.cmbTeacher->setCurrentIndex(w.cmbTeacher->findData(QStringLiteral("7")));
    w.txtId->setText(QStringLiteral("1"));
    // The Enter key triggers the lookup that fills txtRegno; setting the text alone does not show
    // the registration number.
    QTest::keyClick(w.txtId, Qt::Key_Return);
    QCOMPARE(w.txtRegno->text(), QStringLiteral("KA 01"));
    w.txtMeter->setText(QStringLiteral("1000"));
    w.txtMeterEnd->setText(QStringLiteral("1200"));
    QVERIFY(w.chkRoutine->isChecked());
    QVERIFY(w.cmbType->selectId(1));
    // Chosen by id because two workshops are called CITY GARAGE.
    QVERIFY(w.cmbWorkshop->selectId(2));
    // The blanks around the number and the quote inside it are deliberate: it must be stored as
    // B'1, trimmed and with its quote intact.
    w.txtRcpt->setText(QStringLiteral(" B'1 "));
    w.txtAmount->setText(QStringLiteral("1500.50"));
    w.txtStart->setText(QStringLiteral("3000"));
    w.txtEnd->setText(QStringLiteral("3500"));
    w.txtM->setText(QStringLiteral("6"));
    mark(w, {QStringLiteral("FILTER")});
}

// The column name is put into the SQL text because a name cannot be bound as a parameter, so pass
// only literals from the tests; the id is bound.
QVariant column(const char* name, int id = 1)
{
    return scalar(QStringLiteral("SELECT %1 FROM VehicleMaintenance WHERE id = ?").arg(QLatin1String(name)), {id});
}

// Gives one "vehicle:part" pair for each stored part, in part order: an entry for vehicle 1 with
// parts 1 and 2 reads "1:1 1:2". An entry without parts gives an empty string.
QString spares(int id = 1)
{
    return rowTexts(QStringLiteral("SELECT VehicleId, nspareid FROM VehicleSpares WHERE id = ? ORDER BY nspareid"), {id},
                    [](const QSqlQuery& row) { return row.value(0).toString() + QLatin1Char(':') + row.value(1).toString(); })
        .join(QLatin1Char(' '));
}

// Works only while the window is not taking an entry, since Enter in Text1 is ignored during
// typing. Save or cancel first.
void show(frmMaintain& w, int id)
{
    w.Text1->setText(QString::number(id));
    QTest::keyClick(w.Text1, Qt::Key_Return);
}

} // namespace

class VehicleMaintenanceTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test, and before each data row of a test, so numbering starts
    // afresh and the first saved entry is number 1.
    void init()
    {
        prepare();
        masters();
    }

    // Each row names one box, the text that spoils the otherwise valid entry, and the message and
    // title expected. For the combo boxes the text is unused: the test clears their selection
    // instead.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("staff") << "cmbTeacher" << "" << "Select Staff..." << "Staff?";
        QTest::newRow("vehicle") << "txtId" << "0" << "Enter VehicleID(Press Enter)..." << "Vehicle?";
        QTest::newRow("start") << "txtMeter" << "" << "Enter Starting Odometer Reading..." << "Reading?";
        QTest::newRow("end") << "txtMeterEnd" << "abc" << "Enter Ending Odometer Reading..." << "Reading?";
        // The starting reading is 1000 as well, so an ending reading that merely equals it is
        // refused.
        QTest::newRow("equal readings") << "txtMeterEnd" << "1000" << "Check reading entered" << "Odo Reading";
        QTest::newRow("work") << "cmbType" << "" << "Enter Work..." << "Work?";
        QTest::newRow("workshop") << "cmbWorkshop" << "" << "Select Workshop..." << "Workshop?";
        QTest::newRow("amount") << "txtAmount" << "0.00" << "Enter Amount..." << "Amount?";
        QTest::newRow("amount with a sign inside")
            << "txtAmount" << "1500-50" << "\"1500-50\" is not an amount: type digits with at most one decimal point."
            << "Amount?";
        // Eleven digits before the point, one more than the largest amount allowed.
        QTest::newRow("amount beyond its column")
            << "txtAmount" << "12345678901"
            << "The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99."
            << "Amount?";
        QTest::newRow("next from") << "txtStart" << "" << "Enter Reading..." << "Reading?";
        QTest::newRow("next to") << "txtEnd" << "" << "Enter Reading..." << "Reading?";
        // Here 999 is held against the starting odometer reading of 1000, not against the other
        // end of the range.
        QTest::newRow("from below start") << "txtStart" << "999" << "Check reading entered" << "Odo Reading";
        // 999 is below both the starting reading of 1000 and the lower end of 3000. The message
        // expected belongs to the first comparison, which fixes the order of the two checks.
        QTest::newRow("to below start") << "txtEnd" << "999" << "Check reading entered" << "Odo Reading";
        // 2999.5 passes the check against 1000 and fails only against 3000, by half a unit, so the
        // comparison must not round to whole numbers. The message quotes the lower end.
        QTest::newRow("to below from") << "txtEnd" << "2999.5" << "Reading should be greater than 3000" << "Odo Reading";
        QTest::newRow("months") << "txtM" << "" << "Enter valid no: of months" << "Months?";
        QTest::newRow("months below 1") << "txtM" << "-5" << "Enter valid no: of months" << "Months?";
        // Each of these starts with digits that could be read as a number, 12 or 31. The whole
        // text must be refused and quoted back, not cut to its leading part.
        for (const char* typed : {"12.50.0", "31/02/2025", "12abc"})
            QTest::addRow("months %s", typed)
                << "txtM" << typed
                << QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.").arg(typed)
                << "Months?";
        // Well formed, but beyond the largest 32-bit integer, so it gets the range message and not
        // the one for malformed text.
        QTest::newRow("months, seventeen digits")
            << "txtM" << "12345678901234567"
            << "The number entered is out of range: the field holds numbers from 1 to 2147483647." << "Months?";
        QTest::newRow("amount, date") << "txtAmount" << "31/02/2025"
                                      << "\"31/02/2025\" is not an amount: type digits with at most one decimal point."
                                      << "Amount?";
        // The box is changed without pressing Enter, so KA 01 was the last vehicle looked up. The
        // save has to look up number 9 itself to find that it does not exist.
        QTest::newRow("unknown vehicle") << "txtId" << "9" << "Vehicle ID not found!" << "Halverin";
    }
    void saveChecksInOrder()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, title);
        testsupport::MessageLog log;
        frmMaintain w;
        typeEntry(w);
        // Found by object name, so a row's first value must match the name the window gives that
        // box.
        QWidget* target = w.findChild<QWidget*>(box);
        QVERIFY(target);
        // A box that is not a line edit is taken to be a combo box, so a row for another kind of
        // widget would need a branch of its own.
        if (auto* edit = qobject_cast<QLineEdit*>(target))
            edit->setText(typed);
        else
            qobject_cast<QComboBox*>(target)->setCurrentIndex(-1);
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QCOMPARE(log.last(), message);
        QCOMPARE(log.messages().last().title, title);
        // A refused save puts the focus on the box to be corrected, keeps the entry in adding mode
        // and writes nothing.
        QCOMPARE(w.focusWidget(), target);
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleMaintenance")), 0);
    }

    void routineAndOtherWorkAreStored()
    {
        testsupport::MessageLog log;
        frmMaintain w;
        typeEntry(w);
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(w.Text1->text(), QStringLiteral("1"));
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        QCOMPARE(column("tempid").toString(), QStringLiteral("7"));
        QCOMPARE(column("billno").toString(), QStringLiteral("B'1"));
        // Compared as Money, so the result does not hang on how the database writes out the
        // decimals.
        QCOMPARE(Money::fromValue(column("amt")).toString(), QStringLiteral("1500.50"));
        QCOMPARE(column("nxtfrom").toString(), QStringLiteral("3000"));
        QCOMPARE(column("nxtto").toString(), QStringLiteral("3500"));
        QCOMPARE(column("afterM").toInt(), 6);
        QCOMPARE(column("accounted").toString(), QStringLiteral("Y"));
        // typeEntry sets no date, so this is the one the window offers for a new entry.
        QCOMPARE(db::toDate(column("maintdate")), kToday());

        // Work that is not routine drops the next check, whatever was typed.
        typeEntry(w);
        // Unticking refills cmbType with the works that are not routine, here BRAKE - FRONT and
        // TYRE, and drops the work chosen in typeEntry. The work must therefore be chosen after
        // this step.
        w.chkRoutine->setChecked(false);
        QCOMPARE(w.cmbType->currentIndex(), -1);
        QCOMPARE(w.cmbType->count(), 2);
        // A description with a hyphen is chosen by its id.
        QVERIFY(w.cmbType->selectId(2));
        QCOMPARE(w.cmbType->currentText(), QStringLiteral("BRAKE - FRONT - Not Routine"));
        // 5000 lies above the 3500 still in txtEnd, an order that is refused for routine work.
        // This save goes through without a message and stores both readings empty and the months
        // as 0.
        w.txtStart->setText(QStringLiteral("5000"));
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(column("nworkid", 2).toInt(), 2);
        QCOMPARE(column("nxtfrom", 2).toString(), QString());
        QCOMPARE(column("nxtto", 2).toString(), QString());
        QCOMPARE(column("afterM", 2).toInt(), 0);

        // Shown again: the entry with its names and parts.
        show(w, 2);
        QVERIFY(!w.chkRoutine->isChecked());
        QCOMPARE(w.cmbType->currentId().toInt(), 2);
        QCOMPARE(w.cmbTeacher->currentText(), QStringLiteral("7 ANN LEE"));
        QCOMPARE(w.txtAmount->text(), QStringLiteral("1500.50"));
        // The 0 stored for the months is shown as an empty box.
        QVERIFY(w.txtM->text().isEmpty());
        QVERIFY(w.cmdOprn.editButton()->isEnabled());
    }

    // A bill amount pasted with its thousands set apart is stored whole.
    void aGroupedAmountIsStoredWhole()
    {
        testsupport::MessageLog log;
        frmMaintain w;
        typeEntry(w);
        w.txtAmount->setText(QStringLiteral("1,500.50"));
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(Money::fromValue(column("amt")).toString(), QStringLiteral("1500.50"));
    }

    // Saves parts 1 and 2 for vehicle 1, then changes the bill number, amount, vehicle and parts
    // in one edit. The bill number must stay; the other changes must be stored.
    void anEditKeepsTheBillAndReplacesTheParts()
    {
        testsupport::MessageLog log;
        frmMaintain w;
        typeEntry(w);
        mark(w, {QStringLiteral("FILTER"), QStringLiteral("PLUG")});
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QCOMPARE(spares(), QStringLiteral("1:1 1:2"));
        show(w, 1);
        w.cmdOprn_Click(frmMaintain::EditOp);
        QVERIFY(w.txtRcpt->isReadOnly());
        // setText works on a read-only box too, so this gets past the lock on typing. That billno
        // is still B'1 afterwards shows that the save itself leaves it alone.
        w.txtRcpt->setText(QStringLiteral("OTHER"));
        w.txtAmount->setText(QStringLiteral("99"));
        w.txtId->setText(QStringLiteral("2"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        // PLUG (2) is dropped, BELT (3) added and FILTER (1) kept, which tests removing, adding
        // and keeping a part in one save.
        mark(w, {QStringLiteral("BELT"), QStringLiteral("FILTER")});
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(column("billno").toString(), QStringLiteral("B'1"));
        QCOMPARE(Money::fromValue(column("amt")).toString(), QStringLiteral("99.00"));
        QCOMPARE(column("vehicleid").toInt(), 2);
        // The parts are exactly those marked, moved with the vehicle.
        QCOMPARE(spares(), QStringLiteral("2:1 2:3"));
    }

    // An entry naming a vehicle, a work type and a workshop gone under an
    // earlier release shows them by their words and is saved again as it
    // stands; a new entry is offered none of them.
    void goneCodesAreKept()
    {
        testsupport::MessageLog log;
        {
            // The block ends this window before the codes are deleted, so the one opened later
            // reads its lists without them.
            frmMaintain first;
            typeEntry(first);
            first.cmdOprn_Click(frmMaintain::SaveOp);
        }
        // Joins the codes, reading, amount and next check into one text, so a single comparison
        // before and after the second save shows whether any of them moved.
        const QString stored = QStringLiteral(
            "SELECT vehicleid || '|' || nworkid || '|' || nworkshopid || '|' || tempid || '|' || odoread || '|' || "
            "amt || '|' || nxtfrom FROM VehicleMaintenance WHERE id = 1");
        const QString before = scalar(stored).toString();
        testsupport::deleteAsEarlierRelease(QStringLiteral("VehicleWorks"), QStringLiteral("nworkId = 1"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Workshop"), QStringLiteral("nWorkshopId = 2"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("VehicleDetails"), QStringLiteral("VehicleId = 1"));
        // The staff member goes too, and cmbTeacher must show the missing number in words like the
        // other boxes.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code = 7"));
        frmMaintain w;
        show(w, 1);
        QCOMPARE(w.txtRegno->text(), QStringLiteral("vehicle 1 - no longer exists"));
        QCOMPARE(w.cmbTeacher->currentText(), QStringLiteral("member of staff 7 - no longer exists"));
        QCOMPARE(w.cmbType->currentText(), QStringLiteral("work type 1 - no longer exists"));
        QCOMPARE(w.cmbWorkshop->currentText(), QStringLiteral("workshop 2 - no longer exists"));
        // Nothing is changed between edit and save. The codes that are gone must pass the save
        // checks and be written back with their old numbers.
        w.cmdOprn_Click(frmMaintain::EditOp);
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(scalar(stored).toString(), before);

        // Starting a new entry takes the words for missing codes out of the lists again; they were
        // there only for the entry that used them.
        w.cmdOprn_Click(frmMaintain::NewOp);
        QCOMPARE(w.cmbType->findText(QStringLiteral("work type 1 - no longer exists")), -1);
        QCOMPARE(w.cmbWorkshop->findText(QStringLiteral("workshop 2 - no longer exists")), -1);
        QCOMPARE(w.cmbType->currentIndex(), -1);
        // The same vehicle number that the old entry may keep is refused when typed into a new
        // one.
        w.txtId->setText(QStringLiteral("1"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        QCOMPARE(log.last(), QStringLiteral("Vehicle ID not found!"));
    }

    void aFailureInTheLastPartLeavesTheOldEntryWhole()
    {
        testsupport::MessageLog log;
        frmMaintain w;
        typeEntry(w);
        w.cmdOprn_Click(frmMaintain::SaveOp);
        // Refuses the row for PLUG (2) only, so the entry and the other parts can be written
        // before the failure comes.
        refuse(QStringLiteral("INSERT"), QStringLiteral("VehicleSpares"), QStringLiteral("NEW.nspareid = 2"));
        show(w, 1);
        w.cmdOprn_Click(frmMaintain::EditOp);
        w.txtAmount->setText(QStringLiteral("75"));
        // In list order BELT, FILTER, PLUG: the refused part is the last written.
        mark(w, {QStringLiteral("BELT"), QStringLiteral("FILTER"), QStringLiteral("PLUG")});
        w.cmdOprn_Click(frmMaintain::SaveOp);
        // One failure gives one message, and the window stays in editing with the typed values at
        // hand. The stored amount must not be 75, and FILTER must still be the only part.
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(w.mode(), ui::EntryMode::Editing);
        QCOMPARE(Money::fromValue(column("amt")).toString(), QStringLiteral("1500.50"));
        QCOMPARE(spares(), QStringLiteral("1:1"));

        // A new entry that fails is not written at all.
        log.clear();
        typeEntry(w);
        mark(w, {QStringLiteral("PLUG")});
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QCOMPARE(log.messages().size(), 1);
        // The one row is the entry saved at the start; the failed new entry leaves none behind.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleMaintenance")), 1);
    }

    // Both workshops read CITY GARAGE, so a lookup by text could land on the wrong one. The id 2
    // must survive the save and the reload.
    void twoWorkshopsOfOneNameKeepTheirIds()
    {
        frmMaintain w;
        typeEntry(w);
        QCOMPARE(w.cmbWorkshop->currentText(), QStringLiteral("CITY GARAGE"));
        w.cmdOprn_Click(frmMaintain::SaveOp);
        QCOMPARE(column("nworkshopid").toInt(), 2);
        w.cmdOprn_Click(frmMaintain::CancelOp);
        show(w, 1);
        QCOMPARE(w.cmbWorkshop->currentId().toInt(), 2);
    }

    void deleteRemovesTheEntryAndItsParts()
    {
        testsupport::MessageLog log;
        frmMaintain w;
        typeEntry(w);
        w.cmdOprn_Click(frmMaintain::SaveOp);
        show(w, 1);
        // Answers only the next question with No, so the first delete changes nothing. The second
        // one gets the log's usual answer, which lets the deletion go ahead.
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn_Click(frmMaintain::DeleteOp);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleMaintenance")), 1);
        w.cmdOprn_Click(frmMaintain::DeleteOp);
        QCOMPARE(log.last(), QStringLiteral("Delete (Y/N)?"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleMaintenance")), 0);
        // The parts must go with their entry; left behind, they would belong to a number that no
        // longer exists.
        QCOMPARE(spares(), QString());
        QVERIFY(w.Text1->text().isEmpty());
    }

    // Enter in Text1 normally loads an entry, which would wipe out what is being typed. While
    // adding, it must neither load anything nor complain.
    void enterInTheNumberIsIgnoredWhileTyping()
    {
        testsupport::MessageLog log;
        frmMaintain w;
        typeEntry(w);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
        QCOMPARE(w.txtRegno->text(), QStringLiteral("KA 01"));
        // Idle, an unknown number clears the window.
        w.cmdOprn_Click(frmMaintain::CancelOp);
        show(w, 44);
        QCOMPARE(log.last(), QStringLiteral("Entry doesn't Exists!"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Invalid No"));
    }

    void theFuelPumpWindowIsOpenedByName()
    {
        testsupport::MessageLog log;
        frmMaintain w;
        emit w.Label7->clicked();
        QVERIFY(log.messages().isEmpty());
        // Asks the registry for the window the label has just opened, by the same name.
        QWidget* pumps = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmPump"));
        QVERIFY(pumps);
        QCOMPARE(pumps->windowTitle(), QStringLiteral("Petrol/Diesel Pump Details"));
        // Deleted here so that it is not still open when the next test asks the registry for
        // windows.
        delete pumps;
    }

    // The second column is the number the master offers for a new row, one above the highest in
    // use: workshops run to 2, giving 3, while work types and spare parts run to 3, giving 4.
    void closingAMasterReloadsItsList_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("newId");
        QTest::newRow("workshops") << "frmWorkshop" << "3";
        QTest::newRow("work types") << "frmWorkTypes" << "4";
        QTest::newRow("spare parts") << "frmSpare" << "4";
    }
    void closingAMasterReloadsItsList()
    {
        QFETCH(QString, master);
        QFETCH(QString, newId);
        testsupport::MessageLog log;
        auto& registry = ui::WindowRegistry::instance();
        // Both windows come from the registry and are held in QPointer, which turns null if
        // closing destroys the window.
        QPointer<frmMaintain> w = qobject_cast<frmMaintain*>(registry.instanceOf(QStringLiteral("frmMaintain")));
        QVERIFY(w);
        w->cmdOprn_Click(frmMaintain::NewOp);
        // With routine unticked, cmbType lists the works that are not routine, the kind added
        // below, so the new work can appear in it.
        w->chkRoutine->setChecked(false);
        QPointer<vehicles::MaintenanceMasterForm> form =
            qobject_cast<vehicles::MaintenanceMasterForm*>(registry.instanceOf(master));
        QVERIFY(form);
        form->cmdAdd_Click();
        QCOMPARE(form->txtFields[0]->text(), newId);
        form->txtFields[1]->setText(QStringLiteral("Zed's part"));
        // Only a master with the routine choice has Option2. Ticking it makes the new work not
        // routine, matching the unticked chkRoutine.
        if (form->Option2)
            form->Option2->setChecked(true);
        form->cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // Back at the first row after the insert.
        QCOMPARE(form->lblStatus->text(), QStringLiteral("First Record"));
        QTest::keyClick(form, Qt::Key_Escape);
        // Closing may finish only once events have run, and the form may end up destroyed or
        // merely hidden, so this waits for either.
        QTRY_VERIFY(form.isNull() || form->isHidden());
        const QString added = QStringLiteral("Zed's part");
        // Each master feeds a different list. Works carry a suffix in theirs, and the new spare
        // part is expected last, since Zed's part sorts after BELT, FILTER and PLUG.
        if (master == QLatin1String("frmWorkshop"))
            QVERIFY(w->cmbWorkshop->findText(added) >= 0);
        else if (master == QLatin1String("frmWorkTypes"))
            QVERIFY(w->cmbType->findText(added + QStringLiteral(" - Not Routine")) >= 0);
        else
            QCOMPARE(w->lstSpare->item(w->lstSpare->count() - 1)->text(), added);
        // A form already destroyed leaves a null pointer here, and deleting null does nothing.
        delete form.data();
        delete w.data();
    }

    // From the menus: the windows open by name, and a master opened from the
    // maintenance window feeds its list when it closes.
    void theWindowsOpenFromTheMenus()
    {
        testsupport::MessageLog log;
        auto& registry = ui::WindowRegistry::instance();
        {
            // The main window lives in its own block, so it and the windows it opened are gone
            // before the test ends.
            shell::mdiORVIK main;
            main.show();
            main.clickMenu(QStringLiteral("mnuVehicleData"));
            auto* registration = qobject_cast<vehicles::frmVehicle*>(registry.openInstance(QStringLiteral("frmVehicle")));
            QVERIFY(registration);
            registration->cmdButtons_Click(vehicles::frmVehicle::Renewal);
            QVERIFY(registry.openInstance(QStringLiteral("frmRenewal")));
            main.clickMenu(QStringLiteral("mnuMaintain"));
            auto* maintenance = qobject_cast<frmMaintain*>(registry.openInstance(QStringLiteral("frmMaintain")));
            QVERIFY(maintenance);
            maintenance->cmdOprn_Click(frmMaintain::NewOp);
            maintenance->chkRoutine->setChecked(false);
            // This button opens the work types master, and opening it from here is what ties its
            // closing to cmbType.
            maintenance->cmdCountry->click();
            auto* works = qobject_cast<vehicles::MaintenanceMasterForm*>(registry.openInstance(QStringLiteral("frmWorkTypes")));
            QVERIFY(works);
            works->cmdAdd_Click();
            works->txtFields[1]->setText(QStringLiteral("WASH"));
            works->Option2->setChecked(true);
            works->cmdUpdate_Click();
            // Watches the form through its closing, since the plain pointer must not be used once
            // the form is destroyed.
            QPointer<vehicles::MaintenanceMasterForm> closing = works;
            works->cmdClose->click();
            // Checked straight after the click, before waiting for the form to go: the list is
            // refilled as part of closing, not on later destruction.
            QVERIFY(maintenance->cmbType->findText(QStringLiteral("WASH - Not Routine")) >= 0);
            QTRY_VERIFY(closing.isNull());
            // A menu or button whose window cannot be opened would leave such a message in the
            // log, so the whole log is searched and not just its last line.
            for (const QString& text : log.texts())
                QVERIFY2(!text.contains(QStringLiteral("not available")), qPrintable(text));
            main.CloseAllWindows();
        }
    }

    void aWorkshopAddressTakesSeveralLines()
    {
        testsupport::MessageLog log;
        vehicles::MaintenanceMasterForm form(vehicles::workshopMaster());
        form.show();
        form.cmdAdd_Click();
        QTest::keyClicks(form.txtFields[1], QStringLiteral("Hill's Garage"));
        // Enter in the name box moves on to the address. In the address box, Enter starts a new
        // line, so the stored text has a line break between its two parts.
        QTest::keyClick(form.txtFields[1], Qt::Key_Return);
        QVERIFY(form.txtLines);
        QCOMPARE(form.focusWidget(), form.txtLines);
        QTest::keyClicks(form.txtLines, QStringLiteral("12 HILL ST"));
        QTest::keyClick(form.txtLines, Qt::Key_Return);
        QTest::keyClicks(form.txtLines, QStringLiteral("TOWN"));
        form.cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(scalar(QStringLiteral("SELECT tAddr FROM Workshop WHERE nWorkshopId = 3")).toString(),
                 QStringLiteral("12 HILL ST\nTOWN"));
        // An empty phone is stored as an empty text.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Workshop WHERE nWorkshopId = 3 AND tPhone = ''")), 1);
        // After a successful save the address is locked again until the next add or edit.
        QVERIFY(form.txtLines->isReadOnly());
    }

    void mastersRefuseABlankEntry()
    {
        testsupport::MessageLog log;
        vehicles::MaintenanceMasterForm form(vehicles::workTypesMaster());
        // The form opens on its first row, OIL CHANGE, which is routine, so Option1 is ticked.
        // Frame1 stays locked until a row is being added.
        QVERIFY(form.Option1->isChecked());
        QVERIFY(!form.Frame1->isEnabled());
        QCOMPARE(form.txtFields[1]->text(), QStringLiteral("OIL CHANGE"));
        form.cmdAdd_Click();
        QVERIFY(form.Frame1->isEnabled());
        form.cmdUpdate_Click();
        QCOMPARE(log.last(), QStringLiteral("Enter what kind of Work"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Work?"));
        // The refusal keeps the form in adding mode, and the table still holds just the three
        // seeded works.
        QVERIFY(form.isAdding());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM VehicleWorks")), 3);
    }
};

} // namespace tst_vehicle_maintenance

// The moc file is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
SCHOOL_TEST_MAIN(tst_vehicle_maintenance::VehicleMaintenanceTest)
#include "tst_vehicle_maintenance.moc"
