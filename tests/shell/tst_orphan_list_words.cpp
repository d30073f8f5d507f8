// The list of rows naming deleted entries speaks as the office reads the
// school: a gone entry by the name its deletion noted, told gone in the words
// the windows showing its rows use; what a Take Out leaves the rows naming, in
// the list's own words; and a Take Out that would be refused says so before it
// asks anything.
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "purchasing/purchase_invoice_window.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_window.h"
#include "support/orphan_list_clicks.h"
#include "support/planted_rows.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_orphan_list_words {

using testsupport::clickOrphanGroup;

namespace {

db::Database& conn()
{
    return modMain::gcnMain();
}

void exec(const QString& sql, const QVariantList& params = {})
{
    conn().exec(sql, params);
}

// The words of every group the list shows, in its order.
QStringList groupsShown(shell::frmOrphanRows& list)
{
    QStringList words;
    for (int row = 0; row < list.grdRows->rowCount(); ++row)
        words << (list.grdRows->item(row, 0) ? list.grdRows->item(row, 0)->text() : QString());
    return words;
}

// Every row of the table, its columns joined.
QStringList rowsOf(const QString& table)
{
    QStringList rows;
    for (const QVariantList& row : conn().readAll(QStringLiteral("SELECT * FROM %1").arg(table)).rows) {
        QStringList values;
        for (const QVariant& value : row)
            values << value.toString().trimmed();
        rows << values.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

// GRADE 1 (1) runs division A in year 1 and, as an earlier release left it,
// the gone division Q, in which the pupil DAN (1001) stands.
void gradeOneWithAGoneDivision()
{
    exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')"));
    exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A')"));
    exec(QStringLiteral("INSERT INTO Students (sAdmnNo, sfirstname, sactive) VALUES ('1001', 'DAN', 'Y')"));
    exec(QStringLiteral("INSERT INTO ClassDivision (nyearid, classid, divisionid, ngroupid) VALUES (1, 1, 'A', 0)"));
    testsupport::plantRow(QStringLiteral("ClassDivision"), {{QStringLiteral("nyearid"), 1},
                                                            {QStringLiteral("classid"), 1},
                                                            {QStringLiteral("divisionid"), QStringLiteral("Q")},
                                                            {QStringLiteral("ngroupid"), 0}});
    testsupport::plantRow(QStringLiteral("StudentClass"), {{QStringLiteral("sadmnno"), QStringLiteral("1001")},
                                                           {QStringLiteral("nYearID"), 1},
                                                           {QStringLiteral("nclassid"), 1},
                                                           {QStringLiteral("cdivisionid"), QStringLiteral("Q")},
                                                           {QStringLiteral("promoted"), QStringLiteral("N")}});
    db::scanOrphanRows(conn());
}

} // namespace

class OrphanListWordsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    // Take Out of a class's gone division a pupil still stands in is refused
    // at once, saying why: no question is asked first, and nothing changes.
    void takeOutRefusedIsToldBeforeAnyQuestion()
    {
        gradeOneWithAGoneDivision();
        shell::frmOrphanRows list;
        QVERIFY(testsupport::showActive(&list));
        QVERIFY2(clickOrphanGroup(&list, QStringLiteral("class divisions")), qPrintable(groupsShown(list).join('\n')));
        const QStringList before = rowsOf(QStringLiteral("ClassDivision"));
        testsupport::MessageLog log;
        QTest::mouseClick(list.cmdTakeOut, Qt::LeftButton);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("The division \"Q\" of the class \"GRADE 1\" is used by pupils' "
                                                         "placements: DAN (1001): it cannot be removed.")});
        QCOMPARE(rowsOf(QStringLiteral("ClassDivision")), before);

        // Once the pupil stands in division A, Take Out asks, and takes the division out.
        exec(QStringLiteral("UPDATE StudentClass SET cdivisionid = 'A'"));
        QVERIFY(clickOrphanGroup(&list, QStringLiteral("class divisions")));
        log.clear();
        QTest::mouseClick(list.cmdTakeOut, Qt::LeftButton);
        QCOMPARE(log.messages().size(), 2);
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(log.last(), QStringLiteral("1 row taken out."));
        QCOMPARE(rowsOf(QStringLiteral("ClassDivision")), QStringList{QStringLiteral("1|1|A|0")});
    }

    // Rows Take Out leaves naming none are told so in the words of their list.
    void rowsLeftNamingNoneAreToldInTheListsWords()
    {
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')"));
        exec(QStringLiteral("INSERT INTO Division (divname) VALUES ('A'), ('B')"));
        for (const char* division : {"A", "B"})
            testsupport::plantRow(QStringLiteral("ClassDivision"), {{QStringLiteral("nyearid"), 1},
                                                                    {QStringLiteral("classid"), 1},
                                                                    {QStringLiteral("divisionid"), QLatin1String(division)},
                                                                    {QStringLiteral("ngroupid"), 9}});
        db::scanOrphanRows(conn());
        shell::frmOrphanRows list;
        QVERIFY(testsupport::showActive(&list));
        QVERIFY2(clickOrphanGroup(&list, QStringLiteral("class divisions")), qPrintable(groupsShown(list).join('\n')));
        testsupport::MessageLog log;
        QTest::mouseClick(list.cmdTakeOut, Qt::LeftButton);
        QCOMPARE(log.last(), QStringLiteral("2 rows now name no group."));
    }

    // A kitchen item deleted while no line named it, named by a consumption
    // line written since by other means: the list names it by the name its
    // deletion noted, found by the number the line names it by, and tells it
    // gone as the kitchen's windows tell it.
    void aGoneKitchenItemIsToldByItsName()
    {
        exec(QStringLiteral("INSERT INTO ShopItems (ItemCode, ItemName, OpeningStock) VALUES ('0012', 'RICE', 5)"));
        exec(QStringLiteral("DELETE FROM ShopItems WHERE ItemCode = '0012'"));
        db::scanOrphanRows(conn());
        exec(QStringLiteral("INSERT INTO Consumption (CNO, ddate, cCancelled) VALUES (1, ?, 'N')"), {QDate(2026, 3, 12)});
        testsupport::plantRow(QStringLiteral("ConsumptionDetails"),
                              {{QStringLiteral("CNO"), 1}, {QStringLiteral("ItemCode"), 12}, {QStringLiteral("Qty"), 2}});
        shell::frmOrphanRows list;
        QVERIFY(testsupport::showActive(&list));
        QTest::mouseClick(list.cmdScan, Qt::LeftButton);
        QCOMPARE(groupsShown(list), QStringList{QStringLiteral("consumption notes: no. 1 of 12/03/2026 name the kitchen "
                                                               "item \"RICE\", which no longer exists: 1 row")});
    }

    // A purchase invoice naming a vendor no row of the vendors holds, written
    // since by other means: the list tells the vendor gone in Purchase
    // Invoice's words for the same invoice.
    void aGoneVendorIsToldAsPurchaseInvoiceTellsIt()
    {
        db::scanOrphanRows(conn());
        testsupport::plantRow(QStringLiteral("Purchase"), {{QStringLiteral("InvoiceNo"), 4},
                                                           {QStringLiteral("SupplierInvoiceNo"), QStringLiteral("B4")},
                                                           {QStringLiteral("SupplierInvoiceDate"), QDate(2026, 3, 11)},
                                                           {QStringLiteral("InvoiceDate"), QDate(2026, 3, 11)},
                                                           {QStringLiteral("VendorID"), 88}});
        shell::frmOrphanRows list;
        QVERIFY(testsupport::showActive(&list));
        QTest::mouseClick(list.cmdScan, Qt::LeftButton);
        QCOMPARE(groupsShown(list), QStringList{QStringLiteral("purchase invoices: no. 4 of 11/03/2026 name the vendor "
                                                               "88, which no longer exists: 1 row")});
        purchasing::frmPurchase invoice;
        QVERIFY(testsupport::showActive(&invoice));
        QTest::keyClicks(invoice.txtInvNo, QStringLiteral("4"));
        QTest::keyClick(invoice.txtInvNo, Qt::Key_Return);
        QCOMPARE(invoice.txtSupplierName->text(), QStringLiteral("vendor 88 - no longer exists"));
    }
};

} // namespace tst_orphan_list_words

SCHOOL_TEST_MAIN(tst_orphan_list_words::OrphanListWordsTest)
#include "tst_orphan_list_words.moc"
