// Opening Stock writes each quantity typed under the item code of its row.
// While the window is open another workstation deletes an item (nothing names
// it yet) and makes a new one, which the numbering gives the same code: the
// Update is refused in words naming both, nothing saved, so the new item does
// not take the old one's opening stock. The item renamed meanwhile is the
// same item.
#include "stock/opening_stock_window.h"
#include "stock_fixture.h"
#include "support/replaced_entry_family.h"
#include "support/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace tst_replaced_stock_entries {

namespace {

using stock::frmCorrectStock;
using OpenWindow = testsupport::ShownEntryWindow;
using Family = testsupport::ShownEntryCase;

// PENCIL (1) and STAPLER (2), pieces of the paper group.
void seedItems()
{
    using namespace storestest;
    unit(1, QStringLiteral("Piece"), QStringLiteral("PCS"), QStringLiteral("PCS"), QStringLiteral("1"));
    category(1, QStringLiteral("STATIONERY"), QStringLiteral("I"));
    group(1, QStringLiteral("PAPER"), 1);
    item(1, QStringLiteral("PENCIL"));
    item(2, QStringLiteral("STAPLER"));
    location(2, QStringLiteral("MAIN STORE"));
}

// The stapler's opening stock typed as 3.
void staplerTyped(OpenWindow& open)
{
    auto w = std::make_unique<frmCorrectStock>();
    w->show();
    QTableView* grid = w->flxItem;
    const QModelIndex stapler = grid->model()->index(1, 3);
    QCOMPARE(grid->model()->index(1, 1).data().toString(), QStringLiteral("STAPLER"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(stapler).center());
    QCOMPARE(grid->currentIndex(), stapler);
    w->txtCell->selectAll();
    QTest::keyClicks(w->txtCell, QStringLiteral("3"));
    auto* window = w.get();
    open.save = [window] { QTest::mouseClick(window->cmdUpdate, Qt::LeftButton); };
    open.window = std::move(w);
}

QHash<QString, Family> families()
{
    return {
        {QStringLiteral("Opening Stock's item"),
         {&seedItems, &staplerTyped, QStringLiteral("Items"), QStringLiteral("Itemcode"), 2,
          QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
                         "VALUES (?, 'STAMP PAD', 1, 0, 1, 1, 'N')"),
          QStringLiteral("UPDATE Items SET ITEMNAME = 'STAPLER 24/6' WHERE Itemcode = ?"),
          QStringLiteral("Item 2 is now STAMP PAD, no longer STAPLER as this window shows: STAPLER was deleted and its "
                         "number given again. Choose the item again: the opening stock is not saved."),
          QStringLiteral("SELECT count(*) FROM Items WHERE Itemcode = 2 AND OpnStk = 3")}},
    };
}

} // namespace

class ReplacedStockEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetSharedDatabase(); }

    void theUpdateNamesTheItemShown_data() { testsupport::addShownEntryRows(families().keys()); }
    void theUpdateNamesTheItemShown()
    {
        QFETCH(QString, family);
        QFETCH(QString, meanwhile);
        testsupport::checkSaveNamesShownEntry(families().value(family), meanwhile);
    }
};

} // namespace tst_replaced_stock_entries

SCHOOL_TEST_MAIN(tst_replaced_stock_entries::ReplacedStockEntriesTest)
#include "tst_replaced_stock_entries.moc"
