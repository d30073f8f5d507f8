// The list of rows naming deleted entries changes the stores' rows only as
// their own saves would: a stock issue's or consumption note's line given
// another item or note keeps the stock floor, a transfer's line or a
// particular given another place or particular keeps the particular's moves
// from straying, an accounted purchase invoice with no voucher in the
// accounts is given another vendor or item as any other but takes no gone
// invoice's lines, an invoice
// given an order takes only an open one and marks it supplied, an order
// taken a line out of keeps its total, a kitchen purchase line given another
// item takes its code with its number (its purchase given first). Rows are planted as an earlier
// release left them; a refusal says why, and nothing is changed.
#include "../kitchen/kitchen_fixture.h"
#include "stock_fixture.h"

#include "platform/db/database.h"
#include "platform/db/orphan_mends.h"
#include "platform/db/orphan_rows.h"
#include "stock/stock_issue.h"
#include "stores/stock_floor.h"
#include "kitchen/kitchen_purchase.h"
#include "kitchen/kitchen_stock.h"
#include "support/earlier_release.h"
#include "support/concurrent_work.h"
#include "support/orphan_kinds.h"
#include "support/planted_rows.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_stock_mends {

struct PlantedRow {
    QString table;
    QVariantMap values;
};
using Planted = QList<PlantedRow>;

} // namespace tst_stock_mends

// Lets a Planted travel in a QTest data column. The macro has to stand outside any namespace,
// which is why the namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(tst_stock_mends::Planted)

namespace tst_stock_mends {

using namespace stocktest;
using testsupport::orphankinds::listedGroup;
using testsupport::orphankinds::mendRefusal;

namespace {

// The text a stock issue's own save fails with, as against the list's refusal built by shortStock.
// In a race either may come out.
const QString kInsufficient = QString::fromLatin1(stock::kInsufficientStock);

// The list's refusal of a give that would take an item's stock below
// nothing: the item, by how much and from when, and the two ways that work.
QString shortStock(const QString& item, const QString& by, const QString& day, const QString& another)
{
    // The item text decides the wording: one that begins with "kitchen" gets the kitchen screens,
    // one such as item "PEN" the Item Details ones.
    const bool kitchen = item.startsWith(QLatin1String("kitchen"));
    // One arg() call fills every place, so a percent sign inside an item's name is not taken for a
    // place to fill. %3 stands twice: the shortage quoted is also the least amount to add.
    return QStringLiteral("The %1 of the %2 would fall %3 short from %4 on with these lines. Give them %5, or first add "
                          "at least %3 to its stock on or before %4 (%6): nothing is changed.")
        .arg(kitchen ? QStringLiteral("kitchen stock") : QStringLiteral("stock"), item, by, day, another,
             kitchen ? QStringLiteral("its Opening Stock in Kitchen, Items, or a purchase in Kitchen, Purchase")
                     : QStringLiteral("its stock in Item Details, Opening Stock, or a purchase in Item Details, Purchase "
                                      "Invoice"));
}
const QString kAnotherItem = QStringLiteral("an item holding enough for them from that day on");
const QString kAnotherKitchenItem = QStringLiteral("a kitchen item holding enough for them from that day on");

// Beside the stock tests' rows (items 5, 7, 12 in stock, 20 not; invoice 1
// and issue 1 of 10 March, issue 2 of 15 March; the main store 1 and the
// kitchen 2): the hall (3); particulars 1 and 2 in the main store, and
// transfer notes 10 of 12 March and 11 of 20 March, which takes particular 1
// out of the gone place 99; rice ('0012', 5 in stock) and sugar ('7', none)
// in the kitchen, 4 of rice used on 20 March, consumption note 1 of 12 March
// and kitchen purchase 1; purchase invoice 2 accounted; order 1 open (5.00
// of pencils, 5.00 of pens), 2 supplied, 3 open.
void seedMends()
{
    // This has to come first: the rows below use fixed numbers, and checksOfTheSaves seeds again
    // for each of its cases.
    freshNotes();
    location(3, QStringLiteral("HALL"));
    exec(QStringLiteral("INSERT INTO ItemDesc VALUES (1, 'P-001', 5, 1), (2, 'P-002', 5, 1)"));
    exec(QStringLiteral("INSERT INTO StockTransfer (STNNo, dDate, cancelled, NoteKind) VALUES (10, ?, 'N', 'I'), "
                        "(11, ?, 'N', 'I')"),
         {day(12), day(20)});
    // A later day than note 10 makes this row the second step of a chain. Where a case plants note
    // 10 moving particular 1 into 99, giving 99 another place has to change this row's fromLoc as
    // well.
    testsupport::plantRow(QStringLiteral("StockTransferDetails"), {{QStringLiteral("STNNO"), 11},
                                                                    {QStringLiteral("ParticularId"), 1},
                                                                    {QStringLiteral("fromLoc"), 99},
                                                                    {QStringLiteral("ToLoc"), 2}});
    kitchentest::shopItem(QStringLiteral("0012"), QStringLiteral("RICE"), QStringLiteral("2.50"), 1, QStringLiteral("5"));
    kitchentest::shopItem(QStringLiteral("7"), QStringLiteral("SUGAR"), QStringLiteral("1.25"), 1);
    exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (1, ?, 'N')"), {day(12)});
    // With 5 of rice to open and 4 used here, 1 is left from 20 March. A line on 12 March can
    // therefore take 1 at most, although 5 are in stock on that day.
    kitchentest::consumed(2, day(20), 12, QStringLiteral("4"));
    exec(QStringLiteral("INSERT INTO ShopPurchase (InvoiceNo, SupplierinvoiceNo, Supplierinvoicedate, VendorId, "
                        "InvoiceDate) VALUES (1, 'B', ?, 1, ?)"),
         {day(11), day(11)});
    exec(QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, InvoiceDate, "
                        "Status) VALUES (2, 'B2', ?, 1, ?, 'A')"),
         {day(11), day(11)});
    // The total of order 1 is 16 while its two lines below come to 10. The difference of 6 is the
    // line of 3 at 2 that the last case of checksOfTheSaves plants and then takes out.
    exec(QStringLiteral("INSERT INTO PurchaseOrderHdr (POrderID, POrderDate, VendorId, grdTotal, cSupplied) VALUES "
                        "(1, ?, 1, 16, 'N'), (2, ?, 1, 0, 'Y'), (3, ?, 2, 0, 'N')"),
         {day(5), day(5), day(6)});
    exec(QStringLiteral("INSERT INTO PurchaseOrderDet (POrderID, ItemCode, Qty, PurchaseRate) VALUES (1, 5, 2, 2.50), "
                        "(1, 7, 1, 5)"));
}

// The tables the mends change, row by row.
QMap<QString, QStringList> storesRows()
{
    // Holds each table's rows as text, so that two readings compare in one step. A table the mends
    // come to write must be named here, or a refusal that changed it would pass unseen.
    QMap<QString, QStringList> tables;
    for (const char* table : {"StockIssueDet", "StockTransferDetails", "ItemDesc", "ConsumptionDetails",
                              "ShopPurchaseDetails", "Purchase", "PurchaseDetails", "PurchaseOrderHdr",
                              "PurchaseOrderDet"}) {
        QStringList rows;
        for (const QVariantList& row : conn().readAll(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table))).rows) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString().trimmed();
            rows << values.join(QLatin1Char('|'));
        }
        // The SELECT has no ORDER BY, so the rows may come in another order the second time;
        // sorting keeps that from looking like a change.
        rows.sort();
        tables.insert(QLatin1String(table), rows);
    }
    return tables;
}

PlantedRow row(const char* table, const QVariantMap& values)
{
    return {QLatin1String(table), values};
}

// Quantities are handed over as text, so that 2.5 is not turned into a binary fraction on the way.
// Nothing here checks that the issue or the item exists, since the cases need lines naming gone
// ones.
PlantedRow issueLine(int issue, int item, const char* qty)
{
    return row("StockIssueDet",
               {{QStringLiteral("STIid"), issue}, {QStringLiteral("ItemCode"), item}, {QStringLiteral("Qty"), qty}});
}

// The item is a number here, although the kitchen items' own codes are text: '0012' in ShopItems
// is 12 in this table.
PlantedRow consumptionLine(int note, int item, const char* qty)
{
    return row("ConsumptionDetails",
               {{QStringLiteral("CNO"), note}, {QStringLiteral("ItemCode"), item}, {QStringLiteral("Qty"), qty}});
}

// A kitchen purchase's line of the gone kitchen item 93.
PlantedRow kitchenLine(int purchase)
{
    // The item stands in the row twice, as a text code and as a number. The cases list the row by
    // nItemNo, and a give has to bring ItemCode along with it.
    return row("ShopPurchaseDetails", {{QStringLiteral("InvoiceNo"), purchase},
                                       {QStringLiteral("ItemCode"), QStringLiteral("93")},
                                       {QStringLiteral("nItemNo"), 93},
                                       {QStringLiteral("Qty"), 1},
                                       {QStringLiteral("PurchaseRate"), 1}});
}

PlantedRow particularLine(int note, int particular, int from, int to)
{
    return row("StockTransferDetails", {{QStringLiteral("STNNO"), note},
                                        {QStringLiteral("ParticularId"), particular},
                                        {QStringLiteral("fromLoc"), from},
                                        {QStringLiteral("ToLoc"), to}});
}

PlantedRow invoiceLine(int invoice, int item, const char* qty)
{
    return row("PurchaseDetails", {{QStringLiteral("InvoiceNo"), invoice},
                                   {QStringLiteral("ItemCode"), item},
                                   {QStringLiteral("Qty"), qty},
                                   {QStringLiteral("PurchaseRate"), 1}});
}

// The cases in which the vendor is the gone entry pass 0 as the order. Status 'A' is an accounted
// invoice; 'Y' is used for one that is not.
PlantedRow invoice(int number, int vendor, int order, const char* status)
{
    return row("Purchase", {{QStringLiteral("InvoiceNo"), number},
                            {QStringLiteral("SupplierInvoiceNo"), QStringLiteral("B3")},
                            {QStringLiteral("SupplierInvoiceDate"), day(11)},
                            {QStringLiteral("InvoiceDate"), day(11)},
                            {QStringLiteral("VendorID"), vendor},
                            {QStringLiteral("POrderID"), order},
                            {QStringLiteral("Status"), QLatin1String(status)}});
}

} // namespace

// The tests plant rows naming an entry that does not exist, fetch them with listedGroup and then
// give them another entry. checksOfTheSaves goes through the rules one at a time,
// aShortKitchenStockNamesAWayOut follows a refusal to its remedy, and the last two run a give
// against another writer at the same time.
class StockMendsTest : public QObject {
    Q_OBJECT
private slots:
    // table, column and gone pick the group of rows, and entry is what they are given. A case
    // fills either refusal or the pair after and expected, for the test returns before reading
    // those two when a refusal is due.
    void checksOfTheSaves_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("gone");
        // Invalid: the rows are taken out.
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("expected");

        const QString stockIssued = QStringLiteral("StockIssueDet");
        // Chalk has an opening stock of 2, so a line of 2.5 on 10 March, the day of issue 1,
        // leaves it 0.5 below nothing.
        QTest::newRow("issue line given an item short of stock")
            << Planted{issueLine(1, 87, "2.5")} << stockIssued << "ItemCode" << "87" << QVariant(12)
            << shortStock(QStringLiteral("item \"CHALK\""), QStringLiteral("0.5"), QStringLiteral("10/03/2026"),
                          kAnotherItem)
            << QString() << QString();
        // There are 4 pens after 10 March and 3 after issue 2 of 15 March. A line of 3.5 fits on
        // its own day and falls 0.5 short on the 15th, yet the refusal names 10 March, the day of
        // the line.
        QTest::newRow("issue line given an item short on a later day")
            << Planted{issueLine(1, 87, "3.5")} << stockIssued << "ItemCode" << "87" << QVariant(7)
            << shortStock(QStringLiteral("item \"PEN\""), QStringLiteral("0.5"), QStringLiteral("10/03/2026"),
                          kAnotherItem)
            << QString() << QString();
        QTest::newRow("issue line given an item in stock")
            << Planted{issueLine(1, 87, "2.5")} << stockIssued << "ItemCode" << "87" << QVariant(5) << QString()
            << "SELECT ItemCode FROM StockIssueDet WHERE Qty = 2.5" << "5";
        // Here the item exists and the issue is gone. Joining issue 1 makes the 2.5 of chalk count
        // on 10 March, so the floor has to be checked although the item column is not the one
        // being changed.
        QTest::newRow("lines given an issue whose items are short")
            << Planted{issueLine(86, 12, "2.5")} << stockIssued << "STIid" << "86" << QVariant(1)
            << shortStock(QStringLiteral("item \"CHALK\""), QStringLiteral("0.5"), QStringLiteral("10/03/2026"),
                          QStringLiteral("another stock issue"))
            << QString() << QString();

        const QString consumed = QStringLiteral("ConsumptionDetails");
        // 5 less 2 on 12 March leaves 3, and the 4 used on 20 March then take it to 1 below
        // nothing.
        QTest::newRow("consumption line given a kitchen item short on a later day")
            << Planted{consumptionLine(1, 95, "2")} << consumed << "ItemCode" << "95" << QVariant(QStringLiteral("0012"))
            << shortStock(QStringLiteral("kitchen item \"RICE\""), QStringLiteral("1"), QStringLiteral("12/03/2026"),
                          kAnotherKitchenItem)
            << QString() << QString();
        // A line of 1 brings the rice to exactly 0 from 20 March on, which is allowed. The entry
        // is given as the code '0012' and stored as the number 12.
        QTest::newRow("consumption line given a kitchen item in stock")
            << Planted{consumptionLine(1, 95, "1")} << consumed << "ItemCode" << "95" << QVariant(QStringLiteral("0012"))
            << QString() << "SELECT ItemCode FROM ConsumptionDetails WHERE CNO = 1" << "12";
        QTest::newRow("lines given a note whose kitchen items are short")
            << Planted{consumptionLine(94, 7, "1")} << consumed << "CNO" << "94" << QVariant(1)
            << shortStock(QStringLiteral("kitchen item \"SUGAR\""), QStringLiteral("1"), QStringLiteral("12/03/2026"),
                          QStringLiteral("another consumption note"))
            << QString() << QString();

        // A gone kitchen item is named by the name its deletion noted.
        QTest::newRow("lines given a note, of a kitchen item deleted")
            << Planted{consumptionLine(94, 96, "1"),
                       row("DeletedCodes", {{QStringLiteral("sCodeTable"), QStringLiteral("shopitems")},
                                            {QStringLiteral("sCodeKey"), QStringLiteral("0096")},
                                            {QStringLiteral("sCodeName"), QStringLiteral("SALT")}})}
            << consumed << "CNO" << "94" << QVariant(1)
            << shortStock(QStringLiteral("kitchen item \"SALT\""), QStringLiteral("1"), QStringLiteral("12/03/2026"),
                          QStringLiteral("another consumption note"))
            << QString() << QString();

        // The text code keeps its leading zeros and the number does not. rtrim drops any padding
        // that would otherwise stand before the slash.
        QTest::newRow("kitchen purchase line given another item")
            << Planted{kitchenLine(1)} << "ShopPurchaseDetails" << "nItemNo" << "93" << QVariant(QStringLiteral("0012"))
            << QString() << "SELECT rtrim(ItemCode) || '/' || CAST(nItemNo AS VARCHAR(10)) FROM ShopPurchaseDetails"
            << "0012/12";
        // Purchase 85 does not exist either, so the line lacks both its entries, and the refusal
        // names the order in which to give them.
        QTest::newRow("line of a gone kitchen purchase given another item")
            << Planted{kitchenLine(85)} << "ShopPurchaseDetails" << "nItemNo" << "93" << QVariant(QStringLiteral("0012"))
            << QStringLiteral("The kitchen purchase of some of these lines no longer exists: give them another purchase "
                              "first, then another item: nothing is changed.")
            << QString() << QString();

        const QString moved = QStringLiteral("StockTransferDetails");
        // Particular 1 goes from 1 to 99 by note 10, and from 99 to 2 by the seeded note 11.
        // Giving the hall for 99 has to change both notes, and the query reads the farther one.
        QTest::newRow("transfer line given a place a later move leaves the gone one from")
            << Planted{particularLine(10, 1, 1, 99)} << moved << "ToLoc" << "99" << QVariant(3) << QString()
            << "SELECT fromLoc FROM StockTransferDetails WHERE STNNO = 11" << "3";
        QTest::newRow("transfer line given the place it leaves from")
            << Planted{particularLine(10, 1, 1, 99)} << moved << "ToLoc" << "99" << QVariant(1)
            << QStringLiteral("Note 10 would then move particular 1 from MAIN STORE to MAIN STORE: give them another "
                              "place: nothing is changed.")
            << QString() << QString();
        // Particular 2 makes no later move, so no other line has to follow this ToLoc.
        QTest::newRow("transfer line given a place")
            << Planted{particularLine(10, 2, 1, 98)} << moved << "ToLoc" << "98" << QVariant(3) << QString()
            << "SELECT ToLoc FROM StockTransferDetails WHERE ParticularId = 2" << "3";
        // The seed puts particular 2 in the main store, while the planted line takes its
        // particular out of place 2. A given particular must stand where the line starts.
        QTest::newRow("transfer line given a particular standing elsewhere")
            << Planted{particularLine(10, 97, 2, 3)} << moved << "ParticularId" << "97" << QVariant(2)
            << QStringLiteral("Giving these lines of transfer notes another entry would leave a move astray: note 10 of "
                              "12/03/2026 would then move particular 2 out of KITCHEN, where it does not stand (it would "
                              "stand at MAIN STORE): nothing is changed.")
            << QString() << QString();
        // Shared by the three cases below: particular 3 exists, but its first place 96 does not.
        // Where the planted move starts and ends decides what may be given.
        const PlantedRow particularOfAGonePlace = row("ItemDesc", {{QStringLiteral("particularid"), 3},
                                                                   {QStringLiteral("identifyname"), QStringLiteral("P-003")},
                                                                   {QStringLiteral("itemcode"), 5},
                                                                   {QStringLiteral("locationcode"), 96}});
        // The move leaves from the same gone 96, so it has to follow the first place, and both
        // become 3.
        QTest::newRow("particular given a first place its move leaves the gone one from")
            << Planted{particularOfAGonePlace, particularLine(10, 3, 96, 2)} << "ItemDesc" << "locationcode" << "96"
            << QVariant(3) << QString() << "SELECT fromLoc FROM StockTransferDetails WHERE ParticularId = 3" << "3";
        QTest::newRow("particular given the place its move takes it to")
            << Planted{particularOfAGonePlace, particularLine(10, 3, 96, 2)} << "ItemDesc" << "locationcode" << "96"
            << QVariant(2)
            << QStringLiteral("Note 10 would then move particular 3 from KITCHEN to KITCHEN: give them another place: "
                              "nothing is changed.")
            << QString() << QString();
        // The move here starts at place 1 and not at 96. Giving 1 as the first place makes the two
        // agree, so the move needs no change.
        QTest::newRow("particular given a first place")
            << Planted{particularOfAGonePlace, particularLine(10, 3, 1, 2)} << "ItemDesc" << "locationcode" << "96"
            << QVariant(1) << QString() << "SELECT locationcode FROM ItemDesc WHERE particularid = 3" << "1";

        // The line already belongs to the accounted invoice 2, and giving it another item is
        // allowed; lines joining that invoice are refused in a case below.
        QTest::newRow("accounted invoice's line given an item")
            << Planted{invoiceLine(2, 91, "1")} << "PurchaseDetails" << "ItemCode" << "91" << QVariant(5) << QString()
            << "SELECT ItemCode FROM PurchaseDetails WHERE InvoiceNo = 2" << "5";
        // Item 20 has no stock at all. That is no hindrance here, since a purchase adds to stock
        // and takes nothing out.
        QTest::newRow("invoice's line given an item")
            << Planted{invoiceLine(1, 91, "1.5")} << "PurchaseDetails" << "ItemCode" << "91" << QVariant(20) << QString()
            << "SELECT ItemCode FROM PurchaseDetails WHERE Qty = 1.5" << "20";
        QTest::newRow("lines given an accounted invoice")
            << Planted{invoiceLine(89, 20, "1")} << "PurchaseDetails" << "InvoiceNo" << "89" << QVariant(2)
            << QStringLiteral("Purchase invoice 2 is accounted: no line is added to it, for its amounts stand in the "
                              "accounts as they were posted. Give these lines an invoice not accounted, as Give Another "
                              "offers them: nothing is changed.")
            << QString() << QString();
        QTest::newRow("accounted invoice given a vendor")
            << Planted{invoice(3, 90, 0, "A")} << "Purchase" << "VendorID" << "90" << QVariant(2) << QString()
            << "SELECT VendorID FROM Purchase WHERE InvoiceNo = 3" << "2";
        QTest::newRow("invoice given a vendor")
            << Planted{invoice(3, 90, 0, "Y")} << "Purchase" << "VendorID" << "90" << QVariant(2) << QString()
            << "SELECT VendorID FROM Purchase WHERE InvoiceNo = 3" << "2";
        QTest::newRow("invoice given a supplied order")
            << Planted{invoice(3, 1, 88, "Y")} << "Purchase" << "POrderID" << "88" << QVariant(2)
            << QStringLiteral("Purchase order 2 is no longer open for invoicing. Give them an open purchase order, or "
                              "Take Out to leave them naming no order, as direct invoices: nothing is changed.")
            << QString() << QString();
        // Order 3 is seeded with cSupplied 'N'. The query joins the number the invoice now names
        // with that order's flag, so "3Y" proves both writes, the give and the marking.
        QTest::newRow("invoice given an open order")
            << Planted{invoice(3, 1, 88, "Y")} << "Purchase" << "POrderID" << "88" << QVariant(3) << QString()
            << "SELECT CAST(p.POrderID AS VARCHAR(10)) || h.cSupplied FROM Purchase p, PurchaseOrderHdr h "
               "WHERE p.InvoiceNo = 3 AND h.POrderID = p.POrderID"
            << "3Y";
        // An invalid QVariant takes the line out. The order's 16 less 3 x 2 is 10, and reading it
        // as whole hundredths gives 1000 whatever way decimals are printed.
        QTest::newRow("order line taken out")
            << Planted{row("PurchaseOrderDet", {{QStringLiteral("POrderID"), 1},
                                                {QStringLiteral("ItemCode"), 92},
                                                {QStringLiteral("Qty"), 3},
                                                {QStringLiteral("PurchaseRate"), 2}})}
            << "PurchaseOrderDet" << "ItemCode" << "92" << QVariant() << QString()
            << "SELECT CAST(grdTotal * 100 AS INTEGER) FROM PurchaseOrderHdr WHERE POrderID = 1" << "1000";
    }
    // The order of steps matters: the group is listed after planting so that it holds the rows,
    // and the snapshot is taken last so that a refusal can be shown to leave the planted rows
    // alone too.
    void checksOfTheSaves()
    {
        QFETCH(Planted, planted);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, gone);
        QFETCH(QVariant, entry);
        QFETCH(QString, refusal);
        QFETCH(QString, after);
        QFETCH(QString, expected);
        seedMends();
        for (const PlantedRow& planting : planted)
            testsupport::plantRow(planting.table, planting.values);
        const db::OrphanRows group = listedGroup(table, column, gone);
        const QMap<QString, QStringList> before = storesRows();

        // mendRefusal carries the give out and returns the text it was refused with, or an empty
        // one when it went through, so this line serves both kinds of case.
        QCOMPARE(mendRefusal(group, entry), refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(storesRows(), before);
            return;
        }
        QCOMPARE(purchasingtest::storedRows(after), expected);
    }

    // A consumption line of a gone kitchen item while no kitchen item holds
    // enough for it: each give is refused naming what to do first, and once
    // that is done the give goes through.
    void aShortKitchenStockNamesAWayOut()
    {
        // The line asks for 6 on 12 March. Sugar has none and is 6 short; rice is down to 1 once
        // the 4 of 20 March are used, so it is 5 short.
        seedMends();
        testsupport::plantRow(QStringLiteral("ConsumptionDetails"), consumptionLine(1, 95, "6").values);
        // Listed once and used for three gives: the two refusals change nothing, so the group
        // still matches the stored row.
        const db::OrphanRows group =
            listedGroup(QStringLiteral("ConsumptionDetails"), QStringLiteral("ItemCode"), QStringLiteral("95"));
        QCOMPARE(mendRefusal(group, QStringLiteral("7")),
                 shortStock(QStringLiteral("kitchen item \"SUGAR\""), QStringLiteral("6"), QStringLiteral("12/03/2026"),
                            kAnotherKitchenItem));
        QCOMPARE(mendRefusal(group, QStringLiteral("0012")),
                 shortStock(QStringLiteral("kitchen item \"RICE\""), QStringLiteral("5"), QStringLiteral("12/03/2026"),
                            kAnotherKitchenItem));
        // Adds exactly the 5 that the refusal named: 10 less 6 less 4 is 0, which the floor
        // allows.
        exec(QStringLiteral("UPDATE ShopItems SET OpeningStock = OpeningStock + 5 WHERE ItemCode = '0012'"));
        QCOMPARE(mendRefusal(group, QStringLiteral("0012")), QString());
        QCOMPARE(purchasingtest::storedRows(QStringLiteral("SELECT ItemCode FROM ConsumptionDetails WHERE CNO = 1")),
                 QStringLiteral("12"));
    }

    // The list gives an issue's line an item while another workstation
    // issues the same item: the stock holds one of them, and the other is
    // refused; never stock below zero.
    void givingMeetsAnIssue_data() { testsupport::addMeetings("an issue of the item", "Give Another"); }
    // Chalk holds 2 and each side wants 1.5, so either fits alone and both together do not. The
    // number from the data row chooses how the two meet.
    void givingMeetsAnIssue()
    {
        QFETCH(int, meeting);
        testsupport::resetSharedDatabase();
        seedStock();
        testsupport::plantRow(QStringLiteral("StockIssueDet"), issueLine(1, 87, "1.5").values);
        const db::OrphanRows group = listedGroup(QStringLiteral("StockIssueDet"), QStringLiteral("ItemCode"),
                                                 QStringLiteral("87"));
        stock::IssueData issue;
        issue.date = day(10);
        issue.staffId = QStringLiteral("103");
        issue.lines = {{12, QString(), QString(), stores::Decimal::fromValue(QStringLiteral("1.5"))}};
        const QStringList failures = testsupport::meet(
            testsupport::Meeting(meeting), [&] { stock::StockIssue::save(conn(), issue); },
            [&] { db::giveOrphanRows(conn(), group, 12); });
        // An empty text is a success, and exactly one is wanted: two would take 3 out of 2, and
        // none would leave stock unused that was enough for one.
        QCOMPARE(failures.count(QString()), 1);
        // Which text appears depends on the side that lost. The issue's save has its own; the list
        // sets 1.5 and 1.5 against 2 and finds 1 short.
        QVERIFY2(failures.contains(kInsufficient)
                     || failures.contains(shortStock(QStringLiteral("item \"CHALK\""), QStringLiteral("1"),
                                                     QStringLiteral("10/03/2026"), kAnotherItem)),
                 qPrintable(failures.join(QLatin1Char('\n'))));
        QVERIFY(stock::StockQuantities::lowestFrom(conn(), day(1), 12) >= stores::Decimal());
    }

    // The list gives a consumption line of a gone kitchen item RICE, 2 short
    // of it, while another workstation saves a kitchen purchase of 5 of rice:
    // the give goes through once the purchase stands, or is refused saying
    // the 2 it is short by before the purchase; never a shortfall the stock
    // never had (one below nothing, read after the purchase committed).
    void givingMeetsAKitchenPurchase()
    {
        testsupport::resetSharedDatabase();
        seedStock();
        kitchentest::shopItem(QStringLiteral("0012"), QStringLiteral("RICE"), QStringLiteral("2.50"), 1,
                              QStringLiteral("5"));
        // Days of rice bought and used before, which every reading of its stock reads through.
        for (int note = 2; note < 402; ++note) {
            // One is bought and one used on the same day, 400 times, so the stock of rice stays at
            // 5. The dates run backwards from before 1 March, and the purchases take the numbers 2
            // to 401.
            kitchentest::bought(note, day(1).addDays(-note), QStringLiteral("0012"), QStringLiteral("1"));
            kitchentest::consumed(note, day(1).addDays(-note), 12, QStringLiteral("1"));
        }
        exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (1, ?, 'N')"), {day(12)});
        testsupport::plantRow(QStringLiteral("ConsumptionDetails"), consumptionLine(1, 95, "7").values);
        // 5 in stock less the line's 7 is 2 short, the one refusal accepted below. The purchase of
        // 11 March brings the stock to 10 before the line's 12 March, so a give that comes after
        // it has enough.
        const QString truthBefore = shortStock(QStringLiteral("kitchen item \"RICE\""), QStringLiteral("2"),
                                               QStringLiteral("12/03/2026"), kAnotherKitchenItem);
        kitchen::ShopPurchaseData purchase;
        purchase.billNo = QStringLiteral("K-1");
        purchase.billDate = purchase.invoiceDate = day(11);
        purchase.vendorId = 1;
        purchase.lines = {{QStringLiteral("0012"), {}, {}, stores::Decimal::fromInt(5), {}, platform::Money::fromCents(250), {}}};
        QStringList untrue;
        // A race may come out well by chance, so at least 20 rounds are run even where
        // raceRounds() gives fewer.
        const int rounds = std::max(testsupport::raceRounds(), 20);
        for (int round = 0; round < rounds; ++round) {
            // Undoes the purchase of the round before, lines before header. 402 is the number
            // after the last one planted above, so this relies on the save taking the next number;
            // in the first round there is nothing to delete.
            exec(QStringLiteral("DELETE FROM ShopPurchaseDetails WHERE InvoiceNo = 402"));
            exec(QStringLiteral("DELETE FROM ShopPurchase WHERE InvoiceNo = 402"));
            // A give that went through left the line naming 12, so it is set back to the gone 95
            // and the group is listed again for this round.
            testsupport::writeAsEarlierRelease(QStringLiteral("ConsumptionDetails"),
                                               QStringLiteral("UPDATE ConsumptionDetails SET ItemCode = 95 WHERE CNO = 1"));
            const db::OrphanRows group = listedGroup(QStringLiteral("ConsumptionDetails"), QStringLiteral("ItemCode"),
                                                     QStringLiteral("95"));
            const QStringList outcomes = testsupport::runAtOnce(
                {[&] { kitchen::ShopPurchase::save(conn(), purchase); }, [&] { db::giveOrphanRows(conn(), group, 12); }});
            // Outcome 0 is the purchase, which must succeed in every round. Outcome 1 is the give,
            // either empty or exactly truthBefore: another figure would mean that it mixed
            // readings from before and after the purchase. A stock below zero counts as untrue
            // whatever the texts say.
            if (!outcomes.value(0).isEmpty() || (!outcomes.value(1).isEmpty() && outcomes.value(1) != truthBefore)
                || kitchen::KitchenStock::lowestFrom(conn(), day(1), 12) < stores::Decimal())
                untrue << QStringLiteral("round %1: %2").arg(round).arg(outcomes.join(QLatin1Char('|')));
        }
        qInfo("%lld/%d untrue", qlonglong(untrue.size()), rounds);
        QVERIFY2(untrue.isEmpty(), qPrintable(untrue.join(QLatin1Char('\n'))));
    }
};

} // namespace tst_stock_mends

SCHOOL_TEST_MAIN(tst_stock_mends::StockMendsTest)

#include "tst_stock_mends.moc"
