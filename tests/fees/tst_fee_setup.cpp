#include "fees/class_fees.h"
#include "fees/control_window.h"
#include "fees/fee_setup_records.h"
#include "fees/fee_setup_window.h"
#include "platform/db/database.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "staff/refused_inserts.h"
#include "support/cell_typing.h"
#include "support/concurrent_work.h"
#include "support/list_answers.h"
#include "support/table_widget_rows.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

namespace tst_fee_setup {

using ui::BatchGridForm;

namespace {

// Values go in as bound parameters in the order of the question marks, so a text with an
// apostrophe needs no escaping when it is passed this way.
void exec(const QString& sql, const QVariantList& params = {})
{
    modMain::gcnMain().exec(sql, params);
}

// Every row of a query as its values joined by "|".
QStringList rowsOf(const QString& sql, const QVariantList& params = {})
{
    // A database Null comes out as the word "null" and an empty text as nothing between two bars,
    // so an expected row can tell the two apart. For example, "0|null|null" is a row with two
    // Nulls, while "0||" has two empty texts.
    QStringList rows;
    QSqlQuery query = modMain::gcnMain().exec(sql, params);
    while (query.next()) {
        QStringList values;
        for (int c = 0; c < query.record().count(); ++c)
            values << (query.value(c).isNull() ? QStringLiteral("null") : query.value(c).toString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Amounts are read as whole cents, which keeps decimals out of the comparison: a stored 25.5 reads
// as 2550. The rows are sorted by year, class and fee type, so expected lists follow that order
// and not the order of entry.
QStringList feeLinks()
{
    return rowsOf(QStringLiteral("SELECT nfkYearID, nfkClassID, nfkFeeTypeID, CAST(nAmount * 100 AS INTEGER), vSymbol"
                                 " FROM Fee_Class_Link ORDER BY nfkYearID, nfkClassID, nfkFeeTypeID"));
}

// Months are sorted as text, not by calendar: "-" comes before "January" and "January" before
// "September". The grid uses another order, so the two lists cannot be compared line by line.
QStringList planRows()
{
    return rowsOf(QStringLiteral("SELECT nfkYearID, vFeeMonth, vFeeDescription FROM m_installment_plan_level"
                                 " ORDER BY nfkYearID, vFeeMonth"));
}

// The key lists of the fee setup windows.
ui::LookupCombo* yearList(const BatchGridForm* window)
{
    // The list is found by its object name, and findChild gives null when the window has no such
    // child. Use classList below on the class fee window alone, as openYearOne does.
    return window->findChild<ui::LookupCombo*>(QStringLiteral("dbcYear"));
}
ui::LookupCombo* classList(const BatchGridForm* window)
{
    return window->findChild<ui::LookupCombo*>(QStringLiteral("dbcClass"));
}

// The grid's shown cells, a row a text.
QStringList shownRows(const QTableWidget* grid)
{
    return testsupport::visibleCellRows(grid);
}

// Types into a cell as the user does and ends with Enter.
void type(QTableWidget* grid, int row, int column, const QString& text)
{
    testsupport::typeIntoCell(grid, row, column, text, true);
}

// Clicks a cell and types into it key by key as the user does, ending with Enter.
void typeWithKeys(QTableWidget* grid, int row, int column, const QString& text)
{
    // The click makes the cell current and gives the grid the focus. The focus widget is asked for
    // again at each key, because the first key opens an editor that takes the focus and must
    // receive the rest of the text.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
    for (const QChar key : text)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    // Return goes to whatever holds the focus now, normally the open editor, and so commits the
    // typed text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Clicks the "..." at the right end of a cell, as the user does.
void clickCellButton(QTableWidget* grid, int row, int column)
{
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // grid. The point lies 6 pixels inside the right edge, at mid height, where the button is
    // drawn; a narrower button or a wider margin would need another offset.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 6, cell.center().y()));
}

using testsupport::ListAnswers;

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// no row sees what another one stored. A slot whose name ends in _data supplies the rows of the
// test named before the suffix, and QFETCH reads them by column name.
class FeeSetupTest : public QObject {
    Q_OBJECT
private slots:
    // Builds the same small school for each run: two years, two classes, three fee types, three
    // class fees and one plan month per year. Many expected values below rest on these rows, so a
    // change here has to be carried through the tests.
    void init()
    {
        testsupport::resetDatabase();
        // The signed-in year. The windows open with it already chosen, which is why tests of a
        // missing year first clear the year list.
        modMain::gnYearId = 1;
        exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?), (?, ?, ?, ?)"),
             {1, QStringLiteral("2024-2025"), QDate(2024, 9, 1), QDate(2025, 6, 30), 2, QStringLiteral("2025-2026"),
              QDate(2025, 9, 1), QDate(2026, 6, 30)});
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (3, 'Grade 3'), (4, 'Grade 4')"));
        exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('TUITION'), ('PARENTS'' DAY'), ('BUS')"));
        // The database hands out the fee ids, so they are looked up and not assumed. The id of BUS
        // is not kept: it was inserted right after PARENTS' DAY, and the tests take it as
        // m_parents + 1.
        m_tuition = modMain::gcnMain().scalar(QStringLiteral("SELECT nFeeId FROM m_Fee_Master WHERE vFeeDesc = 'TUITION'")).toInt();
        m_parents = modMain::gcnMain().scalar(QStringLiteral("SELECT nFeeId FROM m_Fee_Master WHERE vFeeDesc = 'PARENTS'' DAY'")).toInt();
        // Class 3 has a fee in both years and class 4 in year 1 alone. The different amounts (100,
        // 300, 400) show which key a grid was loaded for, and year 2 with class 4 stays empty for
        // tests that need a blank grid.
        exec(QStringLiteral("INSERT INTO Fee_Class_Link (nfkYearID, nfkClassID, nfkFeeTypeID, nAmount, vSymbol) VALUES"
                            " (1, 3, ?, 100, 'USD'), (2, 3, ?, 300, 'USD'), (1, 4, ?, 400, 'USD')"),
             {m_tuition, m_tuition, m_tuition});
        exec(QStringLiteral("INSERT INTO m_installment_plan_level (nfkYearID, vFeeMonth, vFeeDescription) VALUES"
                            " (1, 'September', 'FIRST TERM'), (2, 'September', 'NEXT YEAR')"));
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_log = std::make_unique<testsupport::MessageLog>();
        m_lists = std::make_unique<ListAnswers>();
    }

    // The windows go first and the main window last, since it is their parent. The log is still
    // there while they close, so a message given at that moment has somewhere to go.
    void cleanup()
    {
        // An enabled Cancel marks an entry still open, for instance after a failed check ended a
        // test early. It has to be cancelled before close(), because a window with an open entry
        // refuses to close. The pointer is null if the test opened no such window or it has since
        // been deleted.
        if (m_window && m_window->cmdCancel->isEnabled())
            m_window->cmdCancel_Click();
        if (m_window)
            m_window->close();
        if (m_control)
            m_control->close();
        m_lists.reset();
        m_log.reset();
        m_main.reset();
    }

    // The menu items open the three windows, modally over the main window.
    void menuItemsOpenTheWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("class fees") << QStringLiteral("mnuClsFeeSetup") << QStringLiteral("frmFeeSet");
        QTest::newRow("fee plan") << QStringLiteral("mnuFeePlan") << QStringLiteral("frmFeeInst");
        QTest::newRow("numbering") << QStringLiteral("mnuControlNumGen") << QStringLiteral("frmControl");
    }
    void menuItemsOpenTheWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        // Opening goes through the menu item, so a wrong item name or a missing connection fails
        // here as well. The window is then fetched from the registry by its own name.
        m_main->clickMenu(item);
        QWidget* opened = ui::WindowRegistry::instance().openInstance(window);
        QVERIFY(opened);
        QCOMPARE(opened->parentWidget(), m_main.get());
        opened->close();
    }

    // The class fees of the chosen year and class; a fee from the list with
    // an amount typed is inserted, a changed amount updated, a lower-case
    // currency stored in capitals and a missing one as "-"; every other key stays.
    void classFeesSavedUnderTheLoadedKey()
    {
        // In the grid, column 3 holds the fee type, 4 the amount and 5 the currency. The test
        // walks one full entry, with a changed row, a complete new row and a row with a fee and
        // nothing else, and then moves to other keys.
        auto* window = openFeeSet();
        yearList(window)->selectId(1);
        classList(window)->selectId(3);
        QTableWidget* grid = window->grid();
        QCOMPARE(shownRows(grid), QStringList{QStringLiteral("TUITION|100.00|USD")});

        window->cmdNew->click();
        QCOMPARE(window->mode(), BatchGridForm::Mode::Adding);
        // Add Row keeps the stored row and puts one blank line below it, so the new line is row 1.
        QCOMPARE(grid->rowCount(), 2);
        // cellButton_Click works on the current row, so the cell is made current first. The choice
        // is queued before the call, because the list opens and is answered inside it.
        grid->setCurrentCell(1, 3);
        m_lists->choose(QStringLiteral("PARENTS' DAY"));
        window->cellButton_Click(3);
        // Nothing chosen yet on the new-row line: the list opens and fills the row without a word.
        QVERIFY2(m_log->texts().isEmpty(), qPrintable(m_log->last()));
        type(grid, 1, 4, QStringLiteral("25.5"));
        type(grid, 1, 5, QStringLiteral("usd"));
        // Row 2 exists because choosing a fee on the last line adds a further blank line below it.
        grid->setCurrentCell(2, 3);
        m_lists->choose(QStringLiteral("BUS"));
        window->cellButton_Click(3);
        // This changes a row that is already stored, so the one save has to update a fee and
        // insert two others.
        type(grid, 0, 4, QStringLiteral("120"));
        // Drops whatever the typing may have logged, so that the comparison below sees the
        // messages of Save alone.
        m_log->clear();
        window->cmdSave->click();

        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Record Saved Successfully")});
        QCOMPARE(m_log->messages().last().title, QStringLiteral("FEE CLASS SETUP"));
        QCOMPARE(window->mode(), BatchGridForm::Mode::Browsing);
        const int bus = m_parents + 1;
        // Fees of 120 and 25.5 read as 12000 and 2550 cents. BUS was given neither amount nor
        // currency and is stored as 0 and "-". The rows of class 4 and of year 2 are the seeded
        // ones, which shows that the save touched no other key.
        QCOMPARE(feeLinks(), (QStringList{QStringLiteral("1|3|%1|12000|USD").arg(m_tuition),
                                          QStringLiteral("1|3|%1|2550|USD").arg(m_parents),
                                          QStringLiteral("1|3|%1|0|-").arg(bus),
                                          QStringLiteral("1|4|%1|40000|USD").arg(m_tuition),
                                          QStringLiteral("2|3|%1|30000|USD").arg(m_tuition)}));

        // Another year or class shows its own rows; a save there writes under it.
        yearList(window)->selectId(2);
        // Changing one list reloads the grid at once for the pair now chosen: first year 2 with
        // class 3, then year 2 with class 4, which has no fees, then year 1 with class 4.
        QCOMPARE(shownRows(grid), QStringList{QStringLiteral("TUITION|300.00|USD")});
        classList(window)->selectId(4);
        QCOMPARE(shownRows(grid), QStringList());
        yearList(window)->selectId(1);
        QCOMPARE(shownRows(grid), QStringList{QStringLiteral("TUITION|400.00|USD")});
        window->cmdEdit->click();
        type(grid, 0, 4, QStringLiteral("450"));
        window->cmdSave->click();
        QVERIFY(feeLinks().contains(QStringLiteral("1|4|%1|45000|USD").arg(m_tuition)));
        // Three seeded rows and two added ones: the edit of class 4 updated its row and added
        // none.
        QCOMPARE(feeLinks().size(), 5);
    }

    // A fee amount is taken as typed or refused with why: the editor stays
    // open on a text that is no amount, Save is refused while it does, and
    // the stored fee is never left at 0 or cut to its first digits.
    void classFeeAmountsAsTyped_data()
    {
        // An empty refusal means that the amount is accepted. For a refused one storedCents is
        // 10000, the seeded 100.00, so the check also proves that the old fee survived.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("storedCents");
        // Commas between digits are dropped, so 1,250.50 becomes 125050 cents.
        QTest::newRow("grouped") << "1,250.50" << "" << 125050;
        // A third decimal is rounded to the cent and not cut off: 12.345 becomes 12.35, stored as
        // 1235.
        QTest::newRow("third decimal") << "12.345" << "" << 1235;
        QTest::newRow("two points") << "12.50.0"
                                    << "\"12.50.0\" is not an amount: type digits with at most one decimal point."
                                    << 10000;
        QTest::newRow("sign inside") << "12-5" << "\"12-5\" is not an amount: type digits with at most one decimal point."
                                     << 10000;
        // Eleven digits before the point are one more than the field's limit of 9999999999.99
        // allows.
        QTest::newRow("beyond the column")
            << "12345678901"
            << "The number entered is out of range: the field holds numbers from -9999999999.99 to 9999999999.99." << 10000;
    }
    void classFeeAmountsAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(int, storedCents);
        auto* window = openFeeSet();
        yearList(window)->selectId(1);
        classList(window)->selectId(3);
        window->cmdEdit->click();
        QTableWidget* grid = window->grid();
        m_log->clear();
        type(grid, 0, 4, typed);
        if (refusal.isEmpty()) {
            QVERIFY2(m_log->texts().isEmpty(), qPrintable(m_log->last()));
        } else {
            QCOMPARE(m_log->texts(), QStringList{refusal});
            // A widget on the current index means that the cell's editor is still open, with the
            // refused text in it.
            QVERIFY(grid->indexWidget(grid->currentIndex()));
            m_log->clear();
        }
        QTest::mouseClick(window->cmdSave, Qt::LeftButton);
        // Save repeats the refusal in its own words, naming the row counted from 1 and the column
        // by its heading: grid row 0 is "row 1".
        if (refusal.isEmpty())
            QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Record Saved Successfully")});
        else
            QCOMPARE(m_log->texts(), QStringList{QStringLiteral("\"%1\" in row 1, column \"Fee Amount\" is not a valid "
                                                                "value. Correct it or clear the cell.")
                                                     .arg(typed)});
        QVERIFY(feeLinks().contains(QStringLiteral("1|3|%1|%2|USD").arg(m_tuition).arg(storedCents)));
    }

    // The messages of the class fee window, each where it belongs.
    void classFeeMessages()
    {
        auto* window = openFeeSet();
        yearList(window)->setCurrentIndex(-1); // the window opens on the signed-in year
        classList(window)->selectId(3);
        // The wording depends on the step: choosing a class without a year says "Please select the
        // Year", while Add Row below says "Select the Year".
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Please select the Year before proceeding")});
        QCOMPARE(window->grid()->rowCount(), 0);
        m_log->clear();
        classList(window)->setCurrentIndex(-1);
        window->cmdNew->click();
        window->cmdEdit->click();
        window->cmdDelete->click();
        // Add Row stops at the first missing key, the year, while Edit and Del Row name both keys
        // in one message. Clearing the class list just before adds no message of its own.
        QCOMPARE(m_log->texts(), (QStringList{QStringLiteral("Select the Year before proceeding"),
                                              QStringLiteral("Please select Class and Year before proceeding"),
                                              QStringLiteral("Please select Class and Year before proceeding")}));
        // With the year shown, Add Row names the class it still needs.
        yearList(window)->selectId(1);
        m_log->clear();
        window->cmdNew->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Select the Class before proceeding")});
        QCOMPARE(m_log->messages().first().title, QStringLiteral("FEE CLASS SETUP"));

        classList(window)->selectId(3);
        m_log->clear();
        window->cmdNew->click();
        // A fee type already on a row is refused and changes nothing.
        window->grid()->setCurrentCell(1, 3);
        // TUITION is the fee of the stored row 0, so choosing it again on row 1 makes a duplicate.
        m_lists->choose(QStringLiteral("TUITION"));
        window->cellButton_Click(3);
        QCOMPARE(m_log->last(), QStringLiteral("Fee Type Already Defined"));
        // Two bars and no text are the three empty cells of the new line. value(1) gives an empty
        // text if the row is gone, so a lost row fails the comparison instead of ending the
        // program.
        QCOMPARE(shownRows(window->grid()).value(1), QStringLiteral("||"));
        // A row given an amount but no fee cannot be left for a button.
        type(window->grid(), 1, 4, QStringLiteral("5"));
        // Puts the current cell back on the unfinished row after the Enter of the typing, since
        // the check is made on the row being left.
        window->grid()->setCurrentCell(1, 4);
        m_log->clear();
        window->cmdSave->click();
        window->cmdCancel->click();
        // Save and Cancel each give the message once and neither goes through, so the window is
        // still in its adding mode.
        QCOMPARE(m_log->texts(), (QStringList{QStringLiteral("Fee Type cannot be empty"), QStringLiteral("Fee Type cannot be empty")}));
        QCOMPARE(window->mode(), BatchGridForm::Mode::Adding);
        // Closing is refused until the entry is saved or cancelled.
        m_log->clear();
        QVERIFY(!window->close());
        QCOMPARE(m_log->messages().size(), 1);
        QCOMPARE(m_log->messages().first().icon, ui::MsgIcon::Critical);
        // Row 0 is complete, so from there Cancel is let through. Without this move it would be
        // refused again, as it was above.
        window->grid()->setCurrentCell(0, 3);
        window->cmdCancel->click();
        QCOMPARE(window->grid()->rowCount(), 0);
        // The three seeded fees: neither the half-filled row nor the refused duplicate reached the
        // table.
        QCOMPARE(feeLinks().size(), 3);

        // Del Row asks, deletes the current fee at once and reads the rows again.
        classList(window)->selectId(4);
        window->grid()->setCurrentCell(0, 3);
        m_log->clear();
        // The answer is queued before the click because the question is asked, and waits for its
        // answer, inside it.
        m_log->answerNext(ui::MsgAnswer::Yes);
        window->cmdDelete->click();
        QCOMPARE(m_log->texts(), (QStringList{QStringLiteral("Do you want to delete this record?"),
                                              QStringLiteral("Record Deleted Successfully")}));
        QCOMPARE(window->grid()->rowCount(), 0);
        QCOMPARE(feeLinks(), (QStringList{QStringLiteral("1|3|%1|10000|USD").arg(m_tuition),
                                          QStringLiteral("2|3|%1|30000|USD").arg(m_tuition)}));
        m_log->clear();
        // On an empty grid no question is asked, so no answer is queued here.
        window->cmdDelete->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("There are no records to delete")});
    }

    // Cancel empties the class fees' grid and shows the fee plan's stored
    // rows again (a row begun and typed is dropped), and leaves every button
    // working: Add Row (its button and Alt+A), Edit and Del Row show the
    // stored rows of the year and class still chosen.
    void buttonsWorkAfterCancel_data()
    {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("cancelShowsStored");
        QTest::newRow("class fees") << false << false;
        QTest::newRow("fee plan") << true << true;
    }
    void buttonsWorkAfterCancel()
    {
        QFETCH(bool, plan);
        QFETCH(bool, cancelShowsStored);
        // Both windows are handled through their common base, so one test body serves both and the
        // data row says where they differ: cancelShowsStored is false for the class fees and true
        // for the plan.
        BatchGridForm* window = openYearOne(plan);
        QVERIFY(testsupport::showActive(window));
        QTableWidget* grid = window->grid();
        const QStringList stored = shownRows(grid);
        QCOMPARE(stored.size(), 1);
        const QStringList storedPlan = planRows();
        // Cancels without a message and checks the mode and the grid afterwards. A failed check
        // inside this lambda leaves the lambda and not the test, so later lines still run and may
        // report follow-on failures.
        auto cancel = [&] {
            QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
            QVERIFY2(m_log->texts().isEmpty(), qPrintable(m_log->last()));
            QCOMPARE(window->mode(), BatchGridForm::Mode::Browsing);
            QCOMPARE(grid->rowCount(), cancelShowsStored ? int(stored.size()) : 0);
            QCOMPARE(shownRows(grid), cancelShowsStored ? stored : QStringList());
        };

        QTest::mouseClick(window->cmdNew, Qt::LeftButton);
        // Typing is done on the plan alone: a class fee row with an amount but no fee would not
        // let Cancel through, whereas a plan row with a description and no month may be left.
        if (plan)
            type(grid, 1, 2, QStringLiteral("second term"));
        cancel();
        QCOMPARE(planRows(), storedPlan);
        // For the class fees the grid is empty at this point, so Add Row has to read the stored
        // row again before it adds its blank line: 1 + 1 = 2 rows.
        QTest::mouseClick(window->cmdNew, Qt::LeftButton);
        QCOMPARE(window->mode(), BatchGridForm::Mode::Adding);
        QCOMPARE(shownRows(grid).mid(0, 1), stored);
        QCOMPARE(grid->rowCount(), 2);
        cancel();
        // The key goes to the window and not to a button, so it has to find Add Row through the
        // window's mnemonics. That needs the window to be active, which showActive saw to above.
        QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::AltModifier);
        // A mnemonic clicks its button after a short while.
        QTRY_COMPARE(window->mode(), BatchGridForm::Mode::Adding);
        QCOMPARE(grid->rowCount(), 2);
        cancel();
        QTest::mouseClick(window->cmdEdit, Qt::LeftButton);
        QCOMPARE(window->mode(), BatchGridForm::Mode::Editing);
        QCOMPARE(shownRows(grid), stored);
        cancel();
        // Answering No shows that Del Row brings the stored row back after a cancel and then
        // leaves it alone.
        m_log->answerNext(ui::MsgAnswer::No);
        QTest::mouseClick(window->cmdDelete, Qt::LeftButton);
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Do you want to delete this record?")});
        QCOMPARE(shownRows(grid), stored);
        // Answered Yes, Del Row deletes the stored row at once.
        m_log->clear();
        m_log->answerNext(ui::MsgAnswer::Yes);
        QTest::mouseClick(window->cmdDelete, Qt::LeftButton);
        QCOMPARE(m_log->last(), QStringLiteral("Record Deleted Successfully"));
        QCOMPARE(grid->rowCount(), 0);
    }

    // A new row's cells are filled in any order: a list opened from a cell
    // says nothing of the row's other cells; a row left blank is told of when
    // it is left for a button.
    void cellsFilledInAnyOrder_data()
    {
        // The column says which cell's list is opened first, row is the new line as shown
        // afterwards, and required is the message at Save; an empty one means that the save
        // succeeds.
        QTest::addColumn<bool>("plan");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("required");
        QTest::newRow("class fees, currency first") << false << 5 << "USD" << "||USD" << "Fee Type cannot be empty";
        // A fee alone is enough for a class fee row: the amount and the currency may stay blank,
        // as the save test above shows with 0 and "-".
        QTest::newRow("class fees, fee first") << false << 3 << "BUS" << "BUS||" << "";
        // The plan grid shows two cells a row, month and description, hence the single bar in
        // "January|".
        QTest::newRow("fee plan, month first") << true << 1 << "January" << "January|" << "Description cannot be empty";
    }
    void cellsFilledInAnyOrder()
    {
        QFETCH(bool, plan);
        QFETCH(int, column);
        QFETCH(QString, choice);
        QFETCH(QString, row);
        QFETCH(QString, required);
        BatchGridForm* window = openYearOne(plan);
        QVERIFY(testsupport::showActive(window));
        QTableWidget* grid = window->grid();
        QTest::mouseClick(window->cmdNew, Qt::LeftButton);
        m_lists->choose(choice);
        // Row 0 is the stored row and row 1 the blank line that Add Row has just put below it.
        clickCellButton(grid, 1, column);
        // One click opens one list. Together with the empty log this shows that the list came up
        // without complaint about cells still blank.
        QCOMPARE(m_lists->shown, 1);
        QVERIFY2(m_log->texts().isEmpty(), qPrintable(m_log->last()));
        QCOMPARE(shownRows(grid).value(1), row);
        QTest::mouseClick(window->cmdSave, Qt::LeftButton);
        QCOMPARE(m_log->texts(), required.isEmpty() ? QStringList{QStringLiteral("Record Saved Successfully")}
                                                    : QStringList{required});
    }

    // Every row's currency is chosen from its own "...", also once a later
    // row has been begun, and saved with its row.
    void everyRowsCurrencyIsChosen()
    {
        // Year 2 with class 4 has no stored fees, so the first new line is row 0 and not row 1 as
        // in the other tests.
        auto* window = openFeeSet();
        yearList(window)->selectId(2);
        classList(window)->selectId(4);
        QVERIFY(testsupport::showActive(window));
        QTableWidget* grid = window->grid();
        QTest::mouseClick(window->cmdNew, Qt::LeftButton);
        m_lists->choose(QStringLiteral("BUS"));
        clickCellButton(grid, 0, 3);
        // Choosing the fee on the last line has added the next blank one, which the clicks on row
        // 1 below rely on.
        QCOMPARE(grid->rowCount(), 2);
        typeWithKeys(grid, 0, 4, QStringLiteral("12"));
        m_lists->choose(QStringLiteral("TUITION"));
        clickCellButton(grid, 1, 3);
        m_lists->choose(QStringLiteral("USD"));
        // Back to row 0 after row 1 has been begun: the choice must land in the row that was
        // clicked and not in the newest one.
        clickCellButton(grid, 0, 5);
        // A cell being typed into keeps its "..." too, and the choice replaces the typing.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 5)).center());
        // One typed letter opens the editor over the cell. The "e" must be gone once the currency
        // is chosen, so the row ends with USD.
        QTest::keyClick(QApplication::focusWidget(), 'e');
        QVERIFY(grid->indexWidget(grid->model()->index(1, 5)));
        m_lists->choose(QStringLiteral("USD"));
        clickCellButton(grid, 1, 5);
        // Two fees and two currencies were chosen, so four lists were opened and no click on a
        // button was lost.
        QCOMPARE(m_lists->shown, 4);
        // The first two rows only, since a blank line follows them. The amount of TUITION was
        // never typed and shows as empty here, but is stored as 0.
        QCOMPARE(shownRows(grid).mid(0, 2), (QStringList{QStringLiteral("BUS|12.00|USD"), QStringLiteral("TUITION||USD")}));
        m_log->clear();
        QTest::mouseClick(window->cmdSave, Qt::LeftButton);
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Record Saved Successfully")});
        QCOMPARE(feeLinks().filter(QStringLiteral("2|4|")),
                 (QStringList{QStringLiteral("2|4|%1|0|USD").arg(m_tuition), QStringLiteral("2|4|%1|1200|USD").arg(m_parents + 1)}));
    }

    // The fee plan: months from the list, descriptions in capitals and with
    // apostrophes; two rows of one month are stored as one, the lower winning;
    // a row without a month is stored under "-".
    void feePlanSaves()
    {
        // Column 1 of the plan grid is the month and column 2 the description. The entry uses rows
        // 1 to 3 below the stored September row, and each begun row makes room for the next.
        auto* window = openFeeInst();
        QTableWidget* grid = window->grid();
        yearList(window)->setCurrentIndex(-1); // the window opens on the signed-in year
        window->cmdNew->click();
        window->cmdEdit->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Select the Year before proceeding")});
        yearList(window)->selectId(1);
        QCOMPARE(shownRows(grid), QStringList{QStringLiteral("September|FIRST TERM")});
        m_log->clear();
        window->cmdNew->click();
        grid->setCurrentCell(1, 1);
        m_lists->choose(QStringLiteral("January"));
        window->cellButton_Click(1);
        type(grid, 1, 2, QStringLiteral("parents' day term"));
        grid->setCurrentCell(2, 1);
        // The same month as in row 1: the window accepts it without a word, and the save settles
        // which of the two is kept.
        m_lists->choose(QStringLiteral("January"));
        window->cellButton_Click(1);
        type(grid, 2, 2, QStringLiteral("o'brien's term"));
        type(grid, 3, 2, QStringLiteral("no month"));
        type(grid, 0, 2, QStringLiteral("first"));
        m_log->clear();
        window->cmdSave->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Record Saved Successfully")});
        QCOMPARE(m_log->messages().last().title, QStringLiteral("FEE INSTALLMENTS SETUP"));
        // Five rows were on hand, four in the grid and one of year 2, and four are stored: the two
        // January rows became one with the lower row's text. The row typed without a month is kept
        // under "-".
        QCOMPARE(planRows(), (QStringList{QStringLiteral("1|-|NO MONTH"), QStringLiteral("1|January|O'BRIEN'S TERM"),
                                          QStringLiteral("1|September|FIRST"), QStringLiteral("2|September|NEXT YEAR")}));
        // A second save of the month-less row updates it.
        yearList(window)->selectId(2);
        // Going to year 2 and back makes the grid read the stored rows again, so it shows what was
        // saved and not what was typed.
        yearList(window)->selectId(1);
        // The grid puts January before September and the month-less row last, while planRows puts
        // "-" first. That is why row 2 is the one edited next.
        QCOMPARE(shownRows(grid), (QStringList{QStringLiteral("January|O'BRIEN'S TERM"), QStringLiteral("September|FIRST"),
                                               QStringLiteral("-|NO MONTH")}));
        window->cmdEdit->click();
        type(grid, 2, 2, QStringLiteral("still none"));
        window->cmdSave->click();
        QVERIFY(planRows().contains(QStringLiteral("1|-|STILL NONE")));
        // Still three rows of year 1 and one of year 2, so "-" is matched as a key like a month
        // and a new save does not add a second such row.
        QCOMPARE(planRows().size(), 4);
        // A blank description cannot be left for a button.
        window->cmdEdit->click();
        // A single space counts as blank, so the text must be trimmed before it is checked.
        type(grid, 1, 2, QStringLiteral(" "));
        grid->setCurrentCell(1, 2);
        m_log->clear();
        window->cmdSave->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Description cannot be empty")});
    }

    // Del Row of a month that saved invoices of the year name: the month
    // stays and the window says why; the same month of another year goes.
    void planMonthOfSavedInvoicesStays()
    {
        // The invoice names year 1 and September, the key of a seeded plan row. The year has to
        // match too: year 2 has a September of its own that no invoice uses.
        exec(QStringLiteral("INSERT INTO facParentFeeDetails (nYearID, dInvDate, nfkAccCode, nFeeTerm, nPreviousBalance, "
                            "InterestPercent, nTotalFeeCharged, vInvoiceNumber, vForMonth) "
                            "VALUES (1, ?, 501, 100, 0, 0, 100, 'INV/1', 'September')"),
             {QDate(2024, 10, 1)});
        BatchGridForm* window = openYearOne(true);
        window->grid()->setCurrentCell(0, 1);
        m_log->answerNext(ui::MsgAnswer::Yes);
        window->cmdDelete->click();
        // last() is used because the question comes first in the log: the refusal is given after
        // the user has already answered Yes.
        QCOMPARE(m_log->last(), QStringLiteral("The fee plan month \"September\" is used by invoices: it cannot be deleted."));
        QCOMPARE(m_log->messages().last().title, QStringLiteral("FEE INSTALLMENTS SETUP"));
        QCOMPARE(planRows(), (QStringList{QStringLiteral("1|September|FIRST TERM"), QStringLiteral("2|September|NEXT YEAR")}));
        yearList(window)->selectId(2);
        window->grid()->setCurrentCell(0, 1);
        m_log->answerNext(ui::MsgAnswer::Yes);
        window->cmdDelete->click();
        QCOMPARE(m_log->last(), QStringLiteral("Record Deleted Successfully"));
        QCOMPARE(planRows(), QStringList{QStringLiteral("1|September|FIRST TERM")});
    }

    // A save refused at its last statement leaves the stored rows as they were
    // and the entry open to be corrected.
    void failedSaveLeavesTheOldRows_data() { addWindowRows(); }
    // Runs once on each window. The entry changes the stored row and adds a new one, so the save
    // has work to undo when an insert is refused.
    void failedSaveLeavesTheOldRows()
    {
        QFETCH(bool, plan);
        BatchGridForm* window = plan ? openFeeInst() : openFeeSet();
        // The key lists come in the order year, class. The fee plan has no class to choose, so the
        // second list is touched for the class fees alone.
        window->keyLists().at(0)->setCurrentIndex(window->keyLists().at(0)->indexOfId(1));
        if (!plan)
            window->keyLists().at(1)->setCurrentIndex(window->keyLists().at(1)->indexOfId(3));
        // The column typed into: the description of the plan or the amount of the class fees.
        const int described = plan ? 2 : 4;
        const QStringList before = plan ? planRows() : feeLinks();
        // From here on inserts into the window's table fail. The rows to compare with were read
        // just before, and the window has already loaded its own.
        stafftest::refuseInserts(plan ? QStringLiteral("m_installment_plan_level") : QStringLiteral("Fee_Class_Link"));
        window->cmdNew->click();
        type(window->grid(), 0, described, QStringLiteral("77"));
        window->grid()->setCurrentCell(1, plan ? 1 : 3);
        m_lists->choose(plan ? QStringLiteral("March") : QStringLiteral("BUS"));
        window->cellButton_Click(plan ? 1 : 3);
        type(window->grid(), 1, described, QStringLiteral("9"));
        m_log->clear();
        window->cmdSave->click();

        QCOMPARE(plan ? planRows() : feeLinks(), before);
        // One message and not two: the failure is reported once and no success message follows it.
        QCOMPARE(m_log->messages().size(), 1);
        QVERIFY(m_log->last() != QStringLiteral("Record Saved Successfully"));
        QCOMPARE(window->mode(), BatchGridForm::Mode::Adding);
        // The stored row, the new row and the blank line after it are all still there, so the user
        // can correct the entry and save again.
        QCOMPARE(window->grid()->rowCount(), 3);
    }

    // The numbering settings: the checks in their order, with their focus.
    void controlChecks_data()
    {
        // An option of -1 clicks no button, and year says whether the year list is filled. A data
        // row leaves out what its message names; the first leaves out everything, to show which
        // check comes first.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("postfix");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("year");
        QTest::addColumn<QString>("increment");
        QTest::addColumn<QString>("message");
        // Increment and year are missing as well, but the starting number is checked before them
        // and the checks stop at the first failure.
        QTest::newRow("no option") << -1 << "" << "" << "" << false << "" << "Starting number cannot be blank";
        QTest::newRow("prefix") << 1 << "" << "" << "1" << true << "1" << "Prefix cannot be blank";
        QTest::newRow("postfix") << 2 << "" << "" << "1" << true << "1" << "Postfix cannot be blank";
        // Option 3 needs both texts: the prefix is given here and the missing postfix alone is
        // enough for the refusal. Option 1 needs the prefix, 2 the postfix and 0 neither.
        QTest::newRow("both") << 3 << "INV" << "" << "1" << true << "1" << "Prefix/Postfix cannot be blank";
        QTest::newRow("year") << 0 << "" << "" << "1" << false << "1" << "Year cannot be blank";
        QTest::newRow("increment") << 0 << "" << "" << "1" << true << "" << "Last increment number cannot be blank";
    }
    void controlChecks()
    {
        QFETCH(int, option);
        QFETCH(QString, prefix);
        QFETCH(QString, postfix);
        QFETCH(QString, start);
        QFETCH(bool, year);
        QFETCH(QString, increment);
        QFETCH(QString, message);
        fees::frmControl* window = openControl();
        window->cmdNew->click();
        if (option >= 0)
            window->optPS.at(option)->click();
        window->txtPrefix->setText(prefix);
        window->txtPostfix->setText(postfix);
        window->txtStNum->setText(start);
        if (year)
            window->dcbCntrctType->selectId(1);
        else
            window->dcbCntrctType->setCurrentIndex(-1); // the signed-in year it opens on, taken away
        window->txtLstIncNo->setText(increment);
        window->cmdSave->click();
        // Comparing the whole list also proves that a single message was given, even where several
        // boxes are blank.
        QCOMPARE(m_log->texts(), QStringList{message});
        QCOMPARE(m_log->messages().first().title, QStringLiteral("Insufficient Data"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM tblControlId")), 0);
    }

    // The last increment number is read whole: stored ("=" and the value)
    // or refused with why, the entry kept.
    void lastIncrementNumberIsReadWhole_data()
    {
        // An outcome that starts with "=" is the number expected in the table; any other is the
        // exact text of the refusal.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome");
        const QString notANumber = QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.");
        QTest::newRow("grouped") << "1,250,000" << "=1250000";
        QTest::newRow("a fraction") << "1,250,000.50" << testsupport::notAWholeNumber(QStringLiteral("1,250,000.50"));
        QTest::newRow("two points") << "12.50.0" << notANumber.arg("12.50.0");
        QTest::newRow("date") << "31/02/2025" << notANumber.arg("31/02/2025");
        QTest::newRow("negative") << "-5" << testsupport::belowZero();
        // 12345678901234567 lies above 9007199254740992, up to which a double holds each whole
        // number, so it comes back unchanged only if the value is not passed through a double on
        // the way.
        QTest::newRow("seventeen digits") << "12345678901234567" << "=12345678901234567";
        QTest::newRow("twenty digits") << "12345678901234567890"
                                       << "The number entered is out of range: the field holds numbers from "
                                          "0 to 92233720368547758.";
        QTest::newRow("blank") << "" << "Last increment number cannot be blank";
        QTest::newRow("plain") << "41" << "=41";
    }
    void lastIncrementNumberIsReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        fees::frmControl* window = openControl();
        window->cmdNew->click();
        window->optPS.at(0)->click();
        window->txtStNum->setText(QStringLiteral("1"));
        window->dcbCntrctType->selectId(1);
        window->txtLstIncNo->setText(typed);
        window->cmdSave->click();
        if (outcome.startsWith(QLatin1Char('='))) {
            QCOMPARE(m_log->texts(), QStringList{QStringLiteral("Record Saved Successfully")});
            // Read as a 64-bit number, because the seventeen-digit value does not fit an int.
            QCOMPARE(QString::number(modMain::gcnMain().scalar(QStringLiteral("SELECT nLastIncreNo FROM tblControlId")).toLongLong()),
                     outcome.mid(1));
            return;
        }
        QCOMPARE(m_log->texts(), QStringList{outcome});
        // The refused text stays in its box exactly as typed, commas included, so that it can be
        // corrected.
        QCOMPARE(window->txtLstIncNo->text(), typed);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM tblControlId")), 0);
    }

    void controlOpensOnTheSignedInYear()
    {
        // Set before the window opens, because the list takes the signed-in year on opening. Year
        // 2 differs from the one init sets, so a fixed first entry would fail.
        modMain::gnYearId = 2;
        fees::frmControl* window = openControl();
        QCOMPARE(window->dcbCntrctType->currentText(), QStringLiteral("2025-2026"));
        QCOMPARE(window->dcbCntrctType->currentId().toInt(), 2);
    }

    // Each save adds a row, texts bound as typed; a year's rows go together;
    // a start number or last increment number that is no number writes nothing.
    void controlSavesAndDeletes()
    {
        fees::frmControl* window = openControl();
        // Fills and saves one entry from Add to Save, always for year 1. After a refusal the entry
        // is still open, so the caller has to correct it or cancel before calling this again.
        auto enter = [&](int option, const QString& prefix, const QString& postfix, const QString& start, const QString& increment) {
            window->cmdNew->click();
            window->optPS.at(option)->click();
            window->txtPrefix->setText(prefix);
            window->txtPostfix->setText(postfix);
            window->txtStNum->setText(start);
            window->dcbCntrctType->selectId(1);
            window->txtLstIncNo->setText(increment);
            window->cmdSave->click();
        };
        // An entry begun and cancelled must leave no row behind. This is the one place where the
        // test ticks chkDtInc; enter() does not touch it, and both rows it saves are expected with
        // bDateIncluded 1.
        window->cmdNew->click();
        window->optPS.at(0)->click();
        window->chkDtInc->setChecked(true);
        window->cmdCancel->click();
        enter(3, QStringLiteral(" O'Brien "), QStringLiteral("X"), QStringLiteral("5"), QStringLiteral("12abc"));
        QCOMPARE(m_log->texts(),
                 QStringList{QStringLiteral("\"12abc\" is not a number: type digits with at most one decimal point.")});
        QCOMPARE(window->txtLstIncNo->text(), QStringLiteral("12abc"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM tblControlId")), 0);
        m_log->clear();
        // Only the refused box is corrected and saved again, which works because the entry kept
        // its other values. This gives the first of the two success messages below.
        window->txtLstIncNo->setText(QStringLiteral("12"));
        window->cmdSave->click();
        // A prefix of blanks is trimmed to an empty text, and with option 0 that is accepted. An
        // increment of 0 is a value and not a blank.
        enter(0, QStringLiteral("   "), QString(), QStringLiteral("1"), QStringLiteral("0"));
        QCOMPARE(m_log->texts(), (QStringList{QStringLiteral("Record Saved Successfully"), QStringLiteral("Record Saved Successfully")}));
        QCOMPARE(m_log->messages().last().title, QStringLiteral("CONTROL NUMBER GENERATION"));
        m_log->clear();
        enter(1, QStringLiteral("P"), QString(), QStringLiteral("1x"), QStringLiteral("1"));
        // The title is the same for success and refusal, so the count of messages alone does not
        // prove that nothing was written; the comparison of rows below does, as it has no row for
        // "1x".
        QCOMPARE(m_log->messages().size(), 1);
        QCOMPARE(m_log->messages().first().title, QStringLiteral("CONTROL NUMBER GENERATION"));
        window->cmdCancel->click();
        // Inserted directly, with no affixes, to get the Nulls that the window itself does not
        // store: it writes an empty text for a blank affix.
        exec(QStringLiteral("INSERT INTO tblControlId (nYearID, vModuleId, vTblName, nLastIncreNo) VALUES (2, 'I', 'INVOICE', 3)"));
        // The rows come in the order they were added. " O'Brien " has lost its outer blanks and
        // kept its apostrophe.
        QCOMPARE(rowsOf(QStringLiteral("SELECT nYearID, vModuleId, vTblName, nPrePostFix, vPreFixVal, vPostFixVal,"
                                       " bDateIncluded, nSqStartNo, nLastIncreNo FROM tblControlId ORDER BY nControlId")),
                 (QStringList{QStringLiteral("1|I|INVOICE|3|O'Brien|X|1|5|12"), QStringLiteral("1|I|INVOICE|0|||1|1|0"),
                              QStringLiteral("2|I|INVOICE|0|null|null|0|null|3")}));
        window->cmdNew->click();
        window->cmdCancel->click();
        // The grid after a reload: Null affixes read "NA".
        window->close();
        window = openControl();
        QCOMPARE(window->msfControl->rowCount(), 3);
        QCOMPARE(window->msfControl->item(2, 4)->text(), QStringLiteral("NA"));
        QCOMPARE(window->msfControl->item(0, 0)->text(), QStringLiteral("2024-2025"));

        // The second of the two rows of year 1. Deleting it has to take the first one along,
        // because the rows of a year go together.
        window->msfControl->setCurrentCell(1, 0);
        m_log->clear();
        m_log->answerNext(ui::MsgAnswer::Yes);
        window->cmdDelete->click();
        QCOMPARE(m_log->texts().first(), QStringLiteral("Do you want to delete the record with  Control ID - 2024-2025"));
        // The single row left is that of year 2, so both rows of year 1 are gone.
        QCOMPARE(rowsOf(QStringLiteral("SELECT nYearID FROM tblControlId")), QStringList{QStringLiteral("2")});
        QCOMPARE(window->msfControl->rowCount(), 1);
        // A row of no known year has an empty Year cell: nothing to delete.
        exec(QStringLiteral("UPDATE tblControlId SET nYearID = 0"));
        window->close();
        window = openControl();
        window->msfControl->setCurrentCell(0, 0);
        m_log->clear();
        // No answer is queued: with an empty Year cell the window stops before it asks its
        // question.
        window->cmdDelete->click();
        QCOMPARE(m_log->texts(), QStringList{QStringLiteral("There are no records to delete")});
    }

    // The fee id is not known when the data rows are built, so "{fee}" holds its place until the
    // test replaces it. An amount of 20 is expected as 2000 cents.
    void setupSavedAtOnce_data()
    {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<QStringList>("lastSaved");
        QTest::newRow("class fees") << false << QStringList{QStringLiteral("1|3|{fee}|2000|-")};
        QTest::newRow("fee plan") << true << QStringList{QStringLiteral("1|JANUARY|LAST")};
    }

    // Two workstations add the same row to a class's fees or a year's plan,
    // the first one's save still open: both go through and the row is stored
    // once, as the last one saved it.
    void setupSavedAtOnce()
    {
        QFETCH(bool, plan);
        QFETCH(QStringList, lastSaved);
        // Replaces the database that init filled, so the class and the fee type that the saves
        // refer to are entered again, and the fee id is read anew instead of using m_tuition.
        testsupport::resetSharedDatabase();
        exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (3, 'Grade 3')"));
        exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES ('TUITION')"));
        const int tuition = modMain::gcnMain().scalar(QStringLiteral("SELECT nFeeId FROM m_Fee_Master")).toInt();
        // Place 0 is the save still open and place 1 the one that comes in meanwhile. They write
        // the same key with different values (FIRST and LAST, or 10 and 20), so the stored row
        // tells which of them came last. The connection is asked for inside the lambda, when the
        // save runs.
        const auto save = [plan, tuition](int place) {
            const bool last = place == 1;
            if (plan)
                fees::FeePlan(modMain::gcnMain())
                    .saveRows({1}, {{1, QStringLiteral("JANUARY"), last ? QStringLiteral("LAST") : QStringLiteral("FIRST")}});
            else
                fees::FeeClassLinks(modMain::gcnMain())
                    .saveRows({1, 3}, {{0, 3, tuition, QStringLiteral("TUITION"),
                                        last ? QStringLiteral("20") : QStringLiteral("10"), QStringLiteral("-")}});
        };
        // An empty text means that neither save reported an error. A second row for the same key
        // would show in the comparison that follows.
        QCOMPARE(testsupport::saveWhileAnotherSaves([&] { save(0); }, [&] { save(1); }), QString());
        lastSaved.replaceInStrings(QStringLiteral("{fee}"), QString::number(tuition));
        QCOMPARE(plan ? planRows() : feeLinks(), lastSaved);
    }

    // The class fee record: the signed-in year's rows rewritten in one
    // transaction, other years kept; no fees is refused with 1002 and undone.
    void classFeesRecord()
    {
        exec(QStringLiteral("INSERT INTO FeeTypes (nfeeid, sfeename) VALUES (1, 'TUITION'), (2, 'PARENTS'' DAY')"));
        exec(QStringLiteral("INSERT INTO ClassFees (nyearID, nclassiD, nfeeid, nfeeamt, nType) VALUES"
                            " (1, 3, 1, 100.10, 1), (2, 3, 1, 90, 1), (1, 4, 2, 5, 0)"));
        // The type is read along with the cents, so that a rewrite that lost it would show too.
        const QString stored = QStringLiteral("SELECT nyearID, nclassiD, nfeeid, CAST(nfeeamt * 100 AS INTEGER), nType"
                                              " FROM ClassFees ORDER BY nyearID, nclassiD, nfeeid");
        fees::ClassFees fees;
        fees.GetFees(modMain::gcnMain(), 3);
        // Of the three rows entered, only one is of the signed-in year and class 3.
        QCOMPARE(fees.Fees.size(), 1);
        QCOMPARE(fees.Fees.first().Amount, platform::Money::fromCents(10010));
        QCOMPARE(fees.Fees.first().sfeename, QStringLiteral("TUITION"));
        // UpdateClassFee takes no class argument, so the class to write for has to be set on the
        // record.
        fees.ClassID = 3;
        // A second fee of 25 cents and type 0. The name stays empty, as it is not among the
        // columns compared.
        fees.Fees << fees::ClassFees::Fee{2, platform::Money::fromCents(25), 0, QString()};
        QCOMPARE(fees.UpdateClassFee(modMain::gcnMain()), 0);
        // Year 1 of class 3 now has both fees, while class 4 and year 2 are as they were entered:
        // the rewrite is limited to one class in one year.
        QCOMPARE(rowsOf(stored), (QStringList{QStringLiteral("1|3|1|10010|1"), QStringLiteral("1|3|2|25|0"),
                                              QStringLiteral("1|4|2|500|0"), QStringLiteral("2|3|1|9000|1")}));
        const QStringList before = rowsOf(stored);

        // An empty list is refused and does not count as a wish to delete the fees, so the stored
        // rows stay.
        fees.Fees.clear();
        QCOMPARE(fees.UpdateClassFee(modMain::gcnMain()), fees::ClassFees::UpdateFailed);
        QCOMPARE(rowsOf(stored), before);
        // A failure at the last insert undoes the delete and the inserts before it.
        fees.GetFees(modMain::gcnMain(), 3);
        // The condition refuses fee 2 and lets fee 1 through, so part of the work is already done
        // when the failure comes. The rows can match the earlier ones only if that part is undone.
        stafftest::refuseInserts(QStringLiteral("ClassFees"), QStringLiteral("NEW.nfeeid = 2"));
        m_log->clear();
        QCOMPARE(fees.UpdateClassFee(modMain::gcnMain()), fees::ClassFees::UpdateFailed);
        QCOMPARE(m_log->messages().size(), 1);
        QCOMPARE(rowsOf(stored), before);
        // Class 9 has no fees. The list still held two from the call before, so an empty result
        // shows that GetFees starts from a clear list.
        fees.GetFees(modMain::gcnMain(), 9);
        QVERIFY(fees.Fees.isEmpty());
    }

    // The balance of the account with the search code, up to the date.
    void currentBalance()
    {
        // Account 10 has three entries on three dates, one of them negative. Account 11 shares the
        // first transaction with it, so its 55 would show up if the balance were not limited to
        // the one account.
        exec(QStringLiteral("INSERT INTO ACCMAST (naccno, saccname, sAccsearch, cacctype) VALUES"
                            " (10, 'O''BRIEN', '1001', 'S'), (11, 'OTHER', '1002', 'S')"));
        exec(QStringLiteral("INSERT INTO TranHdr (nTranno, dTranDate) VALUES (1, ?), (2, ?), (3, ?)"),
             {QDate(2024, 9, 1), QDate(2024, 10, 1), QDate(2024, 11, 1)});
        exec(QStringLiteral("INSERT INTO TranDet (nTranno, nSNo, naccno, namount) VALUES"
                            " (1, 1, 10, 100.10), (2, 1, 10, -40.05), (3, 1, 10, 7), (1, 2, 11, 55)"));
        fees::CurBalance balance;
        // 100.10 - 40.05 = 60.05. The entry dated on the very day asked for is counted and the
        // later 7 is not; the blanks around the code are ignored.
        QCOMPARE(balance.GetBalance(modMain::gcnMain(), QStringLiteral(" 1001 "), QDate(2024, 10, 1)), platform::Money::fromCents(6005));
        // With a later date the third entry is counted too: 60.05 + 7 = 67.05.
        QCOMPARE(balance.GetBalance(modMain::gcnMain(), QStringLiteral("1001"), QDate(2025, 1, 1)), platform::Money::fromCents(6705));
        // A code that no account has gives a balance of zero and not an error.
        QCOMPARE(balance.GetBalance(modMain::gcnMain(), QStringLiteral("9999"), QDate(2025, 1, 1)), platform::Money());
    }

private:
    // The rows of a test run on each of the two windows ("plan": the fee plan).
    static void addWindowRows()
    {
        QTest::addColumn<bool>("plan");
        QTest::newRow("class fees") << false;
        QTest::newRow("fee plan") << true;
    }
    // The fee plan of year 1, or the class fees of year 1 and class 3.
    BatchGridForm* openYearOne(bool plan)
    {
        // The year is chosen before the class, because choosing a class without a year brings up a
        // message, and several callers check that the log is empty.
        BatchGridForm* window = plan ? openFeeInst() : openFeeSet();
        yearList(window)->selectId(1);
        if (!plan)
            classList(window)->selectId(3);
        return window;
    }
    // Opens the window from the menu and remembers it in m_window for the clean-up. A window that
    // is missing or of another type leaves the cast null, and qFatal then ends the whole run at
    // once, instead of a null pointer failing later.
    BatchGridForm* openFeeSet()
    {
        m_main->clickMenu(QStringLiteral("mnuClsFeeSetup"));
        m_window = qobject_cast<BatchGridForm*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmFeeSet")));
        if (!m_window)
            qFatal("the class fee window did not open");
        return m_window.data();
    }
    BatchGridForm* openFeeInst()
    {
        m_main->clickMenu(QStringLiteral("mnuFeePlan"));
        m_window = qobject_cast<BatchGridForm*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmFeeInst")));
        if (!m_window)
            qFatal("the fee plan window did not open");
        return m_window.data();
    }
    fees::frmControl* openControl()
    {
        // A test may close this window and open it again without returning to the event loop.
        // Deletions put off with deleteLater are carried out here, so that the closed window is
        // gone before the menu opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_main->clickMenu(QStringLiteral("mnuControlNumGen"));
        m_control = qobject_cast<fees::frmControl*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmControl")));
        if (!m_control)
            qFatal("the numbering window did not open");
        return m_control;
    }

    std::unique_ptr<shell::mdiORVIK> m_main;
    std::unique_ptr<testsupport::MessageLog> m_log;
    std::unique_ptr<ListAnswers> m_lists;
    // These two do not own their windows. A QPointer turns null when its window is deleted, so
    // cleanup can test it even after a test has closed the window itself.
    QPointer<BatchGridForm> m_window;
    QPointer<fees::frmControl> m_control;
    // Ids of TUITION and PARENTS' DAY, read again by init for each run. They are not valid after
    // resetSharedDatabase.
    int m_tuition = 0;
    int m_parents = 0;
};

} // namespace tst_fee_setup

SCHOOL_TEST_MAIN(tst_fee_setup::FeeSetupTest)
#include "tst_fee_setup.moc"
