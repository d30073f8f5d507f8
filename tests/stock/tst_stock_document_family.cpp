/*
 * Drives the windows that share StoresDocumentForm through one scenario: New, a refused Save, a
 * refused close, Cancel, Edit with an empty list, Cancel and close. The window registry builds
 * each window by the name in the data row, and the row supplies the two texts that differ, the
 * caption and the title of the pending-work message. The steps build on one another, since each
 * starts in the mode the step before left.
 */
#include "stock_fixture.h"

#include "purchasing/stores_document_form.h"
#include "platform/ui/window_registry.h"
#include "support/operation_buttons.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace tst_stock_document_family {

using namespace stocktest;
using purchasing::StoresDocumentForm;

namespace {

// One character stands for each button: its position when enabled, a dash when not. "01---5" thus
// means that the first, second and sixth can be pressed.
QString enabledButtons(const StoresDocumentForm* w)
{
    return testsupport::enabledOperations(w->cmdOprn);
}

} // namespace

// What every stock member of the stores document family shares.
class StockDocumentFamilyTest : public QObject {
    Q_OBJECT
private slots:
    void init() { freshNotes(); }

    void members_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("closeTitle");
        QTest::newRow("issue") << "frmStockTransfer" << "Item Issue Details" << "Stock Issue Details";
        QTest::newRow("particulars") << "frmTranItem" << "Item Transfer Note" << "Goods  Transfer Note";
        QTest::newRow("quantities") << "frmTranStock" << "Stock Transfer Note" << "Goods  Transfer Note";
        QTest::newRow("kitchen consumption") << "frmKitchenConsumption" << "Item Issue Details" << "Stock Issue Details";
    }
    void members()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, closeTitle);
        testsupport::MessageLog log;
        QVERIFY(ui::WindowRegistry::instance().isBuilt(name));
        std::unique_ptr<QWidget> window(ui::WindowRegistry::instance().instanceOf(name));
        // The unique_ptr owns the window, so closing it at the end must not schedule a second
        // deletion.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* w = qobject_cast<StoresDocumentForm*>(window.get());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        // At rest: New, Edit and Close; the entry locked.
        QCOMPARE(enabledButtons(w), QStringLiteral("01---5"));
        QVERIFY(!w->fmeDetail->isEnabled());
        QVERIFY(w->dbcNote && !w->dbcNote->isVisibleTo(w));
        w->cmdOprn.newButton()->click();
        QCOMPARE(w->mode(), ui::EntryMode::Adding);
        QCOMPARE(enabledButtons(w), QStringLiteral("---34-"));
        QVERIFY(w->fmeDetail->isEnabled());
        // Nothing to save yet.
        w->cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Atleast one item should be in item details!"));
        // close() returns false when the form turns the close down; an entry under way must be
        // saved or cancelled first.
        QVERIFY(!w->close());
        QCOMPARE(log.last(), QStringLiteral("Pending Operations found. Save or Cancel changes made!"));
        QCOMPARE(log.messages().last().title, closeTitle);
        w->cmdOprn.cancelButton()->click();
        QCOMPARE(w->mode(), ui::EntryMode::Browsing);
        // Edit shows the list of the day's documents in the number's place.
        w->cmdOprn.editButton()->click();
        QVERIFY(w->dbcNote->isVisibleTo(w));
        w->NoteListClicked(-1);
        QCOMPARE(log.last(), QStringLiteral("No items in the list"));
        w->cmdOprn.cancelButton()->click();
        // Cancelling from Edit leaves button 2 enabled as well, unlike the state the window opened
        // in.
        QCOMPARE(enabledButtons(w), QStringLiteral("012--5"));
        QVERIFY(w->close());
    }
};

} // namespace tst_stock_document_family

SCHOOL_TEST_MAIN(tst_stock_document_family::StockDocumentFamilyTest)
#include "tst_stock_document_family.moc"
