/*
 * Drives the user types window against a test database: browsing, adding, saving, cancelling and
 * removing types, with the status texts and messages that go with each. The tests call the click
 * handlers or send real keys, then compare the two text fields, the status label and the rows in
 * UserTypes. The window is either browsing or adding, and which keys and buttons work depends on
 * that state. One test opens it from the rights window, whose list has to follow every change.
 */
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "shell/user_rights_window.h"
#include "shell/user_types_window.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace tst_user_types {

using shell::frmUserTypes;

namespace {

// The values are positions in the button array, used both for cmdOprn_Click and for cmdOprn[...].
// The order therefore matters: New is 0 and Close is 4, and moving an entry would press a
// different button.
enum Button { New, Remove, Save, Cancel, Close };

void addType(int id, const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {id, name});
}

// Field 0 holds the id and field 1 the name. The id is compared as text, so an empty field is
// distinct from any number.
QString shownId(const frmUserTypes& window)
{
    return window.txtFields[0]->text();
}

QString shownName(const frmUserTypes& window)
{
    return window.txtFields[1]->text();
}

QStringList listed(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Another workstation stored a type under the proposed id a moment before.
class RacingUserTypesWindow : public frmUserTypes {
public:
    // ADMIN already holds id 1 after the reset, so the proposed id is always taken when the type
    // is saved.
    int NextId() override { return 1; }
};

} // namespace

class UserTypesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { testsupport::resetDatabase(); } // holds the type ADMIN with id 1

    void emptyTable()
    {
        // Removes ADMIN as well, so the window opens with no record to show. It must do so with
        // blank fields and without a message.
        modMain::gcnMain().exec(QStringLiteral("DELETE FROM UserTypes"));
        testsupport::MessageLog log;
        frmUserTypes window;
        QVERIFY(shownId(window).isEmpty());
        QVERIFY(shownName(window).isEmpty());
        QVERIFY(window.lblStatus->text().isEmpty());
        window.cmdFirst_Click();
        // The texts for First and Last differ by a leading blank, and the comparisons are exact.
        QCOMPARE(window.lblStatus->text(), QStringLiteral("No Records"));
        window.cmdLast_Click();
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" No Records"));
        window.cmdOprn_Click(New);
        // With no rows to count on from, the first id proposed is 1.
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("Add record"));
        QVERIFY(log.messages().isEmpty());
    }

    // The table holds ADMIN (1) and "teacher " (3), the latter as an older program stored it.
    void saveNewType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: the type is stored
        QTest::addColumn<QString>("stored");
        QTest::newRow("typed in lower case") << "clerk" << "" << "CLERK";
        // Nine characters, so the blanks fit within the ten that the field takes. They are still
        // there after typing and are removed only on saving.
        QTest::newRow("blanks around") << "  bursar " << "" << "BURSAR";
        QTest::newRow("apostrophe") << "o'neil" << "" << "O'NEIL";
        // The field stops at ten characters, so the final S is never entered and ACCOUNTANT is
        // stored.
        QTest::newRow("eleven letters typed") << "accountants" << "" << "ACCOUNTANT";
        QTest::newRow("only blanks") << "   " << "Enter User Type" << "";
        QTest::newRow("existing name") << "admin" << "Same User type Exists Try Another" << "";
        // The field turns this into TEACHER, while the table holds "teacher ". The two count as
        // the same name only if both case and the trailing blank are ignored.
        QTest::newRow("existing name stored in lower case with a blank") << "Teacher"
                                                                          << "Same User type Exists Try Another" << "";
    }
    void saveNewType()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        // Id 2 is left free on purpose. New proposes 4, one above the highest id, and does not
        // fill the gap.
        addType(3, QStringLiteral("teacher "));
        frmUserTypes window;
        window.show();
        testsupport::MessageLog log;
        window.cmdOprn_Click(New);
        QCOMPARE(shownId(window), QStringLiteral("4"));
        QVERIFY(!window.txtFields[1]->isReadOnly());
        // Real key strokes are sent because the capitals and the length limit are expected while
        // typing, not on saving.
        QTest::keyClicks(window.txtFields[1], typed);
        QCOMPARE(shownName(window), typed.toUpper().left(10)); // capitals as they are typed
        window.cmdOprn_Click(Save);

        // A refused name leaves the window adding, with the field open and Save enabled, so that
        // the user can correct it. The table keeps its two rows, ADMIN and "teacher ".
        if (!message.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{message});
            // The two refusals differ in their icon: Information for a duplicate name, none for a
            // blank one.
            const bool duplicate = message.startsWith(QLatin1String("Same"));
            QCOMPARE(log.messages().first().icon, duplicate ? ui::MsgIcon::Information : ui::MsgIcon::None);
            QCOMPARE(log.messages().first().title, QStringLiteral("Halverin"));
            QVERIFY(window.isAdding());
            QVERIFY(!window.txtFields[1]->isReadOnly());
            QVERIFY(window.cmdOprn.saveButton()->isEnabled());
            QVERIFY(!window.cmdOprn.newButton()->isEnabled());
            QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserTypes")), 2);
            return;
        }
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        // The row is looked up by the id that was shown, so this checks both the stored name and
        // that the proposed id was used.
        QCOMPARE(modMain::gcnMain().scalar(QStringLiteral("SELECT Type FROM UserTypes WHERE Typeid = 4")).toString(),
                 stored);
        // Back to browsing, on the first type rather than the new one.
        QVERIFY(!window.isAdding());
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QCOMPARE(shownName(window), QStringLiteral("ADMIN"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));
        // Saving must also lock the field again, since a name can only be typed while adding.
        QVERIFY(window.txtFields[1]->isReadOnly());
        QVERIFY(!window.cmdOprn.saveButton()->isEnabled());
        QVERIFY(window.cmdOprn[Remove]->isEnabled());
    }

    // The id shown went to another workstation meanwhile: the type is saved
    // under the next free id instead of being refused.
    void anIdTakenMeanwhileGivesTheNext()
    {
        RacingUserTypesWindow window;
        testsupport::MessageLog log;
        window.cmdOprn_Click(New);
        window.txtFields[1]->setText(QStringLiteral("CLERK"));
        window.cmdOprn_Click(Save);
        // The collision is settled without telling the user, so no message may appear.
        QCOMPARE(log.texts(), QStringList());
        QVERIFY(!window.isAdding());
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserTypes")), 2);
        // This query selects an id, not a count: the helper just returns the number the query
        // yields. CLERK was refused id 1 and stored under 2.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT Typeid FROM UserTypes WHERE Type = 'CLERK'")), 2);
    }

    void movesAndStatusTexts()
    {
        // Inserted out of order, 7 before 3, so that moving through 1, 3 and 7 cannot merely
        // follow the order of insertion.
        addType(7, QStringLiteral("TEACHER"));
        addType(3, QStringLiteral("CLERK"));
        testsupport::MessageLog log;
        frmUserTypes window;
        QCOMPARE(shownName(window), QStringLiteral("ADMIN"));
        // Opening the window gives this text, while the First button gives " Ist Record" for the
        // same row.
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));
        window.cmdNext_Click();
        QCOMPARE(shownName(window), QStringLiteral("CLERK"));
        // The number is the id of the type, not its position: CLERK is the second row but has id
        // 3.
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 3 Record"));
        window.cmdNext_Click();
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 7 Record"));
        window.cmdNext_Click(); // past the last: nothing changes
        QCOMPARE(shownName(window), QStringLiteral("TEACHER"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 7 Record"));
        window.cmdFirst_Click();
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" Ist Record"));
        window.cmdPrevious_Click(); // before the first: nothing changes
        QCOMPARE(shownName(window), QStringLiteral("ADMIN"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" Ist Record"));
        window.cmdLast_Click();
        QCOMPARE(shownName(window), QStringLiteral("TEACHER"));
        // The same row reads " 7 Record" when reached with Next. The text depends on the button
        // used, not only on the row.
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" Last Record"));
        window.cmdPrevious_Click();
        QCOMPARE(window.lblStatus->text(), QStringLiteral(" 3 Record"));
        QVERIFY(log.messages().isEmpty());
    }

    void keysOnlyWhileBrowsing()
    {
        addType(2, QStringLiteral("CLERK"));
        frmUserTypes window;
        window.show();
        // End and Home move to the last and first type while browsing, here ids 2 and 1.
        QTest::keyClick(&window, Qt::Key_End);
        QCOMPARE(shownId(window), QStringLiteral("2"));
        QTest::keyClick(&window, Qt::Key_Home);
        QCOMPARE(shownId(window), QStringLiteral("1"));

        window.cmdOprn_Click(New);
        // While adding, the keys go to the name field and must neither move to another record nor
        // close the window. If Home or End moved, the id would no longer be the proposed 3.
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Up, Qt::Key_Escape})
            QTest::keyClick(window.txtFields[1], key);
        QCOMPARE(shownId(window), QStringLiteral("3"));
        QVERIFY(window.isVisible());
        // Cancel drops the entry without storing it and goes back to the first type, as after
        // opening.
        window.cmdOprn_Click(Cancel);
        QVERIFY(!window.isAdding());
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserTypes")), 2);
        // Back in browsing, Escape closes the window, which it did not do a moment before.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // Opened from the rights window, as the program opens it: every change shows there at once.
    void addAndRemoveFromTheRightsWindow()
    {
        addType(2, QStringLiteral("CLERK"));
        addType(5, QStringLiteral("TEACHER"));
        testsupport::addUser(1, QStringLiteral("carol"), QStringLiteral("c"), QStringLiteral("CLERK"));
        testsupport::grant(QStringLiteral("CLERK"), {QStringLiteral("mnuTerms"), QStringLiteral("mnuEnq")});
        shell::frmUseraccess rights;
        rights.show();
        testsupport::MessageLog log;
        rights.Command2_Click();
        auto* window = rights.findChild<frmUserTypes*>();
        QVERIFY(window);
        // The types window is embedded in a dialog, so window() is used to reach the top-level
        // widget that is shown and closed.
        auto* dialog = qobject_cast<QDialog*>(window->window());
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("User Types"));

        window->cmdOprn_Click(New);
        window->txtFields[1]->setText(QStringLiteral("BURSAR"));
        QTest::keyClick(window->txtFields[1], Qt::Key_Escape); // the dialog stays while adding
        QVERIFY(dialog->isVisible());
        window->cmdOprn_Click(Save);
        // The rights window shows the new type right after saving, in order of name, although
        // BURSAR has the highest id.
        QCOMPARE(listed(rights.lstUsertypes), (QStringList{"ADMIN", "BURSAR", "CLERK", "TEACHER"}));

        // Saving has put the window back on ADMIN, so a single step by id leads to CLERK (2).
        window->cmdNext_Click();
        QCOMPARE(shownName(*window), QStringLiteral("CLERK"));
        // This answer serves one question only. The second Remove below gets the default answer of
        // the log, which lets the deletion go ahead.
        log.answerNext(ui::MsgAnswer::No);
        window->cmdOprn_Click(Remove);
        QCOMPARE(log.last(), QStringLiteral("Do you Want to Delete(Y/N)"));
        QCOMPARE(log.messages().last().title, QStringLiteral("Delete?"));
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserTypes")), 4);

        window->cmdOprn_Click(Remove);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserTypes WHERE Type = 'CLERK'")), 0);
        QCOMPARE(listed(rights.lstUsertypes), (QStringList{"ADMIN", "BURSAR", "TEACHER"}));
        // The users and grants of the removed type stay.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Users WHERE Type = 'CLERK'")), 1);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserAccess WHERE Type = 'CLERK'")), 2);
        // The last type is shown; the status names the first type read on opening.
        QCOMPARE(shownName(*window), QStringLiteral("BURSAR"));
        QCOMPARE(window->lblStatus->text(), QStringLiteral(" 1 Records"));
        // Both messages are the delete question. Neither saving nor deleting reports success.
        QCOMPARE(log.messages().size(), 2);

        window->cmdOprn_Click(Close);
        // Closing only schedules the dialog for deletion, and the test does not return to an event
        // loop. Without sending these events, findChild would still find the dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!rights.findChild<QDialog*>());
        QVERIFY(rights.isVisible());
    }

    void removingTheLastTypeKeepsWhatWasShown()
    {
        testsupport::MessageLog log;
        frmUserTypes window;
        // No answer is set, so the log's default answer confirms the deletion, and the only type
        // goes.
        window.cmdOprn_Click(Remove);
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM UserTypes")), 0);
        // With no row left to move to, the fields and the status keep the deleted type, so the
        // display no longer matches the table.
        QCOMPARE(shownId(window), QStringLiteral("1"));
        QCOMPARE(shownName(window), QStringLiteral("ADMIN"));
        QCOMPARE(window.lblStatus->text(), QStringLiteral("First Record"));
        // The administrators' grants are not touched.
        QVERIFY(testsupport::count(QStringLiteral("SELECT count(*) FROM UserAccess WHERE Type = 'ADMIN'")) > 0);
    }
};

} // namespace tst_user_types

// Names the class in full because this line stands outside the namespace.
SCHOOL_TEST_MAIN(tst_user_types::UserTypesTest)
#include "tst_user_types.moc"
