/*
 * Drives the fuel entry window, the consumption report and the fuel store on the program's
 * database. Rows are seeded through SQL or the store itself, the window is worked by calling its
 * button handlers and sending Enter, and the result is read from the last logged message, the
 * boxes and the stored rows. init() gives every test two vehicles and pump 1. The tests with a
 * second connection start over on a shared database. Widget text set by code fires no focus or key
 * events, so the tests raise those themselves.
 */
#include "platform/db/work_tables.h"
#include "platform/ui/window_registry.h"
#include "transport/fuel.h"
#include "transport/fuel_report_window.h"
#include "transport/fuel_window.h"
#include "transport/pump_window.h"
#include "support/concurrent_work.h"
#include "transport_fixture.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_fuel {

using namespace transporttest;
using transport::frmFuel;

namespace {

// Address and phone are stored as NULL; the tests here need only the number and the name.
void pump(int id, const QString& name)
{
    exec(QStringLiteral("INSERT INTO Pump (nPumpId, tName, tAddr, tPhone) VALUES (?, ?, NULL, NULL)"), {id, name});
}

// Writes a fill past the window and its checks, so a test can store any reading, day or vehicle
// number, even one with no vehicle behind it. The day of entry is set to the day of the fill, and
// the bill number and type are the same for every row.
void fill(int id, int vehicleId, const QDate& date, const QString& reading, const QString& quantity, int pumpId = 1,
          const QString& amount = QStringLiteral("100"))
{
    exec(QStringLiteral("INSERT INTO fuel (id, VehicleId, dDate, MeterReading, Quantity, Amount, curDate, npumpId, billno, Type) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'B1', 'B')"),
         {id, vehicleId, date, reading, quantity, amount, date, pumpId});
}

// New, the vehicle typed with Enter.
void startFill(frmFuel& w, int vehicleId)
{
    // New comes before the vehicle is typed, because the fill is entered in adding mode, and the
    // tests expect that mode to last until a save succeeds.
    w.cmdOprn_Click(frmFuel::NewOp);
    w.txtVehicleid->setText(QString::number(vehicleId));
    // Setting the text does not look the vehicle up; the Enter key does. It fills the registration
    // number and the last reading, which later checks compare against.
    QTest::keyClick(w.txtVehicleid, Qt::Key_Return);
}

// Fills the rest of the form with values that pass, after startFill has chosen the vehicle. A test
// then spoils one value, so a refusal can only come from that one.
void typeFill(frmFuel& w, const QDate& date, const QString& reading)
{
    w.DTPicker1->setDate(date);
    w.txtpMeter->setText(reading);
    // Index 0 is CITY FUELS, the pump stored before the window was opened.
    w.cmbPump->setCurrentIndex(0);
    w.txtQuantity->setText(QStringLiteral("30.5"));
    w.txtAmount->setText(QStringLiteral("2500"));
    // Called by hand, since no focus moves when the text is set from code.
    w.txtAmount_LostFocus();
    // The quote in the bill number has to reach the table unchanged.
    w.txtBillNo->setText(QStringLiteral("R'9"));
}

} // namespace

// Qt Test runs init() before each test function and again before each data row, so no row sees
// fills left by an earlier one.
class FuelTest : public QObject {
    Q_OBJECT
private slots:
    // Pump 1 is stored here because the entry window reads its pump list from the table, and
    // fill() names pump 1 unless told otherwise.
    void init()
    {
        prepareTwoVehicles();
        pump(1, QStringLiteral("CITY FUELS"));
    }

    // Mileage is the distance since the last fill divided by the quantity of that last fill, not
    // of the new one. For the usual row that is (1500 - 1000) / 40 = 12.50.
    void readingChecksAndMileage_data()
    {
        QTest::addColumn<QString>("lastReading"); // empty: the vehicle has no fill
        QTest::addColumn<QString>("lastQuantity");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("mileage");
        QTest::addColumn<bool>("refused");
        QTest::newRow("usual") << "1000" << "40" << "1500" << "12.50" << false;
        // 2 / 3 = 0.666..., so the second decimal is rounded, not cut off.
        QTest::newRow("rounded up") << "1000" << "3" << "1002" << "0.67" << false;
        // 400.25 / 40.25 = 9.944..., which rounds down to 9.94.
        QTest::newRow("decimals") << "1000.5" << "40.25" << "1400.75" << "9.94" << false;
        // A last quantity of 0 cannot be divided by: the mileage stays blank, yet the fill itself
        // is accepted.
        QTest::newRow("last quantity 0") << "1000" << "0" << "1500" << "" << false;
        // The new reading must be strictly higher than the last one; standing still is refused
        // just like going back.
        QTest::newRow("equal reading") << "1000" << "40" << "1000" << "" << true;
        QTest::newRow("lower reading") << "1000" << "40" << "999.99" << "" << true;
        QTest::newRow("not a number") << "1000" << "40" << "abc" << "" << true;
        // Without an earlier fill there is nothing to measure from, so the mileage is blank and a
        // reading of 500 is accepted.
        QTest::newRow("first fill") << "" << "" << "500" << "" << false;
        QTest::newRow("first fill, nothing typed") << "" << "" << "" << "" << true;
    }

    // Checks the reading twice for each row: when the box is left, which shows the mileage or a
    // warning, and again at Save, which must refuse the same readings by itself.
    void readingChecksAndMileage()
    {
        QFETCH(QString, lastReading);
        QFETCH(QString, lastQuantity);
        QFETCH(QString, present);
        QFETCH(QString, mileage);
        QFETCH(bool, refused);
        if (!lastReading.isEmpty()) {
            // An older fill with another reading and quantity. Taking it for the previous one
            // would give (1500 - 10) / 5 = 298.00 in the usual row instead of 12.50.
            fill(1, 1, QDate(2026, 3, 1), QStringLiteral("10"), QStringLiteral("5"));
            fill(2, 1, QDate(2026, 3, 10), lastReading, lastQuantity);
        }
        testsupport::MessageLog log;
        frmFuel w;
        startFill(w, 1);
        QCOMPARE(w.txtRegno->text(), QStringLiteral("KA 01"));
        QCOMPARE(w.txtlMeter->text(), lastReading);
        // The previous fill's day is shown, or today when the vehicle has none.
        QCOMPARE(w.DTPicker3->date(), lastReading.isEmpty() ? kToday() : QDate(2026, 3, 10));
        w.txtpMeter->setText(present);
        w.txtpMeter_LostFocus();
        // With nothing logged, last() compares equal to an empty string, so an accepted reading
        // must raise no message here.
        QCOMPARE(log.last(), refused ? QStringLiteral("Check Present Meter Reading with Previous Reading!!!") : QString());
        QCOMPARE(w.txtMileage->text(), mileage);
        // The other boxes get good values, so only the reading can decide whether the save goes
        // through.
        typeFill(w, kToday(), present);
        w.cmdOprn_Click(frmFuel::SaveOp);
        if (refused) {
            // Save has two wordings for a bad reading, and either one counts as a refusal here.
            QVERIFY(log.last() == QStringLiteral("Invalid meter reading") || log.last() == QStringLiteral("Enter meter reading"));
            // A refused save stays in adding mode, so the entry can be corrected and saved again.
            QCOMPARE(w.mode(), ui::EntryMode::Adding);
        } else {
            QCOMPARE(log.last(), QStringLiteral(" Records saved"));
        }
    }

    // Follows one fill through a refused quantity, a refused day, the save, the display, a blocked
    // edit and the deletion. The steps build on each other: the fill stored halfway is the one
    // shown, edited and deleted later.
    void aNewFillIsStoredAfterTheDayCheck()
    {
        fill(4, 1, QDate(2026, 3, 10), QStringLiteral("1000"), QStringLiteral("40"));
        // A later fill of the other vehicle. It must not block vehicle 1, whose day limit is its
        // own last fill, 10 March; it does take number 5, so the new fill becomes 6.
        fill(5, 2, QDate(2026, 4, 1), QStringLiteral("50"), QStringLiteral("40"));
        testsupport::MessageLog log;
        frmFuel w;
        // Save before New must store nothing; the count of 2 further down covers this press as
        // well.
        w.cmdOprn_Click(frmFuel::SaveOp);
        startFill(w, 1);
        typeFill(w, QDate(2026, 3, 9), QStringLiteral("1500"));
        // The day is already too early at this point, yet the quantity is named first: the boxes
        // are checked before the stored fills are.
        w.txtQuantity->setText(QStringLiteral("ten"));
        w.cmdOprn_Click(frmFuel::SaveOp);
        QCOMPARE(log.last(), QStringLiteral("Enter Quantity"));
        w.txtQuantity->setText(QStringLiteral("30.5"));
        w.cmdOprn_Click(frmFuel::SaveOp);
        QCOMPARE(log.last(), QStringLiteral("Data entered for this vehicle after this date!!!"));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        // The refusal puts the day back to today, so the test has to set the day again before the
        // next save.
        QCOMPARE(w.DTPicker1->date(), kToday());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM fuel")), 2);
        // The same day as the last fill is allowed; only a fill stored for a later day stands in
        // the way.
        w.DTPicker1->setDate(QDate(2026, 3, 10));
        w.cmdOprn_Click(frmFuel::SaveOp);
        QCOMPARE(log.last(), QStringLiteral(" Records saved"));
        QCOMPARE(w.txtId->text(), QStringLiteral("6"));
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        QSqlQuery row = conn().exec(QStringLiteral("SELECT VehicleId, dDate, MeterReading, Quantity, Amount, npumpId, billno, Type, "
                                                   "accounted, curDate FROM fuel WHERE id = 6"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 1);
        QCOMPARE(row.value(1).toDate(), QDate(2026, 3, 10));
        QCOMPARE(transport::Money::fromValue(row.value(2)).toString(), QStringLiteral("1500.00"));
        QCOMPARE(transport::Money::fromValue(row.value(3)).toString(), QStringLiteral("30.50"));
        QCOMPARE(transport::Money::fromValue(row.value(4)).toString(), QStringLiteral("2500.00"));
        QCOMPARE(row.value(5).toInt(), 1);
        QCOMPARE(row.value(6).toString(), QStringLiteral("R'9"));
        // Trimmed so that padding in a fixed-width column does not matter.
        QCOMPARE(row.value(7).toString().trimmed(), QStringLiteral("B"));
        QCOMPARE(row.value(8).toString().trimmed(), QStringLiteral("Y"));
        // The day of entry is today although the fill is dated 10 March; the two days are kept
        // apart.
        QCOMPARE(row.value(9).toDate(), kToday());

        // A stored fill is shown with the fill before it, and is not changed by Edit.
        w.txtId->setText(QStringLiteral("6"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        // Fill 4 has the same day as fill 6 and still counts as the one before it, so 500 / 40 =
        // 12.50 is shown again.
        QCOMPARE(w.txtlMeter->text(), QStringLiteral("1000"));
        QCOMPARE(w.txtMileage->text(), QStringLiteral("12.50"));
        QCOMPARE(w.cmbPump->currentText(), QStringLiteral("CITY FUELS"));
        QVERIFY(w.cmdOprn.deleteButton()->isEnabled());
        w.cmdOprn_Click(frmFuel::EditOp);
        w.txtQuantity->setText(QStringLiteral("99"));
        w.cmdOprn_Click(frmFuel::SaveOp);
        QCOMPARE(log.last(), QStringLiteral("Edit & Save Option is blocked.Delete and re-enter."));
        // Looks for the old quantity of 30.5, so a 99 that slipped through would give 0.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM fuel WHERE id = 6 AND Quantity = 30.5")).toInt(), 1);

        // Deleting the latest fill lifts the day limit to the one before.
        w.txtId->setText(QStringLiteral("6"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        w.cmdOprn_Click(frmFuel::DeleteOp);
        // The question is the last message and the row is gone afterwards, so under the log it
        // counts as answered with yes.
        QCOMPARE(log.last(), QStringLiteral("Delete (Y/N)?"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM fuel WHERE id = 6")), 0);
        QVERIFY(w.txtId->text().isEmpty());
    }

    // A meter reading, a quantity or an amount below zero is refused, saying
    // why, and nothing is stored.
    void numbersBelowZeroAreRefused_data()
    {
        // Holds the object name of the box to spoil, which findChild looks up in the test below.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("quantity") << "txtQuantity" << testsupport::belowZero();
        QTest::newRow("amount") << "txtAmount" << testsupport::belowZero();
        // Below the previous reading, 0 for a vehicle's first fill.
        QTest::newRow("meter reading") << "txtpMeter" << "Invalid meter reading";
    }
    void numbersBelowZeroAreRefused()
    {
        QFETCH(QString, box);
        QFETCH(QString, message);
        testsupport::MessageLog log;
        frmFuel w;
        startFill(w, 1);
        typeFill(w, kToday(), QStringLiteral("1500"));
        QLineEdit* edit = w.findChild<QLineEdit*>(box);
        // Stops the test if no box has that object name, instead of using a null pointer.
        QVERIFY(edit);
        // Set after the good values and without leaving the box, so it is Save that must catch the
        // negative number.
        edit->setText(QStringLiteral("-5"));
        w.cmdOprn_Click(frmFuel::SaveOp);
        QCOMPARE(log.last(), message);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM fuel")), 0);
    }

    // The three fills differ in what still exists: fill 1 has its vehicle and pump, fill 2 loses
    // its pump, and fill 3 names vehicle 9, which was never stored.
    void theEntryListAndDeletedPumps()
    {
        pump(2, QStringLiteral("GONE FUELS"));
        fill(1, 1, QDate(2026, 3, 2), QStringLiteral("100"), QStringLiteral("10"), 1);
        fill(2, 2, QDate(2026, 3, 1), QStringLiteral("200"), QStringLiteral("20"), 2);
        fill(3, 9, QDate(2026, 3, 3), QStringLiteral("300"), QStringLiteral("30"), 1);
        exec(QStringLiteral("DELETE FROM Pump WHERE nPumpId = 2"));
        testsupport::MessageLog log;
        frmFuel w;
        w.txtId_DblClick();
        // The window is never shown, so isVisible() would be false for everything in it;
        // isVisibleTo() tells whether the list would appear with the window.
        QVERIFY(w.flxDetails->isVisibleTo(&w));
        // Fill 3 is left out because its vehicle does not exist; fill 2 is listed although its
        // pump is gone.
        QCOMPARE(w.flxDetails->rowCount(), 2);
        // Fill 2, of 1 March, stands before fill 1, of 2 March.
        QCOMPARE(w.flxDetails->item(0, 0)->text(), QStringLiteral("2"));
        QCOMPARE(w.flxDetails->item(0, 1)->text(), QStringLiteral("KA 02"));
        // A fill whose pump is gone is still shown, with no pump chosen.
        w.flxDetails_Click(0);
        QVERIFY(!w.flxDetails->isVisibleTo(&w));
        QCOMPARE(w.txtId->text(), QStringLiteral("2"));
        QCOMPARE(w.txtRegno->text(), QStringLiteral("KA 02"));
        QCOMPARE(w.cmbPump->currentIndex(), -1);
        // A fill whose vehicle is gone is not found, and nothing stale stays.
        w.txtId->setText(QStringLiteral("3"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        QCOMPARE(log.last(), QStringLiteral("Id not found"));
        QVERIFY(w.txtRegno->text().isEmpty());
        QVERIFY(w.txtpMeter->text().isEmpty());
        QVERIFY(!w.cmdOprn.deleteButton()->isEnabled());
    }

    // The refused number is cleared from the box. A known vehicle typed with leading zeros is
    // accepted and rewritten as the plain number, 002 becoming 2.
    void anUnknownVehicleIsRefused()
    {
        testsupport::MessageLog log;
        frmFuel w;
        startFill(w, 7);
        QCOMPARE(log.last(), QStringLiteral("Id not found"));
        QVERIFY(w.txtVehicleid->text().isEmpty());
        w.txtVehicleid->setText(QStringLiteral("002"));
        QTest::keyClick(w.txtVehicleid, Qt::Key_Return);
        QCOMPARE(w.txtVehicleid->text(), QStringLiteral("2"));
    }

    // Print writes the shown fill, with its previous reading and mileage, to a work table under
    // the connection's session number, and the report prints from there. The test checks both the
    // row and the printed text.
    void theEntryPrintsWithItsPreviousFill()
    {
        fill(1, 1, QDate(2026, 3, 1), QStringLiteral("1000"), QStringLiteral("40"));
        fill(2, 1, QDate(2026, 3, 5), QStringLiteral("1500"), QStringLiteral("30"));
        frmFuel w;
        w.txtId->setText(QStringLiteral("2"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        w.cmdOprn_Click(frmFuel::PrintOp);
        QSqlQuery row = conn().exec(QStringLiteral("SELECT id, tempmeterreading, tempmileage FROM tempfuel WHERE nSessionId = ?"),
                                    {db::sessionId(conn())});
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 2);
        QCOMPARE(row.value(1).toString(), QStringLiteral("1000"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("12.50"));
        const QString text = printed(w.rptFuel);
        QVERIFY2(text.contains(QStringLiteral("KA 01")) && text.contains(QStringLiteral("12.50")), qPrintable(text));
    }

    void twoWorkstationsKeepTheirOwnReportRows()
    {
        // A second connection needs the shared database, so this test leaves the start made by
        // init() behind.
        testsupport::resetSharedDatabase();
        platform::pinToday(kToday());
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        transport::fuel::fillEntryReport(conn(), 1, kToday(), QStringLiteral("1"), QStringLiteral("10"), QString());
        transport::fuel::fillEntryReport(*other, 2, kToday(), QStringLiteral("2"), QStringLiteral("20"), QString());
        // The second report of the first connection replaces its row 1 with row 3 and must leave
        // the other connection's row 2 alone, hence two rows in total.
        transport::fuel::fillEntryReport(conn(), 3, kToday(), QStringLiteral("3"), QStringLiteral("30"), QString());
        auto ids = [](db::Database& database) {
            return database.scalar(QStringLiteral("SELECT id FROM tempfuel WHERE nSessionId = ?"), {db::sessionId(database)}).toInt();
        };
        QCOMPARE(ids(conn()), 3);
        QCOMPARE(ids(*other), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM tempfuel")), 2);
    }

    // Another workstation stores a later fill of the vehicle while this one
    // saves: the day check sees it, and the earlier fill is refused in the
    // window's words.
    void aLaterFillStoredMeanwhileRefusesTheSave()
    {
        testsupport::resetSharedDatabase();
        platform::pinToday(kToday());
        vehicle(1, QStringLiteral("KA 01"));
        pump(1, QStringLiteral("CITY FUELS"));
        testsupport::MessageLog log;
        frmFuel w;
        startFill(w, 1);
        typeFill(w, QDate(2026, 3, 9), QStringLiteral("1500"));
        {
            // The other workstation's insert is held open while the window saves, so the two
            // really overlap. The block keeps it alive until finish() has been called.
            testsupport::HeldTransaction other(
                [] {
                    transport::FuelFill later;
                    later.vehicleId = 1;
                    later.date = QDate(2026, 3, 12);
                    later.entryDate = kToday();
                    later.meterReading = transport::Money::fromValue(QStringLiteral("1600"));
                    later.quantity = transport::Money::fromValue(QStringLiteral("20"));
                    later.amount = transport::Money::fromValue(QStringLiteral("900"));
                    later.pumpId = 1;
                    later.billNo = QStringLiteral("B2");
                    // Uses the store's own insert, so both sides go through the same day check. A
                    // refusal is thrown, because the work has no other way to report it to
                    // finish(), which must come back empty.
                    if (transport::fuel::insertFill(modMain::gcnMain(), later) != transport::fuel::InsertOutcome::Saved)
                        throw std::runtime_error("the later fill was refused");
                },
                300);
            w.cmdOprn_Click(frmFuel::SaveOp);
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.last(), QStringLiteral("Data entered for this vehicle after this date!!!"));
        // Only the fill of 12 March is left; the one of 9 March was not stored.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM fuel")), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT dDate FROM fuel")).toDate(), QDate(2026, 3, 12));
    }

    // The quantities 41, 37 and 53 differ so that the printed text tells which fills were taken;
    // 53 belongs to April, outside the chosen days.
    void consumptionReportForOneVehicleAndForAll()
    {
        fill(1, 1, QDate(2026, 3, 1), QStringLiteral("1000"), QStringLiteral("41"));
        fill(2, 2, QDate(2026, 3, 5), QStringLiteral("1500"), QStringLiteral("37"), 1, QStringLiteral("12.5"));
        fill(3, 2, QDate(2026, 4, 5), QStringLiteral("1700"), QStringLiteral("53"));
        transport::frmRptfuel w;
        QCOMPARE(w.cmbVehicle->itemText(0), QStringLiteral("<ALL>"));
        QCOMPARE(w.cmbVehicle->count(), 3);
        w.DTPicker1->setDate(QDate(2026, 3, 1));
        w.DTPicker2->setDate(QDate(2026, 3, 31));
        // Shown first, so that the check after printing proves that printing hides the window.
        w.show();
        w.cmdprint_Click();
        QVERIFY(!w.isVisible());
        QVERIFY(w.rptFuel.reportFileName().endsWith(QStringLiteral("rptFuelVehiclewiseAll.rpt")));
        // The report takes each day as three numbers: day, month and year.
        QCOMPARE(w.rptFuel.parameterFields(), (QStringList{"@dd1;1;true", "@mm1;3;true", "@yy1;2026;true", "@dd2;31;true",
                                                           "@mm2;3;true", "@yy2;2026;true"}));
        const QString all = printed(w.rptFuel);
        QVERIFY2(all.contains(QStringLiteral("41")) && all.contains(QStringLiteral("37")) && !all.contains(QStringLiteral("53")),
                 qPrintable(all));
        w.cmbVehicle->setCurrentIndex(2);
        // Qt emits activated() only for a user's choice, not for setCurrentIndex, so the test
        // emits it.
        emit w.cmbVehicle->activated(2);
        QCOMPARE(w.txtId->text(), QStringLiteral("2"));
        w.cmdprint_Click();
        QVERIFY(w.rptFuel.reportFileName().endsWith(QStringLiteral("rptFuelVehiclewise.rpt")));
        QCOMPARE(w.rptFuel.parameterFields().value(6), QStringLiteral("@id;2;true"));
        // Six numbers for the days plus the vehicle. A size of 13 would mean the first print's
        // parameters were still there.
        QCOMPARE(w.rptFuel.parameterFields().size(), 7);
        const QString one = printed(w.rptFuel);
        QVERIFY2(one.contains(QStringLiteral("KA 02")) && !one.contains(QStringLiteral("KA 01")), qPrintable(one));
        // Amounts print to the cent, as every other money column does.
        QVERIFY2(one.contains(QStringLiteral("12.50")), qPrintable(one));
        // "<ALL>" again keeps the vehicle but prints every one.
        w.cmbVehicle->setCurrentIndex(0);
        emit w.cmbVehicle->activated(0);
        QCOMPARE(w.txtId->text(), QStringLiteral("2"));
        w.cmdprint_Click();
        QVERIFY(printed(w.rptFuel).contains(QStringLiteral("KA 01")));
    }

    // Leaving the pump window reloads the pump list of an open fuel window but must not open one.
    // The first block covers the case without a fuel window, the rest the case with one.
    void pumpExitRefreshesAnOpenFuelWindowOnly()
    {
        auto& registry = ui::WindowRegistry::instance();
        {
            // instanceOf opens the window when there is none, while openInstance only looks for an
            // open one. The QPointer turns null if the window deletes itself, which keeps the
            // later delete harmless.
            QPointer<QWidget> pumps = registry.instanceOf(QStringLiteral("frmPump"));
            auto* form = qobject_cast<transport::frmPump*>(pumps.data());
            QVERIFY(form);
            form->cmdExit_Click();
            QVERIFY(!registry.openInstance(QStringLiteral("frmFuel")));
            delete pumps.data();
        }
        QPointer<QWidget> fuelWindow = registry.instanceOf(QStringLiteral("frmFuel"));
        auto* fuelForm = qobject_cast<frmFuel*>(fuelWindow.data());
        QVERIFY(fuelForm);
        // The fuel window was opened before the second pump exists, so it can list that pump only
        // if it is refreshed.
        QPointer<QWidget> pumps = registry.instanceOf(QStringLiteral("frmPump"));
        auto* form = qobject_cast<transport::frmPump*>(pumps.data());
        testsupport::MessageLog log;
        form->cmdAdd_Click();
        form->txtFields[1]->setText(QStringLiteral("O'NEIL PUMPS"));
        form->cmdUpdate_Click();
        QCOMPARE(scalar(QStringLiteral("SELECT tAddr FROM Pump WHERE nPumpId = 2")).toString(), QString());
        form->cmdExit_Click();
        QCOMPARE(fuelForm->cmbPump->count(), 2);
        QCOMPARE(fuelForm->cmbPump->itemText(1), QStringLiteral("O'NEIL PUMPS"));
        delete pumps.data();
        delete fuelWindow.data();
    }
};

} // namespace tst_fuel

// The class is declared in a .cpp file, so its generated meta-object code has to be included after
// it, in the same file.
SCHOOL_TEST_MAIN(tst_fuel::FuelTest)
#include "tst_fuel.moc"
