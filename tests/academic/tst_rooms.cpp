/*
 * Drives the rooms window through its operation buttons and scroll bar, and checks the messages,
 * the pending operation and the stored rows after each step. New or Edit opens an entry, and Save
 * or Cancel ends it; a refused save leaves it open, and an open entry keeps the window from
 * closing. Tests seed rows with addRoom(), type into the boxes and read the result back with
 * storedRoom(). The last test adds a second transaction that competes with the save.
 */
#include "academic/room_record.h"
#include "academic/rooms.h"
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "support/concurrent_work.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace tst_rooms {

using academic::frmRooms;
using ui::CodeTableForm;

namespace {

void addRoom(int id, const QString& description, const QString& shortName)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO Rooms (iRoomsId, vRoomsDesc, vshortname) VALUES (?, ?, ?)"),
                            {id, description, shortName});
}

// Gives both texts as one string, such as "LIBRARY|LIB". A stored row yields at least the bar, so
// an empty result means that there is no such room.
QString storedRoom(int id)
{
    QSqlQuery row = modMain::gcnMain().exec(
        QStringLiteral("SELECT vRoomsDesc, vshortname FROM Rooms WHERE iRoomsId = ?"), {id});
    return row.next() ? row.value(0).toString() + QLatin1Char('|') + row.value(1).toString() : QString();
}

// Sends key presses where setText() would put the text in directly, so the box's length limit and
// its key handling apply. The box is cleared first because in an edit it already holds the room's
// text, and the keys would be added to that.
void type(QLineEdit* box, const QString& text)
{
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, text);
}

} // namespace

// The private slots are the tests, run in the order declared. Q_OBJECT in a .cpp file is why the
// generated .moc is included at the end.
class RoomsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); }

    void looksAsConfigured()
    {
        QWidget* opened = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmRooms"));
        auto* window = qobject_cast<frmRooms*>(opened);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Room Details"));
        QVERIFY(window->Picture1->isHidden());
        // The label indexes do not follow the order of the labels as checked here: 2 is the id, 1
        // the short name and 0 the description.
        QCOMPARE(window->lblFields[2]->text(), QStringLiteral("Room ID:"));
        QCOMPARE(window->lblFields[1]->text(), QStringLiteral("Short Name:"));
        QCOMPARE(window->lblFields[0]->text(), QStringLiteral("Description :"));
        QCOMPARE(window->txtRoomName->maxLength(), 50);
        QCOMPARE(window->txtShortName->maxLength(), 5);
        // Listed in the order of the button indexes, so captions[i] belongs to cmdOprn[i]. The
        // ampersand marks the shortcut letter.
        const QStringList captions{"&New", "&Edit", "&Remove", "&Save", "&Cancel", "C&lose"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(window->cmdOprn[i]->text(), captions[i]);
            QVERIFY(window->cmdOprn[i]->toolTip().isEmpty());
        }
        delete opened;
    }

    // Both texts are required and unique, compared trimmed and without regard to case.
    // The table holds 1 "SCIENCE LAB" (SLAB) and 2 "LIBRARY" (LIB).
    void checksBeforeSaving_data()
    {
        QTest::addColumn<bool>("editing"); // room 2 is edited
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("message"); // empty: saved
        // Both texts are blank here, yet one message is expected: the description is checked first
        // and its failure ends the save.
        QTest::newRow("new, description blank") << false << "  " << "" << "Enter Room Description";
        QTest::newRow("new, description in use") << false << " science lab" << "SL2" << "Room already exists";
        QTest::newRow("new, short name blank") << false << "ART ROOM" << " " << "Enter Short Name for the room";
        QTest::newRow("new, short name in use") << false << "ART ROOM" << "lib " << "ShortName already exists";
        // An apostrophe would end an SQL literal early if the text were pasted into the statement;
        // it has to be stored like any other character.
        QTest::newRow("new, apostrophe") << false << "children's room" << "c'rm" << "";
        // The wording depends on the operation: a description in use gives "Room already exists"
        // for a new room and this text for an edited one. The blank short name differs too, by the
        // capital in "Room".
        QTest::newRow("edit, description in use") << true << "Science Lab" << "LIB" << "Room Description already exists";
        QTest::newRow("edit, short name blank") << true << "LIBRARY" << "" << "Enter Short Name for the Room";
        QTest::newRow("edit, short name in use") << true << "LIBRARY" << "slab" << "ShortName already exists";
        // The room being edited must not count as a duplicate of itself, even when its texts
        // differ in case.
        QTest::newRow("edit, its own texts") << true << "library" << "lib" << "";
    }
    // Runs once for each row of checksBeforeSaving_data(). A row with a message must leave the
    // table as it was and the entry open; a row without one must store the texts and close the
    // entry.
    void checksBeforeSaving()
    {
        QFETCH(bool, editing);
        QFETCH(QString, description);
        QFETCH(QString, shortName);
        QFETCH(QString, message);
        addRoom(1, QStringLiteral("SCIENCE LAB"), QStringLiteral("SLAB"));
        addRoom(2, QStringLiteral("LIBRARY"), QStringLiteral("LIB"));
        testsupport::MessageLog log;
        frmRooms window;
        window.show();
        if (editing) {
            // Positions count from 0, so 1 is the second room listed, the one with id 2.
            window.hsMove->setValue(1);
            window.cmdOprn_Click(CodeTableForm::Edit);
        } else {
            window.cmdOprn_Click(CodeTableForm::New);
            // focusWidget() names the child that last took the focus inside the window, so the
            // check does not need the window to be the active one on the desktop.
            QCOMPARE(window.focusWidget(), window.txtShortName);
        }
        type(window.txtRoomName, description);
        type(window.txtShortName, shortName);
        window.cmdOprn_Click(CodeTableForm::Save);
        if (!message.isEmpty()) {
            // Comparing the whole list also proves that nothing else was said.
            QCOMPARE(log.texts(), QStringList{message});
            QCOMPARE(log.messages().first().title, QStringLiteral("ROOMS"));
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
            QCOMPARE(window.pendingOperation(), editing ? CodeTableForm::Editing : CodeTableForm::Adding);
            QVERIFY(!window.hsMove->isEnabled()); // a stop leaves the scroll bar disabled
            // Room 2 is the one edited, so its old texts show that nothing was changed, and the
            // count of 2 shows that nothing was added.
            QCOMPARE(storedRoom(2), QStringLiteral("LIBRARY|LIB"));
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Rooms")), 2);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(window.pendingOperation(), CodeTableForm::NothingPending);
        QVERIFY(window.hsMove->isEnabled());
        // An edit keeps id 2; a new room follows 1 and 2 and gets 3.
        const int id = editing ? 2 : 3;
        // Texts are stored trimmed and in capitals: "children's room" and "c'rm" become
        // "CHILDREN'S ROOM|C'RM".
        QCOMPARE(storedRoom(id), description.trimmed().toUpper() + QLatin1Char('|') + shortName.trimmed().toUpper());
        QCOMPARE(window.txtRoomId->text(), QString::number(id));
    }

    // The room with the highest id goes; the next new room is given its id again.
    void deletedTopIdIsReused()
    {
        addRoom(0, QStringLiteral("NONE"), QStringLiteral("-"));
        addRoom(1, QStringLiteral("HALL"), QStringLiteral("HL"));
        addRoom(2, QStringLiteral("GYM"), QStringLiteral("GY"));
        testsupport::MessageLog log;
        frmRooms window;
        QCOMPARE(window.txtRoomId->text(), QStringLiteral("0")); // every room is listed
        window.hsMove->setValue(2);
        QCOMPARE(window.txtRoomName->text(), QStringLiteral("GYM"));
        // Holds for the next question alone. The second Delete below sets no answer and goes
        // through, so the log's own answer is one that agrees.
        log.answerNext(ui::MsgAnswer::No);
        window.cmdOprn_Click(CodeTableForm::Delete);
        QCOMPARE(log.last(), QStringLiteral("You are about to delete the current record. \nDo you want to proceed?"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Question);
        QCOMPARE(storedRoom(2), QStringLiteral("GYM|GY"));
        window.cmdOprn_Click(CodeTableForm::Delete);
        QVERIFY(storedRoom(2).isEmpty());
        QCOMPARE(window.txtRoomId->text(), QStringLiteral("0")); // the first listed room

        // The check after the save expects an empty log, and the two questions about deleting are
        // still in it.
        log.clear();
        window.cmdOprn_Click(CodeTableForm::New);
        type(window.txtShortName, QStringLiteral("pool"));
        type(window.txtRoomName, QStringLiteral("swimming pool"));
        window.cmdOprn_Click(CodeTableForm::Save);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // With 0 and 1 left, the next id is 2 again, and the row must hold the new texts and
        // nothing of GYM.
        QCOMPARE(storedRoom(2), QStringLiteral("SWIMMING POOL|POOL"));
        QCOMPARE(window.txtRoomId->text(), QStringLiteral("2"));
        // The new room is shown at the end of the list, so the scroll bar stands at its maximum.
        QCOMPARE(window.hsMove->value(), window.hsMove->maximum());
    }

    // A room a subject is taught in stays: the shared deletion's message says
    // which rows keep it.
    void roomOfASubjectStays()
    {
        addRoom(1, QStringLiteral("HALL"), QStringLiteral("HL"));
        // The subject's nRoomID of 1 is the reference that keeps the room from being deleted.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Subjects (nsubjectid, ssubjectname, nMainId, nRoomID) "
                                               "VALUES (1, 'MUSIC', 0, 1)"));
        testsupport::MessageLog log;
        frmRooms window;
        window.cmdOprn_Click(CodeTableForm::Delete);
        // The last message is compared, not the whole list, because Delete asks its question
        // first.
        QCOMPARE(log.last(), QStringLiteral("Unable to Delete Record\nThe room \"HALL\" is used by subjects: MUSIC: it cannot "
                                            "be deleted."));
        QCOMPARE(storedRoom(1), QStringLiteral("HALL|HL"));
        QCOMPARE(window.txtRoomName->text(), QStringLiteral("HALL"));
    }

    void emptyTable()
    {
        testsupport::MessageLog log;
        frmRooms window;
        window.cmdOprn_Click(CodeTableForm::Delete); // asked all the same; nothing to delete
        QCOMPARE(log.texts().size(), 1);
        window.cmdOprn_Click(CodeTableForm::Edit);
        QVERIFY(!window.txtRoomName->isReadOnly());
        QVERIFY(!window.txtShortName->isReadOnly());
        // Gives Cancel something to discard: the box must be empty again afterwards.
        window.txtRoomName->setText(QStringLiteral("X"));
        window.cmdOprn_Click(CodeTableForm::Save); // nothing to save, nothing said
        QCOMPARE(log.texts().size(), 1);
        QCOMPARE(window.pendingOperation(), CodeTableForm::Editing);
        window.cmdOprn_Click(CodeTableForm::Cancel);
        QVERIFY(window.txtRoomName->text().isEmpty());

        // Deleting the only room leaves the boxes empty.
        addRoom(1, QStringLiteral("HALL"), QStringLiteral("HL"));
        // The first window was opened on an empty table. This one is opened after the row is
        // stored and shows it at once.
        frmRooms again;
        QCOMPARE(again.txtRoomName->text(), QStringLiteral("HALL"));
        again.cmdOprn_Click(CodeTableForm::Delete);
        QVERIFY(again.txtRoomId->text().isEmpty());
        QVERIFY(again.txtRoomName->text().isEmpty());
        QVERIFY(again.txtShortName->text().isEmpty());
    }

    void closingWhileEditing()
    {
        addRoom(1, QStringLiteral("HALL"), QStringLiteral("HL"));
        testsupport::MessageLog log;
        frmRooms window;
        window.show();
        window.cmdOprn_Click(CodeTableForm::Edit);
        // close() returns false when the window refuses the close event, which it does while an
        // edit is pending.
        QVERIFY(!window.close());
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Please SAVE or CANCEL the data entry before proceeding")});
        QCOMPARE(log.messages().first().title, QStringLiteral("ROOMS"));
        window.cmdOprn_Click(CodeTableForm::Cancel);
        QVERIFY(window.close());
    }

    // Another workstation stores the room's name while this window saves it:
    // the window's own message, the entry still open, the room stored once.
    void aNameStoredMeanwhileIsRefused()
    {
        // Runs after init() has already reset the database, because this test needs the shared one
        // for its second transaction.
        testsupport::resetSharedDatabase();
        testsupport::MessageLog log;
        auto* window = qobject_cast<frmRooms*>(ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmRooms")));
        QVERIFY(window);
        window->show();
        window->cmdOprn.newButton()->click();
        type(window->txtShortName, QStringLiteral("LB"));
        type(window->txtRoomName, QStringLiteral("LIBRARY"));
        {
            // Stores "library ", which differs from the typed LIBRARY in case and by a trailing
            // space, so the clash is found only if names are compared trimmed and without regard
            // to case. The short names LIB and LB differ, which leaves the description as the one
            // possible clash.
            testsupport::HeldTransaction other(
                [] {
                    academic::Rooms room;
                    room.setRoomName(QStringLiteral("library "));
                    room.setShortName(QStringLiteral("LIB"));
                    // The function returns nothing, so a failed insert has to be reported by
                    // throwing.
                    if (room.insertRecord().isError())
                        throw std::runtime_error("not stored");
                },
                300);
            window->cmdOprn.saveButton()->click();
            // Checked before the window's message, since the refusal means nothing unless the
            // other room was really stored.
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Room already exists")});
        QCOMPARE(window->pendingOperation(), CodeTableForm::Adding);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Rooms")), 1);
        // The refused entry is still pending and would block close().
        window->cmdOprn.cancelButton()->click();
        QVERIFY(window->close());
    }
};

} // namespace tst_rooms

SCHOOL_TEST_MAIN(tst_rooms::RoomsTest)
#include "tst_rooms.moc"
