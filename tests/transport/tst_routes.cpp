/*
 * Tests the boarding routes window and the route store behind it, from entering a route to saving,
 * refusing and deleting its boarding points. The helpers seed rows by SQL, work the window through
 * its handlers, and turn stored points and the grid into lines of text that are compared whole.
 * Point changes stay in the grid until the point tab's Save writes them together. The tests with
 * two workstations start over on a shared database and hold one transaction open while the other
 * side acts.
 */
#include "students/student_record.h"
#include "support/concurrent_work.h"
#include "transport/routes.h"
#include "transport/routes_window.h"
#include "transport_fixture.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

namespace tst_routes {

using namespace transporttest;
using transport::frmRoutes;

namespace {

// The vehicle is a QVariant so that a route can be stored without one, or with a number that has
// no vehicle.
void route(int id, const QString& name, const QVariant& vehicleId)
{
    exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, VehicleID) VALUES (?, ?, ?)"), {id, name, vehicleId});
}

// Times are stored as 24-hour text, while the grid shows them with AM and PM.
void point(int id, int routeId, const QString& name, const QString& charge = QStringLiteral("0"),
           const QString& arrival = QStringLiteral("00:00"), const QString& departure = QStringLiteral("00:00"))
{
    exec(QStringLiteral("INSERT INTO BoardLocation (nlocid, nrouteid, slocationname, nbuscharge, arrtime, deptime) "
                        "VALUES (?, ?, ?, ?, ?, ?)"),
         {id, routeId, name, charge, arrival, departure});
}

// Gives the stored points of a route in order of their number, one line each, such as
// "1|ALPHA|25.50|07:30|07:35". The charge goes through Money, so 10 reads as 10.00, and the times
// are trimmed so that column padding does not matter.
QStringList stored(int routeId)
{
    return rowTexts(QStringLiteral("SELECT nlocid, slocationname, nbuscharge, arrtime, deptime FROM BoardLocation "
                                   "WHERE nrouteid = ? ORDER BY nlocid"),
                    {routeId}, [](const QSqlQuery& row) {
                        return QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(row.value(0).toString(), row.value(1).toString(),
                                 platform::Money::fromValue(row.value(2)).toString(), row.value(3).toString().trimmed(),
                                 row.value(4).toString().trimmed());
                    });
}

// Gives the grid as text, one line for each row, leaving out column 2. A cell without an item
// counts as empty, so the blank row at the end reads "|||".
QStringList grid(const QTableWidget* table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column : {0, 1, 3, 4})
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The Edit and Delete buttons of the point tab act on the current row, so a test calls this first.
void selectRow(frmRoutes& w, int row)
{
    w.flxPoint->setCurrentCell(row, 1);
}

// Adds a point through the inputs as the user does: New (when not adding yet), the name, times, the add button.
void addPoint(frmRoutes& w, const QString& name, QTime arrival = QTime(0, 0), QTime departure = QTime(0, 0))
{
    // New is pressed only when needed, so several points can be added in a row, or one after a
    // removal.
    if (w.locationMode() != frmRoutes::AddingPoints)
        w.cmdTool_Click(frmRoutes::NewOp);
    w.txtLocation->setText(name);
    w.dtpArrive->setTime(arrival);
    w.dtpDeparture->setTime(departure);
    w.cmdAddFlex_Click();
}

// The window may turn the change of tab back, as it does while a new route is unsaved, so a test
// that depends on the tab checks the index afterwards.
void showPoints(frmRoutes& w)
{
    w.sstRoute->setCurrentIndex(1);
}

} // namespace

// Both vehicles are stored before a test opens the window, so they stand in its vehicle list: 3 at
// index 0 and 5 at index 1.
class RoutesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }
    // Runs before every test function and data row. The tests on the shared database start over
    // themselves and store their vehicle again.
    void init()
    {
        prepare();
        vehicle(3, QStringLiteral("KA 03"));
        vehicle(5, QStringLiteral("KA 05"));
    }

    // Walks a new route through its checks in the order the window makes them, name first and then
    // vehicle, and afterwards edits the stored route.
    void newRouteIsCheckedAndStored()
    {
        testsupport::MessageLog log;
        frmRoutes w;
        // The table already holds a route 0, which the window does not show, so it opens empty.
        QVERIFY(w.txtRouteID->text().isEmpty());
        QCOMPARE(w.cmbVehicleID->itemText(1), QStringLiteral("5  -  KA 05"));
        w.cmdOprn_Click(frmRoutes::NewOp);
        // One above the highest stored number, 0, and padded to three digits.
        QCOMPARE(w.txtRouteID->text(), QStringLiteral("001"));
        // Walking to another route is blocked while a new one is being entered.
        QVERIFY(!w.hsRoute->isEnabled());
        // The route is saved before its boarding points can be reached.
        showPoints(w);
        QCOMPARE(log.last(), QStringLiteral("Save Current Record before proceeding."));
        QCOMPARE(w.sstRoute->currentIndex(), 0);

        w.txtRouteName->setText(QStringLiteral("   "));
        w.cmdOprn_Click(frmRoutes::SaveOp);
        QCOMPARE(log.last(), QStringLiteral("Route name cannot be left blank!!!"));
        w.txtRouteName->setText(QStringLiteral(" NORTH "));
        w.cmdOprn_Click(frmRoutes::SaveOp);
        QCOMPARE(log.last(), QStringLiteral("Select Vehicle!"));
        // The one row is route 0: neither refused save stored anything.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Routes")), 1);
        w.cmbVehicleID->setCurrentIndex(1);
        // Notes of blanks only are stored as NULL, and the name typed as " NORTH " loses its
        // blanks.
        w.txtNotes->setPlainText(QStringLiteral("  "));
        w.cmdOprn_Click(frmRoutes::SaveOp);
        QCOMPARE(w.routeMode(), ui::EntryMode::Browsing);
        QSqlQuery row = conn().exec(QStringLiteral("SELECT sroutename, snotes, VehicleID FROM Routes WHERE nrouteid = 1"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("NORTH"));
        QVERIFY(row.value(1).isNull());
        QCOMPARE(row.value(2).toInt(), 5);
        QVERIFY(scalar(QStringLiteral("SELECT snotes FROM Routes WHERE nrouteid = 0")).isNull());

        showPoints(w);
        QCOMPARE(w.sstRoute->currentIndex(), 1);
        QCOMPARE(w.lblRoute->text(), QStringLiteral("NORTH"));
        // A route without points still has one row, the blank one that ends the grid.
        QCOMPARE(w.flxPoint->rowCount(), 1);

        // An edit is stored over the route.
        w.cmdOprn_Click(frmRoutes::EditOp);
        w.txtRouteName->setText(QStringLiteral("NORTH EAST"));
        // Index 0 is vehicle 3, so the edit has to change the vehicle as well as the name.
        w.cmbVehicleID->setCurrentIndex(0);
        w.cmdOprn_Click(frmRoutes::SaveOp);
        QCOMPARE(w.routeMode(), ui::EntryMode::Browsing);
        QCOMPARE(scalar(QStringLiteral("SELECT sroutename FROM Routes WHERE nrouteid = 1")).toString(), QStringLiteral("NORTH EAST"));
        QCOMPARE(scalar(QStringLiteral("SELECT VehicleID FROM Routes WHERE nrouteid = 1")).toInt(), 3);
    }

    // By name the routes stand as EAST (1234), SOUTH (2) and WEST (7), so positions 0 to 2 do not
    // follow the numbers. Route 0 is not among them.
    void routesWalkByNameWithoutRouteZero()
    {
        route(7, QStringLiteral("WEST"), 3);
        route(1234, QStringLiteral("EAST"), 99);
        route(2, QStringLiteral("SOUTH"), QVariant());
        frmRoutes w;
        QCOMPARE(w.hsRoute->maximum(), 2);
        // Padding only fills up to three digits; a longer number is shown whole.
        QCOMPARE(w.txtRouteID->text(), QStringLiteral("1234"));
        // A vehicle no longer registered shows its bare id.
        QCOMPARE(w.cmbVehicleID->currentText(), QStringLiteral("99"));
        w.hsRoute->setValue(2);
        QCOMPARE(w.txtRouteID->text(), QStringLiteral("007"));
        QCOMPARE(w.cmbVehicleID->currentText(), QStringLiteral("3  -  KA 03"));
        w.cmdOprn_Click(frmRoutes::NewOp);
        // The next number is 1235, one above the highest in the table, although route 7 is the one
        // shown.
        QCOMPARE(w.txtRouteID->text(), QStringLiteral("1235"));
        w.cmdOprn_Click(frmRoutes::CancelOp);
        // Cancel goes back to the route shown before New, not to the first one.
        QCOMPARE(w.txtRouteID->text(), QStringLiteral("007"));
    }

    // A route naming a vehicle gone under an earlier release is saved again
    // as it stands; a new route is not offered the vehicle.
    void aGoneVehicleIsKept()
    {
        // The route is stored while vehicle 5 is still registered; the vehicle is taken away only
        // afterwards.
        route(7, QStringLiteral("WEST"), 5);
        testsupport::deleteAsEarlierRelease(QStringLiteral("VehicleDetails"), QStringLiteral("VehicleId = 5"));
        testsupport::MessageLog log;
        frmRoutes w;
        QCOMPARE(w.cmbVehicleID->currentText(), QStringLiteral("5"));
        w.cmdOprn_Click(frmRoutes::EditOp);
        w.txtRouteName->setText(QStringLiteral("WEST END"));
        w.cmdOprn_Click(frmRoutes::SaveOp);
        // The save must go through without any message, although the vehicle is no longer
        // registered.
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // Name and vehicle are read as one text, so a save that changed the name but dropped the
        // vehicle would fail here.
        QCOMPARE(scalar(QStringLiteral("SELECT sroutename || '|' || VehicleID FROM Routes WHERE nrouteid = 7")).toString(),
                 QStringLiteral("WEST END|5"));
        w.cmdOprn_Click(frmRoutes::NewOp);
        QCOMPARE(w.cmbVehicleID->currentIndex(), -1);
        // The bare 5 was in the list only for the route that has it; New takes it out again.
        QCOMPARE(w.cmbVehicleID->findText(QStringLiteral("5")), -1);
        w.txtRouteName->setText(QStringLiteral("EAST"));
        w.cmdOprn_Click(frmRoutes::SaveOp);
        QCOMPARE(log.last(), QStringLiteral("Select Vehicle!"));
    }

    // Deletes the second route and then the first. After the first deletion the window must move
    // to a route that is left, and after the second it must show none.
    void deleteShowsARouteThatExists()
    {
        route(1, QStringLiteral("A"), 3);
        route(2, QStringLiteral("B"), 3);
        point(1, 1, QStringLiteral("P1"));
        point(2, 2, QStringLiteral("P2"));
        testsupport::MessageLog log;
        frmRoutes w;
        w.hsRoute->setValue(1);
        w.cmdOprn_Click(frmRoutes::DeleteOp);
        QCOMPARE(log.last(), QStringLiteral("Are you sure(Y/N)?"));
        QCOMPARE(w.txtRouteID->text(), QStringLiteral("001"));
        // The points of the deleted route go with it.
        QCOMPARE(stored(2), QStringList());
        w.cmdOprn_Click(frmRoutes::DeleteOp);
        QVERIFY(w.txtRouteID->text().isEmpty());
        // 0 stands for no route shown, and Delete is switched off with it.
        QCOMPARE(w.shownRouteId(), 0);
        QVERIFY(!w.cmdOprn.deleteButton()->isEnabled());
        // The row left in each table is not one of those stored by this test.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Routes")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BoardLocation")), 1);
        // Without a route no point can be entered.
        showPoints(w);
        QVERIFY(!w.cmdTool[frmRoutes::NewOp]->isEnabled());
    }

    // A student on a route without one of its boarding points does not stop
    // the route's deletion, and is left on no route, not on a route that is gone.
    void aDeletedRouteLeavesNoStudentOnIt()
    {
        route(1, QStringLiteral("NORTH"), 3);
        point(1, 1, QStringLiteral("ALPHA"));
        // ANN is on route 1 with no boarding point. BEN is on route 2 and shows that the clean-up
        // touches only the students of the deleted route.
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, nrouteid, nlocid) VALUES "
                            "('1001', 'ANN', 1, 0), ('1002', 'BEN', 2, 0)"));
        // deleteRoute returns the point in use that stopped it; an empty name means the route was
        // deleted.
        QCOMPARE(transport::routes::deleteRoute(modMain::gcnMain(), 1).name, QString());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Routes WHERE nrouteid = 1")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Students WHERE nrouteid = 1")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Students WHERE sAdmnNo = '1002' AND nrouteid = 2")), 1);
    }

    // Students and trip sheets refer to boarding points by number, so a save must update the
    // points in place. Deleting and storing them anew would give new numbers and leave those
    // references pointing nowhere.
    void pointsKeepTheirIdsThroughASave()
    {
        route(1, QStringLiteral("NORTH"), 3);
        route(2, QStringLiteral("SOUTH"), 3);
        point(1, 1, QStringLiteral("ALPHA"), QStringLiteral("25.50"), QStringLiteral("07:30"), QStringLiteral("07:35"));
        point(2, 1, QStringLiteral("BRAVO"), QStringLiteral("10"));
        point(3, 1, QStringLiteral("CHARLIE"), QStringLiteral("12.25"), QStringLiteral("08:00"), QStringLiteral("08:05"));
        point(4, 2, QStringLiteral("DELTA"));
        // ANN boards at point 1, which is edited below, and the trip sheet stops at point 3, which
        // is left alone. Point 2, which is removed, has neither.
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, nrouteid, nlocid) VALUES ('1001', 'ANN', 1, 1)"));
        exec(QStringLiteral("INSERT INTO TripSheetHDR (TripSheetid, RouteID, VehicleID, tripDate, DriverID, sFlag) "
                            "VALUES (1, 1, 3, ?, '7', 'T')"),
             {kToday()});
        exec(QStringLiteral("INSERT INTO TripSheetDet (TripSheetID, nLocid, TimeArr, TimeDep, nLine) VALUES (1, 3, '08:01', '08:06', 1)"));

        testsupport::MessageLog log;
        frmRoutes w;
        showPoints(w);
        // The stored 00:00 is shown as 12:00 AM. The last line is the blank row.
        QCOMPARE(grid(w.flxPoint), (QStringList{"1|ALPHA|07:30 AM|07:35 AM", "2|BRAVO|12:00 AM|12:00 AM",
                                                "3|CHARLIE|08:00 AM|08:05 AM", "|||"}));
        // Edit the first point, remove the second, add one.
        selectRow(w, 0);
        w.cmdTool_Click(frmRoutes::EditOp);
        QCOMPARE(w.txtLocation->text(), QStringLiteral("ALPHA"));
        QCOMPARE(w.dtpArrive->time(), QTime(7, 30));
        w.txtLocation->setText(QStringLiteral("ALPHA GATE"));
        w.dtpArrive->setTime(QTime(7, 40));
        w.cmdAddFlex_Click();
        selectRow(w, 1);
        // Takes the point out of the grid only; the table is unchanged until Save.
        w.cmdTool_Click(frmRoutes::DeleteOp);
        QCOMPARE(w.locationMode(), int(frmRoutes::PointRemoved));
        // The route tab waits for the points to be saved or cancelled.
        w.sstRoute->setCurrentIndex(0);
        QCOMPARE(log.last(), QStringLiteral("Please Save or Cancel the changes made before proceeding"));
        QCOMPARE(w.sstRoute->currentIndex(), 1);
        addPoint(w, QStringLiteral("ECHO"), QTime(17, 5), QTime(17, 10));
        // Before the save the first column is just the position in the grid: ECHO is third because
        // BRAVO is gone. Its stored number is given at Save and will be 5.
        QCOMPARE(grid(w.flxPoint).at(2), QStringLiteral("3|ECHO|05:05 PM|05:10 PM"));
        w.cmdTool_Click(frmRoutes::SaveOp);
        QCOMPARE(w.locationMode(), int(frmRoutes::NothingPending));

        // Points 1 and 3 keep their numbers, and ALPHA GATE keeps its charge of 25.50, which the
        // edit did not touch. ECHO gets 5, one above the 4 that DELTA holds on the other route.
        QCOMPARE(stored(1), (QStringList{"1|ALPHA GATE|25.50|07:40|07:35", "3|CHARLIE|12.25|08:00|08:05", "5|ECHO|0.00|17:05|17:10"}));
        QCOMPARE(stored(2), QStringList{"4|DELTA|0.00|00:00|00:00"});
        // The student and the trip sheet still find their stops.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Students s INNER JOIN BoardLocation b ON b.nlocid = s.nlocid")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TripSheetDet t INNER JOIN BoardLocation b ON b.nlocid = t.nLocid")), 1);
        // Another save changes no id.
        w.cmdTool_Click(frmRoutes::NewOp);
        // New was already pressed, so the helper goes straight to the name.
        addPoint(w, QStringLiteral("FOXTROT"));
        w.cmdTool_Click(frmRoutes::SaveOp);
        QCOMPARE(stored(1).size(), 4);
        QCOMPARE(stored(1).at(3), QStringLiteral("6|FOXTROT|0.00|00:00|00:00"));
    }

    // A save with a removal that is refused must store nothing of the rest either: CHARLIE, added
    // in the same go, is not in the table afterwards.
    void aPointStudentsUseIsNotRemoved()
    {
        route(1, QStringLiteral("NORTH"), 3);
        point(1, 1, QStringLiteral("ALPHA"));
        point(2, 1, QStringLiteral("BRAVO"));
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, nrouteid, nlocid) VALUES ('1001', 'ANN', 1, 2)"));
        testsupport::MessageLog log;
        frmRoutes w;
        showPoints(w);
        addPoint(w, QStringLiteral("CHARLIE"));
        selectRow(w, 1);
        w.cmdTool_Click(frmRoutes::DeleteOp);
        w.cmdTool_Click(frmRoutes::SaveOp);
        // Naming the students who board there.
        QCOMPARE(log.last(),
                 QStringLiteral("The boarding point 'BRAVO' is used by students: ANN (1001) and cannot be removed."));
        // The changes stay pending in the window after the refusal, so they can be put right or
        // cancelled.
        QCOMPARE(w.locationMode(), int(frmRoutes::PointRemoved));
        QCOMPARE(stored(1), (QStringList{"1|ALPHA|0.00|00:00|00:00", "2|BRAVO|0.00|00:00|00:00"}));
        // Nor can its route be deleted.
        w.cmdTool_Click(frmRoutes::CancelOp);
        w.sstRoute->setCurrentIndex(0);
        w.cmdOprn_Click(frmRoutes::DeleteOp);
        QCOMPARE(log.last(), QStringLiteral("The boarding point 'BRAVO' is used by students: ANN (1001): the route "
                                            "cannot be deleted."));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Routes WHERE nrouteid = 1")), 1);
        QCOMPARE(w.shownRouteId(), 1);
    }

    // Two kinds of removal, each with either side going first, give four rows.
    void removalWhileAStudentBoards_data()
    {
        QTest::addColumn<bool>("wholeRoute");
        QTest::addColumn<bool>("studentFirst");
        QTest::newRow("route deleted, student saved first") << true << true;
        QTest::newRow("route deleted first") << true << false;
        QTest::newRow("point removed, student saved first") << false << true;
        QTest::newRow("point removed first") << false << false;
    }

    // One workstation removes a route or one of its points while another
    // saves a student boarding there: either the removal is refused, naming
    // the point, or it goes and the student is put on no route.
    void removalWhileAStudentBoards()
    {
        QFETCH(bool, wholeRoute);
        QFETCH(bool, studentFirst);
        // The rows stored by init() are left behind here, so the vehicle is stored again for the
        // shared database.
        testsupport::resetSharedDatabase();
        platform::pinToday(kToday());
        vehicle(3, QStringLiteral("KA 03"));
        route(1, QStringLiteral("NORTH"), 3);
        point(1, 1, QStringLiteral("ALPHA"));
        point(2, 1, QStringLiteral("BRAVO"));
        exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname) VALUES ('1001', 'ANN')"));
        // Set inside board, which runs in the other transaction when the student goes first. It is
        // read only after finish().
        bool toldRemoved = false;
        // Loads the student, puts ANN on route 1 at point 2, saves, and notes whether the save
        // reported the place as removed.
        const auto board = [&toldRemoved] {
            students::Student student;
            if (student.FindStudent(modMain::gcnMain(), QStringLiteral("1001")).isError())
                throw std::runtime_error("no student");
            student.Route = 1;
            student.Board = 2;
            student.updateRow(modMain::gcnMain(), QStringLiteral("1001"));
            toldRemoved = student.routeRemovedMeanwhile();
        };
        // The name of the point in use that refused the removal; empty when it went.
        const auto remove = [wholeRoute] {
            db::Database& database = modMain::gcnMain();
            if (wholeRoute)
                return transport::routes::deleteRoute(database, 1).name;
            // A point is removed by saving the list without it: only ALPHA, number 1, is passed,
            // so BRAVO has to go.
            return transport::routes::saveBoardPoints(database, 1, QString(), {{1, QStringLiteral("ALPHA"), {}, {}, {}}}).pointInUse.name;
        };
        // Whoever goes first holds the transaction open while the other acts. With the student
        // first, the removal must notice the new boarding and name BRAVO.
        if (studentFirst) {
            testsupport::HeldTransaction other(board, 300);
            QCOMPARE(remove(), QStringLiteral("BRAVO"));
            QCOMPARE(other.finish(), QString());
        } else {
            testsupport::HeldTransaction other(
                [&remove] {
                    // A removal that comes first finds nobody boarding, so a name returned here is
                    // an error and is thrown to reach finish().
                    if (!remove().isEmpty())
                        throw std::runtime_error("refused");
                },
                300);
            board();
            QCOMPARE(other.finish(), QString());
        }
        // With the student first, the point stays and ANN boards there, giving 1, 1, 0. With the
        // removal first, the point is gone and ANN has route 0 and point 0, giving 0, 0, 1. This
        // also holds when only the point went and route 1 still exists.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BoardLocation WHERE nlocid = 2")),
                 studentFirst ? 1 : 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Students WHERE nrouteid = 1 AND nlocid = 2")),
                 studentFirst ? 1 : 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM Students WHERE nrouteid = 0 AND nlocid = 0")),
                 studentFirst ? 0 : 1);
        // The student's side is told only when its choice was taken away.
        QCOMPARE(toldRemoved, !studentFirst);
    }

    // Names are compared without regard to case or to blanks around them, both when adding and
    // when editing.
    void duplicateNamesAreRefused_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("typed");
        QTest::newRow("add, other case") << false << QStringLiteral("alpha");
        QTest::newRow("add, blanks around") << false << QStringLiteral("  ALPHA  ");
        QTest::newRow("edit onto another point") << true << QStringLiteral(" Alpha");
    }

    void duplicateNamesAreRefused()
    {
        QFETCH(bool, editing);
        QFETCH(QString, typed);
        route(1, QStringLiteral("NORTH"), 3);
        point(1, 1, QStringLiteral("ALPHA"));
        point(2, 1, QStringLiteral("BRAVO"));
        testsupport::MessageLog log;
        frmRoutes w;
        showPoints(w);
        if (editing) {
            // Row 1 is BRAVO, which is then given the name of ALPHA.
            selectRow(w, 1);
            w.cmdTool_Click(frmRoutes::EditOp);
            w.txtLocation->setText(typed);
            w.cmdAddFlex_Click();
        } else {
            addPoint(w, typed);
        }
        QCOMPARE(log.last(), QStringLiteral("Location name already exists! Try another."));
        QCOMPARE(log.messages().last().title, QStringLiteral("Location"));
        // The refused name has not entered the grid, in either mode.
        QCOMPARE(grid(w.flxPoint), (QStringList{"1|ALPHA|12:00 AM|12:00 AM", "2|BRAVO|12:00 AM|12:00 AM", "|||"}));
        // An edited point keeps its own name without a complaint.
        if (editing) {
            // The refusal leaves the edit open, so the name can simply be typed again. "bravo"
            // matches only the point being edited and is taken as typed.
            w.txtLocation->setText(QStringLiteral("bravo"));
            w.cmdAddFlex_Click();
            QCOMPARE(grid(w.flxPoint).at(1), QStringLiteral("2|bravo|12:00 AM|12:00 AM"));
        }
    }

    // Enter in the name box looks through the points of every route, not just those in the grid:
    // the name clashes with a point of SOUTH while NORTH is shown.
    void enterChecksNamesOfEveryRoute()
    {
        route(1, QStringLiteral("NORTH"), 3);
        route(2, QStringLiteral("SOUTH"), 3);
        point(1, 2, QStringLiteral("O'HARA CROSS"));
        testsupport::MessageLog log;
        frmRoutes w;
        showPoints(w);
        w.cmdTool_Click(frmRoutes::NewOp);
        QTest::keyClick(w.txtLocation, Qt::Key_Return);
        QCOMPARE(log.last(), QStringLiteral("Location name cannot be left blank!!"));
        // The quote must not break the lookup, and the blank at the end must not hide the match.
        w.txtLocation->setText(QStringLiteral("o'hara cross "));
        QTest::keyClick(w.txtLocation, Qt::Key_Return);
        QCOMPARE(log.last(), QStringLiteral("'o'hara cross' is already defined under route 'SOUTH'.\r\nTry another name!!"));
        // The box keeps the text exactly as typed, with its last blank, and selects it so that
        // typing replaces it.
        QCOMPARE(w.txtLocation->selectedText(), QStringLiteral("o'hara cross "));
        w.txtLocation->setText(QStringLiteral("O'NEIL"));
        // Cleared so that the next check sees only what the free name O'NEIL raises.
        log.clear();
        QTest::keyClick(w.txtLocation, Qt::Key_Return);
        QVERIFY(log.messages().isEmpty());
    }

    // Another workstation stores a point of the same name on another route
    // after this window checked the name: the save refuses it in the
    // window's words and the name is stored once.
    void aNameStoredMeanwhileIsRefusedAtSave()
    {
        // Starts over on the shared database, so the vehicle and both routes are stored afresh.
        testsupport::resetSharedDatabase();
        platform::pinToday(kToday());
        vehicle(3, QStringLiteral("KA 03"));
        route(1, QStringLiteral("NORTH"), 3);
        route(2, QStringLiteral("SOUTH"), 3);
        testsupport::MessageLog log;
        frmRoutes w;
        showPoints(w);
        w.cmdTool_Click(frmRoutes::NewOp);
        w.txtLocation->setText(QStringLiteral("CEDAR"));
        QTest::keyClick(w.txtLocation, Qt::Key_Return);
        // At this moment the name is free, so the window's own check passes and only the save can
        // find the clash.
        QVERIFY(log.messages().isEmpty());
        addPoint(w, QStringLiteral("CEDAR"));
        {
            testsupport::HeldTransaction other(
                [] {
                    // Number 0 marks a point that is not stored yet. The name differs from CEDAR
                    // in case and by a blank, and must still count as the same.
                    const auto result = transport::routes::saveBoardPoints(
                        modMain::gcnMain(), 2, QString(), {{0, QStringLiteral("cedar "), {}, QTime(8, 0), QTime(8, 5)}});
                    if (!result.saved)
                        throw std::runtime_error("the other workstation's point was refused");
                },
                300);
            // Pressed while the other transaction is held open, so the save has to take the other
            // side's point into account.
            w.cmdTool_Click(frmRoutes::SaveOp);
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.last(), QStringLiteral("'CEDAR' is already defined under route 'SOUTH'.\r\nTry another name!!"));
        QCOMPARE(stored(1), QStringList());
        // Leaves out rows of route 0, which are not from this test. The one row counted is the
        // other workstation's point.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BoardLocation WHERE nrouteid <> 0")), 1);
    }

    // Another workstation deletes the route, its points with it, while this
    // window saves a point of it: the save is refused in words and no point
    // is left naming the route.
    void pointsOfARouteDeletedMeanwhile()
    {
        testsupport::resetSharedDatabase();
        platform::pinToday(kToday());
        vehicle(3, QStringLiteral("KA 03"));
        route(1, QStringLiteral("NORTH"), 3);
        point(1, 1, QStringLiteral("ALPHA"));
        testsupport::MessageLog log;
        frmRoutes w;
        showPoints(w);
        addPoint(w, QStringLiteral("CEDAR"));
        {
            testsupport::HeldTransaction other(
                [] {
                    // An empty name means that the deletion went through; anything else is thrown,
                    // so that finish() does not come back empty.
                    if (!transport::routes::deleteRoute(modMain::gcnMain(), 1).name.isEmpty())
                        throw std::runtime_error("the route's deletion was refused");
                },
                300);
            // The window still shows NORTH and holds CEDAR as pending, and learns of the deletion
            // only from this save.
            w.cmdTool_Click(frmRoutes::SaveOp);
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.last(), QStringLiteral("The route \"NORTH\" was deleted: its boarding points are "
                                            "not saved."));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM BoardLocation WHERE nrouteid = 1")), 0);
    }

    // The save mixes an edit, a removal and two new points, and the last insert fails. The whole
    // save must be undone, or the route would be left with half of the changes.
    void aFailedSaveKeepsTheOldPoints()
    {
        route(1, QStringLiteral("NORTH"), 3);
        point(1, 1, QStringLiteral("ALPHA"), QStringLiteral("5"));
        point(2, 1, QStringLiteral("BRAVO"));
        // Makes the database turn down just the point named BAD, so that the failure comes after
        // valid changes in the same save.
        refuse(QStringLiteral("INSERT"), QStringLiteral("BoardLocation"), QStringLiteral("NEW.slocationname = 'BAD'"));
        testsupport::MessageLog log;
        frmRoutes w;
        showPoints(w);
        selectRow(w, 0);
        w.cmdTool_Click(frmRoutes::EditOp);
        w.txtLocation->setText(QStringLiteral("RENAMED"));
        w.cmdAddFlex_Click();
        selectRow(w, 1);
        w.cmdTool_Click(frmRoutes::DeleteOp);
        addPoint(w, QStringLiteral("GOOD"));
        addPoint(w, QStringLiteral("BAD"));
        w.cmdTool_Click(frmRoutes::SaveOp);
        QVERIFY(log.last().contains(QStringLiteral("refused")));
        // RENAMED is undone, BRAVO is back and GOOD is not stored.
        QCOMPARE(stored(1), (QStringList{"1|ALPHA|5.00|00:00|00:00", "2|BRAVO|0.00|00:00|00:00"}));
        // Cancel brings the stored points back.
        w.cmdTool_Click(frmRoutes::CancelOp);
        // Two stored points and the blank row.
        QCOMPARE(grid(w.flxPoint).size(), 3);
    }

    // Prints the schedule from a freshly opened window and looks for both the route and its point,
    // so a report that lost either one fails.
    void scheduleReportListsThePoints()
    {
        route(1, QStringLiteral("NORTH"), 3);
        point(1, 1, QStringLiteral("ALPHA"), QStringLiteral("5"), QStringLiteral("07:30"));
        frmRoutes w;
        w.cmdRptBoard_Click();
        const QString text = printed(w.rptLoc);
        QVERIFY2(text.contains(QStringLiteral("NORTH")) && text.contains(QStringLiteral("ALPHA")), qPrintable(text));
    }
};

} // namespace tst_routes

// The include below brings in the generated meta-object code and must come after the class it
// belongs to.
SCHOOL_TEST_MAIN(tst_routes::RoutesTest)
#include "tst_routes.moc"
