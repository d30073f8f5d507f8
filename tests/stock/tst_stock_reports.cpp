/*
 * Checks the stock report window and the work tables behind it, from choosing a period to reading
 * the rendered text. The tests set the dates, pick a report kind, tick rows and print, then
 * compare the list, the rows stored for the session, the report parameters and the preview text.
 * The order matters, because the list is built when a kind is chosen and a later date change
 * empties it. The last two tests bypass the window and call the quantity formatting and the work
 * table filling directly.
 */
#include "stock_fixture.h"

#include "stock/stock_report.h"
#include "stock/stock_report_window.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "platform/report/report_text.h"
#include "support/test_main.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

namespace tst_stock_reports {

using namespace stocktest;
using stock::frmStockReport;
using testsupport::MessageLog;

namespace {

QStringList listed(const frmStockReport& w)
{
    QStringList out;
    for (int row = 0; row < w.lvwItems->topLevelItemCount(); ++row)
        out << w.lvwItems->topLevelItem(row)->text(0) + QLatin1Char('|') + w.lvwItems->topLevelItem(row)->text(1);
    return out;
}

// Reads back only the rows stored under this connection's own session id, ordered by item so that
// lists compare directly. Each quantity goes through quantityOf and is written with three
// decimals, giving code:opening/purchase/issue whatever type the driver returns.
QStringList workRows(db::Database& database)
{
    QStringList out;
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT nItemCode, nOpeningQty, nPurchaseQty, nIssueQty FROM stockreportitems "
                       "WHERE nSessionId = ? ORDER BY nItemCode"),
        {db::sessionId(database)});
    while (query.next())
        out << QStringLiteral("%1:%2/%3/%4")
                   .arg(query.value(0).toInt())
                   .arg(stock::quantityOf(query.value(1)).toString(3), stock::quantityOf(query.value(2)).toString(3),
                        stock::quantityOf(query.value(3)).toString(3));
    return out;
}

// Call this before choosing a report kind, since changing a date afterwards clears both the choice
// and the list.
void period(frmStockReport& w, int from, int to)
{
    w.DTPicker1->setDate(day(from));
    w.DTPicker2->setDate(day(to));
}

// Gives an empty string when nothing has been previewed. A check that some text is absent would
// then pass by itself, so the tests pair it with checks for text that must be present.
QString reportText(const frmStockReport& w)
{
    return w.rptStock.lastPreview() ? report::documentText(w.rptStock.lastPreview()->document()) : QString();
}

} // namespace

class StockReportsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so no row sees stock
    // changed by an earlier one.
    void init() { freshStock(); }

    void opensWithNothingChosen()
    {
        frmStockReport w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Stock Reports"));
        QVERIFY(!w.Frame3->isEnabled());
        QVERIFY(!w.optStockItem->isChecked() && !w.optItemIssue->isChecked() && !w.optIssueWise->isChecked());
        QCOMPARE(w.DTPicker1->date(), QDate::currentDate());
        // Print with an empty list touches nothing.
        w.cmdPrint->click();
        QVERIFY(!w.rptStock.lastPreview());
    }

    void periodRowsCountBothEnds_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("both boundary days in")
            << 10 << 15
            << QStringList{"5:10.000/20.500/5.250", "7:0.000/4.000/1.000", "12:2.000/0.000/0.000", "20:0.000/0.000/0.000"};
        // The movements of the 10th now fall into the opening quantity and those of the 15th drop
        // out. For item 5 that is 10.000 + 20.500 - 3.000 = 27.500, where 3.000 is the 5.250
        // issued over the whole period less the 2.250 of the 15th.
        QTest::newRow("the days before and after out")
            << 11 << 14
            << QStringList{"5:27.500/0.000/0.000", "7:4.000/0.000/0.000", "12:2.000/0.000/0.000", "20:0.000/0.000/0.000"};
        // No day lies inside a reversed period, so purchases and issues are zero, while the
        // opening quantity still counts everything before the 15th.
        QTest::newRow("from after to")
            << 15 << 10
            << QStringList{"5:27.500/0.000/0.000", "7:4.000/0.000/0.000", "12:2.000/0.000/0.000", "20:0.000/0.000/0.000"};
    }
    void periodRowsCountBothEnds()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, rows);
        frmStockReport w;
        period(w, from, to);
        w.optStockItem->click();
        QVERIFY(w.Frame3->isEnabled());
        QVERIFY(w.optDeselectAll->isChecked());
        QCOMPARE(listed(w).size(), 4);
        // Choosing the report lists all four items unticked, so they must be selected before
        // printing.
        w.optSelectAll->click();
        w.cmdPrint->click();
        // The work rows outlast the print, which is why they can still be read here.
        QCOMPARE(workRows(conn()), rows);
        QCOMPARE(w.rptStock.parameterFields(),
                 (QStringList{QStringLiteral("@dtfrom;%1;true").arg(day(from).toString(QStringLiteral("dd/MM/yyyy"))),
                              QStringLiteral("@dtTo;%1;true").arg(day(to).toString(QStringLiteral("dd/MM/yyyy"))),
                              QStringLiteral("@SessionId;%1;true").arg(db::sessionId(conn()))}));
        // After a print the list is empty and no report is chosen.
        QCOMPARE(w.lvwItems->topLevelItemCount(), 0);
        QVERIFY(!w.optStockItem->isChecked());
    }

    void stockReportFromTheRenderedText()
    {
        frmStockReport w;
        period(w, 10, 15);
        w.optStockItem->click();
        w.txtItemCode->setText(QStringLiteral("5"));
        // Entering a code finds its row, makes it current, ticks it and clears the box for the
        // next code.
        ui::typeKey(w.txtItemCode, 13);
        QCOMPARE(w.txtItemCode->text(), QString());
        QCOMPARE(w.lvwItems->currentItem()->text(1), QStringLiteral("PENCIL"));
        QCOMPARE(w.lvwItems->currentItem()->checkState(0), Qt::Checked);
        w.cmdPrint->click();
        const QString text = reportText(w);
        QVERIFY2(text.contains(QStringLiteral("STOCK REPORT")) && text.contains(QStringLiteral("From 10/03/2026 To 15/03/2026")),
                 qPrintable(text));
        // 25.250 is not among the stored quantities; it is the closing balance, 10.000 + 20.500 -
        // 5.250. CHALK must be missing because only item 5 was ticked.
        QVERIFY2(text.contains(QStringLiteral("PENCIL")) && text.contains(QStringLiteral("10.000")) &&
                     text.contains(QStringLiteral("20.500")) && text.contains(QStringLiteral("5.250")) &&
                     text.contains(QStringLiteral("25.250")) && !text.contains(QStringLiteral("CHALK")),
                 qPrintable(text));
    }

    void issueReportsOfAPeriod()
    {
        MessageLog log;
        frmStockReport w;
        period(w, 11, 15);
        w.optItemIssue->click();
        // Only items issued within the period are listed, so item 12, though in stock, is reported
        // as not found below.
        QCOMPARE(listed(w), (QStringList{QStringLiteral("5|PENCIL"), QStringLiteral("7|PEN")}));
        w.txtItemCode->setText(QStringLiteral("12"));
        ui::typeKey(w.txtItemCode, 13);
        QCOMPARE(log.last(), QStringLiteral("Item not found"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Message"));
        w.optSelectAll->click();
        w.cmdPrint->click();
        // This report takes each date as separate day, month and year parts, with the month padded
        // to two digits.
        QCOMPARE(w.rptStock.parameterFields().mid(0, 6),
                 (QStringList{"@dd1;11;true", "@mm1;03;true", "@yy1;2026;true", "@dd2;15;true", "@mm2;03;true",
                              "@yy2;2026;true"}));
        QString text = reportText(w);
        // With the period starting on the 11th, only the 2.250 issued on the 15th remains for item
        // 5, and ANN's earlier issue stays out.
        QVERIFY2(text.contains(QStringLiteral("ITEMWISE ISSUE REPORT")) && text.contains(QStringLiteral("2.250")) &&
                     text.contains(QStringLiteral("OKELLO")) && !text.contains(QStringLiteral("ANN")),
                 qPrintable(text));

        // Each staff member once, however many issues they received.
        issue(3, day(12), QStringLiteral("102"), {{12, QStringLiteral("1")}});
        // Staff code 999 receives an issue too, but the list expected below leaves it out.
        issue(4, day(12), QStringLiteral("999"), {{12, QStringLiteral("1")}});
        w.optIssueWise->click();
        QCOMPARE(listed(w), QStringList{QStringLiteral("102|BEN OKELLO")});
        // A date change drops the choice.
        w.DTPicker1->setDate(day(9));
        QCOMPARE(w.lvwItems->topLevelItemCount(), 0);
        QVERIFY(!w.optIssueWise->isChecked());
        w.optIssueWise->click();
        // Starting on the 9th brings ANN LEE's issue into the period, so she joins the list. Row
        // 1, ticked next, is therefore BEN OKELLO.
        QCOMPARE(listed(w), (QStringList{QStringLiteral("101|ANN LEE"), QStringLiteral("102|BEN OKELLO")}));
        w.lvwItems->topLevelItem(1)->setCheckState(0, Qt::Checked);
        w.cmdPrint->click();
        text = reportText(w);
        QVERIFY2(text.contains(QStringLiteral("OKELLO")) && text.contains(QStringLiteral("CHALK")) &&
                     !text.contains(QStringLiteral("ANN LEE")),
                 qPrintable(text));
    }

    // Quantities print to the thousandth exactly, whatever form the driver gives them in.
    void quantitiesPrintExactly_data()
    {
        // A QVariant column keeps each value's own type, so doubles, text and integers reach
        // formatValue as a driver might deliver them.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("double") << QVariant(27.5) << "27.500";
        QTest::newRow("sum in floating point") << QVariant(0.1 + 0.2) << "0.300";
        QTest::newRow("text") << QVariant(QStringLiteral("5.2500")) << "5.250";
        // An exact tie, given as text because a double cannot hold 1.0005 exactly. Rounding to
        // even or towards zero would give -1.000.
        QTest::newRow("half away from zero") << QVariant(QStringLiteral("-1.0005")) << "-1.001";
        QTest::newRow("integer") << QVariant(4) << "4.000";
    }
    void quantitiesPrintExactly()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(report::formatValue(value, QStringLiteral("0.000")), shown);
    }

    // Two workstations print at once: each reads back its own rows.
    void twoWorkstationsNeverMix()
    {
        // Both connections must see the same database, so it is reset and seeded before the second
        // one opens.
        testsupport::resetSharedDatabase();
        seedStock();
        auto other = testsupport::openSecondConnection();
        stock::StockReport::fillItems(conn(), day(10), day(15), {5});
        stock::StockReport::fillItems(*other, day(10), day(15), {7, 12});
        // Refilling replaces this session's earlier rows, so item 5 appears once, and leaves the
        // other session's rows alone.
        stock::StockReport::fillItems(conn(), day(10), day(15), {5, 20});
        QCOMPARE(workRows(conn()), (QStringList{"5:10.000/20.500/5.250", "20:0.000/0.000/0.000"}));
        QCOMPARE(workRows(*other), (QStringList{"7:0.000/4.000/1.000", "12:2.000/0.000/0.000"}));
        // A code passed twice is stored once, and the count of 1 also shows that the other
        // session's 102 is kept apart.
        stock::StockReport::fillStaff(conn(), {QStringLiteral("101"), QStringLiteral("101")});
        stock::StockReport::fillStaff(*other, {QStringLiteral("102")});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM itemIssueEmploy WHERE nSessionId = ?"),
                                    {db::sessionId(conn())}),
                 1);
    }
};

} // namespace tst_stock_reports

// The moc output is included below because the Q_OBJECT class is declared in a source file rather
// than a header.
SCHOOL_TEST_MAIN(tst_stock_reports::StockReportsTest)
#include "tst_stock_reports.moc"
