/*
 * Drives the opening stock window and the save behind it against a test database, then compares
 * the grid, the messages shown and the stored OpnStk values. Most window tests follow one path:
 * build the window, type into the quantity column through the cell editor, click Update, and read
 * the database back with a separate query. Other tests call OpeningStock::save directly, to count
 * the rows written or to run it against a stock issue on another thread. The window loads its
 * figures when it is built, so data prepared for a test must be in place before that, and a change
 * standing for another workstation must come after it.
 */
#include "stock_fixture.h"

#include "shell/mod_main.h"
#include "stock/opening_stock.h"
#include "stock/opening_stock_window.h"
#include "stock/stock_issue.h"
#include "stores/stock_floor.h"
#include "support/concurrent_work.h"
#include "support/table_activity.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace tst_opening_stock {
// Opening stocks as a save is given them: item code and quantity.
using Quantities = QVector<QPair<int, stock::Decimal>>;
} // namespace tst_opening_stock

// This has to stand at global scope, because the macro specialises a Qt template, so the namespace
// is closed before it and reopened after it. Without it QTest::addColumn and QFETCH could not
// carry a Quantities value from a data row to its test.
Q_DECLARE_METATYPE(tst_opening_stock::Quantities)

namespace tst_opening_stock {

using namespace stocktest;
using stock::frmCorrectStock;
using testsupport::MessageLog;

namespace {

// Reads the text as the grid displays it, so a quantity comes back formatted, for example "5.000"
// after typing 5.
QString cellText(const frmCorrectStock& w, int row, int column)
{
    return w.flxItem->model()->index(row, column).data().toString();
}

int rowCount(const frmCorrectStock& w)
{
    return w.flxItem->model()->rowCount();
}

// Gives -1 when no cell is current, since an invalid model index has row -1.
int currentRow(const frmCorrectStock& w)
{
    return w.flxItem->currentIndex().row();
}

void setCurrentCell(frmCorrectStock& w, int row, int column)
{
    w.flxItem->setCurrentIndex(w.flxItem->model()->index(row, column));
}

// Compares with the code as displayed, padded to four digits: "0007" finds the pen, "7" finds
// nothing and gives -1. Passing that -1 on to setCurrentCell would clear the current cell instead
// of choosing one.
int rowOf(const frmCorrectStock& w, const QString& code)
{
    for (int row = 0; row < rowCount(w); ++row)
        if (cellText(w, row, 0) == code)
            return row;
    return -1;
}

// Asks the database and not the window, so a test sees what was really stored. The result has
// three decimals, which lets tests compare plain text such as "5.000".
QString opening(int code)
{
    return stock::quantityOf(conn().scalar(QStringLiteral("SELECT OpnStk FROM Items WHERE Itemcode = ?"), {code}))
        .toString(3);
}

// Enters a quantity the way a user does. Making the cell in column 3 current brings txtCell to
// that row, and selecting its text first makes the keys replace the old quantity instead of adding
// to it. An empty string sends Backspace, because typing no keys at all would leave the old value
// in place.
void typeQuantity(frmCorrectStock& w, const QString& code, const QString& typed)
{
    setCurrentCell(w, rowOf(w, code), 3);
    w.txtCell->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(w.txtCell, Qt::Key_Backspace);
    else
        QTest::keyClicks(w.txtCell, typed);
}

} // namespace

class OpeningStockTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each of its data rows, so no
    // case sees what an earlier one saved.
    void init()
    {
        freshStock();
        location(2, QStringLiteral("MAIN STORE"));
        location(3, QStringLiteral("KITCHEN STORE"));
        location(4, QStringLiteral("OFFICE"), QStringLiteral("NNN"));
        // Item 30 is given an opening stock of 4 but is not among the rows the window is expected
        // to list. It shows whether an Update touches items the user cannot see.
        item(30, QStringLiteral("NO UNIT"), QStringLiteral("1"), 1, 9);
        exec(QStringLiteral("UPDATE Items SET OpnStk = 4 WHERE Itemcode = 30"));
    }

    void listsItemsByName()
    {
        frmCorrectStock w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Opening Stock"));
        // Of the three locations set up, OFFICE with its "NNN" flags is left out. KITCHEN STORE is
        // current although its code is higher than MAIN STORE's.
        QCOMPARE(w.cmbLocation->count(), 2);
        QCOMPARE(w.cmbLocation->currentText(), QStringLiteral("KITCHEN STORE"));
        QVERIFY(!w.cmbLocation->isEnabled());
        QVERIFY(w.cmdUpdate->isEnabled());
        QStringList names;
        for (int row = 0; row < rowCount(w); ++row)
            names << cellText(w, row, 0) + QLatin1Char('|') + cellText(w, row, 1) +
                         QLatin1Char('|') + cellText(w, row, 3);
        // The rows follow the names, not the codes: by code the pencil, 0005, would come first.
        // Item 30 is absent.
        QCOMPARE(names, (QStringList{"0012|CHALK|2.000", "0007|PEN|0.000", "0005|PENCIL|10.000", "0020|STAPLER|0.000"}));
        QCOMPARE(currentRow(w), 0);
        QCOMPARE(w.flxItem->currentIndex().column(), 3);
    }

    void findsByCodeAndLetter()
    {
        MessageLog log;
        frmCorrectStock w;
        // The code is typed without its leading zeros and must still find row 0007.
        w.txtCode->setText(QStringLiteral("7"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(currentRow(w), rowOf(w, QStringLiteral("0007")));
        // The window is never shown in this test, so isVisible would be false whatever the
        // editor's state. isVisibleTo asks whether the editor would appear once the window does.
        QVERIFY(w.txtCell->isVisibleTo(&w));
        w.txtCode->setText(QStringLiteral("99"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(log.last(), QStringLiteral("Item not found!"));
        // Row 2 is the pencil, and the current cell is put in the name column before the letter is
        // pressed. The stapler is the only name starting with S, so the second press must stay on
        // it.
        setCurrentCell(w, 2, 1);
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(w.flxItem, Qt::Key_S);
            QCOMPARE(currentRow(w), rowOf(w, QStringLiteral("0020")));
        }
    }

    void savesTypedAndEmptyValues()
    {
        MessageLog log;
        frmCorrectStock w;
        typeQuantity(w, QStringLiteral("0007"), QStringLiteral("5"));
        QCOMPARE(cellText(w, rowOf(w, QStringLiteral("0007")), 3), QStringLiteral("5.000"));
        // Four decimals are typed and three are kept, with the half rounded up: 1.2345 is stored
        // as 1.235.
        typeQuantity(w, QStringLiteral("0012"), QStringLiteral("1.2345"));
        // An emptied cell counts as zero, so the pencil goes from 10 to 0 instead of keeping its
        // old stock.
        typeQuantity(w, QStringLiteral("0005"), QString());
        w.cmdUpdate->click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(opening(7), QStringLiteral("5.000"));
        QCOMPARE(opening(12), QStringLiteral("1.235"));
        QCOMPARE(opening(5), QStringLiteral("0.000"));
        // The item missing from the grid keeps its 4.
        QCOMPARE(opening(30), QStringLiteral("4.000"));
        // A success keeps the window locked.
        QVERIFY(!w.cmdUpdate->isEnabled());
        QVERIFY(w.txtCell->isReadOnly());
    }

    void failedSaveRollsBackAndStaysUsable()
    {
        MessageLog log;
        frmCorrectStock w;
        // The pen's change is acceptable by itself. It is there to show that the failure on item
        // 20 also undoes the rest of the save.
        typeQuantity(w, QStringLiteral("0007"), QStringLiteral("5"));
        typeQuantity(w, QStringLiteral("0020"), QStringLiteral("3"));
        // Another workstation deletes an item meanwhile.
        exec(QStringLiteral("DELETE FROM Items WHERE Itemcode = 20"));
        w.cmdUpdate->click();
        QVERIFY2(log.last().endsWith(QStringLiteral("  Unexpected error occured. Stock not updated!")), qPrintable(log.last()));
        QVERIFY2(log.last().startsWith(QStringLiteral("Item 0020 no longer exists.")), qPrintable(log.last()));
        QCOMPARE(log.messages().last().title, QStringLiteral("Opening Stock"));
        // The database is back at 0 while the grid, checked below, still shows the typed 5.000, so
        // the user can correct the entry and try again.
        QCOMPARE(opening(7), QStringLiteral("0.000"));
        QVERIFY(w.cmdUpdate->isEnabled());
        QVERIFY(!w.txtCell->isReadOnly());
        QCOMPARE(cellText(w, rowOf(w, QStringLiteral("0007")), 3), QStringLiteral("5.000"));
    }

    // Another workstation changes chalk's opening stock while this window is
    // open: Update writes only the pen the user changed.
    void keepsAnotherWorkstationsChange()
    {
        MessageLog log;
        frmCorrectStock w;
        // This must run after the window is built, so that the grid still holds the old 2.000 for
        // chalk. A save that wrote all rows as displayed would put that 2 back over the 9.
        exec(QStringLiteral("UPDATE Items SET OpnStk = 9 WHERE Itemcode = 12"));
        typeQuantity(w, QStringLiteral("0007"), QStringLiteral("5"));
        w.cmdUpdate->click();
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(opening(7), QStringLiteral("5.000"));
        QCOMPARE(opening(12), QStringLiteral("9.000"));
    }

    // A save writes the items whose opening stock it changes and leaves the
    // others' rows alone (pencil 10, pen 0, chalk 2, stapler 0 stored).
    void writesOnlyTheChangedItems_data()
    {
        QTest::addColumn<Quantities>("quantities");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("stored");
        using stock::Decimal;
        // Four quantities are given and all equal the stored ones, so no row may be written.
        QTest::newRow("none changed") << Quantities{{5, Decimal::fromInt(10)}, {7, Decimal()},
                                                                       {12, Decimal::fromInt(2)}, {20, Decimal()}}
                                      << 0 << "10.000|0.000|2.000";
        QTest::newRow("one of three changed") << Quantities{{5, Decimal::fromInt(10)}, {7, Decimal::fromInt(3)},
                                                                               {12, Decimal::fromInt(2)}}
                                              << 1 << "10.000|3.000|2.000";
        // The value differs from the stored 2 only beyond the third decimal, so at the precision
        // stored it is no change.
        QTest::newRow("the same to the thousandth") << Quantities{{12, Decimal::fromUnits(20004)}} << 0
                                                    << "10.000|0.000|2.000";
        // The last quantity given for a code counts. The pen goes to 5 and then back to 0, which
        // is what is stored, so nothing is written.
        QTest::newRow("given twice, back to the stored") << Quantities{{7, Decimal::fromInt(5)}, {7, Decimal()}}
                                                         << 0 << "10.000|0.000|2.000";
    }
    void writesOnlyTheChangedItems()
    {
        QFETCH(Quantities, quantities);
        QFETCH(int, written);
        QFETCH(QString, stored);
        // The counter is read before and after the save and only the difference is checked,
        // because writes made while the data was set up may already be in it.
        const qint64 before = testsupport::rowsWritten(conn(), QStringLiteral("Items"));
        stock::OpeningStock::save(conn(), quantities);
        QCOMPARE(testsupport::rowsWritten(conn(), QStringLiteral("Items")) - before, qint64(written));
        QCOMPARE(opening(5) + QLatin1Char('|') + opening(7) + QLatin1Char('|') + opening(12), stored);
    }

    // Chalk: 2 in stock, 1.5 issued on the 4th and 0.25 on the 8th. Pen: 0,
    // 4 bought on the 10th, but 2 issued on the 3rd (short before any change).
    void keepsEveryDaysStockCovered_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: saved
        const QString shortOn = QStringLiteral("The stock of item 12 would fall below zero on %1: part of the opening "
                                               "stock has been issued since. The opening stock is not saved.");
        // 1.75 less 1.5 less 0.25 leaves exactly 0, which is still covered.
        QTest::newRow("lowered to what was issued") << "0012" << "1.75" << QString();
        // 1.7 leaves 0.2 after the 4th but falls to -0.05 on the 8th, so the message names the
        // 8th.
        QTest::newRow("short on the last issue's day") << "0012" << "1.7" << shortOn.arg("08/03/2026");
        // 1 falls to -0.5 on the 4th already. The first short day is named, not the last or the
        // worst.
        QTest::newRow("short from the first issue's day") << "0012" << "1" << shortOn.arg("04/03/2026");
        QTest::newRow("below 0") << "0012" << "-1" << "The number entered cannot be below 0.";
        QTest::newRow("raised") << "0012" << "5" << QString();
        // With an opening stock of 1 the pen is still at -1 on the 3rd. The save is accepted all
        // the same, because raising the figure makes an existing shortage smaller.
        QTest::newRow("raised, still short") << "0007" << "1" << QString();
    }
    void keepsEveryDaysStockCovered()
    {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        issue(3, day(4), QStringLiteral("101"), {{12, QStringLiteral("1.5")}});
        issue(4, day(8), QStringLiteral("101"), {{12, QStringLiteral("0.25")}});
        issue(5, day(3), QStringLiteral("101"), {{7, QStringLiteral("2")}});
        // Kept for the refused rows, where the stored figure must be the same after the click.
        const QString before = opening(code.toInt());
        MessageLog log;
        frmCorrectStock w;
        typeQuantity(w, code, typed);
        w.cmdUpdate->click();
        if (refusal.isEmpty()) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            // The typed text is parsed and formatted to three decimals, so that "5" can be
            // compared with the stored "5.000".
            QCOMPARE(opening(code.toInt()), stock::Decimal::fromText(typed)->toString(3));
            return;
        }
        QCOMPARE(log.last(), refusal);
        QCOMPARE(opening(code.toInt()), before);
        // After a refusal Update stays enabled, unlike after a success, so the quantity can be
        // corrected in the same window.
        QVERIFY(w.cmdUpdate->isEnabled());
    }

    // A refusal shows the refused item's quantity cell, scrolled into view
    // and current, when the user has moved on to a row far below it.
    void aRefusalShowsTheRefusedItemsRow()
    {
        // These sixty items sort after the others by name and make the grid longer than its
        // viewport. Chalk is then the first row and item 0159 the last.
        for (int code = 100; code < 160; ++code)
            item(code, QStringLiteral("ZINC %1").arg(code), QStringLiteral("1"), 1, 1);
        issue(3, day(4), QStringLiteral("101"), {{12, QStringLiteral("1.5")}});
        MessageLog log;
        frmCorrectStock w;
        w.show();
        // Row positions and scrolling depend on the real layout, so the window has to be on screen
        // before they are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int refused = rowOf(w, QStringLiteral("0012"));
        typeQuantity(w, QStringLiteral("0012"), QStringLiteral("1"));
        ui::typeKey(w.txtCell, 13);
        setCurrentCell(w, rowOf(w, QStringLiteral("0159")), 1);
        // True only when the whole quantity cell lies inside the viewport; a partly hidden cell
        // does not count.
        const auto shown = [&w](int row) {
            return w.flxItem->viewport()->rect().contains(w.flxItem->visualRect(w.flxItem->model()->index(row, 3)));
        };
        // Checks the starting point: if chalk were still in view here, finding it in view after
        // the refusal would prove nothing.
        QVERIFY(!shown(refused));
        w.cmdUpdate->click();
        QVERIFY2(log.last().startsWith(QStringLiteral("The stock of item 12 would fall below zero on 04/03/2026")),
                 qPrintable(log.last()));
        QCOMPARE(currentRow(w), refused);
        QCOMPARE(w.flxItem->currentIndex().column(), 3);
        QVERIFY(shown(refused));
        QVERIFY(w.txtCell->isVisible());
        QCOMPARE(w.txtCell->text(), QStringLiteral("1.000"));
    }

    // A quantity pasted into the grid is read whole: stored ("=" and the
    // value) or refused with why, the text kept in its cell.
    void typedQuantitiesAreReadWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome");
        const QString notANumber = QStringLiteral("\"%1\" is not a number: type digits with at most one decimal point.");
        // Commas between groups of digits are accepted and dropped.
        QTest::newRow("grouped") << "1,250,000.50" << "=1250000.500";
        QTest::newRow("two points") << "12.50.0" << notANumber.arg("12.50.0");
        QTest::newRow("date") << "31/02/2025" << notANumber.arg("31/02/2025");
        QTest::newRow("negative") << "-5" << "The number entered cannot be below 0.";
        // Seventeen digits exceed the limit of eleven before the decimal point, so the text is
        // refused and not rounded or cut.
        QTest::newRow("seventeen digits")
            << "12345678901234567" << "The number entered is out of range: the field holds numbers from 0 to 99999999999.999.";
        QTest::newRow("blank") << "" << "=0.000";
        QTest::newRow("plain") << "12.5" << "=12.500";
    }
    void typedQuantitiesAreReadWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        const QString before = opening(7);
        MessageLog log;
        frmCorrectStock w;
        setCurrentCell(w, rowOf(w, QStringLiteral("0007")), 3);
        w.txtCell->setText(typed);
        // QLineEdit::setText does not emit textEdited, so the signal is sent by hand for the
        // window to take the text as a user's edit.
        emit w.txtCell->textEdited(typed); // as a paste
        w.cmdUpdate->click();
        if (outcome.startsWith(QLatin1Char('='))) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            // The leading "=" only marks a row that is expected to be saved; the rest is the
            // stored text.
            QCOMPARE(opening(7), outcome.mid(1));
            return;
        }
        QCOMPARE(log.last(), outcome);
        QCOMPARE(opening(7), before);
        // The cell keeps the text exactly as entered, not a formatted or shortened number.
        QCOMPARE(cellText(w, rowOf(w, QStringLiteral("0007")), 3), typed);
    }

    // One workstation lowers the stapler's opening stock from 10 to 2 while
    // another issues 8 of it under a note numbered before: one of them is
    // refused, and the stock never falls below zero.
    void openingLoweredWhileIssuedNeverLeavesTheStockShort()
    {
        testsupport::resetSharedDatabase();
        seedStock();
        // Note 3 is stored without lines first, so the issue in the rounds below saves an existing
        // note again.
        issue(3, day(5), QStringLiteral("101"), {});
        // Two threads released together overlap in about a third of the rounds.
        for (int round = 0; round < 20; ++round) {
            exec(QStringLiteral("UPDATE Items SET OpnStk = 10 WHERE Itemcode = 20"));
            // Each place yields one text, empty when its save succeeded and otherwise its error.
            // Place 0 lowers the opening stock and place 1 issues.
            const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
                if (place == 0) {
                    stock::OpeningStock::save(modMain::gcnMain(), {{20, stock::Decimal::fromInt(2)}});
                    return;
                }
                stock::IssueData issue;
                issue.number = 3;
                issue.date = day(5);
                issue.staffId = QStringLiteral("101");
                issue.lines.append({20, QString(), QString(), stock::Decimal::fromInt(8)});
                stock::StockIssue::save(modMain::gcnMain(), issue);
            });
            // Either save alone leaves 2 or more, but both together would give 2 - 8 = -6. Exactly
            // one may therefore succeed, and which one depends on timing.
            QCOMPARE(outcomes.count(QString()), 1);
            QVERIFY2(outcomes.at(1) == QString::fromLatin1(stock::kInsufficientStock) ||
                         outcomes.at(0).startsWith(QStringLiteral("The stock of item 20 would fall below zero on 05/03/2026")),
                     qPrintable(outcomes.join(QLatin1Char('|'))));
            // Checks the lowest stock over the days from the 1st, whichever save won.
            QVERIFY(stock::StockQuantities::lowestFrom(conn(), day(1), 20) >= stock::Decimal());
            // Takes the 8 issued back out, so that the next round starts from 10 again with note 3
            // empty.
            exec(QStringLiteral("DELETE FROM StockIssueDet WHERE STIid = 3"));
        }
    }

    // Another workstation is issuing 8 of the stapler (opening stock 10)
    // when the opening stock of three items, the stapler last, is saved here
    // with the stapler's lowered to 2: the save waits for the issue and is
    // refused, and nothing of it is written.
    void manyItemsSavedWhileOneIsIssuedKeepTheFloor()
    {
        testsupport::resetSharedDatabase();
        seedStock();
        exec(QStringLiteral("UPDATE Items SET OpnStk = 10 WHERE Itemcode = 20"));
        QString outcome;
        {
            testsupport::HeldTransaction other(
                [] {
                    stock::IssueData issue;
                    issue.date = day(5);
                    issue.staffId = QStringLiteral("101");
                    issue.lines.append({20, QString(), QString(), stock::Decimal::fromInt(8)});
                    stock::StockIssue::save(modMain::gcnMain(), issue);
                },
                300);
            try {
                // The pencil's 11 and the chalk's 3 are raises that would be accepted alone. With
                // the stapler last, their unchanged values at the end show that the save is all or
                // nothing.
                stock::OpeningStock::save(conn(), {{5, stock::Decimal::fromInt(11)},
                                                   {12, stock::Decimal::fromInt(3)},
                                                   {20, stock::Decimal::fromInt(2)}});
            } catch (const std::exception& error) {
                outcome = QString::fromUtf8(error.what());
            }
            // An empty result means the issue itself went through, so the refusal comes from its 8
            // pieces: 2 - 8 is below zero on the 5th.
            QCOMPARE(other.finish(), QString());
        }
        QVERIFY2(outcome.startsWith(QStringLiteral("The stock of item 20 would fall below zero on 05/03/2026")),
                 qPrintable(outcome));
        QCOMPARE(opening(5) + QLatin1Char('|') + opening(12) + QLatin1Char('|') + opening(20),
                 QStringLiteral("10.000|2.000|10.000"));
    }
};

} // namespace tst_opening_stock

SCHOOL_TEST_MAIN(tst_opening_stock::OpeningStockTest)
#include "tst_opening_stock.moc"
