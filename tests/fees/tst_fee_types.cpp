/*
 * Drives the fee windows as a user would, through menus, cells and buttons, and then checks the
 * messages shown and the rows left in the database. Before a test, the database is reset, two fee
 * types and two reduction types are stored, and the main window and a message log are created. The
 * tests open a window, act on it, and compare the log and the SQL results with exact texts. Tests
 * with two workstations swap the database for a shared one and seed it again before opening
 * anything. The order of seeding matters, because the tests refer to the seeded fee types by the
 * ids 1 and 2.
 */
#include "fees/account_type_window.h"
#include "fees/class_fees.h"
#include "fees/fee_type_lists.h"
#include "fees/fee_types.h"
#include "fees/fee_accounts.h"
#include "fees/fee_accounts_window.h"
#include "fees/fee_types_window.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/records/batch_grid_record.h"
#include "platform/ui/batch_grid_form.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "support/cell_typing.h"
#include "support/concurrent_work.h"
#include "support/earlier_release.h"
#include "support/modal_names.h"
#include "support/program_database.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

namespace tst_fee_types {

using ui::BatchGridForm;

namespace {

using programdb::exec;

// Each row becomes one string with its values joined by "|", so a link of class 4, fee type 1 and
// code 900 reads "4|1|900". The rows come in the query's own order, so a query that may return
// several needs an ORDER BY to be compared with a list. A NULL turns into an empty string and
// looks the same as a stored empty text.
QStringList column(const QString& sql, const QVariantList& params = {})
{
    QStringList values;
    QSqlQuery query = modMain::gcnMain().exec(sql, params);
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < query.record().count(); ++c)
            row << query.value(c).toString();
        values << row.join(QLatin1Char('|'));
    }
    return values;
}

// The two lists of the fee scheme kept in the batch-edited grid.
struct ListWindow {
    // The name the window registry knows the form by; the same name must turn up in the recorded
    // modal names when the form opens.
    QString window;
    QString menuItem;
    QString table;
    QString select; // the stored descriptions in id order
    // The text expected when a name is taken. The test that saves without the window also hands it
    // to requireUniqueNames.
    QString duplicate;
    // The title of the messages that come from Save. A refusal at the cell is titled "Data Access
    // Error" instead.
    QString title;
};

} // namespace

} // namespace tst_fee_types
// The macro specialises a Qt template and has to stand at global scope, so the namespace is closed
// before it and opened again after. Without it ListWindow could not be a test data column or be
// read with QFETCH.
Q_DECLARE_METATYPE(tst_fee_types::ListWindow)
namespace tst_fee_types {

namespace {

// Shared by the _data slots of the list tests, so each of those tests runs once for the fee types
// and once for the reduction types. Both tables are seeded with the same two names, which lets one
// test body serve both.
void addListRows()
{
    QTest::addColumn<ListWindow>("list");
    QTest::newRow("fee types") << ListWindow{"frmFeeTypeMaster", "mnuFeeTypeMstr", "m_Fee_Master",
                                             "SELECT vFeeDesc FROM m_Fee_Master ORDER BY nFeeId",
                                             "Fee Type Already Exists", "FEE TYPE MASTER"};
    QTest::newRow("reduction types") << ListWindow{"frmReductionTypes", "mnuRedTypes", "m_reduction_plan",
                                                   "SELECT rdp_long_text FROM m_reduction_plan ORDER BY rdp_id",
                                                   "Reduction Type Already Exists", "REDUCTION TYPE MASTER"};
}

// Reads the text through item(), which is null for a cell never given an item, so every row of the
// grid must have one in its first column.
QStringList shownRows(const QTableWidget* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->item(r, 0)->text();
    return rows;
}

// Types into a cell as the user does and ends with Enter.
void type(QTableWidget* grid, int row, const QString& text)
{
    testsupport::typeIntoCell(grid, row, 0, text, true);
}

int count(const QString& sql, const QVariantList& params = {})
{
    return testsupport::count(sql, params);
}

} // namespace

// Qt Test calls init before and cleanup after each test, and again for each data row, so no window
// or stored row passes from one case to the next. A failed QCOMPARE or QVERIFY returns from the
// test at once, but cleanup still runs.
class FeeTypesTest : public QObject {
    Q_OBJECT
private slots:
    // The reset comes before the seeding so that the stored rows are just the seeded ones. Seeding
    // is a method of its own because the tests on a shared database repeat it after their own
    // reset.
    void init()
    {
        testsupport::resetDatabase();
        testsupport::recordModalNames(m_modal);
        seed();
    }

    // Also called in the middle of the tests that change to a shared database, so it must leave
    // the members ready for a new seed. The window goes first, while the log still exists to take
    // its messages, and the main window goes last. m_window may be null here, and deleting null
    // does nothing.
    void cleanup()
    {
        // Drops a batch that a test left open before the form is deleted. The handler is called
        // directly because click() does nothing on a disabled button.
        if (auto* grid = qobject_cast<BatchGridForm*>(m_window.data()))
            grid->cmdCancel_Click();
        delete m_window.data();
        m_log.reset();
        m_main.reset();
    }

    // Rows typed in lower case, an apostrophe included, are saved in capitals
    // in one batch; a description stored already or typed in another row of
    // the batch is refused and the cell takes back its text.
    void listSavesWithoutDuplicates_data() { addListRows(); }
    void listSavesWithoutDuplicates()
    {
        QFETCH(ListWindow, list);
        auto* window = openList(list);
        // seed emptied this list after the main window's predecessors were gone, so the one name
        // in it comes from opening this form.
        QCOMPARE(m_modal, QStringList{list.window});
        QTableWidget* grid = window->grid();
        QCOMPARE(shownRows(grid), QStringList({"TUITION", "LIBRARY"}));

        // Rows 0 and 1 hold the stored names, so the typed ones start at row 2.
        window->cmdNew->click();
        type(grid, 2, QStringLiteral("parents' day"));
        // Differs from the stored LIBRARY in case and in the blanks around it, and is still taken
        // for the same name.
        type(grid, 3, QStringLiteral(" library "));
        QCOMPARE(m_log->texts(), QStringList{list.duplicate});
        QCOMPARE(m_log->messages().last().title, QStringLiteral("Data Access Error"));
        // The row is new, so the text the cell takes back is empty.
        QCOMPARE(grid->item(3, 0)->text(), QString());
        // This clash is with row 2, which is only typed and not stored yet.
        type(grid, 3, QStringLiteral("Parents' Day"));
        QCOMPARE(m_log->texts(), QStringList({list.duplicate, list.duplicate}));
        type(grid, 3, QStringLiteral("sports"));
        // A stored row renamed in the batch frees its old name for another row.
        type(grid, 1, QStringLiteral("books"));
        type(grid, 4, QStringLiteral("library"));
        // Still the two earlier refusals: row 1 now reads BOOKS, so "library" in row 4 was
        // accepted although the database still held LIBRARY at that moment.
        QCOMPARE(m_log->texts().size(), 2);

        window->cmdSave->click();
        QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
        QCOMPARE(m_log->messages().last().title, list.title);
        // BOOKS stands second because the renamed row keeps its id. The new rows follow in the
        // order of the grid, with LIBRARY last as a new row and not the old one.
        QCOMPARE(column(list.select), QStringList({"TUITION", "BOOKS", "PARENTS' DAY", "SPORTS", "LIBRARY"}));
        QCOMPARE(window->mode(), BatchGridForm::Mode::Browsing);
        // A row added in the batch carries a key once it is saved, as the rows read from the
        // database do.
        QVERIFY(grid->item(4, 0)->data(BatchGridForm::KeyRole).isValid());
    }

    // Names that differ only in their blanks (two blanks for one, a
    // non-breaking space, blanks around) are one name: refused as the grid's
    // other rows, the stored ones and the save compare them.
    void namesDifferingInBlanksAreOne_data() { addListRows(); }
    // Goes through three checks in turn: against another row of the grid, against a row that only
    // the database has, and in the record's own save with no window involved.
    void namesDifferingInBlanksAreOne()
    {
        QFETCH(ListWindow, list);
        auto* window = openList(list);
        QTableWidget* grid = window->grid();
        window->cmdNew->click();
        type(grid, 2, QStringLiteral("Bus Fee"));
        window->cmdSave->click();
        QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
        m_log->clear();

        window->cmdNew->click();
        type(grid, 3, QStringLiteral("Bus  Fee"));
        QCOMPARE(m_log->texts(), QStringList{list.duplicate});
        QCOMPARE(grid->item(3, 0)->text(), QString());
        // The no-break space is bound as a parameter and joined in by the database, so the stored
        // name is SCHOOL, U+00A0, TRIP. The row is added after the grid was filled, so the grid
        // does not show it and only a look at the stored rows can find the clash.
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('SCHOOL' || ? || ' TRIP')")
                 .arg(list.table, list.table == QLatin1String("m_Fee_Master") ? "vFeeDesc" : "rdp_long_text"),
             {QStringLiteral("\u00A0")});
        type(grid, 3, QStringLiteral("school trip"));
        QCOMPARE(m_log->texts(), QStringList({list.duplicate, list.duplicate}));
        // Ends the batch in the window, so that what follows tests the record alone.
        window->cmdCancel->click();

        // Saving through the record skips the check made when a cell is left. It shows that the
        // save itself refuses the name, even if no cell has looked at it.
        auto record = std::make_unique<fees::FeeTypeList>(
            modMain::gcnMain(), list.table == QLatin1String("m_Fee_Master") ? fees::FeeTypeList::feeTypes()
                                                                           : fees::FeeTypeList::reductionTypes());
        record->requireUniqueNames(0, list.table, list.duplicate);
        records::BatchGridChanges changes;
        // Two blanks in front, a blank, a tab and a blank in the middle and one blank at the end:
        // reduced to single blanks this is the stored BUS FEE.
        changes.newRows = {{QStringLiteral("  BUS \t FEE ")}};
        QVERIFY_THROWS_EXCEPTION(records::NameTaken, record->save(changes));
        // The two seeded names, BUS FEE and SCHOOL TRIP; none of the refused names was added.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1").arg(list.table)), 4);
    }

    // A description another row of the grid holds with other accents is
    // refused as the cell is left, as the save compares names: one typed in
    // the batch, and the stored LIBRARY.
    void cellRefusesNameFoldedLikeAnother_data() { addListRows(); }
    // The clashing names differ in case as well as in accents: "Écolé" and "ecole" fold to one
    // name. The database is not changed here, so the clashes are between rows the grid itself
    // shows.
    void cellRefusesNameFoldedLikeAnother()
    {
        QFETCH(ListWindow, list);
        auto* window = openList(list);
        QTableWidget* grid = window->grid();
        window->cmdNew->click();
        testsupport::insertIntoCell(grid, 2, 0, QStringLiteral("Écolé"));
        testsupport::insertIntoCell(grid, 3, 0, QStringLiteral("ecole"));
        QCOMPARE(m_log->texts(), QStringList{list.duplicate});
        QCOMPARE(grid->item(3, 0)->text(), QString());
        testsupport::insertIntoCell(grid, 3, 0, QStringLiteral("líbrary"));
        QCOMPARE(m_log->texts(), QStringList({list.duplicate, list.duplicate}));
        QCOMPARE(grid->item(3, 0)->text(), QString());
    }

    // A row stored by another workstation while the batch was typed is found too;
    // a refusal at the last statement shows the database's message and leaves
    // nothing; Cancel drops the batch and shows the stored rows.
    void listRefusalsAndCancel_data() { addListRows(); }
    void listRefusalsAndCancel()
    {
        QFETCH(ListWindow, list);
        auto* window = openList(list);
        QTableWidget* grid = window->grid();
        window->cmdNew->click();
        // Stored after the form was opened, so the grid still shows two rows and the new name is
        // known to the database alone.
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('ELSEWHERE')")
                 .arg(list.table, list.table == QLatin1String("m_Fee_Master") ? "vFeeDesc" : "rdp_long_text"));
        type(grid, 2, QStringLiteral("elsewhere"));
        QCOMPARE(m_log->texts(), QStringList{list.duplicate});

        // From here on the table takes no new rows, while changes to existing rows are not what
        // the test expects to be refused.
        stafftest::refuseInserts(list.table);
        // The batch now holds a rename of TUITION and a new row. The insert fails, and the rename
        // has to be undone with it, or FEES would turn up in the stored list.
        type(grid, 0, QStringLiteral("fees"));
        type(grid, 2, QStringLiteral("last"));
        // Read after the typing and before Save: TUITION, LIBRARY and ELSEWHERE, since typed text
        // is not stored until Save.
        const QStringList before = column(list.select);
        window->cmdSave->click();
        QVERIFY2(m_log->last().contains(QStringLiteral("no new rows")), qPrintable(m_log->last()));
        QCOMPARE(m_log->messages().last().title, list.title);
        QCOMPARE(column(list.select), before);
        // The form stays in its adding mode after the failed save, so the user keeps the batch and
        // can save again or cancel.
        QCOMPARE(window->mode(), BatchGridForm::Mode::Adding);

        window->cmdCancel->click();
        // Three rows and not the two the form opened with: Cancel reads the table again and so
        // brings in ELSEWHERE.
        QCOMPARE(shownRows(grid), before);
        QCOMPARE(window->mode(), BatchGridForm::Mode::Browsing);
    }

    // A fee type that a class fee or a fee account still names is not deleted:
    // the whole batch is dropped, the list read again, and nothing is left
    // naming a missing fee type; the message says what names it.
    void feeTypeInUseIsKept_data()
    {
        // The statement that makes something name fee type 1, which is TUITION as the first seeded
        // row.
        QTest::addColumn<QString>("use");
        // The words the refusal uses for what names the fee type; they are put into the expected
        // message in place of %1.
        QTest::addColumn<QString>("user");
        QTest::newRow("class fee") << QStringLiteral(
            "INSERT INTO Fee_Class_Link (nfkYearID, nfkClassID, nfkFeeTypeID, nAmount) VALUES (3, 4, 1, 1000)")
                                   << QStringLiteral("fees set for classes of GRADE 4");
        QTest::newRow("fee account") << QStringLiteral(
            "INSERT INTO FeeAccounts (nFeeID, nClassId, nAccCode) VALUES (1, 4, 900)") << QStringLiteral("fee accounts of GRADE 4");
    }
    void feeTypeInUseIsKept()
    {
        QFETCH(QString, use);
        QFETCH(QString, user);
        // The class comes from here because prepareClasses calls class 4 by another name, and the
        // expected message must say GRADE 4.
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (4, 'GRADE 4')"));
        exec(use);
        auto* window = openList(ListWindow{"frmFeeTypeMaster", "mnuFeeTypeMstr", "m_Fee_Master",
                                           "SELECT vFeeDesc FROM m_Fee_Master ORDER BY nFeeId",
                                           "Fee Type Already Exists", "FEE TYPE MASTER"});
        QTableWidget* grid = window->grid();
        // LIBRARY, unused, and TUITION, in use, deleted in one batch.
        for (const int row : {1, 0}) {
            // The loop takes row 1 before row 0. Removing row 0 first would move LIBRARY up and
            // leave no row 1 to select.
            grid->setCurrentCell(row, 0);
            // The answer is queued before the click, because the deletion asks for it while the
            // click is still being handled.
            m_log->answerNext(ui::MsgAnswer::Yes);
            window->cmdDelete->click();
        }
        // The rows leave the grid at once; the database is touched only by Save.
        QCOMPARE(grid->rowCount(), 0);
        m_log->clear();
        window->cmdSave->click();
        QCOMPARE(m_log->texts(),
                 QStringList{QStringLiteral("Related Records Exists.Cannot Delete\nThe fee type \"TUITION\" is used by %1: "
                                            "it cannot be deleted.")
                                 .arg(user)});
        // LIBRARY is back too, although nothing uses it: a batch is stored as a whole or not at
        // all, so the refusal of TUITION undoes its deletion.
        QCOMPARE(column(QStringLiteral("SELECT vFeeDesc FROM m_Fee_Master ORDER BY nFeeId")),
                 (QStringList{"TUITION", "LIBRARY"}));
        QCOMPARE(shownRows(grid), (QStringList{"TUITION", "LIBRARY"}));
        QCOMPARE(window->mode(), BatchGridForm::Mode::Browsing);
        // Counts rows whose fee type no longer exists. The use set up for this case must still
        // point at a stored fee type, and the same is asked of the fee accounts below.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Fee_Class_Link l WHERE NOT EXISTS "
                                      "(SELECT 1 FROM m_Fee_Master f WHERE f.nFeeId = l.nfkFeeTypeID)")),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeAccounts a WHERE NOT EXISTS "
                                      "(SELECT 1 FROM m_Fee_Master f WHERE f.nFeeId = a.nFeeID)")),
                 0);

        // The unused one alone goes.
        grid->setCurrentCell(1, 0);
        m_log->answerNext(ui::MsgAnswer::Yes);
        window->cmdDelete->click();
        window->cmdSave->click();
        QCOMPARE(m_log->last(), QStringLiteral("Record Saved Successfully"));
        QCOMPARE(column(QStringLiteral("SELECT vFeeDesc FROM m_Fee_Master ORDER BY nFeeId")), QStringList{"TUITION"});
    }

    // Create ledger and Save refuse what is missing or taken, and store nothing then.
    void feeAccountRefusals_data()
    {
        // An empty message column means that the button says nothing, and in each case nothing new
        // may be stored. The test has linked class 4 and fee type 1 to code 900 beforehand, so the
        // rows that choose both meet an existing link.
        QTest::addColumn<bool>("chooseClass");
        QTest::addColumn<bool>("chooseFee");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("createLedger");
        QTest::addColumn<QString>("message");
        const QString choose = QStringLiteral("Select the class and the fee type first");
        const QString taken = QStringLiteral("Account Code already created for the selected class and fee type");
        const QString zero = QStringLiteral("The account code must be a number above 0");
        QTest::newRow("ledger without class") << false << true << "" << true << choose;
        QTest::newRow("ledger without fee") << true << false << "" << true << choose;
        QTest::newRow("ledger for a linked fee") << true << true << "" << true << taken;
        // The class and fee type are linked already, yet the complaint is about the code: the code
        // is checked before the link is looked up.
        QTest::newRow("save code 0") << true << true << "0" << false << zero;
        QTest::newRow("save letters") << true << true << "12a" << false << zero;
        // Save without a class, or with an empty code, does nothing and shows no message, whereas
        // Create ledger without a class says what to select.
        QTest::newRow("save without class") << false << true << "5" << false << "";
        QTest::newRow("save empty code") << true << true << "" << false << "";
        // 77 is not the linked code 900, so this is a real conflict. Saving the code that is
        // already linked passes in silence, as feeAccountsStoreLedgerAndLink shows.
        QTest::newRow("save linked fee") << true << true << "77" << false << taken;
    }
    void feeAccountRefusals()
    {
        QFETCH(bool, chooseClass);
        QFETCH(bool, chooseFee);
        QFETCH(QString, code);
        QFETCH(bool, createLedger);
        QFETCH(QString, message);
        prepareClasses();
        exec(QStringLiteral("INSERT INTO FeeAccounts (nFeeID, nClassId, nAccCode) VALUES (1, 4, 900)"));
        auto* window = openFeeAccounts();
        if (chooseClass)
            window->dcbClass->selectId(4);
        if (chooseFee)
            window->dcbFees->selectId(1);
        // Set after the class and fee type are chosen, because choosing another one empties the
        // box.
        window->txtAccountCode->setText(code);
        (createLedger ? static_cast<QAbstractButton*>(window->cmdCreateLedger) : window->cmdInsert)->click();
        QCOMPARE(m_log->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // The link stored by the test is the only one and still has code 900, so a refused Save
        // neither adds a link nor changes the code.
        QCOMPARE(column(QStringLiteral("SELECT nClassId, nFeeID, nAccCode FROM FeeAccounts")), QStringList{"4|1|900"});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM fac_accmast")), 0);
    }

    // Create ledger stores the ledger and the link together, and a failure of
    // the link leaves no ledger; Save stores a typed code; the grid lists the links.
    void feeAccountsStoreLedgerAndLink()
    {
        // Creates class 4 as O'BRIEN HALL, whose apostrophe also ends up in the description of the
        // ledger.
        prepareClasses();
        auto* window = openFeeAccounts();
        window->dcbClass->selectId(4);
        window->dcbFees->selectId(1);
        window->cmdCreateLedger->click();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->last()));
        // The new ledger's code is known only from the box, so the queries below take it from
        // there.
        const QString code = window->txtAccountCode->text();
        QVERIFY(code.toInt() > 0);
        // The alias is the class id and the fee type id, "4-1", and the description is the two
        // names joined the same way.
        QCOMPARE(column(QStringLiteral("SELECT valiascode, vaccdesc FROM fac_accmast WHERE pnacccode = ?"), {code}),
                 QStringList{"4-1|O'BRIEN HALL-TUITION"});
        QCOMPARE(column(QStringLiteral("SELECT nAccCode FROM FeeAccounts WHERE nClassId = 4 AND nFeeID = 1")),
                 QStringList{code});
        // Save after Create ledger, as the window's flow goes: the shown code
        // is the stored link, so nothing is said and nothing more is stored.
        window->cmdInsert->click();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->last()));
        // Pressing Save on the shown code must not store the same link a second time.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeAccounts")), 1);

        // With links refused, the ledger for fee type 2 can be written but its link cannot, which
        // is the failure that has to undo both.
        stafftest::refuseInserts(QStringLiteral("FeeAccounts"));
        window->dcbFees->selectId(2);
        window->txtAccountCode->clear();
        window->cmdCreateLedger->click();
        QVERIFY2(m_log->last().contains(QStringLiteral("no new rows")), qPrintable(m_log->last()));
        // The one ledger is that of the first, successful click.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM fac_accmast")), 1);
        // The code of the ledger that was undone must not stay in the box, or Save could link the
        // fee type to an account that does not exist.
        QCOMPARE(window->txtAccountCode->text(), QString());
        // The trigger set up by refuseInserts is removed by its name, refused_ and the table.
        // PostgreSQL wants the table named in DROP TRIGGER as well.
        exec(testsupport::onPostgres() ? QStringLiteral("DROP TRIGGER refused_FeeAccounts ON FeeAccounts")
                                       : QStringLiteral("DROP TRIGGER refused_FeeAccounts"));

        m_log->clear();
        window->dcbClass->selectId(5);
        // Fee type 2 is still chosen from the step before, so this links class 5 to LIBRARY. The
        // blanks around the code are dropped: the grid shows 1200.
        window->txtAccountCode->setText(QStringLiteral(" 1200 "));
        window->cmdInsert->click();
        QVERIFY(m_log->messages().isEmpty());
        QAbstractItemModel* model = window->dgdFeeAccounts->model();
        // The link of class 4 and the new one of class 5; the failed attempt in between added
        // none.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("GRADE 5"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("LIBRARY"));
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("1200"));
    }

    // The code shown belongs to the class and fee type it was made for:
    // another class or fee type empties the box, so Save links nothing to the
    // previous fee's ledger; a code typed for the new choice is saved with it.
    void feeAccountCodeStaysWithItsFee_data()
    {
        // The class and fee type to change to, starting from class 4 and fee type 1. Each row
        // changes just one of them, so each box is shown to empty the code by itself.
        QTest::addColumn<int>("classId");
        QTest::addColumn<int>("feeId");
        QTest::newRow("another class") << 5 << 1;
        QTest::newRow("another fee") << 4 << 2;
    }
    void feeAccountCodeStaysWithItsFee()
    {
        QFETCH(int, classId);
        QFETCH(int, feeId);
        prepareClasses();
        auto* window = openFeeAccounts();
        window->dcbClass->selectId(4);
        window->dcbFees->selectId(1);
        window->cmdCreateLedger->click();
        QVERIFY(window->txtAccountCode->text().toInt() > 0);
        // Both are selected, but one of them already has that id; the change of the other has to
        // be enough to empty the code.
        window->dcbClass->selectId(classId);
        window->dcbFees->selectId(feeId);
        QCOMPARE(window->txtAccountCode->text(), QString());
        window->cmdInsert->click();
        // The one link is the first; with the box empty, Save stored nothing for the new choice.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeAccounts")), 1);
        window->txtAccountCode->setText(QStringLiteral("1200"));
        window->cmdInsert->click();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->last()));
        QCOMPARE(column(QStringLiteral("SELECT nAccCode FROM FeeAccounts WHERE nClassId = ? AND nFeeID = ?"), {classId, feeId}),
                 QStringList{"1200"});
    }

    // Another workstation links the class and fee type while this one presses
    // Create ledger or Save: this one is told the link exists, opens no ledger
    // and stores nothing.
    void feeAccountLinkedMeanwhile_data()
    {
        QTest::addColumn<bool>("createLedger");
        QTest::newRow("create ledger") << true;
        QTest::newRow("save") << false;
    }
    void feeAccountLinkedMeanwhile()
    {
        QFETCH(bool, createLedger);
        // The other transaction needs a database that both sides can reach. The window and log
        // made by init are closed first, then the shared database is reset and seeded as init did
        // for the ordinary one.
        cleanup();
        testsupport::resetSharedDatabase();
        seed();
        prepareClasses();
        auto* window = openFeeAccounts();
        window->dcbClass->selectId(4);
        window->dcbFees->selectId(1);
        // Save needs a code to get as far as storing. It differs from the other side's 900, so the
        // code left in the table tells whose link was kept.
        window->txtAccountCode->setText(QStringLiteral("77"));
        {
            // insertLink takes the fee type first and then the class, the reverse of the columns
            // in the query below: 1, 4, 900 is read back as "4|1|900". The click has to happen
            // while the other transaction is still open, so the braces end its life right after
            // finish.
            testsupport::HeldTransaction other([] { fees::FeeAccounts(modMain::gcnMain()).insertLink(1, 4, 900); }, 300);
            (createLedger ? static_cast<QAbstractButton*>(window->cmdCreateLedger) : window->cmdInsert)->click();
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(m_log->texts(), QStringList{"Account Code already created for the selected class and fee type"});
        QCOMPARE(column(QStringLiteral("SELECT nClassId, nFeeID, nAccCode FROM FeeAccounts")), QStringList{"4|1|900"});
        // Even if the link is refused only at the last step, the ledger opened for it must not
        // remain.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM fac_accmast")), 0);
    }

    // The older fee types: a name with an apostrophe, payments rounded halves
    // to even, the account found by its name, the flags; a fee type the class
    // fees use is not removed, another one is.
    void olderFeeTypeSavedAndRemoved()
    {
        // Three accounts to fill the list with: 10 is the kind a fee may be booked to, 11 is
        // marked as a group, and 12 belongs to a student. Only the first may be offered.
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, cgroupflag, cacctype, ngroupno) "
                            "VALUES (10, 'FEES INCOME', 'A', 'A', 3)"));
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, cgroupflag, cacctype, ngroupno) "
                            "VALUES (11, 'INCOME', 'G', 'A', 0)"));
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, sAccsearch, cgroupflag, cacctype, ngroupno) "
                            "VALUES (12, 'O''BRIEN', '1001', 'A', 'S', 3)"));
        // A stored fee type with id 4, so the one added below gets 5.
        exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename, naccno) VALUES (4, 'BUS', 10)"));
        auto* window = open<fees::frmFeeTypes>(QStringLiteral("frmFeeTypes"));
        QCOMPARE(window->cmbACC->count(), 1); // no group, no student's own account
        QCOMPARE(window->cmbACC->currentText(), QStringLiteral("FEES INCOME"));

        window->cmdOprn.newButton()->click();
        QTest::keyClicks(window->txtFeeName, QStringLiteral("parents' day"));
        window->Text1->setText(QStringLiteral("2"));
        window->cmbACC->setCurrentIndex(0);
        window->chkOne->setChecked(true);
        window->cmdOprn.saveButton()->click();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->last()));
        // The name typed in lower case is stored in capitals, the account shown by name is stored
        // as its number 10, and ticking chkOne sets One but leaves instl at 0.
        QCOMPARE(column(QStringLiteral("SELECT nfeeid, sfeename, naccno, nos, instl, One FROM FeeTypes WHERE nfeeid = 5")),
                 QStringList{"5|PARENTS' DAY|10|2|0|1"});
        QCOMPARE(window->txtFeeId->text(), QStringLiteral("5"));

        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (4, 'GRADE 4')"));
        // Makes fee type 4 the one in use; fee type 5 stays free.
        exec(QStringLiteral("INSERT INTO ClassFees (nyearID, nclassiD, nfeeid, nfeeamt) VALUES (1, 4, 4, 120.50)"));
        // The scroll bar picks the fee type by its place from 0, so 0 is fee type 4 and 1 is fee
        // type 5.
        window->hsMove->setValue(0);
        m_log->answerNext(ui::MsgAnswer::Yes);
        window->cmdOprn.deleteButton()->click();
        // The question is the first message and the refusal the last. The blanks before "Delete"
        // are part of the text compared.
        QCOMPARE(m_log->texts().first(), QStringLiteral("               Delete(Y/N)?"));
        QCOMPARE(m_log->messages().first().title, QStringLiteral("Fee Types"));
        QVERIFY(m_log->texts().last().contains(QStringLiteral("class fees")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeTypes")), 2);

        m_log->clear();
        window->hsMove->setValue(1);
        m_log->answerNext(ui::MsgAnswer::Yes);
        window->cmdOprn.deleteButton()->click();
        // Just the question this time: a deletion that succeeds adds no message of its own.
        QCOMPARE(m_log->texts().size(), 1);
        QCOMPARE(column(QStringLiteral("SELECT nfeeid FROM FeeTypes")), QStringList{"4"});
    }

    // A fee type booked to an account gone under an earlier release shows it
    // by its words and, saved again with them, keeps it as it stands; another
    // account picked instead replaces it.
    void feeTypeKeepsAnAccountGoneUnderAnEarlierRelease()
    {
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, cgroupflag, cacctype, ngroupno) "
                            "VALUES (10, 'FEES INCOME', 'A', 'A', 3), (11, 'BUS INCOME', 'A', 'A', 3)"));
        // Stored while account 11 still exists; the account is taken away afterwards, which leaves
        // the fee type naming a number with no account behind it.
        exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename, naccno, nos) VALUES (4, 'BUS', 11, 1)"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("ACCMAST"), QStringLiteral("naccno = 11"));
        auto* window = open<fees::frmFeeTypes>(QStringLiteral("frmFeeTypes"));
        // The expected words come from the same helper that names a missing code, so the test does
        // not fix their wording.
        QCOMPARE(window->cmbACC->currentText(), db::goneCodeName(QStringLiteral("ACCMAST"), 11));
        window->cmdOprn.editButton()->click();
        window->Text1->setText(QStringLiteral("3"));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->last()));
        // Text1 was changed so that the save has something to write: nos goes from 1 to 3 while
        // naccno stays 11.
        QCOMPARE(column(QStringLiteral("SELECT naccno, nos FROM FeeTypes")), QStringList{"11|3"});
        window->cmdOprn.editButton()->click();
        // The account is looked up by its text because its place in the list depends on where the
        // entry for the missing account stands.
        window->cmbACC->setCurrentIndex(window->cmbACC->findText(QStringLiteral("FEES INCOME")));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->last()));
        QCOMPARE(column(QStringLiteral("SELECT naccno, nos FROM FeeTypes")), QStringList{"10|3"});
    }

    // Two accounts of one name: a fee type saved again keeps the one it
    // names, not the first of that name.
    void feeTypeKeepsItsAccountOfASharedName()
    {
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, cgroupflag, cacctype, ngroupno) "
                            "VALUES (10, 'FEES INCOME', 'A', 'A', 3), (12, 'FEES INCOME', 'A', 'A', 3)"));
        // The fee type names 12, the second of the two. A save that found the account by its name
        // alone could store 10 instead.
        exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename, naccno, nos) VALUES (4, 'BUS', 12, 1)"));
        auto* window = open<fees::frmFeeTypes>(QStringLiteral("frmFeeTypes"));
        // Both accounts would show this same text, so only the stored number checked at the end
        // tells which one is meant.
        QCOMPARE(window->cmbACC->currentText(), QStringLiteral("FEES INCOME"));
        window->cmdOprn.editButton()->click();
        window->Text1->setText(QStringLiteral("2"));
        window->cmdOprn.saveButton()->click();
        QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->last()));
        QCOMPARE(column(QStringLiteral("SELECT naccno, nos FROM FeeTypes")), QStringList{"12|2"});
    }

    // A fee type is deleted and a class's fees naming it saved at two
    // workstations at once: whichever comes second is refused, and no class
    // fee is left naming a deleted fee type.
    void feeTypeDeletedWhileClassFeesSaved_data()
    {
        // Which of the two saves goes first. The other one then has to fail, so the expected
        // counts differ between the cases.
        QTest::addColumn<bool>("deletionFirst");
        QTest::newRow("deletion first") << true;
        QTest::newRow("class fees first") << false;
    }
    void feeTypeDeletedWhileClassFeesSaved()
    {
        QFETCH(bool, deletionFirst);
        // Changes to a shared database in the same way as feeAccountLinkedMeanwhile: close
        // everything, reset, seed.
        cleanup();
        testsupport::resetSharedDatabase();
        seed();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (4, 'GRADE 4')"));
        exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (4, 'BUS')"));
        // UpdateClassFee reports failure by a result other than 0. It is turned into an exception
        // here so that the helper running both saves can see it, whichever turn this save has.
        const auto saveClassFees = [] {
            fees::ClassFees classFees;
            classFees.ClassID = 4;
            classFees.Fees = {fees::ClassFees::Fee{4, platform::Money::fromValue(120), QVariant(), QStringLiteral("BUS")}};
            if (classFees.UpdateClassFee(modMain::gcnMain()) != 0)
                throw std::runtime_error("the class fees were not saved");
        };
        const auto deleteFeeType = [] { fees::FeeTypes(modMain::gcnMain()).deleteRow(4); };
        testsupport::MessageLog log;
        // The first argument is the save that goes first, the second the one that meets it, and
        // the result tells why the second failed. The lambdas have different types, so both are
        // wrapped in std::function to let the conditional choose between them.
        const QString second = testsupport::saveWhileAnotherSaves(deletionFirst ? std::function<void()>(deleteFeeType)
                                                                                  : std::function<void()>(saveClassFees),
                                                                  deletionFirst ? std::function<void()>(saveClassFees)
                                                                                : std::function<void()>(deleteFeeType));
        QVERIFY(!second.isEmpty());
        const int feeTypes = count(QStringLiteral("SELECT count(*) FROM FeeTypes WHERE nfeeid = 4"));
        const int classFees = count(QStringLiteral("SELECT count(*) FROM ClassFees WHERE nfeeid = 4"));
        // Deletion first leaves neither the fee type nor a class fee; class fees first leaves
        // both. A count of 0 fee types beside 1 class fee is the state that must not arise.
        QCOMPARE(feeTypes, deletionFirst ? 0 : 1);
        QCOMPARE(classFees, deletionFirst ? 0 : 1);
        // The reason is looked for in the messages when the class fees come second. In the other
        // order, a failure of the deletion is enough.
        if (deletionFirst)
            QVERIFY2(log.texts().join(QLatin1Char('/')).contains(QStringLiteral("The fee type \"BUS\" was deleted")),
                     qPrintable(log.texts().join(QLatin1Char('/'))));
    }

    // The number of payments is read whole: stored ("=" and the value) or
    // refused with why, the entry kept.
    void paymentsAreReadWhole_data()
    {
        // What is put in the box and what is expected of it. An outcome that begins with "=" is
        // the stored value; otherwise it is the whole text of the refusal.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome");
        const QString notANumber = QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.");
        const QString range =
            QStringLiteral("The number entered is out of range: the field holds numbers from 0 to 32767.");
        // The value is also far above 32767, but the complaint is about the fraction, so that is
        // checked before the range.
        QTest::newRow("grouped") << "1,250,000.50" << testsupport::notAWholeNumber(QStringLiteral("1,250,000.50"));
        QTest::newRow("a half") << "2.5" << testsupport::notAWholeNumber(QStringLiteral("2.5"));
        QTest::newRow("two points") << "12.50.0" << notANumber.arg("12.50.0");
        QTest::newRow("date") << "31/02/2025" << notANumber.arg("31/02/2025");
        QTest::newRow("negative") << "-5" << "The number entered cannot be below 0.";
        QTest::newRow("seventeen digits") << "12345678901234567" << range;
        // A blank box is not refused: it is stored as 0.
        QTest::newRow("blank") << "" << "=0";
        // Commas between groups of digits are accepted and dropped, so 1,200 is stored as 1200.
        QTest::newRow("grouped thousands") << "1,200" << "=1200";
        QTest::newRow("plain") << "7" << "=7";
    }
    void paymentsAreReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        auto* window = open<fees::frmFeeTypes>(QStringLiteral("frmFeeTypes"));
        window->cmdOprn.newButton()->click();
        QTest::keyClicks(window->txtFeeName, QStringLiteral("games"));
        window->Text1->setText(typed);
        window->cmdOprn.saveButton()->click();
        // For "=1200" the text after the sign, "1200", is compared with the stored column, and the
        // return skips the checks meant for a refusal.
        if (outcome.startsWith(QLatin1Char('='))) {
            QVERIFY2(m_log->messages().isEmpty(), qPrintable(m_log->last()));
            QCOMPARE(column(QStringLiteral("SELECT nos FROM FeeTypes")), QStringList{outcome.mid(1)});
            return;
        }
        QCOMPARE(m_log->texts(), QStringList{outcome});
        // The text stays exactly as typed, so the user can correct it.
        QCOMPARE(window->Text1->text(), typed);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeTypes")), 0);
    }

    // A save whose account look-up fails says why and keeps the entry open.
    void failedAccountLookUpKeepsTheEntry()
    {
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, cgroupflag, cacctype, ngroupno) "
                            "VALUES (10, 'FEES INCOME', 'A', 'A', 3)"));
        auto* window = open<fees::frmFeeTypes>(QStringLiteral("frmFeeTypes"));
        window->cmdOprn.newButton()->click();
        QTest::keyClicks(window->txtFeeName, QStringLiteral("games"));
        // Chosen while the table still exists. The rename comes after the window has filled its
        // list, so it is Save's own query that fails.
        window->cmbACC->setCurrentIndex(0);
        exec(QStringLiteral("ALTER TABLE ACCMAST RENAME TO AccountsGone"));
        window->cmdOprn.saveButton()->click();
        QCOMPARE(m_log->messages().size(), 1);
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        // Save still being enabled shows that the form has not left the entry.
        QVERIFY(window->cmdOprn.saveButton()->isEnabled());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM FeeTypes")), 0);
        // Puts the table back under its own name, so the database has its usual tables again when
        // the test ends.
        exec(QStringLiteral("ALTER TABLE AccountsGone RENAME TO ACCMAST"));
    }

    // The chooser opens with "Account" and no nature, refuses Next without
    // one, and leaves the chosen nature's code; natures are read once.
    void accountTypeChooser()
    {
        // The accounts with ngroupno 0 supply the natures: ASSETS and INCOME. CASH, in group 1, is
        // not offered, hence the count of 2 below.
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, caccnature, ngroupno) VALUES (1, 'ASSETS', 'A', 0)"));
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, caccnature, ngroupno) VALUES (2, 'INCOME', 'I', 0)"));
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, caccnature, ngroupno) VALUES (3, 'CASH', 'A', 1)"));
        fees::frmType window;
        window.show();
        QVERIFY(window.optType[1]->isChecked());
        QCOMPARE(window.dbcNature->currentText(), QString());
        QCOMPARE(window.dbcNature->count(), 2);
        window.cmdNext->click();
        QCOMPARE(m_log->texts(), QStringList{"Select account nature from the list!"});
        // A refused Next leaves the chooser open.
        QVERIFY(window.isVisible());

        // A third nature added while the window exists. Hiding and showing it again still gives 2,
        // so the list is not read on each show.
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, caccnature, ngroupno) VALUES (4, 'DEBTS', 'L', 0)"));
        window.hide();
        window.show();
        QCOMPARE(window.dbcNature->count(), 2);
        window.dbcNature->setCurrentIndex(window.dbcNature->findText(QStringLiteral("INCOME")));
        window.cmdNext->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The code is caccnature of the chosen account: INCOME was stored with "I".
        QCOMPARE(window.natureCode(), QStringLiteral("I"));
        // Only the refusal from before; the accepted Next said nothing.
        QCOMPARE(m_log->texts().size(), 1);
    }

private:
    // Opens the form by its menu item, so the menu is tested along with it. The window is kept in
    // m_window for cleanup to cancel and delete. A missing window ends the whole run with qFatal,
    // because QVERIFY returns without a value and cannot be used in a function that returns a
    // pointer.
    BatchGridForm* openList(const ListWindow& list)
    {
        m_main->clickMenu(list.menuItem);
        auto* window = qobject_cast<BatchGridForm*>(ui::WindowRegistry::instance().openInstance(list.window));
        if (!window)
            qFatal("the window did not open");
        m_window = window;
        return window;
    }

    // Takes the window from the registry without a menu click, so it has to be shown here. The
    // cast also yields null if the name belongs to another class, and that ends the run too.
    template <typename Window>
    Window* open(const QString& name)
    {
        auto* window = qobject_cast<Window*>(ui::WindowRegistry::instance().instanceOf(name));
        if (!window)
            qFatal("the window did not open");
        window->show();
        m_window = window;
        return window;
    }

    // Must follow a reset of the database. The location code and the rows are in place before the
    // main window is built, and the log is created last, so it starts with no messages from that
    // building.
    void seed()
    {
        modMain::gnLocCode = 1;
        // Names recorded for an earlier window would spoil the check that opening a form adds
        // exactly one.
        m_modal.clear();
        // TUITION goes in before LIBRARY, which gives them the ids 1 and 2 that the tests use in
        // their statements and selections.
        exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('TUITION')"));
        exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('LIBRARY')"));
        exec(QStringLiteral("INSERT INTO m_reduction_plan (rdp_long_text) VALUES ('TUITION')"));
        exec(QStringLiteral("INSERT INTO m_reduction_plan (rdp_long_text) VALUES ('LIBRARY')"));
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_log = std::make_unique<testsupport::MessageLog>();
    }

    // Opened through its menu like the lists, but not kept in m_window, so cleanup does not handle
    // this window by itself.
    fees::frmFeeAccounts* openFeeAccounts()
    {
        m_main->clickMenu(QStringLiteral("mnuFeeAccounts"));
        auto* window = qobject_cast<fees::frmFeeAccounts*>(ui::WindowRegistry::instance().openInstance("frmFeeAccounts"));
        if (!window)
            qFatal("the window did not open");
        return window;
    }

    // For the fee account tests: two classes of one level, with the level stored before the
    // classes that name it. The tests select them by the ids 4 and 5.
    void prepareClasses()
    {
        exec(QStringLiteral("INSERT INTO Levels (nLevelID, vLevelName) VALUES (1, 'PRIMARY')"));
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sClassName, nLevelID) VALUES (4, 'O''BRIEN HALL', 1)"));
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sClassName, nLevelID) VALUES (5, 'GRADE 5', 1)"));
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
    // A QPointer turns null when the window is destroyed elsewhere, so cleanup cannot delete it
    // twice.
    QPointer<QWidget> m_window;
    // Filled by the recorder that init installs, so it has to live as long as the test object and
    // is emptied, not replaced, by seed.
    QStringList m_modal;
};

} // namespace tst_fee_types

// The class with Q_OBJECT is defined in this source file and not in a header, so the code
// generated by moc has to be included below, after the class is complete.
SCHOOL_TEST_MAIN(tst_fee_types::FeeTypesTest)
#include "tst_fee_types.moc"
