/*
 * Runs one scenario through both purchasing windows, the order and the invoice, to check that they
 * behave alike. Each data row gives a registered window name, which picks both the window to open
 * and the functions that fill in its vendor and lines. Everything else is driven through the
 * shared StoresDocumentForm. The steps build on one another: the lines entered first are those
 * later removed, guarded on close and saved, so a step moved or dropped changes the counts
 * expected after it.
 */
#include "purchasing_fixture.h"

#include "purchasing/purchase_invoice_window.h"
#include "purchasing/purchase_order_window.h"
#include "purchasing/stores_document_form.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/window_registry.h"
#include "support/operation_buttons.h"
#include "support/test_main.h"

#include <QGroupBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace tst_stores_document_family {

using namespace purchasingtest;
using purchasing::StoresDocumentForm;

namespace {

// A member of the family: its registered name, and how to make one line in New.
struct Member {
    QString name;
    std::function<void(StoresDocumentForm*)> enterVendor;
    std::function<void(StoresDocumentForm*, int)> enterLine;
};

// Any name but frmPurchaseOrder gets the invoice's functions. Their static_casts are unchecked, so
// a further window in the data rows needs a branch of its own here, or it would be used as a
// frmPurchase.
Member member(const QString& name)
{
    if (name == QLatin1String("frmPurchaseOrder"))
        return {name,
                [](StoresDocumentForm* w) {
                    auto* order = static_cast<purchasing::frmPurchaseOrder*>(w);
                    order->txtSupplier->setText(QStringLiteral("1"));
                    ui::typeKey(order->txtSupplier, 13);
                },
                [](StoresDocumentForm* w, int code) {
                    auto* order = static_cast<purchasing::frmPurchaseOrder*>(w);
                    typeCode(*order, code);
                    order->txtQty->setText(QStringLiteral("2"));
                    // The rate comes last because the key typed in it enters the line; code and
                    // quantity must be in place by then.
                    order->txtRate->setText(QStringLiteral("3"));
                    ui::typeKey(order->txtRate, 13);
                }};
    return {name,
            [](StoresDocumentForm* w) {
                auto* invoice = static_cast<purchasing::frmPurchase*>(w);
                invoice->txtBillNo->setText(QStringLiteral("B"));
                invoice->txtSupplier->setText(QStringLiteral("1"));
                ui::typeKey(invoice->txtSupplier, 13);
            },
            [](StoresDocumentForm* w, int code) {
                auto* invoice = static_cast<purchasing::frmPurchase*>(w);
                typeCode(*invoice, code);
                invoice->txtQty->setText(QStringLiteral("2"));
                invoice->txtRate->setText(QStringLiteral("3"));
                ui::typeKey(invoice->txtRate, 13);
            }};
}

// One place per operation button, its digit when enabled and a dash when not: "0----5" means only
// the first and the last can be clicked.
QString enabledButtons(const StoresDocumentForm* w)
{
    return testsupport::enabledOperations(w->cmdOprn);
}

} // namespace

class StoresDocumentFamilyTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row, so the invoice run doesn't see the document the
    // order run saved.
    void init() { freshPurchasing(); }

    void members_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("purchase order") << QStringLiteral("frmPurchaseOrder");
        QTest::newRow("purchase invoice") << QStringLiteral("frmPurchase");
    }

    // Opening, New, lines on top, removal, Cancel, save and the close guard alike in every member.
    void members()
    {
        QFETCH(QString, name);
        const Member m = member(name);
        testsupport::MessageLog log;
        // A QPointer turns null when the window is destroyed, which the last check of the test
        // relies on.
        QPointer<StoresDocumentForm> w =
            qobject_cast<StoresDocumentForm*>(ui::WindowRegistry::instance().instanceOf(name));
        QVERIFY(w);
        w->show();
        QCOMPARE(enabledButtons(w), QStringLiteral("0----5"));
        QVERIFY(!w->fmeDetail->isEnabled());
        QCOMPARE(w->mode(), ui::EntryMode::Browsing);

        w->cmdOprn.newButton()->click();
        QCOMPARE(enabledButtons(w), QStringLiteral("---34-"));
        QVERIFY(w->fmeDetail->isEnabled());
        m.enterVendor(w);
        m.enterLine(w, 7);
        m.enterLine(w, 5);
        m.enterLine(w, 12);
        QCOMPARE(w->flxDetail->rowCount(), 3);
        QCOMPARE(w->flxDetail->item(0, 0)->text(), QStringLiteral("0012")); // the newest line on top
        // Items on the document are offered no more.
        w->txtCode->setText(QStringLiteral("5"));
        // The row count is tested first because item(0, 0) is null in an empty list.
        QVERIFY(w->flxItem->rowCount() == 0 || w->flxItem->item(0, 0)->text() != QStringLiteral("0005"));
        ui::typeKey(w->txtCode, 13);
        QVERIFY(log.texts().contains(QStringLiteral("Item not found. Verify item code!")));
        w->txtCode->clear();
        // A right click removes the line under the mouse, the Delete key the current one.
        const QRect second = w->flxDetail->visualRect(w->flxDetail->model()->index(1, 1));
        // The rows now read 12, 5, 7, so the click on row 1 removes item 5 and leaves 7 in its
        // place. visualRect gives viewport coordinates, hence the click on the viewport.
        QTest::mouseClick(w->flxDetail->viewport(), Qt::RightButton, {}, second.center());
        QCOMPARE(w->flxDetail->rowCount(), 2);
        QCOMPARE(w->flxDetail->item(1, 0)->text(), QStringLiteral("0007"));
        w->flxDetail->setCurrentCell(0, 0);
        QTest::keyClick(w->flxDetail, Qt::Key_Delete);
        QCOMPARE(w->flxDetail->rowCount(), 1);

        QVERIFY(!w->close());
        QCOMPARE(log.last(), QStringLiteral("Pending Operations found. Save or Cancel changes made!"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Purchases"));

        // The answer is queued before the click, since click() runs the whole save, with its
        // question, before it returns.
        log.answerNext(ui::MsgAnswer::No);
        w->cmdOprn.saveButton()->click();
        QCOMPARE(w->mode(), ui::EntryMode::Browsing);
        QCOMPARE(enabledButtons(w), QStringLiteral("0----5"));
        QVERIFY(!w->fmeDetail->isEnabled());

        w->cmdOprn.newButton()->click();
        QCOMPARE(w->flxDetail->rowCount(), 0);
        w->cmdOprn.cancelButton()->click();
        QCOMPARE(w->mode(), ui::EntryMode::Browsing);
        QVERIFY(w->close());
        // The window may be destroyed only once events are processed after close(), so this waits,
        // running the event loop, instead of checking once.
        QTRY_VERIFY(w.isNull());
    }
};

} // namespace tst_stores_document_family

SCHOOL_TEST_MAIN(tst_stores_document_family::StoresDocumentFamilyTest)
#include "tst_stores_document_family.moc"
