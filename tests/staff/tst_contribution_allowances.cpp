/*
 * Tests the window that sets which allowances count for a contribution, against the rows it keeps
 * in SelectAll as pairs of ids. Each test starts from the same stored pairs, chooses a
 * contribution, changes ticks and compares the list or the table with what is expected. Names are
 * doubled on purpose among contributions and allowances, so anything matched by name and not by id
 * shows up as a wrong row. BasicPay, the first entry, is always ticked and never stored.
 */
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "refused_inserts.h"
#include "shell/mod_main.h"
#include "staff/contribution_allowances_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace tst_contribution_allowances {

using staff::frmSelAll;

namespace {

void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// The list as shown: "[x] name" or "[ ] name", with the allowance's id after a '#'.
QStringList shownList(const QListWidget* list)
{
    // Row 0 is BasicPay, which is no row of Allowances, so no id is added to it. The ids on the
    // others tell the two HOUSING entries apart: "[ ] HOUSING#4" and "[x] HOUSING#5".
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        QString text = (item->checkState() == Qt::Checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + item->text();
        if (row > 0)
            text += QStringLiteral("#") + item->data(Qt::UserRole).toString();
        shown << text;
    }
    return shown;
}

// Stored rows as "contribution|allowance", in key order.
QStringList storedRows()
{
    QSqlQuery rows = modMain::gcnMain().exec(
        QStringLiteral("SELECT ctbrnID, nallowanceid FROM SelectAll ORDER BY ctbrnID, nallowanceid"));
    QStringList stored;
    while (rows.next())
        stored << rows.value(0).toString() + QLatin1Char('|') + rows.value(1).toString();
    return stored;
}

// Finds the contribution by id, as two share the name PENSION. Setting the index does not send
// activated, the signal of a user's choice, so it is sent here; that also lets the same
// contribution be chosen twice in a row.
void chooseContribution(frmSelAll& window, int id)
{
    const int index = window.cmbCtbrn->indexOfId(id);
    QVERIFY(index >= 0);
    window.cmbCtbrn->setCurrentIndex(index);
    emit window.cmbCtbrn->activated(index);
}

// Changes the state on the item itself and not through the mouse, so it works on a window that is
// not shown.
void tick(frmSelAll& window, int row, bool ticked)
{
    window.lstAll->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// A click where the user clicks: on the check box of the entry.
void clickCheckBox(frmSelAll& window, int row)
{
    // The point lies 8 pixels in from the entry's left edge, on the check box, and halfway down
    // the entry. The entry has a place on screen only once the window is laid out, so show the
    // window first.
    const QRect rect = window.lstAll->visualItemRect(window.lstAll->item(row));
    QTest::mouseClick(window.lstAll->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
}

} // namespace

class ContributionAllowancesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase();
        // Two contributions of one name and two allowances of one name, each kept apart by id.
        exec(QStringLiteral("INSERT INTO contribution (ctbrnid, ctbrnname, npercent) VALUES "
                            "(3, 'PENSION', 5), (1, 'NSSF', 6), (2, 'PENSION', 4)"));
        exec(QStringLiteral("INSERT INTO Allowances (nallowanceid, nallowance) VALUES "
                            "(7, 'TRANSPORT'), (4, 'HOUSING'), (5, 'HOUSING')"));
        // Contribution 1 starts with no allowances, 2 with the second HOUSING, and 3 with the
        // first HOUSING and TRANSPORT.
        exec(QStringLiteral("INSERT INTO SelectAll (ctbrnID, nallowanceid) VALUES (2, 5), (3, 4), (3, 7)"));
    }

    void opensByName()
    {
        QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmSelAll"));
        QVERIFY(qobject_cast<frmSelAll*>(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Select Allowances"));
        delete window;
    }

    void opensWithNothingChosen()
    {
        frmSelAll window;
        QCOMPARE(window.cmbCtbrn->count(), 3);
        // Stored in the order 3, 1, 2 but offered from 1 to 3, so the box does not simply follow
        // the order of the inserts.
        QCOMPARE(window.cmbCtbrn->itemData(0).toInt(), 1);
        QCOMPARE(window.cmbCtbrn->itemData(2).toInt(), 3);
        QCOMPARE(window.cmbCtbrn->currentIndex(), -1);
        QCOMPARE(shownList(window.lstAll),
                 (QStringList{"[x] BasicPay", "[ ] HOUSING#4", "[ ] HOUSING#5", "[ ] TRANSPORT#7"}));
        // Without a contribution there is no id to save the ticks under, so Save stays off until
        // one is chosen.
        QVERIFY(!window.cmdSave->isEnabled());
    }

    // The stored rows of the chosen contribution, by id: the other PENSION's
    // rows and the other HOUSING stay apart.
    void choosingTicksTheStoredAllowances_data()
    {
        QTest::addColumn<int>("contribution");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("none stored") << 1 << QStringList{"[x] BasicPay", "[ ] HOUSING#4", "[ ] HOUSING#5", "[ ] TRANSPORT#7"};
        QTest::newRow("second housing") << 2 << QStringList{"[x] BasicPay", "[ ] HOUSING#4", "[x] HOUSING#5", "[ ] TRANSPORT#7"};
        QTest::newRow("first housing and transport")
            << 3 << QStringList{"[x] BasicPay", "[x] HOUSING#4", "[ ] HOUSING#5", "[x] TRANSPORT#7"};
    }
    void choosingTicksTheStoredAllowances()
    {
        QFETCH(int, contribution);
        QFETCH(QStringList, shown);
        frmSelAll window;
        chooseContribution(window, contribution);
        QCOMPARE(shownList(window.lstAll), shown);
        QVERIFY(window.cmdSave->isEnabled());
    }

    void basicPayCannotBeUnticked()
    {
        frmSelAll window;
        window.resize(500, 300);
        window.show();
        // Mouse clicks need a window that is really on screen, so the test waits for that before
        // the first one.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chooseContribution(window, 1);
        clickCheckBox(window, 0);
        QCOMPARE(window.lstAll->item(0)->checkState(), Qt::Checked);
        // Unticking is tried by the mouse and then from code: the tick must come back whichever
        // way it was taken off.
        tick(window, 0, false);
        QCOMPARE(window.lstAll->item(0)->checkState(), Qt::Checked);
        // The other entries tick and untick freely.
        clickCheckBox(window, 3);
        QCOMPARE(window.lstAll->item(3)->checkState(), Qt::Checked);
        clickCheckBox(window, 3);
        QCOMPARE(window.lstAll->item(3)->checkState(), Qt::Unchecked);
    }

    // The save replaces the chosen contribution's rows by its id: the other
    // PENSION keeps its rows, BasicPay is never stored.
    void saveReplacesTheContributionsRowsById_data()
    {
        QTest::addColumn<QList<int>>("ticked"); // rows of the list
        QTest::addColumn<QStringList>("stored");
        // Contribution 3 starts with 4 and 7. With only list row 2 ticked, which is allowance 5,
        // both old rows go and "3|5" comes in, while "2|5" of the other PENSION stays.
        QTest::newRow("other housing") << QList<int>{2} << QStringList{"2|5", "3|5"};
        // With nothing ticked but BasicPay, contribution 3 ends with no rows at all, which is a
        // valid save and not an error.
        QTest::newRow("basic pay only") << QList<int>{} << QStringList{"2|5"};
        QTest::newRow("all") << QList<int>{1, 2, 3} << QStringList{"2|5", "3|4", "3|5", "3|7"};
    }
    void saveReplacesTheContributionsRowsById()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QStringList, stored);
        testsupport::MessageLog log;
        frmSelAll window;
        chooseContribution(window, 3);
        // Starts at row 1 to leave BasicPay alone, and sets every other entry on or off, so the
        // ticks loaded from the stored rows do not linger.
        for (int row = 1; row < window.lstAll->count(); ++row)
            tick(window, row, ticked.contains(row));
        window.cmdSave->click();
        QCOMPARE(storedRows(), stored);
        QVERIFY(log.texts().isEmpty());
        QVERIFY(!window.cmdSave->isEnabled());
        // Chosen again, the list shows what was saved.
        chooseContribution(window, 3);
        for (int row = 1; row < window.lstAll->count(); ++row)
            QCOMPARE(window.lstAll->item(row)->checkState() == Qt::Checked, ticked.contains(row));
    }

    // Turns both HOUSING ticks round without saving. Choosing the same contribution again must
    // read the stored rows anew and not keep the list as it stands.
    void choosingAgainDropsUnsavedTicks()
    {
        frmSelAll window;
        chooseContribution(window, 2);
        tick(window, 1, true);
        tick(window, 2, false);
        chooseContribution(window, 2);
        QCOMPARE(shownList(window.lstAll),
                 (QStringList{"[x] BasicPay", "[ ] HOUSING#4", "[x] HOUSING#5", "[ ] TRANSPORT#7"}));
    }

    // The inserts, the last statements of the save, fail: the stored rows stay
    // and the save can be tried again.
    void failedSaveKeepsTheStoredRows()
    {
        // Set after init() has stored its rows, which are inserts into the same table.
        stafftest::refuseInserts(QStringLiteral("SelectAll"));
        testsupport::MessageLog log;
        frmSelAll window;
        chooseContribution(window, 3);
        tick(window, 2, true);
        window.cmdSave->click();
        QCOMPARE(log.messages().size(), 1);
        QCOMPARE(log.messages().first().title, QStringLiteral("Select Allowances"));
        // Contribution 3 still has 4 and 7, so the removal of its old rows was undone when the
        // inserts failed.
        QCOMPARE(storedRows(), (QStringList{"2|5", "3|4", "3|7"}));
        QVERIFY(window.cmdSave->isEnabled());
        // The failed save must also close its transaction. One left open would take in the
        // statements that follow on this connection.
        QCOMPARE(modMain::gcnMain().transactionDepth(), 0);
    }
};

} // namespace tst_contribution_allowances

// The test class is declared in a source file and uses Q_OBJECT, so its generated moc code has to
// be included here, after the class.
SCHOOL_TEST_MAIN(tst_contribution_allowances::ContributionAllowancesTest)
#include "tst_contribution_allowances.moc"
