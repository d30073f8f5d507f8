/*
 * Checks that the staff ticked for one vehicle replace its stored VehicleDriver rows and leave
 * another vehicle's rows alone. The seed gives staff member 7 to both vehicles, so a replacement
 * that reached too far would show. Two tests drive frmVehicleDriver through edit, tick and save
 * and then read the table back; the third calls replaceStaff directly while another replacement
 * for the same vehicle is held open beside it.
 */
#include "support/concurrent_work.h"
#include "transport/vehicle_driver_window.h"
#include "transport/vehicle_drivers.h"
#include "transport_fixture.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace tst_vehicle_drivers {

using namespace transporttest;
using transport::frmVehicleDriver;

namespace {

// Sorted, so the expected lists do not depend on the order in which the rows were written.
QStringList assigned(int vehicleId)
{
    return column(QStringLiteral("SELECT tEmpID FROM VehicleDriver WHERE VehicleID = ? ORDER BY tEmpID"), {vehicleId});
}

} // namespace

class VehicleDriversTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        prepareTwoVehicles();
        employee(7, QStringLiteral("ANN"), QStringLiteral("LEE"));
        employee(8, QStringLiteral("BOB"), QVariant());
        employee(9, QVariant(), QStringLiteral("ROY"));
        // Only vehicle 1 gets a route, so one test can see both a filled and an empty lblRoute.
        exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, VehicleID) VALUES (1, 'NORTH', 1)"));
        exec(QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (1, '7'), (2, '7'), (2, '9')"));
    }

    void oneVehiclesAssignmentIsReplaced()
    {
        testsupport::MessageLog log;
        frmVehicleDriver w;
        QCOMPARE(w.lvwStaff->topLevelItemCount(), 3);
        // Names come whole, a missing part left out.
        QStringList names;
        for (int i = 0; i < w.lvwStaff->topLevelItemCount(); ++i)
            names << w.lvwStaff->topLevelItem(i)->text(0) + QLatin1Char(':') + w.lvwStaff->topLevelItem(i)->text(1);
        names.sort();
        QCOMPARE(names, (QStringList{"7:ANN LEE", "8:BOB", "9:ROY"}));
        QVERIFY(!w.fmeStaff->isEnabled());
        w.cmdOprn_Click(frmVehicleDriver::EditOp);
        // This tick is made before a vehicle is chosen. Choosing one below loads that vehicle's
        // stored staff, so 7 comes up ticked and 8 no longer is.
        w.tick(QStringLiteral("8"), true);
        w.cmdOprn_Click(frmVehicleDriver::SaveOp);
        QCOMPARE(log.last(), QStringLiteral("Select Vehicle ID!"));

        w.cmbVehicleID->setCurrentIndex(0);
        QCOMPARE(w.lblRegNo->text(), QStringLiteral("KA 01"));
        QCOMPARE(w.lblRoute->text(), QStringLiteral("NORTH"));
        QVERIFY(w.isTicked(QStringLiteral("7")));
        QVERIFY(!w.isTicked(QStringLiteral("8")));
        // Vehicle 1 has only 7, so unticking it leaves nobody: the save is refused and the window
        // stays in editing for the next ticks.
        w.tick(QStringLiteral("7"), false);
        w.cmdOprn_Click(frmVehicleDriver::SaveOp);
        QCOMPARE(log.last(), QStringLiteral("Select atleast one Staff!"));
        QVERIFY(w.isEditing());
        w.tick(QStringLiteral("8"), true);
        w.tick(QStringLiteral("9"), true);
        w.cmdOprn_Click(frmVehicleDriver::SaveOp);
        QVERIFY(!w.isEditing());
        QCOMPARE(assigned(1), (QStringList{"8", "9"}));
        // Staff member 7 has left vehicle 1 but must still be with vehicle 2.
        QCOMPARE(assigned(2), (QStringList{"7", "9"}));

        // A vehicle that runs no route shows none.
        w.cmbVehicleID->setCurrentIndex(1);
        QVERIFY(w.lblRoute->text().isEmpty());
        QVERIFY(w.isTicked(QStringLiteral("9")) && !w.isTicked(QStringLiteral("8")));
        w.cmdOprn_Click(frmVehicleDriver::EditOp);
        w.cmdOprn_Click(frmVehicleDriver::CancelOp);
        QVERIFY(w.lblRegNo->text().isEmpty());
        QVERIFY(!w.isTicked(QStringLiteral("9")));
    }

    // Two workstations replacing one vehicle's staff at once both succeed:
    // the staff of the one that saved last stand, each once.
    void twoWorkstationsReplacingOneVehiclesStaff()
    {
        testsupport::resetSharedDatabase();
        vehicle(2, QStringLiteral("KA 02"));
        exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Other_Names) VALUES (7, 'JOHN'), (8, 'ANN')"));
        exec(QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (2, '7')"));
        {
            testsupport::HeldTransaction other(
                [] { transport::vehicle_drivers::replaceStaff(modMain::gcnMain(), 2, {QStringLiteral("7"), QStringLiteral("8")}); },
                300);
            // The other replacement, to 7 and 8, is already under way, so this one saves last.
            // Ending with 7 alone shows that 8 was removed again and 7 was not doubled.
            transport::vehicle_drivers::replaceStaff(conn(), 2, {QStringLiteral("7")});
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(assigned(2), QStringList{QStringLiteral("7")});
    }

    void aFailedSaveKeepsTheOldAssignment()
    {
        // Makes the database refuse the row for 9. Staff member 7 stays ticked from loading, so
        // the save covers 7, 8 and 9, and its failure must leave neither a new row nor a lost old
        // one.
        refuse(QStringLiteral("INSERT"), QStringLiteral("VehicleDriver"), QStringLiteral("NEW.tEmpID = '9'"));
        testsupport::MessageLog log;
        frmVehicleDriver w;
        w.cmdOprn_Click(frmVehicleDriver::EditOp);
        w.cmbVehicleID->setCurrentIndex(0);
        w.tick(QStringLiteral("8"), true);
        w.tick(QStringLiteral("9"), true);
        w.cmdOprn_Click(frmVehicleDriver::SaveOp);
        QCOMPARE(log.messages().last().title, QStringLiteral("Save Error"));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QVERIFY(w.isEditing());
        QCOMPARE(assigned(1), QStringList{"7"});
    }
};

} // namespace tst_vehicle_drivers

SCHOOL_TEST_MAIN(tst_vehicle_drivers::VehicleDriversTest)
#include "tst_vehicle_drivers.moc"
