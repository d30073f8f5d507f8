/*
 * Checks the window that lists vehicles with a paper due and writes the next dates back to
 * VehicleDetails. Tests seed vehicles with tax, insurance and fitness dates, mostly counted from
 * today, fill the list with Form_Activate, pick dates through the date picker and save them with
 * cmdRenew_Click. A listed vehicle has three grid rows, one for each paper, and the rows not due
 * are hidden, so the row count and the visible rows are checked separately.
 */
#include "vehicles/renewal_window.h"
#include "vehicles_fixture.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_vehicle_renewals {

using namespace vehiclestest;
using vehicles::frmRenewal;

namespace {

// The visible rows: registration number as shown, then the kind.
QStringList visibleRows(const frmRenewal& w)
{
    // Hidden rows are skipped, so the result is what a user sees. A row without a registration
    // number comes out as "|Insurance".
    QStringList rows;
    for (int row = 0; row < w.mshfRenewal->rowCount(); ++row)
        if (!w.mshfRenewal->isRowHidden(row))
            rows << w.mshfRenewal->item(row, frmRenewal::RegNoColumn)->text() + QLatin1Char('|')
                    + w.mshfRenewal->item(row, frmRenewal::TypeColumn)->text();
    return rows;
}

// Searches by id because the registration number is blank on some rows. Hidden rows are found too;
// -1 means that the vehicle has no such row.
int rowOf(const frmRenewal& w, int vehicleId, const QString& kind)
{
    for (int row = 0; row < w.mshfRenewal->rowCount(); ++row)
        if (w.mshfRenewal->item(row, frmRenewal::IdColumn)->text().toInt() == vehicleId
            && w.mshfRenewal->item(row, frmRenewal::TypeColumn)->text() == kind)
            return row;
    return -1;
}

// Picks a next date on a row through the date picker.
void pick(frmRenewal& w, int row, const QDate& date)
{
    // The click handler takes no row, so the current cell has to be set first to tell it which
    // paper is meant.
    w.mshfRenewal->setCurrentCell(row, frmRenewal::NextColumn);
    w.mshfRenewal_Click();
    QVERIFY(!w.dtpRenewal->isHidden());
    // Setting a different date is taken at once and closes the picker, whether the date is
    // accepted or refused.
    w.dtpRenewal->setDate(date);
    // A date equal to the one the picker opened with changes nothing: Enter takes it.
    if (!w.dtpRenewal->isHidden())
        QTest::keyClick(w.dtpRenewal, Qt::Key_Return);
}

QDate stored(const char* column, int id)
{
    return db::toDate(scalar(QStringLiteral("SELECT %1 FROM VehicleDetails WHERE VehicleId = ?").arg(QLatin1String(column)), {id}));
}

} // namespace

class VehicleRenewalsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { prepare(); }

    void duePapersAroundToday_data()
    {
        // The first three columns are days from today, negative for the past. rows counts hidden
        // rows as well, while visible lists only those shown.
        QTest::addColumn<int>("tax");
        QTest::addColumn<int>("insurance");
        QTest::addColumn<int>("fitness");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("visible");
        QTest::newRow("insurance due") << 1 << -10 << 30 << 3 << QStringList{"KA 01|Insurance"};
        // A paper is due from its own day on: 0 is listed and 1 is not. The vehicle still brings
        // all three rows, two of them hidden.
        QTest::newRow("today listed, tomorrow not") << 0 << 1 << 1 << 3 << QStringList{"KA 01|Tax"};
        // Without any due paper the vehicle is left out altogether, so there are no rows, not
        // three hidden ones.
        QTest::newRow("nothing due") << 1 << 2 << 400 << 0 << QStringList{};
        // The number is shown on the first row only when the rows follow each other. In the next
        // case insurance is hidden between the two, and the number appears again on the
        // registration row.
        QTest::newRow("all due") << -1 << -2 << 0 << 3 << QStringList{"KA 01|Tax", "|Insurance", "|Registration"};
        QTest::newRow("insurance not yet") << -1 << 5 << -3 << 3 << QStringList{"KA 01|Tax", "KA 01|Registration"};
    }
    void duePapersAroundToday()
    {
        QFETCH(int, tax);
        QFETCH(int, insurance);
        QFETCH(int, fitness);
        QFETCH(int, rows);
        QFETCH(QStringList, visible);
        vehicle(1, QStringLiteral("KA 01"), kToday().addDays(tax), kToday().addDays(insurance), kToday().addDays(fitness));
        // A vehicle with the fixture's default dates adds no rows, so each expected count belongs
        // to vehicle 1 alone.
        vehicle(2, QStringLiteral("KA 02"));
        frmRenewal w;
        w.Form_Activate();
        QCOMPARE(w.mshfRenewal->rowCount(), rows);
        QCOMPARE(visibleRows(w), visible);
        QVERIFY(w.mshfRenewal->isColumnHidden(frmRenewal::IdColumn));
    }

    void aNextDateBeforeThePaperIsRefused()
    {
        vehicle(1, QStringLiteral("KA 01"), kToday().addDays(-10));
        testsupport::MessageLog log;
        frmRenewal w;
        w.Form_Activate();
        const int row = rowOf(w, 1, QStringLiteral("Tax"));
        // One day before the paper's own date, the nearest date that must be refused. The date
        // itself is accepted further down, so the limit is inclusive.
        pick(w, row, kToday().addDays(-11));
        QCOMPARE(log.last(), QStringLiteral("Invalid Next Renewal Date"));
        QVERIFY(w.dtpRenewal->isHidden());
        // An invalid QDate means that no next date is held for the row, so the refused date was
        // not kept.
        QVERIFY(!w.nextDate(row).isValid());
        QVERIFY(w.mshfRenewal->item(row, frmRenewal::NextColumn)->text().isEmpty());
        // The paper's own date is accepted; Enter closes the picker.
        log.clear();
        pick(w, row, kToday().addDays(-10));
        QTest::keyClick(w.dtpRenewal, Qt::Key_Return);
        QVERIFY(log.messages().isEmpty());
        QVERIFY(w.dtpRenewal->isHidden());
        QCOMPARE(w.nextDate(row), kToday().addDays(-10));
        QCOMPARE(w.mshfRenewal->item(row, frmRenewal::NextColumn)->text(),
                 kToday().addDays(-10).toString(QStringLiteral("dd/MM/yyyy")));
    }

    void renewWritesTheDatesAndTheRowsLeave()
    {
        vehicle(1, QStringLiteral("KA 01"), kToday().addDays(-3), kToday().addDays(-2), kToday().addDays(-1));
        testsupport::MessageLog log;
        frmRenewal w;
        w.Form_Activate();
        pick(w, rowOf(w, 1, QStringLiteral("Registration")), QDate(2027, 5, 1));
        pick(w, rowOf(w, 1, QStringLiteral("Tax")), kToday());
        w.cmdRenew_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(stored("CFRenewal", 1), QDate(2027, 5, 1));
        QCOMPARE(stored("RRenewal", 1), kToday());
        // No date was picked for insurance, so its stored date must stay as seeded.
        QCOMPARE(stored("IRenewalDate", 1), kToday().addDays(-2));
        // Renewed to a later day the paper leaves the list; renewed to today it stays due.
        QCOMPARE(visibleRows(w), (QStringList{"KA 01|Tax", "|Insurance"}));
    }

    void aFailedRenewKeepsEveryDate()
    {
        vehicle(1, QStringLiteral("KA 01"), kToday().addDays(-3));
        vehicle(2, QStringLiteral("KA 02"), kToday().addDays(-4));
        // Only vehicle 2 is refused, so the update of vehicle 1 could succeed by itself. Its old
        // date is expected all the same, which means the renewals are stored together or not at
        // all.
        refuse(QStringLiteral("UPDATE"), QStringLiteral("VehicleDetails"), QStringLiteral("NEW.VehicleId = 2"));
        testsupport::MessageLog log;
        frmRenewal w;
        w.Form_Activate();
        pick(w, rowOf(w, 1, QStringLiteral("Tax")), QDate(2027, 1, 1));
        pick(w, rowOf(w, 2, QStringLiteral("Tax")), QDate(2027, 1, 2));
        w.cmdRenew_Click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(stored("RRenewal", 1), kToday().addDays(-3));
        QCOMPARE(stored("RRenewal", 2), kToday().addDays(-4));
        // The dates typed stay for another try.
        QCOMPARE(w.nextDate(rowOf(w, 1, QStringLiteral("Tax"))), QDate(2027, 1, 1));
    }
};

} // namespace tst_vehicle_renewals

SCHOOL_TEST_MAIN(tst_vehicle_renewals::VehicleRenewalsTest)
#include "tst_vehicle_renewals.moc"
