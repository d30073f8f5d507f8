#include "kitchen_fixture.h"

#include "kitchen/kitchen_stock.h"
#include "kitchen/kitchen_stock_report_window.h"

#include "platform/db/procedures.h"
#include "platform/db/transaction.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "support/table_activity.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

namespace tst_kitchen_stock {

using namespace kitchentest;
using kitchen::KitchenStock;

namespace {

const QDate kMay1(2026, 5, 1);

// Rice (opening 5): bought 10 on 3 May and 4 on 10 May, used 2 on 3 May and
// 6 on 8 May. Sugar: bought 50 on 5 May, used 20 on 10 May. Oil (opening
// 2.5): nothing. The stores' item 12 has stock of its own.
void movements()
{
    bought(1, kMay1.addDays(2), QStringLiteral("0012"), QStringLiteral("10"));
    bought(1, kMay1.addDays(2), QStringLiteral("7"), QStringLiteral("0"));
    bought(2, kMay1.addDays(4), QStringLiteral("7"), QStringLiteral("50"));
    bought(3, kMay1.addDays(9), QStringLiteral("12"), QStringLiteral("4"));
    consumed(1, kMay1.addDays(2), 12, QStringLiteral("2"));
    consumed(2, kMay1.addDays(7), 12, QStringLiteral("6"));
    consumed(3, kMay1.addDays(9), 7, QStringLiteral("20.5"));
    location(1, QStringLiteral("MAIN"));
    exec(QStringLiteral("INSERT INTO LocationwiseStock (LocationCode, ItemCode, Quantity) VALUES (1, 12, 99)"));
}

QString available(const QDate& day, qint64 item)
{
    return KitchenStock::available(conn(), day, item).toString(3);
}

} // namespace

class KitchenStockTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshKitchen();
        movements();
    }

    void availabilityOnBoundaryDays_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("qty");
        QTest::newRow("rice before anything") << 1 << 12 << "5.000";
        QTest::newRow("rice on the day of buying and using") << 3 << 12 << "13.000";
        QTest::newRow("rice the day before the second use") << 7 << 12 << "13.000";
        QTest::newRow("rice on the second use") << 8 << 12 << "7.000";
        QTest::newRow("rice on the last purchase") << 10 << 12 << "11.000";
        QTest::newRow("sugar before its purchase") << 4 << 7 << "0.000";
        QTest::newRow("sugar on its purchase") << 5 << 7 << "50.000";
        QTest::newRow("sugar after its use") << 10 << 7 << "29.500";
        QTest::newRow("oil, never moved") << 20 << 30 << "2.500";
        QTest::newRow("unknown item") << 10 << 99 << "0.000";
    }
    void availabilityOnBoundaryDays()
    {
        QFETCH(int, day);
        QFETCH(int, item);
        QFETCH(QString, qty);
        QCOMPARE(available(kMay1.addDays(day - 1), item), qty);
        // The procedure gives the same, by the code's number.
        const db::ProcedureResult result =
            db::callProcedure(conn(), QStringLiteral("spc_kitchenavailqty"), {kMay1.addDays(day - 1), item});
        QCOMPARE(result.value().toString(), qty);
    }

    // The issue window asks what the kitchen holds item after item: once the
    // first is answered, each costs one statement, neither prepared again nor
    // wrapped in a transaction of its own.
    void eachItemAskedCostsOneStatement()
    {
        db::callProcedure(conn(), QStringLiteral("spc_kitchenavailqty"), {kMay1, 12});
        const int prepared = conn().statementsPrepared();
        int transactions = 0;
        const std::function<void(db::Database&)> counted = [&](db::Database&) { ++transactions; };
        struct CountedCommits {
            explicit CountedCommits(const std::function<void(db::Database&)>* check) { db::setCommitCheck(check); }
            ~CountedCommits() { db::setCommitCheck(nullptr); }
        } commits(&counted);
        QStringList quantities;
        for (const int item : {12, 7, 30, 99})
            quantities << db::callProcedure(conn(), QStringLiteral("spc_kitchenavailqty"), {kMay1.addDays(9), item})
                              .value()
                              .toString();
        QCOMPARE(quantities, (QStringList{"11.000", "29.500", "2.500", "0.000"}));
        QCOMPARE(conn().statementsPrepared() - prepared, 0);
        QCOMPARE(transactions, 0);
    }

    // A kitchen of two years of invoices and notes, each of lines of several
    // items, forty purchase and a hundred consumption lines an item: what the
    // kitchen holds of an item is worked out from that item's lines alone,
    // each line's date found by its invoice's or note's key, without the
    // server reading every invoice or note.
    void availabilityReadsOnlyTheItemsOwnLines()
    {
        if (!testsupport::onPostgres())
            QSKIP("SQLite plans every statement by its indexes alone.");
        shopItem(QStringLiteral("0100"), QStringLiteral("BEANS"), QStringLiteral("1"), 1, QStringLiteral("3"));
        exec(QStringLiteral("INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, VendorId, InvoiceDate) "
                            "SELECT g, 'B', DATE '2025-01-01' + g % 730, 1, DATE '2025-01-01' + g % 730 "
                            "FROM generate_series(10, 2009) g"));
        exec(QStringLiteral("INSERT INTO ShopPurchaseDetails (InvoiceNo, ItemCode, nItemNo, Qty, PurchaseRate) "
                            "SELECT g, CAST((g * 7 + l * 53) % 500 + 100 AS VARCHAR(50)), (g * 7 + l * 53) % 500 + 100, 2, 1 "
                            "FROM generate_series(10, 2009) g, generate_series(0, 9) l"));
        exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) "
                            "SELECT g, DATE '2025-01-01' + g % 730, 'N' FROM generate_series(10, 10009) g"));
        exec(QStringLiteral("INSERT INTO ConsumptionDetails (CNO, ItemCode, Qty) "
                            "SELECT g, (g * 13 + l * 97) % 500 + 100, 0.5 FROM generate_series(10, 10009) g, generate_series(0, 4) l"));
        exec(QStringLiteral("ANALYZE ShopPurchase, ShopPurchaseDetails, Consumption, ConsumptionDetails"));
        const QDate day(2025, 6, 30);
        const QString expected =
            stores::Decimal::fromValue(
                scalar(QStringLiteral("SELECT 3 + (SELECT SUM(d.Qty) FROM ShopPurchaseDetails d JOIN ShopPurchase p "
                                      "ON p.InvoiceNo = d.InvoiceNo WHERE d.nItemNo = 100 AND p.InvoiceDate <= ?) "
                                      "- (SELECT SUM(c.Qty) FROM ConsumptionDetails c JOIN Consumption n ON n.CNO = c.CNO "
                                      "WHERE c.ItemCode = 100 AND n.ddate <= ?)"),
                       {day, day}))
                .toString(3);
        const qint64 invoices = testsupport::rowsRead(conn(), QStringLiteral("ShopPurchase"));
        const qint64 notes = testsupport::rowsRead(conn(), QStringLiteral("Consumption"));
        // Often enough for the server to settle on the statement's plan for any item.
        constexpr int kAsked = 8;
        for (int ask = 0; ask < kAsked; ++ask)
            QCOMPARE(available(day, 100), expected);
        // At most one invoice or note read for each of the item's lines.
        QCOMPARE_LE(testsupport::rowsRead(conn(), QStringLiteral("ShopPurchase")) - invoices, kAsked * 40);
        QCOMPARE_LE(testsupport::rowsRead(conn(), QStringLiteral("Consumption")) - notes, kAsked * 100);
    }

    // opening(D) + bought − consumed in D..E = available(E), over every pair of
    // days; the report gives those figures, and the stores' stock is untouched.
    void theReportKeepsTheRuleOverEveryPeriod()
    {
        KitchenStock::setReportItems(conn(), {QStringLiteral("0012"), QStringLiteral("7"), QStringLiteral("30")});
        for (int d = 0; d < 12; ++d) {
            for (int e = d; e < 12; ++e) {
                const QDate from = kMay1.addDays(d);
                const QDate to = kMay1.addDays(e);
                const report::ReportData data = KitchenStock::stockReport(conn(), from, to);
                QCOMPARE(data.rows.size(), 3);
                for (const auto& row : data.rows) {
                    const qint64 item = row.at(0).toString().toLongLong();
                    const auto q = [&](int i) { return stores::Decimal::fromValue(row.at(i)).units(); };
                    QCOMPARE(row.at(3).toString(), available(from.addDays(-1), item));
                    QCOMPARE(row.at(6).toString(), available(to, item));
                    QCOMPARE(q(3) + q(4) - q(5), q(6));
                }
            }
        }
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM LocationwiseStock WHERE ItemCode = 12 AND Quantity = 99")),
                 1);
    }

    // The window ticks items by code and prints the period's figures per item.
    void theWindowPrintsThePeriodPerTickedItem()
    {
        testsupport::MessageLog log;
        kitchen::frmShopStockReport w;
        QCOMPARE(w.lvwItems->topLevelItemCount(), 3);
        w.txtItemCode->setText(QStringLiteral("0012"));
        QCOMPARE(w.lblItemName->text(), QStringLiteral("RICE"));
        ui::typeKey(w.txtItemCode, 13);
        QVERIFY(w.txtItemCode->text().isEmpty());
        w.txtItemCode->setText(QStringLiteral("5"));
        ui::typeKey(w.txtItemCode, 13);
        QCOMPARE(log.last(), QStringLiteral("Item not found"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Message"));
        w.lvwItems->topLevelItem(1)->setCheckState(0, Qt::Checked); // 30, oil
        w.dtpFromdate->setDate(kMay1.addDays(2));
        w.dtpToDate->setDate(kMay1.addDays(7));
        w.cmdprint_Click();
        report::ReportPreview* preview = w.rptShopstockItemwise.lastPreview();
        QVERIFY(preview);
        const QString text = report::documentText(preview->document());
        const QStringList lines = testsupport::bodyLines(text);
        auto lineOf = [&](const QString& name) {
            for (const QString& l : lines)
                if (l.contains(name))
                    return l.simplified();
            return QString();
        };
        // Rice from 3 to 8 May: 5 before, 10 bought, 8 used, 7 left.
        QCOMPARE(lineOf(QStringLiteral("RICE")), QStringLiteral("0012 | RICE | KG | 5.000 | 10.000 | 8.000 | 7.000"));
        QCOMPARE(lineOf(QStringLiteral("OIL")), QStringLiteral("30 | OIL | KG | 2.500 | 0.000 | 0.000 | 2.500"));
        QVERIFY(lineOf(QStringLiteral("SUGAR")).isEmpty());
        preview->close();
    }

    // Two workstations filling the work table at once each print their own items.
    void twoWorkstationsNeverMix()
    {
        testsupport::resetSharedDatabase();
        seed();
        movements();
        std::unique_ptr<db::Database> other = testsupport::openSecondConnection();
        KitchenStock::setReportItems(conn(), {QStringLiteral("0012")});
        KitchenStock::setReportItems(*other, {QStringLiteral("7"), QStringLiteral("30")});
        const report::ReportData mine = KitchenStock::stockReport(conn(), kMay1, kMay1.addDays(30));
        const report::ReportData theirs = KitchenStock::stockReport(*other, kMay1, kMay1.addDays(30));
        QCOMPARE(mine.rows.size(), 1);
        QCOMPARE(mine.rows.first().at(0).toString(), QStringLiteral("0012"));
        QCOMPARE(theirs.rows.size(), 2);
    }
};

} // namespace tst_kitchen_stock

SCHOOL_TEST_MAIN(tst_kitchen_stock::KitchenStockTest)
#include "tst_kitchen_stock.moc"
