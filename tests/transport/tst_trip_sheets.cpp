/*
 * Drives the trip sheet window, and the save and load functions beneath it, against a small seeded
 * database, then reads the tables back to check what was stored. Two helper queries, one over the
 * grid and one over the station rows, turn their contents into strings joined by bars, so a whole
 * list is compared at once. The window cases act through button operations, combo picks and key
 * presses; the last saving cases skip the window and call the save function directly. The seeded
 * vehicles, staff, route and sheets 1 and 2 are shared by the cases, so the first number a new
 * sheet gets is 3.
 */
#include "support/concurrent_work.h"
#include "support/table_widget_rows.h"
#include "transport/trip_sheet_window.h"
#include "transport/trip_sheets.h"
#include "transport_fixture.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

namespace tst_trip_sheets {

using namespace transporttest;
using transport::frmTripSheet;

namespace {

// Inserts a stored sheet of the other kind: flag O, a reason, no route. The id also serves as the
// day in January 2026, so it must lie between 1 and 31, and a higher id gives a later date.
void sheet(int id, int vehicleId, const QString& odoEnd)
{
    exec(QStringLiteral("INSERT INTO TripSheetHDR (TripSheetid, RouteID, VehicleID, tripDate, odoStart, odoEnd, DriverID, sFlag, TripReason) "
                        "VALUES (?, NULL, ?, ?, 0, ?, '7', 'O', 'OLD')"),
         {id, vehicleId, QDate(2026, 1, id), odoEnd});
}

// Reads the first four grid columns, which are point number, name, arrival and departure, giving
// for example "1|ALPHA|07:30 AM|07:35 AM".
QStringList rows(const QTableWidget* grid)
{
    return testsupport::leadingCellRows(grid, 4);
}

// Reads the stored stops of one sheet in nLine order, so a comparison checks their sequence as
// well as their values. Times come back in 24-hour form, unlike the AM/PM text of the grid, and
// trimming removes any padding around them.
QStringList stations(int id)
{
    return rowTexts(QStringLiteral("SELECT nLocid, TimeArr, TimeDep FROM TripSheetDet WHERE TripSheetID = ? ORDER BY nLine"), {id},
                    [](const QSqlQuery& row) {
                        return QStringLiteral("%1|%2|%3").arg(row.value(0).toString(), row.value(1).toString().trimmed(),
                                                              row.value(2).toString().trimmed());
                    });
}

// The expected values below rest on these rows. Vehicle 3 has drivers 7 and 8 and both stored
// sheets, while vehicle 4 has only driver 9 and no sheet, so it has no earlier reading to carry
// over. BOB has a null second name, and BRAVO has midnight for both times.
void seed()
{
    vehicle(3, QStringLiteral("KA 03"));
    vehicle(4, QStringLiteral("KA 04"));
    employee(7, QStringLiteral("ANN"), QStringLiteral("LEE"));
    employee(8, QStringLiteral("BOB"), QVariant());
    employee(9, QStringLiteral("CARL"), QStringLiteral("COX"));
    exec(QStringLiteral("INSERT INTO Routes (nrouteid, sroutename, VehicleID) VALUES (1, 'NORTH', 3)"));
    exec(QStringLiteral("INSERT INTO BoardLocation (nlocid, nrouteid, slocationname, arrtime, deptime) VALUES "
                        "(1, 1, 'ALPHA', '07:30', '07:35'), (2, 1, 'BRAVO', '00:00', '00:00')"));
    exec(QStringLiteral("INSERT INTO VehicleDriver (VehicleID, tEmpID) VALUES (3, '7'), (3, '8'), (4, '9')"));
    // As text "999" would pass "1000.5"; as numbers it does not.
    sheet(1, 3, QStringLiteral("999"));
    sheet(2, 3, QStringLiteral("1000.5"));
}

// Selects an entry by its stored id as a user would. In Qt, setCurrentIndex does not emit
// activated, so the signal is sent by hand to run whatever the window does on a user's choice. An
// id that is not in the list makes findData return -1, which clears the selection.
void pick(QComboBox* list, const QVariant& id)
{
    list->setCurrentIndex(list->findData(id));
    emit list->activated(list->currentIndex());
}

} // namespace

// Qt Test runs each private slot as a test, except init and the slot ending in _data. It calls
// init before every test and every data row, so no case relies on rows left by another.
class TripSheetsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        prepare();
        seed();
    }

    void aDailyTripIsStoredAndLoaded()
    {
        testsupport::MessageLog log;
        frmTripSheet w;
        // Nothing can be saved until New or Edit has been chosen.
        QVERIFY(!w.cmdOprn.saveButton()->isEnabled());
        w.cmdOprn_Click(frmTripSheet::NewOp);
        // Choosing the route fills in the rest: vehicle 3 from the route row, its registration,
        // its two drivers, its stops, and a start reading taken from the end readings already
        // stored for that vehicle.
        pick(w.cmbRoute, 1);
        QCOMPARE(w.lblVehID->text(), QStringLiteral("3"));
        QCOMPARE(w.lblRegno->text(), QStringLiteral("KA 03"));
        QCOMPARE(w.cmbDriver->count(), 2);
        // The null second name leaves no trailing space after BOB.
        QCOMPARE(w.cmbDriver->itemText(1), QStringLiteral("8- BOB"));
        QCOMPARE(w.txtStartReading->text(), QStringLiteral("1000.5"));
        QCOMPARE(rows(w.flxRoute), (QStringList{"1|ALPHA|07:30 AM|07:35 AM", "2|BRAVO|12:00 AM|12:00 AM"}));

        // The cell picker writes the time columns only.
        w.flxRoute->setCurrentCell(1, 2);
        // The window is never shown, so isVisible would be false here; isVisibleTo asks whether
        // the picker would appear if its window did.
        QVERIFY(w.txtCell->isVisibleTo(&w));
        w.txtCell->setTime(QTime(8, 15));
        // The Up key must move the grid from row 1 to row 0 rather than step the time, which stays
        // at 08:15 in the rows checked below.
        QTest::keyClick(w.txtCell, Qt::Key_Up);
        QCOMPARE(w.flxRoute->currentRow(), 0);
        // Column 1 holds the name, so setting 09:00 while it is current must leave ALPHA and both
        // its times unchanged.
        w.flxRoute->setCurrentCell(0, 1);
        w.txtCell->setTime(QTime(9, 0));
        QCOMPARE(rows(w.flxRoute), (QStringList{"1|ALPHA|07:30 AM|07:35 AM", "2|BRAVO|08:15 AM|12:00 AM"}));
        // One station twice.
        w.cmbStation->setCurrentIndex(0);
        w.dtpArriveTime->setTime(QTime(16, 0));
        // Setting the arrival time carries the departure along with it, so the added stop gets
        // 16:00 for both.
        QCOMPARE(w.dtpDepTime->time(), QTime(16, 0));
        w.cmdAddFlex_Click();

        // Index 0 is driver 7, the first of the two offered for vehicle 3.
        w.cmbDriver->setCurrentIndex(0);
        pick(w.cmbStaff, QStringLiteral("9"));
        w.dtpTrip->setDate(QDate(2026, 5, 14));
        w.txtEndReading->setText(QStringLiteral("1100"));
        w.cmdOprn_Click(frmTripSheet::SaveOp);
        QCOMPARE(w.tripMode(), ui::EntryMode::Browsing);
        QCOMPARE(w.txtTripID->text(), QStringLiteral("3"));
        QSqlQuery row = conn().exec(QStringLiteral("SELECT RouteID, VehicleID, tripDate, odoStart, odoEnd, DriverID, StaffID, sFlag, "
                                                   "TripReason FROM TripSheetHDR WHERE TripSheetid = 3"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 1);
        QCOMPARE(row.value(1).toInt(), 3);
        QCOMPARE(row.value(2).toDate(), QDate(2026, 5, 14));
        // Readings are compared as Money, so the check does not depend on how the database returns
        // the number: 1000.5 reads as 1000.50.
        QCOMPARE(platform::Money::fromValue(row.value(3)).toString(), QStringLiteral("1000.50"));
        QCOMPARE(platform::Money::fromValue(row.value(4)).toString(), QStringLiteral("1100.00"));
        QCOMPARE(row.value(5).toString(), QStringLiteral("7"));
        QCOMPARE(row.value(6).toString(), QStringLiteral("9"));
        // T marks a daily trip and O any other. A daily trip stores no reason, hence the null that
        // follows.
        QCOMPARE(row.value(7).toString(), QStringLiteral("T"));
        QVERIFY(row.value(8).isNull());
        // BRAVO keeps its edited arrival and its midnight departure, and the second visit to ALPHA
        // is a separate line at the end.
        QCOMPARE(stations(3), (QStringList{"1|07:30|07:35", "2|08:15|00:00", "1|16:00|16:00"}));

        // Loaded again from its number.
        frmTripSheet again;
        // A second window starts with none of the first one's state, so what it shows has come
        // from the database. Return in the number box triggers the load, which also pads the
        // number to three digits.
        again.txtTripID->setText(QStringLiteral("3"));
        QTest::keyClick(again.txtTripID, Qt::Key_Return);
        QCOMPARE(again.txtTripID->text(), QStringLiteral("003"));
        QCOMPARE(again.cmbRoute->currentText(), QStringLiteral("1 - NORTH"));
        QCOMPARE(again.cmbDriver->currentText(), QStringLiteral("7- ANN LEE"));
        QCOMPARE(again.cmbStaff->currentText(), QStringLiteral("9- CARL COX"));
        QCOMPARE(again.txtEndReading->text(), QStringLiteral("1100"));
        QCOMPARE(rows(again.flxRoute).size(), 3);
        again.cmdReport_Click();
        const QString text = printed(again.rptVeh);
        QVERIFY2(text.contains(QStringLiteral("BRAVO")) && text.contains(QStringLiteral("08:15")), qPrintable(text));
    }

    // A daily trip naming a route, a coordinator and a boarding point gone
    // under an earlier release shows them by their words and is saved again
    // as it stands.
    void goneCodesAreKept()
    {
        // All five columns joined in the header query below are filled here, because in SQL one
        // NULL operand makes the whole joined text NULL and the before and after comparison would
        // then prove nothing.
        exec(QStringLiteral("INSERT INTO TripSheetHDR (TripSheetid, RouteID, VehicleID, tripDate, odoStart, odoEnd, "
                            "DriverID, StaffID, sFlag) VALUES (10, 1, 3, ?, 5, 9, '7', '9', 'T')"),
             {QDate(2026, 2, 1)});
        // Point 2 comes before point 1, so sorting by point number instead of nLine would show up
        // in the checks.
        exec(QStringLiteral("INSERT INTO TripSheetDet (TripSheetID, nLocid, TimeArr, TimeDep, nLine) VALUES "
                            "(10, 2, '07:00', '07:05', 1), (10, 1, '07:30', '07:35', 2)"));
        const QString header = QStringLiteral("SELECT RouteID || '|' || VehicleID || '|' || DriverID || '|' || StaffID "
                                              "|| '|' || sFlag FROM TripSheetHDR WHERE TripSheetid = 10");
        const QString before = scalar(header).toString();
        testsupport::deleteAsEarlierRelease(QStringLiteral("Routes"), QStringLiteral("nrouteid = 1"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("BoardLocation"), QStringLiteral("nlocid = 2"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Employee"), QStringLiteral("Emp_Code IN (7, 9)"));
        testsupport::MessageLog log;
        frmTripSheet w;
        // The load has to find a label for each missing code. Had a combo been left without a
        // selection, the save below would have no id to write back.
        w.txtTripID->setText(QStringLiteral("10"));
        QTest::keyClick(w.txtTripID, Qt::Key_Return);
        QCOMPARE(w.cmbRoute->currentText(), QStringLiteral("route 1 - no longer exists"));
        QCOMPARE(w.cmbStaff->currentText(), QStringLiteral("member of staff 9 - no longer exists"));
        QCOMPARE(w.cmbDriver->currentText(), QStringLiteral("member of staff 7 - no longer exists"));
        QCOMPARE(rows(w.flxRoute).first(), QStringLiteral("2|boarding point 2 - no longer exists|07:00 AM|07:05 AM"));
        w.cmdOprn_Click(frmTripSheet::EditOp);
        w.cmdOprn_Click(frmTripSheet::SaveOp);
        // An empty log shows that the missing codes raised neither an error nor a question during
        // load, edit or save.
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(scalar(header).toString(), before);
        QCOMPARE(stations(10), (QStringList{"2|07:00|07:05", "1|07:30|07:35"}));
        // A new daily trip is not offered them.
        w.cmdOprn_Click(frmTripSheet::NewOp);
        QCOMPARE(w.cmbRoute->findText(QStringLiteral("route 1 - no longer exists")), -1);
        QCOMPARE(w.cmbStaff->findText(QStringLiteral("member of staff 9 - no longer exists")), -1);
    }

    void anOtherTripHasNoRouteOrStations()
    {
        testsupport::MessageLog log;
        frmTripSheet w;
        w.cmdOprn_Click(frmTripSheet::NewOp);
        w.optOther->click();
        QVERIFY(!w.cmbRoute->isEnabled());
        pick(w.cmbVehid, 4);
        QCOMPARE(w.lblRegno->text(), QStringLiteral("KA 04"));
        // Vehicle 4 has no earlier sheet, so no start reading is proposed, and the box stays empty
        // through to the null odoStart checked at the end.
        QVERIFY(w.txtStartReading->text().isEmpty());
        w.txtReason->setText(QStringLiteral(" SPORTS MEET "));
        // No driver has been chosen yet. The refused save must leave the window in Adding with the
        // entries kept, and must write no third header row.
        w.cmdOprn_Click(frmTripSheet::SaveOp);
        QCOMPARE(log.messages().last().title, QStringLiteral("Save Error"));
        QCOMPARE(log.messages().last().icon, ui::MsgIcon::Critical);
        QCOMPARE(w.tripMode(), ui::EntryMode::Adding);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TripSheetHDR")), 2);
        w.cmbDriver->setCurrentIndex(0);
        // With the driver now chosen, the reading is what stops this save: "12a" is not a number,
        // and changing it to 40 is enough for the next attempt to succeed.
        w.txtEndReading->setText(QStringLiteral("12a"));
        w.cmdOprn_Click(frmTripSheet::SaveOp);
        QCOMPARE(log.messages().last().title, QStringLiteral("Save Error"));
        w.txtEndReading->setText(QStringLiteral("40"));
        w.cmdOprn_Click(frmTripSheet::SaveOp);
        QSqlQuery row = conn().exec(QStringLiteral("SELECT RouteID, VehicleID, DriverID, StaffID, sFlag, TripReason, odoStart "
                                                   "FROM TripSheetHDR WHERE TripSheetid = 3"));
        // The row has number 3, so the two refused saves used up no number.
        QVERIFY(row.next());
        QVERIFY(row.value(0).isNull());
        QCOMPARE(row.value(1).toInt(), 4);
        QCOMPARE(row.value(2).toString(), QStringLiteral("9"));
        QVERIFY(row.value(3).isNull());
        QCOMPARE(row.value(4).toString(), QStringLiteral("O"));
        // The spaces typed around the reason are removed before it is stored.
        QCOMPARE(row.value(5).toString(), QStringLiteral("SPORTS MEET"));
        QVERIFY(row.value(6).isNull());
        QCOMPARE(stations(3), QStringList());
    }

    void aFailedLoadLeavesNothingStale()
    {
        exec(QStringLiteral("INSERT INTO TripSheetHDR (TripSheetid, RouteID, VehicleID, tripDate, DriverID, StaffID, sFlag) "
                            "VALUES (5, 1, 3, ?, '8', '9', 'T')"),
             {kToday()});
        // Point 2 exists in the seed but point 44 never did, so one sheet covers both a named stop
        // and a stop without a point.
        exec(QStringLiteral("INSERT INTO TripSheetDet (TripSheetID, nLocid, TimeArr, TimeDep, nLine) VALUES (5, 2, '07:00', '07:05', 1), "
                            "(5, 44, '08:00', '08:05', 2)"));
        testsupport::MessageLog log;
        frmTripSheet w;
        w.txtTripID->setText(QStringLiteral("5"));
        QTest::keyClick(w.txtTripID, Qt::Key_Return);
        // A stop whose point is gone is still listed.
        QCOMPARE(rows(w.flxRoute), (QStringList{"2|BRAVO|07:00 AM|07:05 AM", "44|boarding point 44 - no longer exists|08:00 AM|08:05 AM"}));
        // The window still shows sheet 5 at this moment. Asking for a number that does not exist
        // must clear its grid, registration and driver, or they would appear to belong to sheet
        // 99.
        w.txtTripID->setText(QStringLiteral("99"));
        QTest::keyClick(w.txtTripID, Qt::Key_Return);
        QCOMPARE(log.last(), QStringLiteral("No record to view!!"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Trip Sheet"));
        QCOMPARE(w.flxRoute->rowCount(), 0);
        QVERIFY(w.lblRegno->text().isEmpty());
        QVERIFY(w.cmbDriver->currentText().isEmpty());

        // Delete takes the sheet and its stations.
        w.txtTripID->setText(QStringLiteral("5"));
        QTest::keyClick(w.txtTripID, Qt::Key_Return);
        w.cmdOprn_Click(frmTripSheet::DeleteOp);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TripSheetHDR WHERE TripSheetid = 5")), 0);
        QCOMPARE(stations(5), QStringList());
        // A letter is not typed into the id box.
        w.txtTripID->clear();
        // The letter is dropped and the digits on either side are kept, leaving 12.
        QTest::keyClicks(w.txtTripID, QStringLiteral("1a2"));
        QCOMPARE(w.txtTripID->text(), QStringLiteral("12"));
    }

    // Two workstations saving one stored sheet at once both succeed: it is
    // stored once, as the one that saved last wrote it.
    // A daily trip's stations are written by the same statements however
    // many there are, each on its line in the order given. (Each boarding
    // point named is looked up once: both saves name the same two.)
    void stationsOfAnyNumberTakeTheSameStatements()
    {
        transport::TripSheet trip;
        trip.routeId = 1;
        trip.vehicleId = 3;
        trip.date = QDate(2026, 5, 4);
        trip.driverId = QStringLiteral("7");
        // Derives the times from the point number so that each line can be recognised: point 2
        // gives 07:02 and 07:07. The list is cleared first, so each call replaces the stops
        // instead of adding to them.
        const auto withStations = [&](const QList<int>& points) {
            trip.stations.clear();
            for (int point : points)
                trip.stations.push_back({point, QString(), QTime(7, point), QTime(7, point + 5)});
        };
        withStations({1, 2});
        // The first save creates the sheet and puts its number in trip.id. It is left out of the
        // count, so that both measured saves rewrite a sheet that already exists and can be
        // compared fairly.
        transport::trip_sheets::saveSheet(conn(), trip);
        int before = conn().statementsRun();
        transport::trip_sheets::saveSheet(conn(), trip);
        const int twoStations = conn().statementsRun() - before;
        // Five lines but still only points 1 and 2, so the number of point lookups stays the same
        // and any extra statement would come from writing the lines.
        withStations({2, 1, 2, 1, 1});
        before = conn().statementsRun();
        transport::trip_sheets::saveSheet(conn(), trip);
        QCOMPARE(conn().statementsRun() - before, twoStations);
        QCOMPARE(stations(trip.id),
                 (QStringList{QStringLiteral("2|07:02|07:07"), QStringLiteral("1|07:01|07:06"), QStringLiteral("2|07:02|07:07"),
                              QStringLiteral("1|07:01|07:06"), QStringLiteral("1|07:01|07:06")}));
    }

    void twoWorkstationsSavingOneSheet_data()
    {
        // Both kinds are run because they keep different things: a daily trip its stations, any
        // other trip its reason.
        QTest::addColumn<bool>("daily");
        QTest::newRow("daily trip") << true;
        QTest::newRow("other trip") << false;
    }
    void twoWorkstationsSavingOneSheet()
    {
        QFETCH(bool, daily);
        // The reset comes after init has already run, so the pinned date and the seed rows are set
        // up again for this case.
        testsupport::resetSharedDatabase();
        platform::pinToday(kToday());
        seed();
        // Fills in both stations and a reason whichever kind is asked for, leaving it to the save
        // to keep only what belongs to that kind.
        auto written = [daily](int id, const QString& reason, const QList<int>& points) {
            transport::TripSheet sheet;
            sheet.id = id;
            sheet.daily = daily;
            sheet.routeId = 1;
            sheet.vehicleId = 3;
            sheet.date = QDate(2026, 5, 4);
            sheet.driverId = QStringLiteral("7");
            sheet.reason = reason;
            for (int point : points)
                sheet.stations.push_back({point, QString(), QTime(7, point), QTime(7, point + 5)});
            return sheet;
        };
        // Id 0 asks for a new sheet; the save writes the number it was given back into stored, and
        // both competing saves then use it.
        transport::TripSheet stored = written(0, QStringLiteral("FIRST"), {1, 2});
        transport::trip_sheets::saveSheet(conn(), stored);
        {
            // The other save goes through gcnMain, not conn. The lambda captures by reference, so
            // stored and written must outlive this object, which the inner block ensures.
            testsupport::HeldTransaction other(
                [&] {
                    transport::TripSheet theirs = written(stored.id, QStringLiteral("THEIRS"), {1, 2});
                    transport::trip_sheets::saveSheet(modMain::gcnMain(), theirs);
                },
                300);
            // One stop against the other side's two, so a line left over from their save would be
            // seen in the final check.
            transport::TripSheet mine = written(stored.id, QStringLiteral("MINE"), {2});
            transport::trip_sheets::saveSheet(conn(), mine);
            // An empty string from finish means the other save reported no error.
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM TripSheetHDR WHERE TripSheetid = %1").arg(stored.id)), 1);
        const auto loaded = transport::trip_sheets::loadSheet(conn(), stored.id);
        QVERIFY(loaded);
        if (daily) {
            // The reason is not compared here because a daily trip does not store one; the single
            // remaining stop shows whose save came last.
            QCOMPARE(stations(stored.id), QStringList{QStringLiteral("2|07:02|07:07")});
        } else {
            QCOMPARE(loaded->reason, QStringLiteral("MINE"));
            // Stops were supplied in both saves, yet none are stored for a trip that is not daily.
            QCOMPARE(stations(stored.id), QStringList());
        }
    }

    void printingNeedsANumber()
    {
        testsupport::MessageLog log;
        frmTripSheet w;
        // The window is new and no number has been entered, so the report is refused with a
        // message.
        w.cmdReport_Click();
        QCOMPARE(log.last(), QStringLiteral("Select a TripSheet to view report"));
        w.txtTripID->setText(QStringLiteral("2"));
        QTest::keyClick(w.txtTripID, Qt::Key_Return);
        // Sheet 2 was seeded with flag O, and loading it selects the matching option button. Its
        // reason, OLD, must then appear in the printed text.
        QVERIFY(w.optOther->isChecked());
        w.cmdReport_Click();
        QVERIFY2(printed(w.rptVeh).contains(QStringLiteral("OLD")), qPrintable(printed(w.rptVeh) + log.texts().join(QLatin1Char('|'))));
    }
};

} // namespace tst_trip_sheets

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header, so its meta-object code has to be compiled here.
SCHOOL_TEST_MAIN(tst_trip_sheets::TripSheetsTest)
#include "tst_trip_sheets.moc"
