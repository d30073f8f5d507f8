// A purchase invoice names the vendor and the items its window showed, by
// number and name. A deleted top number is given again to the next new entry,
// so that while the window is open another workstation may delete vendor 4
// TOP and make BEST SUPPLIES, given 4: the save must then be refused in words
// naming both, not stored against BEST SUPPLIES.
#include "purchasing_fixture.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "purchasing/purchase_invoice.h"
#include "purchasing/purchase_invoice_window.h"
#include "support/concurrent_work.h"
#include "support/test_main.h"

#include <QPushButton>
#include <QtTest>
#include <limits>

namespace tst_replaced_vendors {

using namespace purchasingtest;
using purchasing::frmPurchase;

namespace {

// Vendors 1 to 4 (4 TOP the largest) and items up to 21 LAMP, the largest.
void seedTopEntries()
{
    seed();
    vendor(3, QStringLiteral("THIRD TRADERS"));
    vendor(4, QStringLiteral("TOP"));
    item(21, QStringLiteral("LAMP"), QStringLiteral("4"));
}

// Another workstation deletes the entry as its window does (under the
// entry's lock, refused while rows name it), then makes a new one, which the
// numbering gives the largest number plus one: the deleted number again.
void replaceEntry(const QString& table, const QString& keyColumn, int number, const QString& insertNew)
{
    db::Database& database = conn();
    db::runInTransaction(database, [&] {
        db::refuseCodeInUse(database, table, number);
        database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {number});
    });
    db::runInTransaction(database, [&] {
        const int given = db::nextId(database, table, keyColumn, std::numeric_limits<int>::max());
        database.exec(insertNew, {given});
    });
}

void replaceVendor4()
{
    replaceEntry(QStringLiteral("Vendor"), QStringLiteral("VendorID"), 4,
                 QStringLiteral("INSERT INTO Vendor (VendorID, VendorName) VALUES (?, 'BEST SUPPLIES')"));
}

void replaceItem21()
{
    replaceEntry(QStringLiteral("Items"), QStringLiteral("Itemcode"), 21,
                 QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
                                "VALUES (?, 'TORCH', 3, 0, 1, 1, 'N')"));
}

// The invoice as the window shows it: vendor 4 TOP, 2 lamps (item 21) at 4.00.
purchasing::PurchaseInvoiceData shownInvoice()
{
    purchasing::PurchaseInvoiceData invoice;
    invoice.billNo = QStringLiteral("T-1");
    invoice.billDate = QDate(2026, 3, 2);
    invoice.invoiceDate = QDate(2026, 3, 2);
    invoice.vendorId = 4;
    invoice.vendorName = QStringLiteral("TOP");
    purchasing::InvoiceLine line;
    line.itemCode = 21;
    line.itemName = QStringLiteral("LAMP");
    line.qty = purchasing::Decimal::fromInt(2);
    line.rate = purchasing::Money::fromValue(QStringLiteral("4.00"));
    invoice.lines << line;
    return invoice;
}

// Each stored invoice's vendor and items, by the names they have now.
QString storedInvoices()
{
    return storedRows(QStringLiteral("SELECT p.VendorID, v.VendorName, i.ITEMNAME FROM Purchase p "
                                     "JOIN Vendor v ON v.VendorID = p.VendorID "
                                     "JOIN PurchaseDetails d ON d.InvoiceNo = p.InvoiceNo "
                                     "JOIN Items i ON i.Itemcode = d.ItemCode ORDER BY p.InvoiceNo"));
}

} // namespace

class ReplacedEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        seedTopEntries();
    }

    // The window shows vendor 4 TOP and item 21 LAMP; meanwhile another
    // workstation changes one of them; Save.
    void theWindowsSaveNamesWhatItShowed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::addColumn<QString>("stored");
        QTest::newRow("vendor deleted, its number given to a new one")
            << "vendor"
            << "Vendor 4 is now BEST SUPPLIES, no longer TOP as this window shows: TOP was deleted and its number "
               "given again. Choose the vendor again: the invoice is not saved."
            << "";
        QTest::newRow("item deleted, its number given to a new one")
            << "item"
            << "Item 21 is now TORCH, no longer LAMP as this window shows: LAMP was deleted and its number given "
               "again. Choose the item again: the invoice is not saved."
            << "";
        // A vendor or an item renamed is the same entry: the invoice names it.
        QTest::newRow("vendor renamed") << "UPDATE Vendor SET VendorName = 'TOP TRADING' WHERE VendorID = 4" << ""
                                        << "4|TOP TRADING|LAMP";
        QTest::newRow("item renamed") << "UPDATE Items SET ITEMNAME = 'DESK LAMP' WHERE Itemcode = 21" << ""
                                      << "4|TOP|DESK LAMP";
        QTest::newRow("nothing changed") << "" << "" << "4|TOP|LAMP";
    }
    void theWindowsSaveNamesWhatItShowed()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        testsupport::MessageLog log;
        log.answerNext(ui::MsgAnswer::No); // no printout
        frmPurchase w;
        w.show();
        w.cmdOprn.newButton()->click();
        w.txtBillNo->setText(QStringLiteral("T-1"));
        w.txtSupplier->setText(QStringLiteral("4"));
        ui::typeKey(w.txtSupplier, 13);
        QCOMPARE(w.txtSupplierName->text(), QStringLiteral("TOP"));
        typeCode(w, 21);
        w.txtQty->setText(QStringLiteral("2"));
        w.txtRate->setText(QStringLiteral("4.00"));
        ui::typeKey(w.txtRate, 13);
        QCOMPARE(rows(w.flxDetail, 2), QStringList{QStringLiteral("0021|LAMP")});

        if (change == QLatin1String("vendor"))
            replaceVendor4();
        else if (change == QLatin1String("item"))
            replaceItem21();
        else if (!change.isEmpty())
            exec(change);
        log.clear();
        w.cmdOprn.saveButton()->click();

        if (refusal.isEmpty()) {
            QVERIFY2(w.mode() == ui::EntryMode::Browsing, qPrintable(log.texts().join('\n')));
            QCOMPARE(storedInvoices(), stored);
            return;
        }
        QVERIFY2(log.texts().contains(refusal), qPrintable(log.texts().join('\n')));
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Purchase")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseDetails")), 0);
    }

    // Workstation A saves the invoice its window shows (vendor 4 TOP) while
    // workstation B deletes vendor 4 and makes BEST SUPPLIES, given 4 again,
    // meeting in every order: no invoice is ever stored naming BEST SUPPLIES.
    // Refused, A is told of TOP, and of BEST SUPPLIES once B has made it.
    void aVendorGivenTheNumberMeanwhileIsNeverSavedAgainst()
    {
        testsupport::resetSharedDatabase();
        seedTopEntries();
        const int rounds = testsupport::raceRounds();
        int wrong = 0;
        int held = testsupport::heldRounds([&](int round) {
            const auto meeting = testsupport::Meeting(round % 5);
            exec(QStringLiteral("DELETE FROM PurchaseDetails"));
            exec(QStringLiteral("DELETE FROM Purchase"));
            exec(QStringLiteral("DELETE FROM Vendor WHERE VendorID >= 4"));
            vendor(4, QStringLiteral("TOP"));
            const QStringList outcomes = testsupport::meet(
                meeting, [] { replaceVendor4(); },
                [] { purchasing::PurchaseInvoice::save(conn(), shownInvoice()); });
            const QString stored = storedInvoices();
            const QString refusal = outcomes.value(1);
            const bool savedAgainstTop = refusal.isEmpty() && stored == QLatin1String("4|TOP|LAMP");
            const bool refusedNamingBoth = !refusal.isEmpty() && stored.isEmpty() && refusal.contains(QLatin1String("TOP"))
                                           && (meeting != testsupport::Meeting::TheirsFirst
                                               || refusal.contains(QLatin1String("BEST SUPPLIES")));
            if (refusal.isEmpty() && !stored.isEmpty() && stored != QLatin1String("4|TOP|LAMP"))
                ++wrong;
            if (!savedAgainstTop && !refusedNamingBoth)
                qWarning() << "round" << round << int(meeting) << outcomes << stored;
            return savedAgainstTop || refusedNamingBoth;
        });
        qInfo("%d/%d invoices stored against the new vendor", wrong, rounds);
        QCOMPARE(wrong, 0);
        QCOMPARE(held, rounds);
    }
};

} // namespace tst_replaced_vendors

SCHOOL_TEST_MAIN(tst_replaced_vendors::ReplacedEntriesTest)
#include "tst_replaced_vendors.moc"
