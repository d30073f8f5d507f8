/*
 * Works the stock transfer note window through its buttons and fields, and checks what reaches
 * StockTransfer and StockTransferDetails. A note is entered by clicking New, setting date and
 * location, adding lines and saving; a stored one is reopened by clicking Edit, setting its date
 * and choosing it from the note list. The tests cover the checks on entry, notes whose location or
 * item has since been deleted, and changing and cancelling a note.
 */
#include "issue_window_steps.h"
#include "stock_fixture.h"

#include "stock/quantity_note_window.h"
#include "support/program_database.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_quantity_notes {

using namespace stocktest;
using stock::frmTranStock;
using issuesteps::enterLine;
using testsupport::MessageLog;

namespace {

// Gives one text per stored line as item@location:quantity, for example "7@2:3.000". Codes are
// sorted as numbers, so item 5 comes before item 12.
QStringList storedLines(int number)
{
    return programdb::rowTexts(
        QStringLiteral("SELECT ItemCode, ToLoc, Qty FROM StockTransferDetails WHERE STNNO = ? ORDER BY ItemCode"), {number},
        [](const QSqlQuery& row) {
            return QStringLiteral("%1@%2:%3")
                .arg(row.value(0).toInt())
                .arg(row.value(1).toInt())
                .arg(stock::quantityOf(row.value(2)).toString(3));
        });
}

// Note 1: 4 of item 5 to the kitchen (location 2), on the 16th.
void saveNoteOfPencils(frmTranStock& w)
{
    // New comes first, because the fields filled in next belong to the note it starts. Tests that
    // reopen this note set the same date, the 16th, before choosing it from the list.
    w.cmdOprn.newButton()->click();
    w.dtpGTN->setDate(day(16));
    w.dbcLoc->setCurrentIndex(0);
    enterLine(w, QStringLiteral("0005"), QStringLiteral("4"));
    w.cmdOprn.saveButton()->click();
}

} // namespace

class QuantityNotesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so the first note a test saves is number 1. OFFICE is added as a
    // location that must not be offered as a destination.
    void init()
    {
        freshNotes();
        location(3, QStringLiteral("OFFICE"), QStringLiteral("NNN"));
    }

    void entryChecksAndSave()
    {
        MessageLog log;
        frmTranStock w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Stock Transfer Note"));
        // Only stock locations other than location 1 are destinations.
        QCOMPARE(w.dbcLoc->count(), 1);
        QCOMPARE(w.dbcLoc->itemText(0), QStringLiteral("KITCHEN"));
        w.cmdOprn.newButton()->click();
        w.dtpGTN->setDate(day(16));
        // A code of five digits is emptied on Enter, while the four-digit 0099 below is looked up
        // and reported as not found.
        w.txtCode->setText(QStringLiteral("00055"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(w.txtCode->text(), QString());
        w.txtCode->setText(QStringLiteral("0099"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(log.last(), QStringLiteral("Item not found. Verify item code!"));
        w.txtCode->setText(QStringLiteral("0007"));
        ui::typeKey(w.txtCode, 13);
        // The pen has 3 available, the figure that the quantities below are measured against.
        QCOMPARE(w.txtAvailQty->text(), QStringLiteral("3.000"));
        w.txtQty->setText(QStringLiteral("-1"));
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(log.last(), QStringLiteral("Invalid Transfer Quantity!"));
        w.txtQty->setText(QStringLiteral("2"));
        ui::typeKey(w.txtQty, 13);
        QCOMPARE(rows(w.flxDetail, 4), QStringList{QStringLiteral("0007|PEN|Piece|2.000")});
        // Again: the total may reach the stock exactly, not a thousandth more.
        log.answerNext(ui::MsgAnswer::Yes);
        // The 2 already on the note count too: 2 + 1.001 = 3.001 exceeds 3 and is refused, while 2
        // + 1 = 3 below is accepted.
        enterLine(w, QStringLiteral("0007"), QStringLiteral("1.001"));
        QCOMPARE(log.last(), QStringLiteral("Total quantity exceed available stock. Quantity can't be updated!"));
        // The title is compared exactly, including its two spaces, and differs from the window's
        // own title.
        QCOMPARE(log.messages().last().title, QStringLiteral("Goods  Transfer Note"));
        log.answerNext(ui::MsgAnswer::Yes);
        enterLine(w, QStringLiteral("0007"), QStringLiteral("1"));
        // The second entry is added to the existing line, so there is one line of 3.000 and not
        // two.
        QCOMPARE(rows(w.flxDetail, 4), QStringList{QStringLiteral("0007|PEN|Piece|3.000")});
        // No key takes a line out.
        w.flxDetail->setCurrentCell(0, 0);
        QTest::keyClick(w.flxDetail, Qt::Key_Delete);
        QCOMPARE(w.flxDetail->rowCount(), 1);
        // The location is checked only on saving. The refusal keeps the lines, so choosing a
        // location and saving again is enough.
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Select location to where items to be transfered!"));
        w.dbcLoc->setCurrentIndex(0);
        // Counted after the refusal, so that any message from the successful save would show as a
        // difference.
        const int before = int(log.messages().size());
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        // Nothing prints such a note: no print question.
        QCOMPARE(int(log.messages().size()), before);
        QCOMPARE(w.txtGTNNo->text(), QStringLiteral("000001"));
        QCOMPARE(storedLines(1), QStringList{QStringLiteral("7@2:3.000")});
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransfer WHERE NoteKind = 'Q'")), 1);
    }

    // A note to a location gone under an earlier release, of an item gone
    // too, shows them by their words and is saved again as it stands.
    void goneCodesAreKept()
    {
        MessageLog log;
        {
            // The first window is closed at the end of this block, so the note is later read by a
            // window built after the deletions.
            frmTranStock first;
            saveNoteOfPencils(first);
        }
        // Joins location and date into one text, so a single comparison shows whether saving again
        // altered either.
        const QString header = QStringLiteral("SELECT LocationCode || '|' || dDate FROM StockTransfer WHERE STNNo = 1");
        const QString before = programdb::scalar(header).toString();
        // Both deletions come after the note is saved, which leaves it naming a location and an
        // item that no longer have rows.
        testsupport::deleteAsEarlierRelease(QStringLiteral("Location"), QStringLiteral("LocationCode = 2"));
        testsupport::deleteAsEarlierRelease(QStringLiteral("Items"), QStringLiteral("Itemcode = 5"));
        frmTranStock w;
        w.cmdOprn.editButton()->click();
        w.dtpGTN->setDate(day(16));
        w.NoteListClicked(0);
        QCOMPARE(w.dbcLoc->currentText(), QStringLiteral("location 2 - no longer exists"));
        QCOMPARE(rows(w.flxDetail, 2), QStringList{QStringLiteral("0005|item 5 - no longer exists")});
        // The count is taken once the note is displayed, so only messages caused by the save can
        // make the check fail.
        const int shown = int(log.messages().size());
        w.cmdOprn.saveButton()->click();
        QVERIFY2(int(log.messages().size()) == shown, qPrintable(log.last()));
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        QCOMPARE(programdb::scalar(header).toString(), before);
        // The codes 5 and 2 are written back as they were, although the window shows words in
        // place of their names.
        QCOMPARE(storedLines(1), QStringList{QStringLiteral("5@2:4.000")});
        // A new note is not offered the location.
        w.cmdOprn.newButton()->click();
        // No location is selected, so the one shown for the old note does not carry over into the
        // new one.
        QCOMPARE(w.dbcLoc->currentIndex(), -1);
        QCOMPARE(w.dbcLoc->findText(QStringLiteral("location 2 - no longer exists")), -1);
    }

    void editAndCancelTheNote()
    {
        MessageLog log;
        frmTranStock w;
        saveNoteOfPencils(w);
        w.cmdOprn.editButton()->click();
        w.dtpGTN->setDate(day(16));
        w.NoteListClicked(0);
        QCOMPARE(w.lblStatus->text(), QStringLiteral("NOT CANCELLED"));
        enterLine(w, QStringLiteral("0012"), QStringLiteral("2"));
        w.cmdOprn.saveButton()->click();
        // Adding chalk to the reopened note keeps the pencil line, so both are stored under the
        // same number.
        QCOMPARE(storedLines(1), (QStringList{QStringLiteral("5@2:4.000"), QStringLiteral("12@2:2.000")}));
        // Delete cancels the note; it is shown so.
        w.cmdOprn.editButton()->click();
        // The note is opened again and editing is left with Cancel, so that it is the note in the
        // window when Delete is clicked.
        w.NoteListClicked(0);
        w.cmdOprn.cancelButton()->click();
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(w.flxDetail->rowCount(), 0);
        w.cmdOprn.editButton()->click();
        w.dtpGTN->setDate(day(16));
        // The cancelled note is still in the list for its date and can be opened; only its status
        // differs.
        w.NoteListClicked(0);
        QCOMPARE(w.lblStatus->text(), QStringLiteral("GTN CANCELLED"));
    }
};

} // namespace tst_quantity_notes

SCHOOL_TEST_MAIN(tst_quantity_notes::QuantityNotesTest)
#include "tst_quantity_notes.moc"
