/*
 * Opens the list of orphan rows in the real main window, changes the entries it names through
 * other windows, and checks that the list keeps up by itself. Before a test runs, a small database
 * is filled, rows naming gone entries are planted, the scan records them and admin signs in. A
 * test then opens the list, makes a change by clicks and keys or straight in SQL, and compares
 * what the open list shows with a reading made afresh from the database. Both readings have the
 * same shape, a row count followed by the groups' words, so one comparison covers number, order
 * and wording.
 */
#include "academic/division.h"
#include "library/title_window.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/orphan_words.h"
#include "platform/db/write_check.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_window.h"
#include "stores/items_window.h"
#include "stores/vendor_window.h"
#include "support/orphan_list_clicks.h"
#include "support/payroll_file.h"
#include "support/planted_rows.h"
#include "support/sign_in_fixture.h"
#include "support/test_main.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

namespace tst_orphan_rows_follow {

namespace {

db::Database& conn()
{
    return modMain::gcnMain();
}

// The list as a list opened now shows it: its count, then each group's words.
QStringList freshList()
{
    // The total is known once the groups are added up, so it is put in front afterwards: groups of
    // 3 rows and 1 row give "4", then the two groups' words.
    QStringList shown;
    int rows = 0;
    for (const db::OrphanRowsInWords& group : db::listedOrphanRowsInWords(conn())) {
        shown << group.words;
        rows += group.listed.rows;
    }
    shown.prepend(QString::number(rows));
    return shown;
}

// What the open list shows, read as freshList reads a new one.
QStringList shownList(shell::frmOrphanRows* list)
{
    // The summary's first word is taken as the row count, so a text starting "7 rows" would give
    // "7".
    QStringList shown{list->lblSummary->text().section(QLatin1Char(' '), 0, 0)};
    // With no groups the summary need not begin with a number, while freshList gives "0" for an
    // empty list, so the same "0" is put in its place.
    if (list->grdRows->rowCount() == 0)
        shown.first() = QStringLiteral("0");
    // A row without a cell item gives a marker text instead of a null dereference, and the
    // comparison with freshList then fails with the row in view.
    for (int row = 0; row < list->grdRows->rowCount(); ++row)
        shown << (list->grdRows->item(row, 0) ? list->grdRows->item(row, 0)->text() : QStringLiteral("(not told)"));
    return shown;
}

// How many times the list is read again while `work` runs and the events it
// leaves are handled.
int refillsDuring(const std::function<void()>& work)
{
    // Counts by watching the SQL that is run: a statement reading SchemaOrphans in order stands
    // for one refill. Whatever runs after the return is not counted, so callers take freshList
    // before or after this call, not inside `work`.
    int refills = 0;
    const db::StatementCheck check = [&](const QString& sql) {
        if (sql.contains(QLatin1String("FROM SchemaOrphans ORDER BY")))
            ++refills;
    };
    // The check is handed over by address and lives on this stack frame, so it has to be taken off
    // again before the function returns.
    db::setStatementCheck(&check);
    work();
    // A refill may be queued rather than run at once. The second pass gives a turn to events that
    // handling the first ones leaves behind.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    db::setStatementCheck(nullptr);
    return refills;
}

} // namespace

// The open list of rows naming deleted entries follows the windows of this
// workstation that make, rename or delete an entry it names or offers: its
// groups, their words and Give Another's offers are those of the moment,
// without Scan Again.
class OrphanRowsFollowTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function and again for each data row, so one row's change
    // is not seen by the next.
    void init()
    {
        testsupport::resetDatabase();
        testsupport::addYear(1, QStringLiteral("2025-2026"), QDate(2025, 6, 1), QDate(2026, 3, 31));
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("Secret1"), QStringLiteral("ADMIN"));
        // Entries that stand. The planted rows name these for everything but the gone entry: the
        // title has category 1 and publisher 1, so its author alone is missing. Item 1 is also the
        // one that the tests rename and delete.
        for (const char* statement :
             {"INSERT INTO Category (CategoryCode, Description, Flag) VALUES (1, 'STATIONERY', 'I')",
              "INSERT INTO CategoryGroup VALUES (1, 'PAPER GOODS', 1)",
              "INSERT INTO Unit VALUES (1, 'PIECE', 'PC', 'PC', '1')",
              "INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
              "VALUES (1, 'ERASER', 1, 0, 1, 1, 'N')",
              "INSERT INTO BookCategory (ncategoryid, scategoryname) VALUES (1, 'FICTION')",
              "INSERT INTO Classes (nclassid, sclassname) VALUES (1, 'GRADE 1')",
              "INSERT INTO Division (divname) VALUES ('A')",
              "INSERT INTO Publishers (npubid, spubname) VALUES (1, 'PENGUIN')"})
            conn().exec(QString::fromLatin1(statement));
        // Left by the release before, which deleted what they name: vendor 1
        // and items 2 and 4 of an order, location 9 of the eraser's stock,
        // author 9 of a title, member of staff 7 of a stock issue, division C
        // of a class.
        using testsupport::plantRow;
        plantRow(QStringLiteral("PurchaseOrderHdr"), {{QStringLiteral("POrderID"), 5},
                                                      {QStringLiteral("POrderDate"), QDate(2025, 7, 1)},
                                                      {QStringLiteral("VendorId"), 1}});
        // Two gone items on one order make two groups of a single row, so a test can bring one
        // item back while the other stays gone.
        for (const int item : {2, 4})
            plantRow(QStringLiteral("PurchaseOrderDet"), {{QStringLiteral("POrderID"), 5},
                                                          {QStringLiteral("ItemCode"), item},
                                                          {QStringLiteral("Qty"), 20},
                                                          {QStringLiteral("PurchaseRate"), 3}});
        plantRow(QStringLiteral("LocationwiseStock"), {{QStringLiteral("ItemCode"), 1},
                                                       {QStringLiteral("LocationCode"), 9},
                                                       {QStringLiteral("Quantity"), 4}});
        plantRow(QStringLiteral("Titles"), {{QStringLiteral("ntitleid"), 1},
                                            {QStringLiteral("stitle"), QStringLiteral("MALGUDI DAYS")},
                                            {QStringLiteral("ncategoryid"), 1},
                                            {QStringLiteral("npubid"), 1}});
        plantRow(QStringLiteral("TitleAuthor"), {{QStringLiteral("ntitleid"), 1}, {QStringLiteral("nauthorid"), 9}});
        plantRow(QStringLiteral("StockIssueHDR"), {{QStringLiteral("STIid"), 3},
                                                   {QStringLiteral("STDate"), QDate(2025, 8, 4)},
                                                   {QStringLiteral("tEmpID"), 7}});
        // A division is named here by its letter, not by a number, so storing a new division C is
        // enough to make this row whole again.
        plantRow(QStringLiteral("ClassDivision"), {{QStringLiteral("nyearid"), 1},
                                                   {QStringLiteral("classid"), 1},
                                                   {QStringLiteral("divisionid"), QStringLiteral("C")}});
        // The scan comes after the planting, since it can find just the rows that are there when
        // it runs.
        db::scanOrphanRows(conn());
        m_main = std::make_unique<shell::mdiORVIK>();
        testsupport::MessageLog log;
        testsupport::signIn(QStringLiteral("admin"), QStringLiteral("Secret1"));
    }
    void cleanup()
    {
        // Also reached after a failed test, so a runner set for a dialog does not outlive its
        // test; it is taken off before the main window is destroyed.
        ui::setModalRunner(nullptr);
        m_main.reset();
    }

    // Each window's change, made by clicks and keys: the open list then
    // shows what a list opened now shows, read again once for the change.
    void followsTheWindowsThatChangeItsEntries_data()
    {
        // The word that make() turns into clicks and keys.
        QTest::addColumn<QString>("change");
        // 1 once the change is stored.
        QTest::addColumn<QString>("stored");
        // Both are looked for anywhere in the list's joined texts; an empty one is not checked.
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("goneAfter");
        // Numbered as the window numbers a new entry: where that is the gone
        // entry's number, its group goes.
        QTest::newRow("Items makes an item")
            << "make item" << "SELECT count(*) FROM Items WHERE ITEMNAME = 'PENCIL HB'" << "" << "";
        // The stock group's words name the item that holds the stock, so a rename has to reach
        // them although the location is what is gone.
        QTest::newRow("Items renames an item the words name")
            << "rename item" << "SELECT count(*) FROM Items WHERE ITEMNAME = 'RUBBER'"
            << "stock records of RUBBER name the location 9" << "ERASER";
        // Deletions are counted as 1 minus what is left: 1 - 1 = 0 while the item stands, 1 - 0 =
        // 1 once it is gone, so the same check for 1 serves all the rows.
        QTest::newRow("Items deletes an item, its stock with it")
            << "delete item" << "SELECT 1 - count(*) FROM Items WHERE Itemcode = 1" << "" << "location 9";
        QTest::newRow("Division makes the gone division again")
            << "make division" << "SELECT count(*) FROM Division WHERE divname = 'C'" << "" << "division C";
        QTest::newRow("Vendor makes a vendor")
            << "make vendor" << "SELECT count(*) FROM Vendor WHERE VendorName = 'ACME TRADERS'" << "" << "";
        QTest::newRow("Book Titles deletes a title, its authors with it")
            << "delete title" << "SELECT 1 - count(*) FROM Titles" << "" << "author 9";
        // The title itself stays; its one planted author row is what has to go, which leaves
        // TitleAuthor empty.
        QTest::newRow("Book Titles saves a title without its gone author")
            << "save title" << "SELECT 1 - count(*) FROM TitleAuthor" << "" << "author 9";
        QTest::newRow("Update Employee brings back a member of staff")
            << "copy staff" << "SELECT count(*) FROM Employee WHERE Emp_Code = 7" << "" << "member of staff 7";
    }
    void followsTheWindowsThatChangeItsEntries()
    {
        QFETCH(QString, change);
        QFETCH(QString, stored);
        QFETCH(QString, shownAfter);
        QFETCH(QString, goneAfter);
        shell::frmOrphanRows* list = openList();
        QVERIFY(list && testsupport::showActive(list));
        // Equal before the change too, so a difference found later comes from the change.
        QCOMPARE(shownList(list), freshList());
        // Has to exist before the change is made, since it answers the windows' questions; its
        // texts also explain a change that was not stored.
        testsupport::MessageLog log;
        bool made = false;
        // The work returns nothing, so whether the window opened is carried out through `made`.
        const int refills = refillsDuring([&] { made = make(change); });
        QVERIFY(made);
        QVERIFY2(testsupport::count(stored) == 1, qPrintable(log.texts().join(QLatin1Char('|'))));
        const QStringList shown = shownList(list);
        QCOMPARE(shown, freshList());
        // Exactly one: 0 means the list did not follow, 2 that one change, such as a title deleted
        // with its authors, was read twice. Where a new entry leaves the words as they were, this
        // count alone shows that the list followed.
        QCOMPARE(refills, 1);
        if (!shownAfter.isEmpty())
            QVERIFY2(shown.join(QLatin1Char('|')).contains(shownAfter), qPrintable(shown.join(QLatin1Char('|'))));
        if (!goneAfter.isEmpty())
            QVERIFY2(!shown.join(QLatin1Char('|')).contains(goneAfter), qPrintable(shown.join(QLatin1Char('|'))));
    }

    // Another workstation makes the gone item 2 again, unheard of here: Give
    // Another on its group counts it afresh and says why it is gone instead
    // of offering the item as another; another group is offered the items as
    // renamed here, and given one.
    void giveAnotherOffersTheEntriesOfTheMoment()
    {
        shell::frmOrphanRows* list = openList();
        QVERIFY(list && testsupport::showActive(list));
        // Done while ERASER is the one item there is, as the Items window is used without choosing
        // an item first.
        QVERIFY(make(QStringLiteral("rename item")));
        // The Items window was in front for the rename, so the list is brought back before it is
        // clicked.
        QVERIFY(testsupport::showActive(list));
        // Written straight into the table, past the windows, so the open list has no word of it
        // and still shows the group of item 2.
        conn().exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
                                   "VALUES (2, 'PENCIL HB', 1, 0, 1, 1, 'N')"));
        QStringList offered;
        // Set up before the click, as the choice is made while Give Another is still running.
        // `offered` is filled when a choice is put up and stays empty otherwise.
        testsupport::chooseInGiveAnother(QStringLiteral("RUBBER (1)"), &offered);
        // The comma ends the number, so item 2 is not mistaken for item 20 or the like.
        const QString item2 = QStringLiteral("name the item 2,");
        QVERIFY(pickGroup(list, item2));
        {
            testsupport::MessageLog log;
            QTest::mouseClick(list->cmdGive, Qt::LeftButton);
            // Still empty: the refusal came before any choice was offered, and its one message is
            // the whole answer.
            QCOMPARE(offered, QStringList());
            QCOMPARE(log.texts().size(), 1);
            QVERIFY2(log.last().endsWith(QStringLiteral("were mended meanwhile, or the item 2 exists again: nothing is "
                                                         "changed.")),
                     qPrintable(log.last()));
        }
        // The refused click also brought the list up to date, without Scan Again.
        QVERIFY(!shownList(list).join(QLatin1Char('|')).contains(item2));
        QCOMPARE(shownList(list), freshList());

        QVERIFY(pickGroup(list, QStringLiteral("name the item 4,")));
        testsupport::MessageLog log;
        QTest::mouseClick(list->cmdGive, Qt::LeftButton);
        // Offered by name, not by number: PENCIL HB with code 2 stands before RUBBER with code 1.
        // The item made elsewhere and the new name are both there.
        QCOMPARE(offered, (QStringList{QStringLiteral("PENCIL HB (2)"), QStringLiteral("RUBBER (1)")}));
        QCOMPARE(log.texts().size(), 2);
        QCOMPARE(log.last(), QStringLiteral("1 row now names the item RUBBER."));
        // The planted order lines named items 2 and 4, so a line naming item 1 can only be the one
        // just given.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet WHERE ItemCode = 1")), 1);
        QCOMPARE(shownList(list), freshList());
    }

    // Another workstation makes the gone item 4 again, unheard of here: Take
    // Out of its group's order line, which names the item that stands now,
    // deletes nothing.
    void takeOutKeepsRowsWhoseEntryWasMadeElsewhere()
    {
        shell::frmOrphanRows* list = openList();
        QVERIFY(list && testsupport::showActive(list));
        conn().exec(QStringLiteral("INSERT INTO Items (Itemcode, ITEMNAME, Rate, Tax, GroupCode, UnitCode, Cons) "
                                   "VALUES (4, 'RULER', 1, 0, 1, 1, 'N')"));
        // Found although item 4 exists again, since the open list has not been read since the
        // insert.
        QVERIFY(pickGroup(list, QStringLiteral("name the item 4,")));
        testsupport::MessageLog log;
        QTest::mouseClick(list->cmdTakeOut, Qt::LeftButton);
        QCOMPARE(log.texts().size(), 1);
        QVERIFY2(log.last().endsWith(QStringLiteral("or the item 4 exists again: nothing is changed.")),
                 qPrintable(log.last()));
        // The order line is still there, and the list, read again, agrees with a fresh one.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM PurchaseOrderDet WHERE ItemCode = 4")), 1);
        QCOMPARE(shownList(list), freshList());
    }

private:
    // Gives null where the window did not open or is of another class, so callers check the result
    // before using it.
    shell::frmOrphanRows* openList()
    {
        m_main->clickMenu(QStringLiteral("mnuOrphanRows"));
        return qobject_cast<shell::frmOrphanRows*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmOrphanRows")));
    }

    template <class Window>
    Window* openWindow(const char* menuItem, const char* name)
    {
        // The menu item and the window's registered name are given apart because they differ:
        // "mnuTitles" opens "frmTitle". A window that opens but does not become active gives null
        // as well, as the keys typed next need it in front.
        m_main->clickMenu(QString::fromLatin1(menuItem));
        auto* window = qobject_cast<Window*>(ui::WindowRegistry::instance().openInstance(QString::fromLatin1(name)));
        return window && testsupport::showActive(window) ? window : nullptr;
    }

    // Chooses the list's group whose words hold `words`, by a click.
    static bool pickGroup(shell::frmOrphanRows* list, const QString& words)
    {
        // Clicks the first group that matches, so `words` should fit one group alone. A false
        // return means no group matched or the click helper refused.
        for (int row = 0; row < list->grdRows->rowCount(); ++row)
            if (list->grdRows->item(row, 0) && list->grdRows->item(row, 0)->text().contains(words))
                return testsupport::clickOrphanGroup(list, list->grdRows->item(row, 0)->text());
        return false;
    }

    // The change, made in its window as the office makes it, its questions
    // answered Yes (by the test's message log); false where the window did
    // not open.
    bool make(const QString& change)
    {
        // Catches "make item", "rename item" and "delete item", which share one window; the last
        // of them falls to the else below.
        if (change.endsWith(QLatin1String("item"))) {
            auto* items = openWindow<stores::frmItems>("mnuItems", "frmItems");
            if (!items)
                return false;
            if (change == QLatin1String("make item")) {
                QTest::mouseClick(items->tbrOprn.newButton(), Qt::LeftButton);
                // Typed in small letters, while the test looks for PENCIL HB: the capitals are
                // made on the way to the table.
                QTest::keyClicks(items->txtName, QStringLiteral("pencil hb"));
                QTest::keyClicks(items->txtRate, QStringLiteral("3"));
                items->dbcGroup->selectId(1);
                items->dbcUnit->selectId(1);
                QTest::mouseClick(items->tbrOprn.saveButton(), Qt::LeftButton);
            } else if (change == QLatin1String("rename item")) {
                // No item is chosen first, so Edit works on the one the window opens at, which is
                // ERASER while the table holds no other.
                QTest::mouseClick(items->tbrOprn.editButton(), Qt::LeftButton);
                items->txtName->selectAll();
                QTest::keyClicks(items->txtName, QStringLiteral("rubber"));
                QTest::mouseClick(items->tbrOprn.saveButton(), Qt::LeftButton);
            } else {
                // Answered Yes.
                QTest::mouseClick(items->tbrOprn.deleteButton(), Qt::LeftButton);
            }
            // Closed within the counted work, so a refill set off by closing would count too.
            items->close();
        } else if (change == QLatin1String("make division")) {
            auto* divisions = openWindow<academic::frmDivision>("mnuSetupDivsion", "frmDivision");
            if (!divisions)
                return false;
            QTest::mouseClick(divisions->cmdOprn[ui::CodeTableForm::New], Qt::LeftButton);
            // The gone division's letter, which makes the planted class row valid again.
            QTest::keyClicks(divisions->txtDivName, QStringLiteral("C"));
            QTest::mouseClick(divisions->cmdOprn[ui::CodeTableForm::Save], Qt::LeftButton);
            divisions->close();
        } else if (change == QLatin1String("make vendor")) {
            auto* vendors = openWindow<stores::frmVendor>("mnuVendor", "frmVendor");
            if (!vendors)
                return false;
            QTest::mouseClick(vendors->cmdAdd, Qt::LeftButton);
            QTest::keyClicks(vendors->txtFields[1], QStringLiteral("ACME TRADERS"));
            QTest::mouseClick(vendors->cmdUpdate, Qt::LeftButton);
            vendors->close();
        } else if (change == QLatin1String("delete title")) {
            auto* titles = openWindow<library::frmTitle>("mnuTitles", "frmTitle");
            if (!titles)
                return false;
            // The cell's rectangle is in the coordinates of the table's viewport, so the click is
            // sent to the viewport and not to the table itself.
            const QRect first = titles->flxTitle->visualRect(titles->flxTitle->model()->index(0, 1));
            QTest::mouseClick(titles->flxTitle->viewport(), Qt::LeftButton, {}, first.center());
            // Answered Yes.
            QTest::mouseClick(titles->cmdOprn.deleteButton(), Qt::LeftButton);
            titles->close();
        } else if (change == QLatin1String("save title")) {
            auto* titles = openWindow<library::frmTitle>("mnuTitles", "frmTitle");
            if (!titles)
                return false;
            const QRect first = titles->flxTitle->visualRect(titles->flxTitle->model()->index(0, 1));
            QTest::mouseClick(titles->flxTitle->viewport(), Qt::LeftButton, {}, first.center());
            QTest::mouseClick(titles->cmdOprn.editButton(), Qt::LeftButton);
            QTest::keyClicks(titles->txtAceCode, QStringLiteral("MD"));
            titles->txtPrice->selectAll();
            QTest::keyClicks(titles->txtPrice, QStringLiteral("12"));
            // Called directly rather than through a click; the code and price typed above go with
            // the copy.
            titles->AddCopies(QStringLiteral("1"));
            // The gone author's row taken off by the right mouse button.
            const QRect author = titles->flxAuthor->visualRect(titles->flxAuthor->model()->index(0, 1));
            QTest::mouseClick(titles->flxAuthor->viewport(), Qt::RightButton, {}, author.center());
            QTest::mouseClick(titles->cmdOprn.saveButton(), Qt::LeftButton);
            // Saving the title leads on to a second window, whose own Save completes the change.
            // Without that window the save stopped earlier, and the change counts as not made.
            if (!titles->aceWindow())
                return false;
            QTest::mouseClick(titles->aceWindow()->cmdSave, Qt::LeftButton);
            titles->close();
        } else if (change == QLatin1String("copy staff")) {
            // The payroll has to be in place before the menu item is clicked. Its one member of
            // staff has the number 7, which the planted stock issue names.
            modMain::gsPayroll = testsupport::payrollWith({{7, QStringLiteral("Mr"), QStringLiteral("KOFI"),
                                                            QStringLiteral("MENSAH"), QStringLiteral("KM")}});
            m_main->clickMenu(QStringLiteral("mnuUpdateEmployee"));
        }
        // True says that the clicks were made, not that anything was stored; the data-driven test
        // asks the database for that with its `stored` query.
        return true;
    }

    // Made by init once the rows are scanned and destroyed by cleanup, so each test has a main
    // window of its own, through which the other windows are opened.
    std::unique_ptr<shell::mdiORVIK> m_main;
};

} // namespace tst_orphan_rows_follow

// The class has Q_OBJECT inside a .cpp file, so the code moc generates for it is included at the
// end, where the class is already complete.
SCHOOL_TEST_MAIN(tst_orphan_rows_follow::OrphanRowsFollowTest)
#include "tst_orphan_rows_follow.moc"
