/*
 * Checks the stock and transfer note procedures of the database by calling them through
 * db::callProcedure, and compares the outcome with fixed figures, with the C++ StockQuantities and
 * with the rows written. Quantities are compared as text with three decimals. init() seeds the
 * stock anew before each test, so rows added by one do not reach the next.
 */
#include "stock_fixture.h"

#include "stores/stock_quantities.h"
#include "platform/db/procedures.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_stock_procedures {

using namespace stocktest;
using stock::Decimal;
using stock::StockQuantities;

namespace {

QString text(Decimal value)
{
    return value.toString(3);
}

// Prints three decimals like text(), so that 27.5 reads "27.500" on both sides of a comparison.
QString call(const QString& name, const QVariantList& arguments)
{
    return stock::quantityOf(db::callProcedure(conn(), name, arguments).value()).toString(3);
}

} // namespace

class StockProceduresTest : public QObject {
    Q_OBJECT
private slots:
    void init() { freshStock(); }

    // Available counts the day's own movements, while opening stops before them. On 10 March item
    // 5 opens at 10 and ends at 27.5; on the 15th an issue of 2.25 takes 27.5 to 25.25. An item
    // without stock, known or not, gives 0 and not an error.
    void quantities_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QDate>("on");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("opening");
        QTest::newRow("before every movement") << 5 << day(9) << "10.000" << "10.000";
        QTest::newRow("the day of the invoice and first issue") << 5 << day(10) << "27.500" << "10.000";
        QTest::newRow("the day after") << 5 << day(11) << "27.500" << "27.500";
        QTest::newRow("the day of the second issue") << 5 << day(15) << "25.250" << "27.500";
        QTest::newRow("after it") << 5 << day(16) << "25.250" << "25.250";
        QTest::newRow("received, then part issued") << 7 << day(15) << "3.000" << "4.000";
        QTest::newRow("opening stock only") << 12 << day(20) << "2.000" << "2.000";
        QTest::newRow("no movement at all") << 20 << day(20) << "0.000" << "0.000";
        QTest::newRow("unknown item") << 999 << day(20) << "0.000" << "0.000";
    }
    void quantities()
    {
        QFETCH(int, item);
        QFETCH(QDate, on);
        QFETCH(QString, available);
        QFETCH(QString, opening);
        QCOMPARE(call(QStringLiteral("spc_availqty"), {on, item}), available);
        QCOMPARE(call(QStringLiteral("spc_rptOpenStock"), {on, item}), opening);
        // The value comes back, never nothing.
        QVERIFY(!db::callProcedure(conn(), QStringLiteral("spc_availqty"), {on, item}).value().isNull());
    }

    // opening(D) + received(D..E) − issued(D..E) = available(E), and the
    // set-wise period figures agree with the per-item procedure.
    void periodRuleHoldsOverManyDays()
    {
        // Adds movements within the days tested: item 12 goes from 2 to 3.5 on the 18th and to 1.5
        // on the 20th, and the 0.125 makes use of the third decimal.
        issue(3, day(20), QStringLiteral("103"), {{5, QStringLiteral("0.125")}, {12, QStringLiteral("2")}});
        invoice(2, day(18), {{12, QStringLiteral("1.5")}});
        const QVector<int> items{5, 7, 12, 20, 999};
        // Item 20 has no movement and 999 does not exist; both must still get a figure, or the
        // size check below fails.
        for (int from = 8; from <= 22; ++from)
            for (int to = from; to <= 22; ++to) {
                // Runs for 120 periods, single days included, from before the first movement to
                // after the last.
                const auto figures = StockQuantities::periodFigures(conn(), day(from), day(to), items);
                QCOMPARE(figures.size(), items.size());
                for (const auto& f : figures) {
                    const Decimal closing = stock::minus(stock::plus(f.opening, f.received), f.issued);
                    QCOMPARE(text(closing), call(QStringLiteral("spc_availqty"), {day(to), f.itemCode}));
                    QCOMPARE(text(f.opening), call(QStringLiteral("spc_rptOpenStock"), {day(from), f.itemCode}));
                }
            }
    }

    // The steps share note 2, which is entered, updated, given a new line and cancelled, so their
    // order matters. Note 1 stays as entered and shows that cancelling keeps to its own note.
    void transferNoteProcedures()
    {
        location(1, QStringLiteral("MAIN STORE"));
        location(2, QStringLiteral("KITCHEN"));
        // The location may be left out.
        db::callProcedure(conn(), QStringLiteral("spc_stnhdrins"), {1, day(10), QStringLiteral("  first  ")});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransfer WHERE STNNo = 1 AND "
                                                   "remarks = 'first' AND LocationCode IS NULL")),
                 1);
        db::callProcedure(conn(), QStringLiteral("spc_stnhdrins"), {2, day(10), QStringLiteral("q"), QStringLiteral("2")});
        for (int item : {5, 7})
            db::callProcedure(conn(), QStringLiteral("spc_stndetins"), {2, 2, item, QStringLiteral("1.5")});
        // The update replaces the note's lines with the ones written after it.
        db::callProcedure(conn(), QStringLiteral("spc_stnhdrupd"), {2, day(11), QStringLiteral("r"), QStringLiteral("2")});
        // The two lines of 1.5 went with the update, so one line is left; a count of 3 would mean
        // that they had stayed.
        db::callProcedure(conn(), QStringLiteral("spc_stndetins"), {2, 2, 12, QStringLiteral("0.75")});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransferDetails WHERE STNNO = 2")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransferDetails WHERE STNNO = 2 AND "
                                                   "ItemCode = 12 AND Qty = 0.75 AND ToLoc = 2")),
                 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransfer WHERE STNNo = 2 AND dDate = ?"),
                                    {day(11)}),
                 1);
        // Cancelling marks the note 'Y' and keeps its row.
        db::callProcedure(conn(), QStringLiteral("spc_stndel"), {2});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransfer WHERE cancelled = 'Y'")), 1);
        // An update of a note that does not exist is refused.
        QVERIFY_THROWS_EXCEPTION(std::exception, db::callProcedure(conn(), QStringLiteral("spc_stnhdrupd"),
                                                                    {9, day(11), QString(), QStringLiteral("2")}));
    }
};

} // namespace tst_stock_procedures

SCHOOL_TEST_MAIN(tst_stock_procedures::StockProceduresTest)
#include "tst_stock_procedures.moc"
