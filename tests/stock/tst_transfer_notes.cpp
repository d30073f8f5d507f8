#include "stock_fixture.h"

#include "stock/particular_notes.h"
#include "stock/transfer_note_window.h"
#include "stores/item_desc_window.h"
#include "platform/ui/lookup_combo.h"
#include "platform/db/procedures.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_render.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/program_database.h"
#include "support/earlier_release.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace tst_transfer_notes {

using namespace stocktest;
using stock::frmTranItem;
using testsupport::MessageLog;

namespace {

// Particulars 1 and 2 of item 5 stand in the main store (1), 3 of item 7 in
// the kitchen (2); the office is location 3.
void seedParticulars()
{
    location(1, QStringLiteral("MAIN STORE"));
    location(2, QStringLiteral("KITCHEN"));
    location(3, QStringLiteral("OFFICE"));
    for (const auto& [id, name, item, place] :
         std::vector<std::tuple<int, const char*, int, int>>{{1, "P-001", 5, 1}, {2, "P-002", 5, 1}, {3, "K-003", 7, 2}})
        exec(QStringLiteral("INSERT INTO ItemDesc VALUES (?, ?, ?, ?)"), {id, QString::fromLatin1(name), item, place});
}

void enterLine(frmTranItem& w, int particular, const QString& to)
{
    w.txtCode->setText(QString::number(particular));
    ui::typeKey(w.txtCode, 13);
    w.dbcToLoc->setCurrentIndex(w.dbcToLoc->findText(to));
    w.cmdAddFlex->click();
}

QStringList storedLines(int number)
{
    return programdb::rowTexts(
        QStringLiteral("SELECT ParticularId, fromLoc, ToLoc FROM StockTransferDetails WHERE STNNO = ? ORDER BY ParticularId"),
        {number}, [](const QSqlQuery& row) {
            return QStringLiteral("%1:%2>%3").arg(row.value(0).toInt()).arg(row.value(1).toInt()).arg(row.value(2).toInt());
        });
}

QStringList placesOn(const QDate& date)
{
    stock::ParticularNote::InsertIntoTemp(conn(), date);
    return rowTexts(QStringLiteral("SELECT ParticularId, LocationCode FROM TempStockLocation "
                                   "WHERE nSessionId = ? ORDER BY ParticularId"),
                    {db::sessionId(conn())},
                    [](const QSqlQuery& row) { return QStringLiteral("%1@%2").arg(row.value(0).toInt()).arg(row.value(1).toInt()); });
}

// The from and to locations of a note's lines.
using FromTo = QVector<QPair<int, int>>;

// Particular 1 (home: the main store) goes to the office on note 1 of the
// 10th and on to the kitchen on note 2 of the 14th.
void movedTwice()
{
    stock::ParticularNote::save(conn(), {0, day(10), QString(), {{1, {}, {}, 1, {}, 3, {}}}});
    stock::ParticularNote::save(conn(), {0, day(14), QString(), {{1, {}, {}, 3, {}, 2, {}}}});
}

// The particular's original location chosen in the item details window and saved.
void placeOriginally(stores::frmItemDesc& w, int particular, int location)
{
    for (int shown = 1; shown < particular; ++shown)
        w.cmdNext_Click();
    w.cmdEdit_Click();
    w.cmbLoc->selectId(location);
    w.cmdUpdate_Click();
}

int originalLocation(int particular)
{
    return testsupport::count(QStringLiteral("SELECT locationcode FROM ItemDesc WHERE particularid = ?"), {particular});
}

const QString kWouldLeaveOffice = QStringLiteral("note %1 of %2 would then move particular 1 out of OFFICE, where it "
                                                 "does not stand (it would stand at %3)");

} // namespace

class TransferNotesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        freshStock();
        seedParticulars();
    }

    void linesShowThePresentLocationAndRefuseTheSame()
    {
        MessageLog log;
        frmTranItem w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Item Transfer Note"));
        w.cmdOprn.newButton()->click();
        w.txtCode->setText(QStringLiteral("3"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(w.txtCode->text(), QStringLiteral("0003"));
        QCOMPARE(w.TxtItemName->text(), QStringLiteral("K-003"));
        QCOMPARE(w.lblUnit->text(), QStringLiteral("PEN"));
        QCOMPARE(w.dbcPresent->currentText(), QStringLiteral("KITCHEN"));
        w.dbcToLoc->setCurrentIndex(w.dbcToLoc->findText(QStringLiteral("KITCHEN")));
        w.cmdAddFlex->click();
        QCOMPARE(log.last(), QStringLiteral("You cannot Transfer to same location"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Check Location"));
        QCOMPARE(w.flxDetail->rowCount(), 0);
        w.dbcToLoc->setCurrentIndex(w.dbcToLoc->findText(QStringLiteral("OFFICE")));
        w.cmdAddFlex->click();
        QCOMPARE(rows(w.flxDetail, 7), QStringList{QStringLiteral("0003|K-003|PEN|KITCHEN|OFFICE|2|3")});
        // A particular already on the note, or none at all, is not found.
        for (const char* typed : {"3", "99"}) {
            w.txtCode->setText(QString::fromLatin1(typed));
            ui::typeKey(w.txtCode, 13);
            QCOMPARE(log.last(), QStringLiteral("Item not found. Verify Item Code!"));
            QCOMPARE(log.messages().last().title, QStringLiteral("Goods  Transfer Note"));
        }
        // A double click puts the only line back into the entry row.
        w.flxDetail->setCurrentCell(0, 0);
        w.flxDetail_DblClick();
        QCOMPARE(w.flxDetail->rowCount(), 0);
        QCOMPARE(w.txtCode->text(), QStringLiteral("0003"));
        QCOMPARE(w.dbcToLoc->currentText(), QStringLiteral("OFFICE"));
    }

    void saveEditAndDelete()
    {
        MessageLog log;
        frmTranItem w;
        w.cmdOprn.newButton()->click();
        w.cmdOprn.saveButton()->click();
        QCOMPARE(log.last(), QStringLiteral("Atleast one item should be in item details!"));
        w.dtpGTN->setDate(day(10));
        enterLine(w, 1, QStringLiteral("OFFICE"));
        enterLine(w, 3, QStringLiteral("MAIN STORE"));
        // The notes box holds no more than the column's 100 characters.
        w.txtRemark->setPlainText(QString(101, QLatin1Char('n')));
        QCOMPARE(w.txtRemark->toPlainText().size(), 100);
        w.txtRemark->setPlainText(QStringLiteral("  to the office "));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.mode(), ui::EntryMode::Browsing);
        QCOMPARE(w.txtGTNNo->text(), QStringLiteral("000001"));
        QCOMPARE(storedLines(1), (QStringList{QStringLiteral("1:1>3"), QStringLiteral("3:2>1")}));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransfer WHERE STNNo = 1 AND "
                                                   "remarks = 'to the office' AND NoteKind = 'I'")),
                 1);

        // Edit: exactly the grid's lines are kept, under the same number.
        w.cmdOprn.editButton()->click();
        w.dtpGTN->setDate(day(10));
        w.NoteListClicked(0);
        QCOMPARE(w.loadedNote(), 1);
        QCOMPARE(w.flxDetail->rowCount(), 2);
        w.flxDetail->setCurrentCell(w.flxDetail->rowCount() - 1, 0);
        QTest::keyClick(w.flxDetail, Qt::Key_Delete);
        enterLine(w, 2, QStringLiteral("KITCHEN"));
        w.cmdOprn.saveButton()->click();
        QCOMPARE(w.txtGTNNo->text(), QStringLiteral("1"));
        QCOMPARE(storedLines(1), (QStringList{QStringLiteral("2:1>2"), QStringLiteral("3:2>1")}));

        // A particular's present location follows its latest move.
        w.cmdOprn.newButton()->click();
        w.txtCode->setText(QStringLiteral("3"));
        ui::typeKey(w.txtCode, 13);
        QCOMPARE(w.dbcPresent->currentText(), QStringLiteral("MAIN STORE"));
        w.cmdOprn.cancelButton()->click();

        // Delete: lines and header go; No keeps them.
        w.cmdOprn.editButton()->click();
        w.dtpGTN->setDate(day(10));
        w.NoteListClicked(0);
        w.cmdOprn.cancelButton()->click();
        log.answerNext(ui::MsgAnswer::No);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransfer")), 1);
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransfer")), 0);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransferDetails")), 0);
    }

    // A note's line naming a particular, an item or a location gone under an
    // earlier release names it by its words.
    void goneCodesAreNamed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("line");
        QTest::newRow("particular") << "ItemDesc" << "particularid = 1" << "1|item particular 1 - no longer exists||1|MAIN STORE|3|OFFICE";
        QTest::newRow("item") << "Items" << "Itemcode = 5" << "1|P-001|item 5 - no longer exists|1|MAIN STORE|3|OFFICE";
        QTest::newRow("from") << "Location" << "LocationCode = 1" << "1|P-001|PENCIL|1|location 1 - no longer exists|3|OFFICE";
        QTest::newRow("to") << "Location" << "LocationCode = 3" << "1|P-001|PENCIL|1|MAIN STORE|3|location 3 - no longer exists";
    }
    void goneCodesAreNamed()
    {
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(QString, line);
        const int number = stock::ParticularNote::save(conn(), {0, day(10), QString(), {{1, {}, {}, 1, {}, 3, {}}}});
        testsupport::deleteAsEarlierRelease(table, where);
        const auto note = stock::ParticularNote::find(conn(), number);
        QVERIFY(note && note->lines.size() == 1);
        const stock::ParticularLine& found = note->lines.first();
        QCOMPARE(QStringList({QString::number(found.particularId), found.identifyName, found.itemName,
                              QString::number(found.fromLoc), found.fromName, QString::number(found.toLoc), found.toName})
                     .join(QLatin1Char('|')),
                 line);
    }

    // Where every particular stands on the day before and the day of a move.
    void locationsOnADay()
    {
        stock::ParticularNote::save(conn(), {0, day(10), QString(), {{1, {}, {}, 1, {}, 3, {}}}});
        stock::ParticularNote::save(conn(), {0, day(12), QString(), {{1, {}, {}, 3, {}, 2, {}}, {3, {}, {}, 2, {}, 1, {}}}});
        // A second note of the same day: the later note wins.
        stock::ParticularNote::save(conn(), {0, day(12), QString(), {{3, {}, {}, 1, {}, 3, {}}}});
        // A quantity note on the same tables is not a move of a particular.
        db::callProcedure(conn(), QStringLiteral("spc_stnhdrins"), {9, day(11), QString(), QStringLiteral("2")});
        db::callProcedure(conn(), QStringLiteral("spc_stndetins"), {9, 2, 5, QStringLiteral("1")});
        exec(QStringLiteral("UPDATE StockTransfer SET NoteKind = 'Q' WHERE STNNo = 9"));
        QCOMPARE(placesOn(day(9)), (QStringList{"1@1", "2@1", "3@2"}));
        QCOMPARE(placesOn(day(10)), (QStringList{"1@3", "2@1", "3@2"}));
        QCOMPARE(placesOn(day(11)), (QStringList{"1@3", "2@1", "3@2"}));
        QCOMPARE(placesOn(day(12)), (QStringList{"1@2", "2@1", "3@3"}));
        // The quantity note is neither listed nor opened by this window.
        QVERIFY(!stock::ParticularNote::find(conn(), 9));
        QVERIFY(stock::ParticularNote::numbersOn(conn(), day(11)).isEmpty());

        frmTranItem w;
        w.dtpAson->setDate(day(11));
        w.cmdPrint->click();
        QCOMPARE(w.rptRep.parameterFields().first(), QStringLiteral("dDate;11 Mar,2026;TRUE"));
        QVERIFY(w.rptRep.lastPreview());
        const QString text = report::documentText(w.rptRep.lastPreview()->document());
        QVERIFY2(text.contains(QStringLiteral("As on 11 Mar,2026")) && text.contains(QStringLiteral("OFFICE")) &&
                     text.contains(QStringLiteral("P-001")),
                 qPrintable(text));
    }

    // Particular 1 (home: the main store) went to the office on the 10th
    // (note 1) and on to the kitchen on the 14th (note 2). A move, on a new
    // note or on note 1 edited, is refused, with nothing written, unless it
    // leaves from where the particular stands on its date, and unless the
    // next move still leaves from where the particular then stands.
    void aMoveLeavesFromWhereTheParticularStands_data()
    {
        QTest::addColumn<int>("note"); // 0: a new note
        QTest::addColumn<int>("moveDay");
        QTest::addColumn<FromTo>("fromTo"); // particular 1's lines
        QTest::addColumn<QString>("refusal"); // empty: saved
        const QString movedOnFrom = QStringLiteral("Particular 1 cannot be moved to KITCHEN: note %1 of %2 moves it out "
                                                   "of %3 afterwards. The note is not saved.");
        QTest::newRow("from where the last move left it") << 0 << 15 << FromTo{{2, 3}} << QString();
        QTest::newRow("from where it stood before") << 0 << 15 << FromTo{{3, 1}}
                                                    << "Particular 1 stands at KITCHEN on 15/03/2026, not at OFFICE. "
                                                       "The note is not saved.";
        QTest::newRow("from its home after it left") << 0 << 12 << FromTo{{1, 2}}
                                                     << "Particular 1 stands at OFFICE on 12/03/2026, not at MAIN STORE. "
                                                        "The note is not saved.";
        QTest::newRow("before a move out of the place it leaves")
            << 0 << 5 << FromTo{{1, 2}} << movedOnFrom.arg(QStringLiteral("1"), QStringLiteral("10/03/2026"), QStringLiteral("MAIN STORE"));
        QTest::newRow("twice on one note") << 0 << 15 << FromTo{{2, 3}, {3, 1}} << "Particular 1 is on the note twice.";
        QTest::newRow("edited as it stands") << 1 << 10 << FromTo{{1, 3}} << QString();
        QTest::newRow("edited to leave it where the next move does not find it")
            << 1 << 10 << FromTo{{1, 2}} << movedOnFrom.arg(QStringLiteral("2"), QStringLiteral("14/03/2026"), QStringLiteral("OFFICE"));
    }
    void aMoveLeavesFromWhereTheParticularStands()
    {
        QFETCH(int, note);
        QFETCH(int, moveDay);
        QFETCH(FromTo, fromTo);
        QFETCH(QString, refusal);
        stock::ParticularNote::save(conn(), {0, day(10), QString(), {{1, {}, {}, 1, {}, 3, {}}}});
        stock::ParticularNote::save(conn(), {0, day(14), QString(), {{1, {}, {}, 3, {}, 2, {}}}});
        const QStringList storedBefore = storedLines(1);
        stock::ParticularNoteData moving{note, day(moveDay), QString(), {}};
        for (const auto& [from, to] : fromTo)
            moving.lines.append({1, {}, {}, from, {}, to, {}});
        QString outcome;
        try {
            stock::ParticularNote::save(conn(), moving);
        } catch (const std::exception& error) {
            outcome = db::describe(error);
        }
        QCOMPARE(outcome, refusal);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransfer")),
                 refusal.isEmpty() && note == 0 ? 3 : 2);
        if (!refusal.isEmpty())
            QCOMPARE(storedLines(1), storedBefore);
    }

    // A note is deleted, or a stored note loses particular 1's line, only
    // while every later move of the particular still leaves from where it
    // then stands; a refusal names that move and writes nothing.
    void aNoteGoesOnlyWhenLaterMovesStillFindTheParticular_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<bool>("deleted"); // false: rewritten with particular 3's move instead
        QTest::addColumn<QString>("refusal"); // empty: done
        const QString leftAtHome = kWouldLeaveOffice.arg(QStringLiteral("2"), QStringLiteral("14/03/2026"),
                                                         QStringLiteral("MAIN STORE"));
        QTest::newRow("the last move deleted") << 2 << true << QString();
        QTest::newRow("the move a later one leaves from deleted") << 1 << true << "Note 1 cannot be deleted: " + leftAtHome + ".";
        QTest::newRow("the last move taken off its note") << 2 << false << QString();
        QTest::newRow("the move a later one leaves from taken off its note")
            << 1 << false << "The note cannot be saved: " + leftAtHome + ".";
    }
    void aNoteGoesOnlyWhenLaterMovesStillFindTheParticular()
    {
        QFETCH(int, note);
        QFETCH(bool, deleted);
        QFETCH(QString, refusal);
        movedTwice();
        const QStringList before = storedLines(note);
        QString outcome;
        try {
            if (deleted)
                stock::ParticularNote::remove(conn(), note);
            else
                stock::ParticularNote::save(conn(), {note, day(note == 1 ? 10 : 14), QString(), {{3, {}, {}, 2, {}, 1, {}}}});
        } catch (const std::exception& error) {
            outcome = db::describe(error);
        }
        QCOMPARE(outcome, refusal);
        if (refusal.isEmpty())
            QCOMPARE(storedLines(note), deleted ? QStringList() : QStringList{QStringLiteral("3:2>1")});
        else
            QCOMPARE(storedLines(note), before);
    }

    // The window shows a refused delete alone and keeps the note.
    void theWindowShowsARefusedDelete()
    {
        movedTwice();
        MessageLog log;
        frmTranItem w;
        w.cmdOprn.editButton()->click();
        w.dtpGTN->setDate(day(10));
        w.NoteListClicked(0);
        w.cmdOprn.cancelButton()->click();
        log.clear();
        w.cmdOprn.deleteButton()->click();
        QCOMPARE(log.texts().size(), 2);
        QCOMPARE(log.last(), "Note 1 cannot be deleted: " +
                                 kWouldLeaveOffice.arg(QStringLiteral("2"), QStringLiteral("14/03/2026"),
                                                       QStringLiteral("MAIN STORE")) + ".");
        QCOMPARE(storedLines(1), QStringList{QStringLiteral("1:1>3")});
    }

    // Another workstation is saving a note that moves particular 1 on from
    // the office, where note 1 put it, while note 1 is deleted here, or
    // rewritten without particular 1: the change waits for that note and is
    // refused, naming it.
    void aNoteChangedWhileTheNextMoveIsSavedIsRefused_data()
    {
        QTest::addColumn<bool>("deleted");
        const QString leftAtHome = kWouldLeaveOffice.arg(QStringLiteral("2"), QStringLiteral("14/03/2026"),
                                                         QStringLiteral("MAIN STORE")) + ".";
        QTest::addColumn<QString>("refusal");
        QTest::newRow("deleted") << true << "Note 1 cannot be deleted: " + leftAtHome;
        QTest::newRow("rewritten") << false << "The note cannot be saved: " + leftAtHome;
    }
    void aNoteChangedWhileTheNextMoveIsSavedIsRefused()
    {
        QFETCH(bool, deleted);
        QFETCH(QString, refusal);
        testsupport::resetSharedDatabase();
        seedStock();
        seedParticulars();
        stock::ParticularNote::save(conn(), {0, day(10), QString(), {{1, {}, {}, 1, {}, 3, {}}}});
        QString outcome;
        {
            testsupport::HeldTransaction other(
                [] {
                    stock::ParticularNote::save(modMain::gcnMain(),
                                                {0, day(14), QString(), {{1, {}, {}, 3, {}, 2, {}}}});
                },
                300);
            try {
                if (deleted)
                    stock::ParticularNote::remove(conn(), 1);
                else
                    stock::ParticularNote::save(conn(), {1, day(10), QString(), {{3, {}, {}, 2, {}, 1, {}}}});
            } catch (const std::exception& error) {
                outcome = db::describe(error);
            }
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(outcome, refusal);
        QCOMPARE(storedLines(1), QStringList{QStringLiteral("1:1>3")});
    }

    // A particular's original location changes only while no move depends on
    // it: particular 1 left the main store on note 1, particular 2 never
    // moved, and particular 3 (home: the kitchen) was moved out of the office
    // on note 3, astray before any change.
    void anOriginalLocationChangesOnlyWhereNoMoveDependsOnIt_data()
    {
        QTest::addColumn<int>("particular");
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::newRow("moved, kept") << 1 << 1 << QString();
        QTest::newRow("moved, changed")
            << 1 << 2
            << "The original location of particular 1 cannot be changed: note 1 of 10/03/2026 would then move "
               "particular 1 out of MAIN STORE, where it does not stand (it would stand at KITCHEN).";
        QTest::newRow("never moved") << 2 << 3 << QString();
        QTest::newRow("its move astray mended") << 3 << 3 << QString();
        QTest::newRow("its move astray left so") << 3 << 1 << QString();
    }
    void anOriginalLocationChangesOnlyWhereNoMoveDependsOnIt()
    {
        QFETCH(int, particular);
        QFETCH(int, location);
        QFETCH(QString, refusal);
        stock::ParticularNote::save(conn(), {0, day(10), QString(), {{1, {}, {}, 1, {}, 3, {}}}});
        exec(QStringLiteral("INSERT INTO StockTransfer (STNNo, dDate, NoteKind) VALUES (3, ?, 'I')"), {day(12)});
        exec(QStringLiteral("INSERT INTO StockTransferDetails (STNNO, ParticularId, fromLoc, ToLoc) VALUES (3, 3, 3, 1)"));
        const int before = originalLocation(particular);
        MessageLog log;
        stores::frmItemDesc w;
        placeOriginally(w, particular, location);
        if (refusal.isEmpty()) {
            QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
            QCOMPARE(originalLocation(particular), location);
            return;
        }
        QCOMPARE(log.texts(), QStringList{refusal});
        QCOMPARE(log.messages().last().title, QStringLiteral("Item Details"));
        QVERIFY(w.isEditing());
        QCOMPARE(originalLocation(particular), before);
    }

    // Another workstation is saving a note that moves particular 2 out of
    // the main store while its original location is changed here: the change
    // waits for the note and is refused, naming it.
    void anOriginalLocationChangedWhileTheParticularMovesIsRefused()
    {
        testsupport::resetSharedDatabase();
        seedStock();
        seedParticulars();
        MessageLog log;
        stores::frmItemDesc w;
        {
            testsupport::HeldTransaction other(
                [] {
                    stock::ParticularNote::save(modMain::gcnMain(),
                                                {0, day(10), QString(), {{2, {}, {}, 1, {}, 3, {}}}});
                },
                300);
            placeOriginally(w, 2, 2);
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{QStringLiteral(
                                  "The original location of particular 2 cannot be changed: note 1 of 10/03/2026 would "
                                  "then move particular 2 out of MAIN STORE, where it does not stand (it would stand at "
                                  "KITCHEN).")});
        QCOMPARE(originalLocation(2), 1);
    }

    // Two workstations rewrite their notes, numbered before, to move
    // particular 1 out of the main store at once: one is refused, and the
    // particular leaves the main store once.
    void movesAtOnceLeaveFromOnePlace()
    {
        testsupport::resetSharedDatabase();
        seedStock();
        seedParticulars();
        for (int note = 1; note <= 2; ++note)
            stock::ParticularNote::save(conn(), {0, day(10), QString(), {}});
        // Two threads released together overlap in about a third of the rounds.
        for (int round = 0; round < 20; ++round) {
            const QStringList outcomes = testsupport::runAtOnce(2, [](int place) {
                stock::ParticularNote::save(modMain::gcnMain(),
                                            {place + 1, day(10), QString(), {{1, {}, {}, 1, {}, place + 2, {}}}});
            });
            QCOMPARE(outcomes.count(QString()), 1);
            QVERIFY2(outcomes.join(QString()).startsWith(QStringLiteral("Particular 1 ")), qPrintable(outcomes.join(QLatin1Char('|'))));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT COUNT(*) FROM StockTransferDetails WHERE fromLoc = 1")), 1);
            exec(QStringLiteral("DELETE FROM StockTransferDetails"));
        }
    }
};

} // namespace tst_transfer_notes

SCHOOL_TEST_MAIN(tst_transfer_notes::TransferNotesTest)
#include "tst_transfer_notes.moc"
