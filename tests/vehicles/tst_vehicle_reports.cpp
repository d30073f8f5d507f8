/*
 * Runs the vehicle forms and reports against a test database and checks the text they print.
 * Before each test the database is reset, the day is pinned and four maintenance jobs are saved
 * through the program's own save routine. A test then drives a window or a report control
 * directly, and reads the result back as plain text from the control's last preview. Bill numbers
 * such as B-MAR act as markers: finding or missing one tells which jobs a report selected.
 */
#include "platform/db/work_tables.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "vehicles/maintenance.h"
#include "vehicles/maintenance_report_window.h"
#include "vehicles/maintenance_reports.h"
#include "vehicles/spares_report_window.h"
#include "vehicles/vehicle_window.h"
#include "vehicles_fixture.h"

#include "shell/report_launch.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace tst_vehicle_reports {

using namespace vehiclestest;
using vehicles::frmRptSpares;
using vehicles::frmRptVehicleMaintenance;

namespace {

// Two vehicles, one spare part each and one shared, jobs in March and April 2007.
void jobs()
{
    // The jobs refer to vehicles, staff, work, workshop and parts by number, so these rows go in
    // first.
    maintenanceMasters();
    // B-OLD and B-LATE lie one day outside the range 5 March to 9 April used below, which tests
    // both ends. Part 1 is on B-OLD and B-MAR, part 2 on B-MAR and B-APR, and B-LATE has none. The
    // order matters too: oneEntryPrints expects B-MAR under id 2.
    const struct {
        int vehicle;
        QDate date;
        const char* bill;
        QVector<int> parts;
    } list[] = {{1, QDate(2007, 3, 4), "B-OLD", {1}},
                {1, QDate(2007, 3, 5), "B-MAR", {1, 2}},
                {2, QDate(2007, 4, 9), "B-APR", {2}},
                {2, QDate(2007, 4, 10), "B-LATE", {}}};
    for (const auto& job : list) {
        vehicles::MaintenanceEntry entry;
        entry.entryDate = job.date;
        entry.maintDate = job.date;
        entry.staffCode = QStringLiteral("7");
        entry.vehicleId = job.vehicle;
        entry.odoStart = QStringLiteral("100");
        entry.odoEnd = QStringLiteral("200");
        entry.workId = 1;
        entry.workshopId = 1;
        entry.billNo = QString::fromLatin1(job.bill);
        entry.amount = Money::fromCents(12345);
        entry.spareIds = job.parts;
        // A failed QVERIFY leaves only this function, but it still marks the test as failed, and
        // Qt Test then skips the slot that init was preparing.
        QVERIFY(vehicles::addMaintenance(conn(), entry) == vehicles::MaintenanceSave::Saved);
    }
}

} // namespace

class VehicleReportsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The reset must come before the jobs, or it would wipe them.
        prepare();
        jobs();
    }

    void theMaintenanceReportOfAllAndOfOne()
    {
        testsupport::MessageLog log;
        frmRptVehicleMaintenance w;
        QCOMPARE(w.cmbVehicle->currentText(), QStringLiteral("<ALL>"));
        // The picker starts on the pinned day in 2026, so both dates are moved back to 2007 to
        // reach the jobs.
        QCOMPARE(w.DTPicker1->date(), kToday());
        w.DTPicker1->setDate(QDate(2007, 3, 5));
        w.DTPicker2->setDate(QDate(2007, 4, 9));
        w.show();
        w.cmdprint_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(w.isHidden());
        QVERIFY(w.rptFuel.reportFileName().endsWith(QStringLiteral("rptVehicleMaintAll.rpt")));
        // Each date travels as separate day, month and year numbers, without leading zeros: 5
        // March 2007 becomes 5, 3 and 2007.
        QCOMPARE(w.rptFuel.parameterFields(),
                 (QStringList{"@dd1;5;true", "@mm1;3;true", "@yy1;2007;true", "@dd2;9;true", "@mm2;4;true",
                              "@yy2;2007;true"}));
        const QString all = printed(w.rptFuel);
        // This check also guards the next one: printed() gives an empty string when there was no
        // preview, and an empty text would pass a test for missing bills.
        QVERIFY2(all.contains(QStringLiteral("B-MAR")) && all.contains(QStringLiteral("B-APR")), qPrintable(all));
        QVERIFY(!all.contains(QStringLiteral("B-OLD")) && !all.contains(QStringLiteral("B-LATE")));

        // One vehicle: its id rides with the chosen number.
        const int index = w.cmbVehicle->findText(QStringLiteral("KA 02"));
        w.cmbVehicle->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // test emits it to have the id filled in.
        emit w.cmbVehicle->activated(index);
        QCOMPARE(w.txtId->text(), QStringLiteral("2"));
        w.cmdprint_Click();
        QVERIFY(w.rptFuel.reportFileName().endsWith(QStringLiteral("rptVehiclewiseMaint.rpt")));
        // The six date parameters stay and the vehicle id is added as the seventh.
        QCOMPARE(w.rptFuel.parameterFields().size(), 7);
        QCOMPARE(w.rptFuel.parameterFields().last(), QStringLiteral("@id;2;true"));
        const QString one = printed(w.rptFuel);
        QVERIFY2(one.contains(QStringLiteral("B-APR")) && !one.contains(QStringLiteral("B-MAR")), qPrintable(one));
    }

    void theVehicleIdIsLookedUp()
    {
        testsupport::MessageLog log;
        frmRptVehicleMaintenance w;
        w.txtId->setText(QStringLiteral("2"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        QCOMPARE(w.txtRegno->text(), QStringLiteral("KA 02"));
        // No vehicle 9 exists, so the lookup must report it and clear both boxes, including the
        // number left from the lookup before.
        w.txtId->setText(QStringLiteral("9"));
        QTest::keyClick(w.txtId, Qt::Key_Return);
        QCOMPARE(log.last(), QStringLiteral("Id not found"));
        QVERIFY(w.txtId->text().isEmpty() && w.txtRegno->text().isEmpty());
    }

    void theSparePartReportsReadTheTickedEntries()
    {
        testsupport::MessageLog log;
        frmRptSpares w;
        QVERIFY(w.optVehicle->isChecked());
        QCOMPARE(w.lvwItems->topLevelItemCount(), 2);
        w.lvwItems->topLevelItem(0)->setCheckState(0, Qt::Checked);
        w.cmdprint_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QVERIFY(w.rptHobbies.reportFileName().endsWith(QStringLiteral("rptsparevehiclewise.rpt")));
        const QString byVehicle = printed(w.rptHobbies);
        QVERIFY2(byVehicle.contains(QStringLiteral("KA 01")) && byVehicle.contains(QStringLiteral("PLUG"))
                     && !byVehicle.contains(QStringLiteral("KA 02")),
                 qPrintable(byVehicle));

        w.optSpares->setChecked(true);
        // The handler is called directly, and afterwards the first row must be unticked, so the
        // tick on KA 01 does not carry over to the parts.
        w.optSpares_Click();
        QCOMPARE(w.lvwItems->topLevelItem(0)->checkState(0), Qt::Unchecked);
        w.optSelect_Click(0);
        w.cmdprint_Click();
        QVERIFY(w.rptHobbies.reportFileName().endsWith(QStringLiteral("rptsparewise.rpt")));
        // Both parts are ticked now, so this session must hold exactly two rows.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM tempSpare WHERE nSessionId = ?"),
                                    {db::sessionId(conn())}),
                 2);
        const QString byPart = printed(w.rptHobbies);
        // B-OLD used only part 1 and B-APR only part 2, so finding both bills proves that both
        // ticked parts were reported.
        QVERIFY2(byPart.contains(QStringLiteral("B-APR")) && byPart.contains(QStringLiteral("B-OLD")), qPrintable(byPart));
    }

    void twoWorkstationsKeepTheirOwnTickedRows()
    {
        testsupport::resetSharedDatabase();
        platform::pinToday(kToday());
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        vehicles::fillTempSpare(conn(), {{1, QStringLiteral("KA 01")}});
        vehicles::fillTempSpare(*other, {{2, QStringLiteral("KA 02")}, {3, QStringLiteral("KA 03")}});
        // The second fill on the first connection must replace its row 1 with 4 and leave rows 2
        // and 3 of the other session alone.
        vehicles::fillTempSpare(conn(), {{4, QStringLiteral("KA 04")}});
        auto ids = [](db::Database& database) {
            QSqlQuery rows = database.exec(QStringLiteral("SELECT id FROM tempSpare WHERE nSessionId = ? ORDER BY id"),
                                           {db::sessionId(database)});
            QStringList list;
            while (rows.next())
                list << rows.value(0).toString();
            return list.join(QLatin1Char(','));
        };
        QCOMPARE(ids(conn()), QStringLiteral("4"));
        QCOMPARE(ids(*other), QStringLiteral("2,3"));
    }

    void theVehicleListPrints()
    {
        // The fixture's supplier is renamed before printing, so ACME in the list shows that the
        // name comes from the Supplier row.
        exec(QStringLiteral("UPDATE Supplier SET SupplierName = 'ACME' WHERE SupplierID = 1"));
        testsupport::MessageLog log;
        vehicles::frmVehicle w;
        w.PrintRecord();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        const QString list = printed(w.rptVehicles);
        QVERIFY2(list.contains(QStringLiteral("KA 01")) && list.contains(QStringLiteral("ACME")), qPrintable(list));
    }

    void oneEntryPrints()
    {
        testsupport::MessageLog log;
        report::ReportControl control(conn());
        control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptvehiclemaint.rpt")));
        // Entry 2 is B-MAR, the one job with both parts, so FILTER and PLUG must both appear, and
        // staff code 7 must print as ANN LEE.
        control.setSelectionFormula(QStringLiteral("{vw_VehicleMaint.id}=2"));
        control.run();
        const QString entry = printed(control);
        QVERIFY2(entry.contains(QStringLiteral("B-MAR")) && entry.contains(QStringLiteral("FILTER"))
                     && entry.contains(QStringLiteral("PLUG")) && entry.contains(QStringLiteral("ANN LEE")),
                 qPrintable(entry));
        QVERIFY(!entry.contains(QStringLiteral("B-OLD")));
    }
};

} // namespace tst_vehicle_reports

SCHOOL_TEST_MAIN(tst_vehicle_reports::VehicleReportsTest)
#include "tst_vehicle_reports.moc"
