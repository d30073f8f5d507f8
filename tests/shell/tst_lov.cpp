/*
 * Drives the list-of-values popup as a calling window does: the query, texts, widths and return
 * field go in through modMain, ShowLov opens the popup, and the chosen row comes back in the
 * target box and in modMain::gsLovSecond. That state is shared by the tests, so the database, the
 * target and gsLovSecond are set afresh before each one, and an open popup is deleted after it.
 * The tests find the popup through the window registry, click or search its grid, and leave it by
 * one of its exits. Rows are counted from 1 in the test data and in cellText, but from 0 in the
 * grid's own calls.
 */
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace tst_lov {

using shell::frmLov;
using shell::ListOfValues;

namespace {

// The ORDER BY fixes the row order, and the row numbers in the tests rely on it.
const QString kCodes = QStringLiteral("SELECT scode, sname FROM LovCodes ORDER BY nid");

// The list the tests pick from, in the order the query returns it (grid rows 1 to 6).
void addCodes()
{
    db::Database& database = modMain::gcnMain();
    // A second call on the same database would fail here, so init resets the database before it
    // calls this function.
    database.exec(QStringLiteral("CREATE TABLE LovCodes (nid INTEGER PRIMARY KEY, scode VARCHAR(10), sname VARCHAR(40))"));
    // The codes are not in sorted order, so a list sorted by code would differ from one in the
    // order of the query.
    const QList<QPair<QString, QVariant>> rows{
        {QStringLiteral("112"), QStringLiteral("Osmond")}, // 12 inside, not at the start
        {QStringLiteral("120"), QStringLiteral("Brown")},
        {QStringLiteral("125"), QVariant()}, // no name: listed blank
        {QStringLiteral("13"), QStringLiteral("SMYTHE")},
        {QStringLiteral("12B"), QStringLiteral("Smith")},
        {QStringLiteral("140"), QStringLiteral("O'Brien")},
    };
    int id = 0;
    // The counter is raised before use, so nid runs from 1 and equals the grid row. A missing name
    // is bound as a null string, which gives the NULL a text type.
    for (const auto& row : rows)
        database.exec(QStringLiteral("INSERT INTO LovCodes (nid, scode, sname) VALUES (?, ?, ?)"),
                      {++id, row.first, row.second.isNull() ? QVariant(QMetaType::fromType<QString>()) : row.second});
}

// Gives null when no popup is open, since qobject_cast passes null through. The cleanup and the
// refused query test depend on that.
frmLov* openPopup()
{
    return qobject_cast<frmLov*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmLov")));
}

// Clicks a data row (counted from 1) as the user would.
void clickRow(ListOfValues* list, int row, bool twice = false)
{
    QTableWidget* grid = list->msfLOV;
    // visualRect is in viewport coordinates, so the click below goes to the viewport and not to
    // the grid. The first column is used because the second one may be hidden.
    const QPoint centre = grid->visualRect(grid->model()->index(row - 1, 0)).center();
    // A double-click reaches the grid as a click followed by the double-click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

// The blue background tells the found cell from the rest of its highlighted row. A cell without an
// item counts as unmarked.
bool isFindMark(const QTableWidgetItem* item)
{
    return item && item->background().color() == QColor(0, 0, 255);
}

} // namespace

class LovTest : public QObject {
    Q_OBJECT
private:
    // Owns the target box as its child and is the popup's parent, so destroying it takes both
    // along.
    std::unique_ptr<QWidget> m_caller;
    QLineEdit* m_target = nullptr;

    // The calling window's sequence: settings, target with the focus, popup.
    frmLov* show(const QString& query = kCodes, int returnField = 1, int colWidth2 = 3000,
                 const QVariantList& params = {})
    {
        modMain::SetupLov(query, params, QStringLiteral("Select the Student"), QStringLiteral("Admn No."),
                          QStringLiteral("Name"), 1500, colWidth2, 2, returnField);
        // The target must be set before the popup is shown, as this is where the test says the
        // chosen value goes.
        modMain::goLovTarget = m_target;
        m_target->setFocus();
        shell::ShowLov(m_target);
        // ShowLov returns while the popup is still open, which lets a test click in it afterwards.
        frmLov* popup = openPopup();
        // Mouse clicks need a window that is on screen. A popup that never appears gives null, the
        // same as none at all.
        if (popup && !QTest::qWaitForWindowExposed(popup))
            return nullptr;
        return popup;
    }

private slots:
    // The texts "keep" and "before" are markers: a test can tell a value left alone from one that
    // was overwritten with empty text.
    void init()
    {
        testsupport::resetDatabase();
        addCodes();
        m_caller = std::make_unique<QWidget>();
        m_target = new QLineEdit(QStringLiteral("keep"), m_caller.get());
        m_caller->show();
        modMain::gsLovSecond = QStringLiteral("before");
    }
    // The popup is deleted and not closed, because closing it counts as OK and would write to the
    // target. It goes before its parent, and the pending deferred deletions are carried out so
    // that none runs into the next test.
    void cleanup()
    {
        if (frmLov* popup = openPopup())
            delete popup;
        m_caller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void registered()
    {
        ui::WindowRegistry& registry = ui::WindowRegistry::instance();
        QVERIFY(registry.isBuilt(QStringLiteral("frmLov")));
        QVERIFY(registry.isBuilt(QStringLiteral("frmGrid")));
    }

    void listsTheQuery()
    {
        frmLov* popup = show();
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QStringLiteral("Select the Student"));
        QCOMPARE(popup->parentWidget(), m_caller.get());
        QTableWidget* grid = popup->ListOfValues1->msfLOV;
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Admn No."));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Name"));
        QVERIFY(grid->columnWidth(1) > grid->columnWidth(0)); // 3000 against 1500 twips
        QCOMPARE(grid->rowCount(), 6);
        QStringList shown;
        // Row 3 has the code 125 but no name, and the whole row is listed blank, code included,
        // hence the bare "/" among the expected texts.
        for (int row = 1; row <= grid->rowCount(); ++row)
            shown << popup->ListOfValues1->cellText(row, 1) + QLatin1Char('/') + popup->ListOfValues1->cellText(row, 2);
        QCOMPARE(shown, (QStringList{"112/Osmond", "120/Brown", "/", "13/SMYTHE", "12B/Smith", "140/O'Brien"}));
        QCOMPARE(popup->ListOfValues1->txtFind->text(), QStringLiteral("%"));
        // OK without a click picks the first row.
        QCOMPARE(grid->currentRow(), 0);
    }

    // Find with the typed text; the current row before it is row 3.
    void find_data()
    {
        // Text before the % is looked for at the start of the codes, text after it at the start of
        // the names.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row"); // 0: no match
        QTest::addColumn<int>("column");
        // The 112 in row 1 has 12 inside it and is passed over. Row 5 also begins with 12, but the
        // search runs from the top and not from the current row 3, so row 2 wins.
        QTest::newRow("code beginning 12") << "12%" << 2 << 1;
        // SMYTHE in row 4 and Smith in row 5 both fit, and the first of them is taken.
        QTest::newRow("name beginning sm, any case") << "%sm" << 4 << 2;
        QTest::newRow("code in another case") << "12b%" << 5 << 1;
        QTest::newRow("name with an apostrophe") << "%o'b" << 6 << 2;
        QTest::newRow("blanks around the text") << "%sm  " << 4 << 2;
        QTest::newRow("lone %: first row") << "%" << 1 << 1;
        QTest::newRow("% in the middle: first row") << "1%2" << 1 << 1;
        QTest::newRow("no such name") << "%xyz" << 0 << 0;
        QTest::newRow("no such code") << "9%" << 0 << 0;
        QTest::newRow("a quote is only text") << "%x' OR '1'='1" << 0 << 0;
    }
    void find()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(int, column);
        frmLov* popup = show();
        ListOfValues* list = popup->ListOfValues1;
        // Starting on row 3 shows whether a failed search leaves the current row alone; a reset to
        // the first row would go unnoticed from there.
        clickRow(list, 3);
        testsupport::MessageLog log;
        list->txtFind->setText(typed);
        list->cmdFind->click();
        QTableWidget* grid = list->msfLOV;
        if (row == 0) {
            QCOMPARE(log.texts(), QStringList{"No Data Found for the given Criteria"});
            QCOMPARE(log.messages().first().title, QStringLiteral("No Data Found"));
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::Critical);
            QCOMPARE(grid->currentRow(), 2);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(grid->currentRow(), row - 1);
        QCOMPARE(grid->currentColumn(), column - 1);
        QVERIFY(isFindMark(grid->item(row - 1, column - 1)));
        // 2 - column is the index of the other column: 1 when the first was searched, 0 when the
        // second was.
        QVERIFY(!isFindMark(grid->item(row - 1, 2 - column)));
        // What Find made current is what OK hands back.
        list->cmdOK->click();
        QCOMPARE(m_target->text(), list->cellText(row, 1));
    }

    void secondFindMovesTheMark()
    {
        frmLov* popup = show();
        ListOfValues* list = popup->ListOfValues1;
        QTableWidget* grid = list->msfLOV;
        list->txtFind->setText(QStringLiteral("12%"));
        list->cmdFind->click();
        QVERIFY(isFindMark(grid->item(1, 0)));
        list->txtFind->setText(QStringLiteral("%sm"));
        list->cmdFind->click();
        // The earlier mark has to be taken off, or two cells would look found at once.
        QVERIFY(!isFindMark(grid->item(1, 0)));
        QVERIFY(isFindMark(grid->item(3, 1)));
        // Finding the same row again leaves its text readable on the row highlight.
        list->cmdFind->click();
        QVERIFY(isFindMark(grid->item(3, 1)));
        // The unmarked cell of the found row has white text, so its background must not be white,
        // which the next line checks.
        QCOMPARE(grid->item(3, 0)->foreground().color(), QColor(Qt::white));
        QVERIFY(grid->item(3, 0)->background().color() != QColor(Qt::white));
    }

    // With 300 more rows the match lies far below the visible part of the list, so Find has to
    // scroll to it.
    void foundRowScrollsToTheTop()
    {
        db::Database& database = modMain::gcnMain();
        {
            // One transaction holds all the inserts, and it is committed and closed before the
            // popup runs its query.
            db::Transaction transaction(database);
            for (int i = 0; i < 300; ++i)
                database.exec(QStringLiteral("INSERT INTO LovCodes (nid, scode, sname) VALUES (?, ?, ?)"),
                              {100 + i, QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Pupil %1").arg(i)});
            transaction.commit();
        }
        frmLov* popup = show();
        ListOfValues* list = popup->ListOfValues1;
        QTableWidget* grid = list->msfLOV;
        // The padded codes S000 to S299 make this prefix fit one row, and the small s checks again
        // that case does not matter.
        list->txtFind->setText(QStringLiteral("s150%"));
        list->cmdFind->click();
        QCOMPARE(list->cellText(grid->currentRow() + 1, 1), QStringLiteral("S150"));
        // rowAt(0) is the row at the top edge of the viewport.
        QCOMPARE(grid->rowAt(0), grid->currentRow());
    }

    void findBoxKeepsItsPercent()
    {
        frmLov* popup = show();
        ListOfValues* list = popup->ListOfValues1;
        clickRow(list, 2);
        QCOMPARE(list->msfLOV->item(1, 0)->foreground().color(), QColor(Qt::white));
        list->txtFind->setText(QStringLiteral("12%"));
        // Typing clears the row highlight but does not search.
        QCOMPARE(list->msfLOV->item(1, 0)->foreground().color(), QColor(Qt::black));
        QCOMPARE(list->msfLOV->currentRow(), 1);
        // setText leaves the cursor at the end, so Backspace removes the % itself. The box then
        // shows a lone % and not the remaining 12.
        QTest::keyClick(list->txtFind, Qt::Key_Backspace);
        QCOMPARE(list->txtFind->text(), QStringLiteral("%"));
    }

    // The user picks a row and leaves the popup in one of its ways.
    void handBack_data()
    {
        // returnField picks the column that goes to the target, while gsLovSecond gets the name
        // whichever field is asked for.
        QTest::addColumn<int>("returnField");
        QTest::addColumn<int>("colWidth2");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("result");
        const int ok = QDialog::Accepted;
        const int cancel = QDialog::Rejected;
        QTest::newRow("OK") << 1 << 3000 << 2 << "ok" << "120" << "Brown" << ok;
        QTest::newRow("double-click") << 1 << 3000 << 4 << "double-click" << "13" << "SMYTHE" << ok;
        QTest::newRow("close box as OK") << 1 << 3000 << 5 << "close box" << "12B" << "Smith" << ok;
        QTest::newRow("Enter on OK") << 1 << 3000 << 6 << "enter on ok" << "140" << "O'Brien" << ok;
        // Cancel hands nothing back, so both markers survive.
        QTest::newRow("Cancel") << 1 << 3000 << 2 << "cancel" << "keep" << "before" << cancel;
        // A width of 0 hides the name column, but its value is still there to be returned.
        QTest::newRow("second column, hidden") << 2 << 0 << 2 << "ok" << "Brown" << "Brown" << ok;
        // The list has two columns, so field 3 matches neither and the target is emptied, while
        // the name is handed back as usual.
        QTest::newRow("other column: empty text") << 3 << 3000 << 2 << "ok" << "" << "Brown" << ok;
        // The row is listed blank, so OK returns empty text even for the code, and not 125.
        QTest::newRow("blank row") << 1 << 3000 << 3 << "ok" << "" << "" << ok;
    }
    void handBack()
    {
        QFETCH(int, returnField);
        QFETCH(int, colWidth2);
        QFETCH(int, row);
        QFETCH(QString, how);
        QFETCH(QString, target);
        QFETCH(QString, second);
        QFETCH(int, result);
        testsupport::MessageLog log;
        frmLov* popup = show(kCodes, returnField, colWidth2);
        ListOfValues* list = popup->ListOfValues1;
        QCOMPARE(list->msfLOV->isColumnHidden(1), colWidth2 == 0);
        QSignalSpy finished(popup, &QDialog::finished);
        // The popup deletes itself after closing, and this pointer turns null when it does.
        QPointer<frmLov> guard(popup);
        clickRow(list, row, how == QLatin1String("double-click"));
        if (how == QLatin1String("ok"))
            QTest::mouseClick(list->cmdOK, Qt::LeftButton);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(list->cmdCancel, Qt::LeftButton);
        else if (how == QLatin1String("close box"))
            popup->close();
        else if (how == QLatin1String("enter on ok")) {
            list->cmdOK->setFocus();
            QTest::keyClick(list->cmdOK, Qt::Key_Return);
        }
        // Each way out must finish the dialog once, including the double-click, which reaches the
        // grid as two clicks.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
        QCOMPARE(m_target->text(), target);
        QCOMPARE(modMain::gsLovSecond, second);
        QVERIFY(log.messages().isEmpty());
        // The test has not gone back to the event loop, so the popup's deferred deletion is
        // carried out here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull()); // unloaded: the next showing starts afresh
    }

    void keysThatDoNotClose()
    {
        frmLov* popup = show();
        ListOfValues* list = popup->ListOfValues1;
        QSignalSpy finished(popup, &QDialog::finished);
        testsupport::MessageLog log;
        list->txtFind->setText(QStringLiteral("12%"));
        QTest::keyClick(list->txtFind, Qt::Key_Return);
        QTest::keyClick(list->msfLOV, Qt::Key_Escape);
        QTest::keyClick(popup, Qt::Key_Escape);
        QCOMPARE(finished.count(), 0);
        QVERIFY(popup->isVisible());
        QVERIFY(log.messages().isEmpty());
        // A search for 12% would have moved to row 2, index 1.
        QCOMPARE(list->msfLOV->currentRow(), 0); // Enter did not search either
        QCOMPARE(m_target->text(), QStringLiteral("keep"));
    }

    void listWithoutRows()
    {
        frmLov* popup = show(QStringLiteral("SELECT scode, sname FROM LovCodes WHERE nid < 0"));
        ListOfValues* list = popup->ListOfValues1;
        QCOMPARE(list->msfLOV->rowCount(), 0);
        QCOMPARE(popup->windowTitle(), QStringLiteral("Select the Student"));
        testsupport::MessageLog log;
        list->cmdFind->click();
        QCOMPARE(log.texts(), QStringList{"No Data Found for the given Criteria"});
        // Nothing chosen: no heading text or earlier name is handed back.
        list->cmdOK->click();
        // An empty list still counts as a choice of nothing: OK clears both values, so "keep" and
        // "before" are gone.
        QCOMPARE(m_target->text(), QString());
        QCOMPARE(modMain::gsLovSecond, QString());
    }

    void emptyQueryTouchesNothing()
    {
        // An empty query is a different case from a query without rows: the popup keeps its own
        // title, and OK leaves the target and gsLovSecond alone.
        frmLov* popup = show(QString());
        QCOMPARE(popup->windowTitle(), QStringLiteral("List of Values"));
        QCOMPARE(popup->ListOfValues1->msfLOV->rowCount(), 0);
        popup->ListOfValues1->cmdOK->click();
        QCOMPARE(m_target->text(), QStringLiteral("keep"));
        QCOMPARE(modMain::gsLovSecond, QStringLiteral("before"));
    }

    // The calling window's choices reach the query as bound values, and every
    // showing runs it again.
    void boundValuesAndAFreshQuery()
    {
        const QString query = QStringLiteral("SELECT scode, sname FROM LovCodes WHERE sname = ? OR scode LIKE ? ORDER BY nid");
        const QVariantList params{QStringLiteral("O'Brien"), QStringLiteral("12%")};
        frmLov* popup = show(query, 1, 3000, params);
        // The apostrophe in O'Brien needs no escaping because it is bound. 112 stays out, since
        // LIKE '12%' fits the start of the code.
        QCOMPARE(popup->ListOfValues1->msfLOV->rowCount(), 4); // 120, 125, 12B, 140
        popup->ListOfValues1->txtFind->setText(QStringLiteral("%o'"));
        popup->ListOfValues1->cmdFind->click();
        popup->ListOfValues1->cmdOK->click();
        QCOMPARE(m_target->text(), QStringLiteral("140"));
        // The first popup has to be gone before the second showing, or the registry could still
        // find the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        modMain::gcnMain().exec(QStringLiteral("INSERT INTO LovCodes (nid, scode, sname) VALUES (?, ?, ?)"),
                                {7, QStringLiteral("129"), QStringLiteral("Lee")});
        // The new code 129 also fits 12%, which makes five rows. Return field 2 sends the name to
        // the target this time, and closing the popup counts as OK.
        popup = show(query, 2, 3000, params);
        QCOMPARE(popup->ListOfValues1->msfLOV->rowCount(), 5);
        QCOMPARE(popup->ListOfValues1->txtFind->text(), QStringLiteral("%"));
        popup->ListOfValues1->txtFind->setText(QStringLiteral("129%"));
        popup->ListOfValues1->cmdFind->click();
        popup->close();
        QCOMPARE(m_target->text(), QStringLiteral("Lee"));
        QCOMPARE(modMain::gsLovSecond, QStringLiteral("Lee"));
    }

    void refusedQueryGoesToTheCaller()
    {
        modMain::SetupLov(QStringLiteral("SELECT scode FROM NoSuchTable"), QStringLiteral("Select the Fee"),
                          QStringLiteral("Name"), QStringLiteral("ID"), 3500, 0, 2, 1);
        modMain::goLovTarget = m_target;
        // The database error passes through ShowLov to its caller, and no popup stays open behind
        // it.
        QVERIFY_THROWS_EXCEPTION(db::DbError, shell::ShowLov(m_target));
        QVERIFY(!openPopup());
        QCOMPARE(m_target->text(), QStringLiteral("keep"));
    }

    void targetClosedMeanwhile()
    {
        frmLov* popup = show();
        QPointer<frmLov> guard(popup);
        // Deleting the box takes it out of its parent, so the caller will not delete it again. The
        // member is cleared so that nothing uses the old address.
        delete m_target; // its window went away while the list was open
        m_target = nullptr;
        QVERIFY(guard);
        popup->ListOfValues1->cmdOK->click();
        // OK still works without a target: the name of the first row, current since the popup
        // opened, is handed back.
        QCOMPARE(modMain::gsLovSecond, QStringLiteral("Osmond"));
    }
};

} // namespace tst_lov

SCHOOL_TEST_MAIN(tst_lov::LovTest)
#include "tst_lov.moc"
