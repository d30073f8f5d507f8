#include "stock_fixture.h"
#include "issue_window_steps.h"

#include "platform/ui/window_registry.h"
#include "purchasing/purchase_invoice.h"
#include "stock/issue_window.h"
#include "stock/stock_issue.h"
#include "stores/stock_floor.h"
#include "support/concurrent_work.h"
#include "support/operation_buttons.h"
#include "support/passing_lock.h"
#include "support/program_database.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_issue_window {

using namespace stocktest;
using namespace issuesteps;
using stock::IssueWindow;
using testsupport::MessageLog;

namespace {

QString buttons(const IssueWindow& w)
{
    return testsupport::enabledOperations(w.cmdOprn);
}

void startNew(IssueWindow& w, const QDate& date, const QString& staff = QStringLiteral("102"))
{
    w.cmdOprn.newButton()->click();
    w.dtpStIssue->setDate(date);
    w.cmbStaff->setCurrentIndex(w.cmbStaff->findData(staff));
}

QStringList storedLines(int number)
{
    return programdb::rowTexts(
        QStringLiteral("SELECT ItemCode, Qty FROM StockIssueDet WHERE STIid = ? ORDER BY ItemCode, Qty"), {number},
        [](const QSqlQuery& row) {
            return QStringLiteral("%1:%2").arg(row.value(0).toInt()).arg(stock::quantityOf(row.value(1)).toString(3));
        });
}

} // namespace

class IssueWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { freshStock(); }

    void opensIdleWithTheStaffListOnce()
    {
        IssueWindow w(stock::staffIssue);
        QCOMPARE(w.windowTitle(), QStringLiteral("Item Issue Details"));
        QCOMPARE(buttons(w), QStringLiteral("01---5"));
        QVERIFY(w.cmdOprn[w.FirstOwnButton]->isEnabled());
        QVERIFY(!w.fmeDetail->isEnabled());
        QVERIFY(!w.dtpStIssue->isEnabled());
        QCOMPARE(w.flxDetail->rowCount(), 0);
        QCOMPARE(w.cmbStaff->count(), 3);
        QCOMPARE(w.cmbStaff->itemText(w.cmbStaff->findData(QStringLiteral("101"))), QStringLiteral("101  ANN  LEE"));
        // The report button opens the stock reports in every mode.
        w.cmdOprn.newButton()->click();
        w.cmdOprn[w.FirstOwnButton]->click();
        QWidget* reports = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmStockReport"));
        QVERIFY(reports && reports->isVisible());
        QCOMPARE(reports->windowTitle(), QStringLiteral("Stock Reports"));
        reports->close();
        w.cmdOprn.cancelButton()->click();
    }

    void quantityChecks()
    {
        MessageLog log;
        IssueWindow w(stock::staffIssue);
        startNew(w, day(16));
        QVERIFY(w.cmbStaff->isEnabled());
        // A staff member is only chosen from the list: typed letters change nothing.
        QTest::keyClick(w.cmbStaff, Qt::Key_A);
        QCOMPARE(w.cmbStaff->currentData().toString(), QStringLiteral("102"));
        // Typing a code lists the items from it upwards.
        w.txtCode->setText(QStringLiteral("7"));
        QCOMPARE(rows(w.flxItem, 1), (QStringList{QStringLiteral("0007"), QStringLiteral("0012"), QStringLiteral("0020")}));
        QVERIFY(w.flxItem->isVisibleTo(&w));

        typeCode(w, 7);
        QCOMPARE(w.TxtItemName->text(), QStringLiteral("PEN"));
        QCOMPARE(w.txtAvailQty->text(), QStringLiteral("3.000"));
        for (const char* qty : {"0", ""}) {
            w.txtQty->setText(QString::fromLatin1(qty));
            ui::typeKey(w.txtQty, 13);
            QCOMPARE(log.last(), QStringLiteral("Invalid Transfer Quantity!"));
        }
        w.txtQty->setText(QStringLiteral("3.001"));
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(log.last(), QStringLiteral("Insufficient stock to Transfer. Item cannot transfer!"));
        QCOMPARE(w.flxDetail->rowCount(), 0);
        w.txtQty->setText(QStringLiteral("3"));
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(lines(w), QStringList{QStringLiteral("0007|PEN|PCS|3")});
        QCOMPARE(w.txtAvailQty->text(), QStringLiteral("0"));

        // The same item again: No keeps everything; Yes refuses a total above the stock.
        log.clear();
        typeCode(w, 7);
        w.txtQty->setText(QStringLiteral("1"));
        log.answerNext(ui::MsgAnswer::No);
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(log.last(), QStringLiteral("Do you want to update quantity ?"));
        QCOMPARE(w.txtCode->text(), QStringLiteral("0007"));
        QCOMPARE(lines(w).size(), 1);
        log.answerNext(ui::MsgAnswer::Yes);
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(log.last(), QStringLiteral("Total quantity exceed available stock. Quantity can't be updated!"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Stock Transfer"));
        QCOMPARE(lines(w), QStringList{QStringLiteral("0007|PEN|PCS|3")});

        // Yes within the stock adds to the line; the add button's second line
        // of the item counts with the first.
        enterLine(w, 5, QStringLiteral("20"));
        typeCode(w, 5);
        QCOMPARE(w.txtAvailQty->text(), QStringLiteral("25.250"));
        w.txtQty->setText(QStringLiteral("5"));
        log.answerNext(ui::MsgAnswer::Yes);
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(lines(w).first(), QStringLiteral("0005|PENCIL|DOZ|25"));
        typeCode(w, 5);
        w.txtQty->setText(QStringLiteral("0.25"));
        w.cmdAddFlex->click();
        QCOMPARE(lines(w).first(), QStringLiteral("0005|PENCIL|DOZ|0.25"));
        typeCode(w, 5);
        w.txtQty->setText(QStringLiteral("0.001"));
        w.cmdAddFlex->click();
        QCOMPARE(log.last(), QStringLiteral("Insufficient stock to Transfer. Item cannot transfer!"));
        QCOMPARE(lines(w).size(), 3);

        // An item with nothing in stock clears the entry; an unknown code is refused.
        typeCode(w, 20);
        w.txtQty->setText(QStringLiteral("1"));
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(log.last(), QStringLiteral("Insufficient stock to Transfer. Item cannot transfer!"));
        QCOMPARE(w.txtCode->text(), QString());
        typeCode(w, 9999);
        QCOMPARE(log.last(), QStringLiteral("Item not found. Verify Item Code!"));
        // The add button with an empty entry refuses and adds nothing.
        w.txtCode->clear();
        w.txtQty->setText(QStringLiteral("0"));
        w.cmdAddFlex->click();
        QCOMPARE(log.last(), QStringLiteral("Invalid Transfer Quantity!"));
        QCOMPARE(lines(w).size(), 3);
    }

    void saveEditAndDelete()
    {
        MessageLog log;
        IssueWindow w(stock::staffIssue);
        // Nothing to save, then no staff member.
        w.cmdOprn.newButton()->click();
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Atleast one item should be in item details!"));
        w.dtpStIssue->setDate(day(16));
        enterLine(w, 5, QStringLiteral("2"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Staff field can't be left blank!"));
        w.cmbStaff->setCurrentIndex(w.cmbStaff->findData(QStringLiteral("103")));
        enterLine(w, 7, QStringLiteral("1.5"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        QCOMPARE(buttons(w), QStringLiteral("01---5"));
        QCOMPARE(w.txtSTINo->text(), QStringLiteral("3"));
        QCOMPARE(storedLines(3), (QStringList{QStringLiteral("5:2.000"), QStringLiteral("7:1.500")}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR WHERE STIid = 3 AND "
                                                   "tEmpID = '103' AND STDate = ?"),
                                    {day(16)}),
                 1);

        // Editing an older issue keeps its number and replaces its lines.
        chooseIssue(w, day(10), 1);
        QCOMPARE(w.loadedNote(), 1);
        QCOMPARE(w.cmbStaff->currentData().toString(), QStringLiteral("101"));
        QCOMPARE(lines(w), QStringList{QStringLiteral("0005|PENCIL|DOZ|3")});
        // What the issue holds is counted back in while it is edited.
        typeCode(w, 5);
        QCOMPARE(w.txtAvailQty->text(), QStringLiteral("30.500"));
        w.txtQty->setText(QStringLiteral("1"));
        log.answerNext(ui::MsgAnswer::Yes);
        ui::typeKey(w.txtQty, 13);
        // 1.5 of the 4 pens bought on the 10th: issues 2 and 3 still find theirs.
        enterLine(w, 7, QStringLiteral("1.5"));
        w.cmbStaff->setCurrentIndex(w.cmbStaff->findData(QStringLiteral("102")));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.txtSTINo->text(), QStringLiteral("1"));
        QCOMPARE(storedLines(1), (QStringList{QStringLiteral("5:4.000"), QStringLiteral("7:1.500")}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR")), 3);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR WHERE STIid = 1 AND tEmpID = '102'")),
                 1);

        // Delete acts on the issue loaded: choose in Edit, Cancel, Delete.
        chooseIssue(w, day(15), 2);
        w.cmdOprn.cancelButton()->click();
        QCOMPARE(buttons(w), QStringLiteral("012--5"));
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR WHERE STIid = 2")), 1);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(log.messages().last().title, QStringLiteral("Stock Transfer"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR WHERE STIid = 2")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueDet WHERE STIid = 2")), 0);
        QCOMPARE(w.flxDetail->rowCount(), 0);
        QCOMPARE(w.dbcNote->count(), 0);
        // Pressing Delete again on the emptied window deletes nothing.
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR")), 2);
    }

    // Another workstation's lock met once as the issue commits: the save runs
    // again from its start and stores the issue once, under one number, and
    // the user hears nothing of it.
    void aPassingLockIsNotTheUsersNews_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new issue") << false;
        QTest::newRow("edited issue") << true;
    }
    void aPassingLockIsNotTheUsersNews()
    {
        QFETCH(bool, editing);
        MessageLog log;
        IssueWindow w(stock::staffIssue);
        if (editing) {
            chooseIssue(w, day(15), 2);
            log.answerNext(ui::MsgAnswer::Yes);
            enterLine(w, 5, QStringLiteral("1"));
        } else {
            startNew(w, day(16));
            enterLine(w, 5, QStringLiteral("2"));
            enterLine(w, 7, QStringLiteral("1.5"));
        }
        log.clear();
        QVERIFY(testsupport::savedAgainAfterAPassingLock([&] { w.cmdOprn.saveButton()->click(); }));
        QCOMPARE(log.texts(), QStringList());
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        const int number = editing ? 2 : 3;
        QCOMPARE(w.txtSTINo->text(), QString::number(number));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR")), editing ? 2 : 3);
        QCOMPARE(storedLines(number), editing ? (QStringList{QStringLiteral("5:3.250"), QStringLiteral("7:1.000")})
                                              : (QStringList{QStringLiteral("5:2.000"), QStringLiteral("7:1.500")}));
    }

    void failedLineInsertLeavesNothing()
    {
        MessageLog log;
        IssueWindow w(stock::staffIssue);
        startNew(w, day(16));
        enterLine(w, 5, QStringLiteral("2"));
        enterLine(w, 7, QStringLiteral("1"));
        // The last line written (the bottom one) cannot be stored.
        w.flxDetail->item(w.flxDetail->rowCount() - 1, 3)->setText(QStringLiteral("0"));
        w.typedLine<stock::IssueLine>(w.flxDetail->rowCount() - 1).qty = stock::Decimal();
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Unexpected error occured. Entries not saved!"));
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
        QCOMPARE(w.flxDetail->rowCount(), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR")), 2);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueDet")), 3);
        // A failed edit leaves the stored issue as it was.
        w.cmdOprn.cancelButton()->click();
        chooseIssue(w, day(15), 2);
        w.flxDetail->item(w.flxDetail->rowCount() - 1, 3)->setText(QStringLiteral("0"));
        w.typedLine<stock::IssueLine>(w.flxDetail->rowCount() - 1).qty = stock::Decimal();
        w.cmdOprn.saveButton()->click();
        QCOMPARE(storedLines(2), (QStringList{QStringLiteral("5:2.250"), QStringLiteral("7:1.000")}));
    }

    void notesListedByDateAndCloseGuard()
    {
        MessageLog log;
        IssueWindow w(stock::staffIssue);
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.cmdOprn.editButton()->click();
        QVERIFY(w.dbcNote->isVisibleTo(&w));
        QVERIFY(!w.txtSTINo->isVisibleTo(&w));
        w.dtpStIssue->setDate(day(11));
        w.NoteListClicked(-1);
        QCOMPARE(log.last(), QStringLiteral("No items in the list"));
        w.dtpStIssue->setDate(day(15));
        QCOMPARE(w.dbcNote->count(), 1);
        // A line whose item was deleted keeps its code and survives an edit.
        exec(QStringLiteral("DELETE FROM Items WHERE Itemcode = 7"));
        w.NoteListClicked(0);
        QVERIFY(lines(w).contains(QStringLiteral("0007|item 7 - no longer exists||1")));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(storedLines(2), (QStringList{QStringLiteral("5:2.250"), QStringLiteral("7:1.000")}));

        w.cmdOprn.newButton()->click();
        QVERIFY(!w.close());
        QCOMPARE(log.last(), QStringLiteral("Pending Operations found. Save or Cancel changes made!"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Stock Issue Details"));
        w.cmdOprn.cancelButton()->click();
        QVERIFY(w.close());
    }

    // A quantity must be a plain number: a pasted date, letters or more
    // digits than the column holds are no quantity, and add no line; a
    // number is read whole (25.25 pencils in stock).
    void aQuantityIsAPlainNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome"); // the message, or "=" and the line added
        const QString invalid = QStringLiteral("Invalid Transfer Quantity!");
        const QString insufficient = QStringLiteral("Insufficient stock to Transfer. Item cannot transfer!");
        const QStringList outcomes{insufficient, invalid, invalid, invalid, invalid, invalid};
        const QStringList texts = testsupport::awkwardNumberTexts();
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s", qPrintable(texts.at(i))) << texts.at(i) << outcomes.at(i);
        QTest::newRow("letters") << "2abc" << invalid;
        QTest::newRow("sixteen digits") << "1234567890123456" << invalid;
        QTest::newRow("grouped within the stock") << "2,0.5" << invalid;
        QTest::newRow("plain") << " 12.5 " << "=0005|PENCIL|DOZ|12.5";
    }
    void aQuantityIsAPlainNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        MessageLog log;
        IssueWindow w(stock::staffIssue);
        startNew(w, day(16));
        enterLine(w, 5, typed);
        if (outcome.startsWith(QLatin1Char('='))) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            QCOMPARE(lines(w), QStringList{outcome.mid(1)});
            return;
        }
        QCOMPARE(log.last(), outcome);
        QVERIFY(lines(w).isEmpty());
    }

    // Issued 10 on the 20th, then 10 dated the 10th: the window shows 10
    // available on the 10th, but the save refuses with its own message, the
    // 20th falling to -10, and writes nothing. A stored issue saved again
    // gets its own quantity back.
    void aLaterIssueKeepsItsStock()
    {
        invoice(9, day(1), {{20, QStringLiteral("10")}});
        issue(3, day(20), QStringLiteral("101"), {{20, QStringLiteral("10")}});
        MessageLog log;
        IssueWindow w(stock::staffIssue);
        startNew(w, day(10));
        enterLine(w, 20, QStringLiteral("10"));
        QCOMPARE(lines(w).size(), 1);
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QString::fromLatin1(stock::kInsufficientStock));
        QCOMPARE(log.messages().last().title, QStringLiteral("Stock Issue"));
        QCOMPARE(w.mode(), ui::EntryMode::Adding);
        QCOMPARE(lines(w).size(), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueHDR")), 3);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockIssueDet WHERE ItemCode = 20")), 1);

        const auto stored = stock::StockIssue::find(conn(), 3);
        QVERIFY(stored);
        QCOMPARE(stock::StockIssue::save(conn(), *stored), 3);
        QCOMPARE(stock::StockQuantities::lowestFrom(conn(), day(1), 20), stock::Decimal());
    }

    // Two workstations issuing 8 of the same 10 at once, on two dates, each
    // under an issue numbered before (so no numbering keeps them apart): one
    // issue is saved, the other refused; the stock never falls below zero.
    void issuesAtOnceNeverTakeMoreThanTheStock()
    {
        testsupport::resetSharedDatabase();
        seedStock();
        invoice(9, day(1), {{20, QStringLiteral("10")}});
        issue(3, day(5), QStringLiteral("101"), {});
        issue(4, day(3), QStringLiteral("101"), {});
        for (int round = 0; round < 5; ++round) {
            const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
                stock::IssueData issue;
                issue.number = 3 + place;
                issue.date = day(place == 0 ? 5 : 3);
                issue.staffId = QStringLiteral("101");
                issue.lines.append({20, QString(), QString(), stock::Decimal::fromInt(8)});
                stock::StockIssue::save(modMain::gcnMain(), issue);
            });
            QCOMPARE(outcomes.count(QString()), 1);
            QCOMPARE(outcomes.count(QString::fromLatin1(stock::kInsufficientStock)), 1);
            QCOMPARE(stock::StockQuantities::lowestFrom(conn(), day(1), 20), stock::Decimal::fromInt(2));
            exec(QStringLiteral("DELETE FROM StockIssueDet WHERE ItemCode = 20"));
        }
    }

    // Invoice 9 of the 1st brought in 10 of item 20 and 8 were issued on the
    // 5th: changing the invoice may not leave the stock short on any day.
    // Refused changes write nothing.
    void aPurchaseChangeKeepsTheStock_data()
    {
        QTest::addColumn<int>("quantity"); // 0: the invoice deleted
        QTest::addColumn<int>("invoiceDay");
        QTest::addColumn<bool>("saved");
        QTest::newRow("deleted") << 0 << 1 << false;
        QTest::newRow("lowered below what was issued") << 7 << 1 << false;
        QTest::newRow("lowered to what was issued") << 8 << 1 << true;
        QTest::newRow("raised") << 12 << 1 << true;
        QTest::newRow("dated after the issue") << 10 << 6 << false;
        QTest::newRow("dated earlier") << 10 << 1 << true;
    }
    void aPurchaseChangeKeepsTheStock()
    {
        QFETCH(int, quantity);
        QFETCH(int, invoiceDay);
        QFETCH(bool, saved);
        invoice(9, day(1), {{20, QStringLiteral("10")}});
        issue(3, day(5), QStringLiteral("101"), {{20, QStringLiteral("8")}});
        const auto stored = purchasing::PurchaseInvoice::find(conn(), 9);
        QVERIFY(stored);
        auto change = [&] {
            if (quantity == 0) {
                purchasing::PurchaseInvoice::remove(conn(), 9);
                return;
            }
            purchasing::PurchaseInvoiceData changed = *stored;
            changed.lines[0].qty = stock::Decimal::fromInt(quantity);
            changed.invoiceDate = day(invoiceDay);
            purchasing::PurchaseInvoice::save(conn(), changed);
        };
        if (saved) {
            change();
            QVERIFY(stock::StockQuantities::lowestFrom(conn(), day(1), 20) >= stock::Decimal());
        } else {
            QVERIFY_THROWS_EXCEPTION(db::DbError, change());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM PurchaseDetails WHERE InvoiceNo = 9 "
                                                       "AND Qty = 10")),
                     1);
            QCOMPARE(stock::StockQuantities::lowestFrom(conn(), day(1), 20), stock::Decimal::fromInt(2));
        }
    }

    // A stock already short before a change (more issued than ever came in)
    // does not stop a change that leaves it no shorter.
    void aShortStockStaysChangeable()
    {
        invoice(9, day(1), {{20, QStringLiteral("10")}});
        issue(3, day(5), QStringLiteral("101"), {{20, QStringLiteral("12")}});
        auto stored = purchasing::PurchaseInvoice::find(conn(), 9);
        QVERIFY(stored);
        stored->lines[0].qty = stock::Decimal::fromInt(11);
        purchasing::PurchaseInvoice::save(conn(), *stored);
        QCOMPARE(stock::StockQuantities::lowestFrom(conn(), day(1), 20), stock::Decimal::fromInt(-1));
        stored->lines[0].qty = stock::Decimal::fromInt(9);
        QVERIFY_THROWS_EXCEPTION(db::DbError, purchasing::PurchaseInvoice::save(conn(), *stored));
    }

    // One workstation deletes the only invoice of item 20 while another
    // issues 8 of it: one of them is refused, and the stock never falls below zero.
    void aPurchaseDeletedWhileIssuedNeverLeavesTheStockShort()
    {
        testsupport::resetSharedDatabase();
        seedStock();
        for (int round = 0; round < 5; ++round) {
            invoice(9, day(1), {{20, QStringLiteral("10")}});
            const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
                if (place == 0) {
                    purchasing::PurchaseInvoice::remove(modMain::gcnMain(), 9);
                    return;
                }
                stock::IssueData issue;
                issue.date = day(5);
                issue.staffId = QStringLiteral("101");
                issue.lines.append({20, QString(), QString(), stock::Decimal::fromInt(8)});
                stock::StockIssue::save(modMain::gcnMain(), issue);
            });
            QCOMPARE(outcomes.count(QString()), 1);
            QVERIFY(stock::StockQuantities::lowestFrom(conn(), day(1), 20) >= stock::Decimal());
            exec(QStringLiteral("DELETE FROM StockIssueDet WHERE ItemCode = 20"));
            exec(QStringLiteral("DELETE FROM StockIssueHDR WHERE STIid > 2"));
            exec(QStringLiteral("DELETE FROM PurchaseDetails WHERE InvoiceNo = 9"));
            exec(QStringLiteral("DELETE FROM Purchase WHERE InvoiceNo = 9"));
        }
    }
};

} // namespace tst_issue_window

SCHOOL_TEST_MAIN(tst_issue_window::IssueWindowTest)
#include "tst_issue_window.moc"
