// A vendor and an item an earlier release deleted while a posted purchase
// invoice named them: a new vendor and a new item take other numbers, so
// that the invoice goes on naming what it was bought from and what it held,
// as its voucher says, and stays on the list of rows naming deleted entries.
#include "purchasing_fixture.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "platform/ui/lookup_combo.h"
#include "purchasing/purchase_voucher.h"
#include "stores/items_window.h"
#include "stores/vendor_window.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QtTest>

namespace tst_gone_numbers {

using namespace purchasingtest;

namespace {

const QDate kBought(2026, 2, 3);

// Vendor 3 (its own ledger account) sold invoice 2, 20 lamps (item 21) at
// 4.00, whose voucher is posted; then the earlier release deleted vendor 3
// and item 21, the largest of each, and the upgrade listed the invoice.
void seedGoneVendorAndItem()
{
    seed();
    const int oldVendor = ledger(QStringLiteral("LAMP HOUSE"));
    exec(QStringLiteral("INSERT INTO Vendor (VendorID, VendorName, nAccCode) VALUES (3, 'LAMP HOUSE', ?)"), {oldVendor});
    item(21, QStringLiteral("LAMP"), QStringLiteral("4"), 1, 1);
    exec(QStringLiteral("INSERT INTO Purchase (InvoiceNo, SupplierInvoiceNo, SupplierInvoiceDate, VendorID, InvoiceDate, "
                        "InvoiceTotal) VALUES (2, 'L2', ?, 3, ?, 80)"),
         {kBought, kBought});
    exec(QStringLiteral("INSERT INTO PurchaseDetails (InvoiceNo, ItemCode, Qty, PurchaseRate) VALUES (2, 21, 20, 4)"));
    accounts::AccountsLink link(conn());
    QVERIFY(purchasing::PurchaseVoucher::post(conn(), link, 1, 2).posted);
    testsupport::deleteAsEarlierRelease(QStringLiteral("Vendor"), QStringLiteral("VendorID = 3"));
    testsupport::deleteAsEarlierRelease(QStringLiteral("Items"), QStringLiteral("Itemcode = 21"));
    db::scanOrphanRows(conn());
}

// What the list tells of the invoice's rows, group by group.
QStringList invoiceInWords()
{
    QStringList words;
    for (const db::OrphanRowsInWords& group : db::listedOrphanRowsInWords(conn()))
        if (group.listed.table.startsWith(QLatin1String("Purchase"), Qt::CaseInsensitive))
            words << group.words;
    words.sort();
    return words;
}

} // namespace

class GoneNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void aNewVendorAndItemPassOverTheInvoicesGoneOnes()
    {
        seedGoneVendorAndItem();
        const QStringList listed = invoiceInWords();
        QCOMPARE(listed.size(), 2);
        QVERIFY2(listed.join(QLatin1Char('\n')).contains(QLatin1String("vendor 3")), qPrintable(listed.join('\n')));
        const QString voucher = storedRows(QStringLiteral("SELECT sVoucherNo FROM Purchase WHERE InvoiceNo = 2"));
        testsupport::MessageLog log;

        stores::frmVendor vendors;
        vendors.show();
        vendors.cmdAdd_Click();
        vendors.txtFields[1]->setText(QStringLiteral("NEW LIGHTS"));
        vendors.cmdUpdate_Click();
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(vendors.txtFields[0]->text(), QStringLiteral("4"));

        stores::frmItems items;
        items.tbrOprn_Click(1 + stores::StoresRecordForm::New);
        QTest::keyClicks(items.txtName, QStringLiteral("torch"));
        items.txtRate->setText(QStringLiteral("3"));
        items.txtTax->setText(QStringLiteral("0"));
        items.dbcGroup->selectId(1);
        items.dbcUnit->selectId(1);
        items.tbrOprn_Click(1 + stores::StoresRecordForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(items.txtCode->text(), QStringLiteral("22"));
        QCOMPARE(storedRows(QStringLiteral("SELECT Itemcode FROM Items WHERE ITEMNAME = 'TORCH'")), QStringLiteral("22"));

        // Scan Again: the invoice still names the vendor and the item it was
        // bought from, gone, and its voucher what it posted then.
        db::scanOrphanRows(conn(), db::OrphanScan::Again);
        QCOMPARE(invoiceInWords(), listed);
        QCOMPARE(storedRows(QStringLiteral("SELECT VendorID, sVoucherNo FROM Purchase WHERE InvoiceNo = 2")),
                 QStringLiteral("3|") + voucher);
    }
};

} // namespace tst_gone_numbers

SCHOOL_TEST_MAIN(tst_gone_numbers::GoneNumbersTest)
#include "tst_gone_numbers.moc"
