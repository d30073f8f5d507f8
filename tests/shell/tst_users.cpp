/*
 * Drives the user entry window through its own boxes and commands, then checks three things: the
 * messages it raised, what its boxes show afterwards, and the rows it left in Users. A test fills
 * the boxes, sends a command to Label4_Click() and compares the result. Stored users are read back
 * by SQL and not through the window, so a wrong save cannot hide behind a wrong display. Users
 * added behind the window's back are noticed only at its next activation, which is why several
 * tests call Form_Activate() before they look at the next id.
 */
#include "platform/db/database.h"
#include "platform/ui/click_label.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/password.h"
#include "shell/users_window.h"
#include "shell/user_account.h"
#include "support/concurrent_work.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace tst_users {

using shell::frmUserEntry;

namespace {

// Passed to Label4_Click() as plain numbers: Save is 0, Cancel 1 and Edit 2. Reordering the names
// would send the window a different command without any compile error.
enum Link { Save, Cancel, Edit };

void addType(int id, const QString& name)
{
    modMain::gcnMain().exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {id, name});
}

// Sets a whole entry without key events. The type is looked up by its text; findText() gives -1
// for a text not in the list, and index -1 leaves nothing chosen. That is how the rows with an
// empty type reach the "Select UserType" check.
void fill(frmUserEntry& window, const QString& type, const QString& name, const QString& password,
          const QString& confirmation)
{
    window.cmbType->setCurrentIndex(int(window.cmbType->findText(type)));
    window.txtUserName->setText(name);
    window.txtPassword->setText(password);
    window.txtCPassword->setText(confirmation);
}

// Keeps the order and any duplicates, so a comparison with it also fails when a refill has
// appended to the list instead of replacing it.
QStringList types(const frmUserEntry& window)
{
    QStringList list;
    for (int i = 0; i < window.cmbType->count(); ++i)
        list << window.cmbType->itemText(i);
    return list;
}

struct StoredUser {
    QString name;
    QString pwd;
    QString type;
};

// A uid without a row gives three empty strings and no failure of its own; the caller's comparison
// with a real name then fails at the caller's line. A NULL column reads as an empty string as
// well.
StoredUser stored(int uid)
{
    QSqlQuery query =
        modMain::gcnMain().exec(QStringLiteral("SELECT uName, pwd, Type FROM Users WHERE uid = ?"), {uid});
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
}

// Counts users under any uid, so a refused save is caught even if it stored its row under a number
// the test did not expect.
int userCount()
{
    return testsupport::count(QStringLiteral("SELECT count(*) FROM Users"));
}

} // namespace

// QtTest runs init() and cleanup() around each test function and again around each data row, so no
// row sees the users or the typed text of the one before it.
class UsersTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetDatabase(); // the type ADMIN, no users
        // Has to come before show(): the list is read when the window becomes active, and a type
        // added after that would be missing until the next activation.
        addType(2, QStringLiteral("CLERK"));
        m_window = std::make_unique<frmUserEntry>();
        m_window->show(); // becomes active: the next id and the types are read
    }
    // Also right for the tests that have already dropped the window, as resetting an empty
    // unique_ptr does nothing.
    void cleanup() { m_window.reset(); }

    void idsAndTypeList()
    {
        frmUserEntry& window = *m_window;
        QCOMPARE(window.windowTitle(), QStringLiteral("User Entry"));
        QCOMPARE(window.txtUserID->text(), QStringLiteral("1"));
        QVERIFY(!window.txtUserID->isEnabled());
        QVERIFY(window.cmbType->currentText().isEmpty());
        // Activated twice more on purpose. A refill that did not clear the list first would give
        // ADMIN, CLERK, ADMIN, CLERK and so on.
        window.Form_Activate();
        window.Form_Activate();
        QCOMPARE(types(window), (QStringList{"ADMIN", "CLERK"}));

        testsupport::MessageLog log;
        fill(window, QStringLiteral("CLERK"), QStringLiteral("carol"), QStringLiteral("pw"), QStringLiteral("pw"));
        window.Form_Activate(); // the type chosen stays chosen
        QCOMPARE(window.cmbType->currentText(), QStringLiteral("CLERK"));
        // The save takes the number shown, 1, and the window then draws the next one, 2, without
        // being activated again.
        window.Label4_Click(Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("User Created")});
        QCOMPARE(log.messages().first().title, QStringLiteral("New User"));
        QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
        QCOMPARE(stored(1).name, QStringLiteral("carol"));
        QCOMPARE(stored(1).type, QStringLiteral("CLERK"));
        // Ready for the next user.
        QCOMPARE(window.txtUserID->text(), QStringLiteral("2"));
        QVERIFY(window.txtUserName->text().isEmpty());
        QVERIFY(window.txtPassword->text().isEmpty());
        QVERIFY(window.txtCPassword->text().isEmpty());
        QVERIFY(window.cmbType->currentText().isEmpty());
    }

    // A typed text could name a type that is not in the list, so letters must leave the box empty.
    // The Down key must still reach a listed type, which keeps the box usable from the keyboard.
    void typeIsPickedNotTyped()
    {
        frmUserEntry& window = *m_window;
        QTest::keyClicks(window.cmbType, QStringLiteral("TEACHER"));
        QVERIFY(window.cmbType->currentText().isEmpty());
        QTest::keyClick(window.cmbType, Qt::Key_Down);
        QVERIFY(types(window).contains(window.cmbType->currentText()));
    }

    void enterMovesThroughTheBoxes()
    {
        frmUserEntry& window = *m_window;
        // QApplication::focusWidget() follows the active window, so the window is activated and
        // waited for before the focus moves are read.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.txtUserName->setFocus();
        QTest::keyClick(window.txtUserName, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.txtPassword);
        QTest::keyClick(window.txtPassword, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.txtCPassword);
        QTest::keyClick(window.txtCPassword, Qt::Key_Return);
        // Either the combo box or the edit inside it counts as the type box, so the check does not
        // depend on which of the two holds the focus.
        QVERIFY(QApplication::focusWidget() == window.cmbType
                || QApplication::focusWidget() == window.cmbType->lineEdit());
    }

    // Each check in order: the first that fails speaks, and nothing is stored.
    void checksOnSave_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // Object name of the box the refusal moves to; empty when it moves nowhere.
        QTest::addColumn<QString>("focus");
        // All four boxes are empty, yet only the type is asked for, which shows that its check
        // runs before those of the name and the passwords.
        QTest::newRow("nothing filled") << "" << "" << "" << "" << "Select UserType" << "Halverin" << "cmbType";
        QTest::newRow("no type") << "" << "carol" << "pw" << "pw" << "Select UserType" << "Halverin" << "cmbType";
        QTest::newRow("no name") << "CLERK" << "" << "pw" << "pw" << "Enter UserName" << "User" << "txtUserName";
        QTest::newRow("no password") << "CLERK" << "carol" << "" << "pw" << "Enter Password" << "User"
                                     << "txtPassword";
        QTest::newRow("no confirmation") << "CLERK" << "carol" << "pw" << "" << "Retype Password" << "User"
                                         << "txtCPassword";
        // The two differ only in the case of the last letter, so the comparison has to be
        // case-sensitive.
        QTest::newRow("different") << "CLERK" << "carol" << "secret" << "secreT" << "Passsword Mismatch" << "User"
                                   << "";
        // Ten is an upper limit and not an exact length: eleven characters are refused here, while
        // passwordIsStoredAsAHash() saves "abc".
        QTest::newRow("eleven characters") << "CLERK" << "carol" << "abcdefghijk" << "abcdefghijk"
                                           << "Length should be 10 Characters" << "Halverin" << "";
        // The password has eleven characters with its trailing blank, the confirmation ten. The
        // blank does not count as a mismatch but it does count towards the length, so the length
        // message is the one shown.
        QTest::newRow("ten characters and a blank") << "CLERK" << "carol" << "abcdefghij " << "abcdefghij"
                                                    << "Length should be 10 Characters" << "Halverin" << "";
    }
    void checksOnSave()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        frmUserEntry& window = *m_window;
        fill(window, type, name, password, confirmation);
        // Gives the rows with an empty focus column a known starting place; for them the focus
        // must still be here after the refusal.
        window.txtPassword->setFocus();
        testsupport::MessageLog log;
        window.Label4_Click(Save);
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(log.messages().first().title, title);
        QCOMPARE(log.messages().first().icon, title == QLatin1String("User") ? ui::MsgIcon::Information : ui::MsgIcon::None);
        QCOMPARE(log.messages().first().buttons, ui::MsgButtons::Ok);
        QCOMPARE(userCount(), 0);
        QCOMPARE(window.txtUserName->text(), name); // the boxes keep what was typed
        // Asks the window for its focus widget and not the application, so the answer does not
        // depend on the window being active.
        QWidget* focused = window.focusWidget();
        QVERIFY(focused);
        const QString expected = focus.isEmpty() ? QStringLiteral("txtPassword") : focus; // stays where it was
        // The parent's name is accepted too, because the focus may sit in an inner widget of the
        // named box, such as the edit of a combo box.
        QVERIFY2(focused->objectName() == expected || focused->parentWidget()->objectName() == expected,
                 qPrintable(focused->objectName()));
    }

    // The confirmation as typed is what sign-in expects; only a salted hash is stored.
    void passwordIsStoredAsAHash_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::newRow("plain") << "abc" << "abc";
        QTest::newRow("ten characters") << "abcdefghij" << "abcdefghij";
        // Differing trailing blanks are no mismatch. The confirmation " pass  " is what gets
        // hashed, so signing in needs its two blanks and " pass" alone is refused.
        QTest::newRow("blanks differ") << " pass" << " pass  ";
        QTest::newRow("beyond the old code page") << "ŝĉ€ĝ" << "ŝĉ€ĝ";
    }
    void passwordIsStoredAsAHash()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        // Has to exist before signIn(), since the rights of the signed-in user are read from this
        // window's menu at the end.
        shell::mdiORVIK main;
        testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 9, 1), QDate(2025, 7, 31));
        // CLERK gets this one menu entry, so after sign-in mnuTerms must show and mnuEnq must not.
        testsupport::grant(QStringLiteral("CLERK"), {QStringLiteral("mnuTerms")});
        frmUserEntry& window = *m_window;
        testsupport::MessageLog log;
        fill(window, QStringLiteral("CLERK"), QStringLiteral("o'brien"), password, confirmation);
        window.Label4_Click(Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("User Created")});

        const QString pwd = stored(1).pwd;
        // An encoded Argon2 string carries its own salt and cost settings, so verify() needs
        // nothing but this column and the password.
        QVERIFY2(pwd.startsWith(QLatin1String("$argon2")), qPrintable(pwd));
        QVERIFY(!pwd.contains(confirmation));
        QVERIFY(shell::password::verify(pwd, confirmation));
        if (password != confirmation)
            QVERIFY(!shell::password::verify(pwd, password));

        log.clear();
        testsupport::signIn(QStringLiteral("o'brien"), confirmation);
        QVERIFY2(log.messages().isEmpty(), qPrintable(log.last()));
        QCOMPARE(modMain::gnYearId, 1);
        QVERIFY(main.menuControl(QStringLiteral("mnuTerms"))->isVisible());
        QVERIFY(!main.menuControl(QStringLiteral("mnuEnq"))->isVisible());
    }

    // "admin" (1) and "Bob" (2) exist; a new user may not share a name with either.
    void newUserNamedLikeAnother_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same name") << "admin" << true;
        // Equal to "Bob" once the blanks at both ends and the case are ignored. "bobby" in the
        // next row shows that a shared beginning is not enough.
        QTest::newRow("other case and blanks") << "  BOB " << true;
        QTest::newRow("another name") << "bobby" << false;
        QTest::newRow("apostrophe") << "o'brien" << false;
    }
    void newUserNamedLikeAnother()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("ADMIN"));
        testsupport::addUser(2, QStringLiteral("Bob"), QStringLiteral("b"), QStringLiteral("CLERK"));
        frmUserEntry& window = *m_window;
        // The two users were added after the window had read its next id, so it still holds 1;
        // activating it again moves it on to 3.
        window.Form_Activate();
        QCOMPARE(window.txtUserID->text(), QStringLiteral("3"));
        testsupport::MessageLog log;
        fill(window, QStringLiteral("CLERK"), name, QStringLiteral("pw"), QStringLiteral("pw"));
        window.Label4_Click(Save);
        if (refused) {
            QCOMPARE(log.texts(), QStringList{QStringLiteral("User already exists!")});
            QCOMPARE(log.messages().first().title, QStringLiteral("New User"));
            QCOMPARE(log.messages().first().icon, ui::MsgIcon::Information);
            QCOMPARE(userCount(), 2);
            QCOMPARE(window.txtUserName->text(), name);
            QCOMPARE(window.txtCPassword->text(), QStringLiteral("pw"));
            // The refused name is left selected, so the next key typed replaces it.
            QCOMPARE(window.txtUserName->selectedText(), name);
        } else {
            QCOMPARE(log.texts(), QStringList{QStringLiteral("User Created")});
            QCOMPARE(stored(3).name, name);
        }
    }

    // Another workstation creates a user of the same name while this one
    // saves: one user is stored, and this window says the name exists.
    void aNameStoredMeanwhileIsRefused()
    {
        // The fixture's window belongs to the database that init() prepared, so it goes before the
        // shared one takes over. CLERK has to be added again for the same reason.
        m_window.reset();
        testsupport::resetSharedDatabase();
        addType(2, QStringLiteral("CLERK"));
        frmUserEntry window;
        window.show();
        window.Form_Activate();
        testsupport::MessageLog log;
        fill(window, QStringLiteral("CLERK"), QStringLiteral("carol"), QStringLiteral("pw"), QStringLiteral("pw"));
        {
            testsupport::HeldTransaction other(
                [] {
                    // Takes uid 1, the number this window is also showing, and "Carol ", which
                    // equals "carol" without its blank and case. The window must report the name.
                    // A refusal here throws, so the test cannot go on as if the other user had
                    // been stored.
                    if (shell::UserAccount::save(modMain::gcnMain(), 1, QStringLiteral("Carol "), QStringLiteral("x"), QStringLiteral("CLERK"), false)
                        != shell::UserAccount::SaveOutcome::Created)
                        throw std::runtime_error("the other workstation's user was refused");
                },
                300);
            window.Label4_Click(Save);
            QCOMPARE(other.finish(), QString());
        }
        QCOMPARE(log.texts(), QStringList{QStringLiteral("User already exists!")});
        QCOMPARE(userCount(), 1);
    }

    void editAUser()
    {
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("ADMIN"));
        // GONE is not in UserTypes: it plays a type that was removed after the user was stored.
        testsupport::addUser(2, QStringLiteral("Bob"), QStringLiteral("b"), QStringLiteral("GONE"));
        frmUserEntry& window = *m_window;
        window.Form_Activate();
        testsupport::MessageLog log;
        window.Label4_Click(Edit);
        QVERIFY(window.isEditing());
        QVERIFY(window.txtUserID->isEnabled());
        // Users 1 and 2 exist, so the box held 3. Edit selects that number, and typing a uid
        // replaces it.
        QCOMPARE(window.txtUserID->selectedText(), QStringLiteral("3"));

        window.txtUserID->setText(QStringLiteral("2"));
        QTest::keyClick(window.txtUserID, Qt::Key_Return);
        QCOMPARE(window.txtUserName->text(), QStringLiteral("Bob"));
        QCOMPARE(window.cmbType->currentText(), QStringLiteral("GONE")); // a removed type still shows
        QVERIFY(window.txtPassword->text().isEmpty()); // never shown: a new password is typed
        QVERIFY(log.messages().isEmpty());
        // Bob was loaded with an empty password box, so saving at once is refused: an edit always
        // needs a password typed anew.
        window.Label4_Click(Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Enter Password")});

        // Renaming to another user's name is refused.
        log.clear();
        // Equal to "admin", user 1, when case and the trailing blank are ignored.
        window.txtUserName->setText(QStringLiteral("Admin "));
        window.txtPassword->setText(QStringLiteral("new"));
        window.txtCPassword->setText(QStringLiteral("new"));
        window.Label4_Click(Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("User already exists!")});
        QCOMPARE(stored(2).name, QStringLiteral("Bob"));
        QVERIFY(window.isEditing());

        // Its own name in other letters is fine.
        log.clear();
        // Differs from the stored "Bob" only in case, so the duplicate check has to leave out the
        // user being edited. The password boxes still hold "new" from the refused try, and that is
        // what gets hashed.
        window.txtUserName->setText(QStringLiteral("BOB"));
        window.cmbType->setCurrentIndex(int(window.cmbType->findText(QStringLiteral("CLERK"))));
        window.Label4_Click(Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("User Updated")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Update User"));
        const StoredUser bob = stored(2);
        QCOMPARE(bob.name, QStringLiteral("BOB"));
        QCOMPARE(bob.type, QStringLiteral("CLERK"));
        QVERIFY(shell::password::verify(bob.pwd, QStringLiteral("new")));
        // A successful update ends the editing: the id box is locked again and shows the next free
        // number.
        QVERIFY(!window.isEditing());
        QVERIFY(!window.txtUserID->isEnabled());
        QCOMPARE(window.txtUserID->text(), QStringLiteral("3"));
        QCOMPARE(userCount(), 2);
    }

    void editOfAnIdWithoutUser_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("no such id") << "7";
        // Begins with the stored uid 2, so a reading that stopped at the first letter would open
        // Bob.
        QTest::newRow("not a number") << "2x";
    }
    void editOfAnIdWithoutUser()
    {
        QFETCH(QString, id);
        testsupport::addUser(2, QStringLiteral("Bob"), QStringLiteral("b"), QStringLiteral("CLERK"));
        frmUserEntry& window = *m_window;
        testsupport::MessageLog log;
        window.Label4_Click(Edit);
        window.txtUserID->setText(id);
        QTest::keyClick(window.txtUserID, Qt::Key_Return);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("User Not Found")});

        log.clear();
        // After the failed look-up a filled entry must neither change Bob nor be added as a new
        // user; the window stays in editing and keeps the text.
        fill(window, QStringLiteral("CLERK"), QStringLiteral("carol"), QStringLiteral("pw"), QStringLiteral("pw"));
        window.Label4_Click(Save);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("User Not Found")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Update User"));
        QCOMPARE(userCount(), 1);
        QCOMPARE(stored(2).name, QStringLiteral("Bob"));
        QVERIFY(window.isEditing());
        QCOMPARE(window.txtUserName->text(), QStringLiteral("carol"));
    }

    void cancelClosesWithoutStoring()
    {
        frmUserEntry& window = *m_window;
        fill(window, QStringLiteral("CLERK"), QStringLiteral("carol"), QStringLiteral("pw"), QStringLiteral("pw"));
        window.Label4_Click(Cancel);
        // Cancel hides the window but does not destroy it, so it can still be asked here and
        // cleanup() still owns it.
        QVERIFY(!window.isVisible());
        QCOMPARE(userCount(), 0);
    }

    void openedFromTheMenu()
    {
        m_window.reset();
        shell::mdiORVIK main;
        testsupport::addYear(1, QStringLiteral("2024-2025"), QDate(2024, 9, 1), QDate(2025, 7, 31));
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("ADMIN"));
        testsupport::signIn(QStringLiteral("admin"), QStringLiteral("a"));
        main.clickMenu(QStringLiteral("mnuNewUser"));
        auto* window = qobject_cast<frmUserEntry*>(
            ui::WindowRegistry::instance().openInstance(QStringLiteral("frmUserEntry")));
        QVERIFY(window);
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(window->txtUserID->text(), QStringLiteral("2"));
        QCOMPARE(types(*window), (QStringList{"ADMIN", "CLERK"}));

        // Coming back to the window from another one reads the next id and the types again.
        testsupport::addUser(2, QStringLiteral("Bob"), QStringLiteral("b"), QStringLiteral("CLERK"));
        addType(3, QStringLiteral("TEACHER"));
        // Opens a second window, which takes the activation away. User 2 exists by now, but the
        // first window goes on showing 2 until it is active again.
        main.clickMenu(QStringLiteral("mnuUser"));
        QCOMPARE(main.mdiArea()->subWindowList().size(), 2);
        QCOMPARE(window->txtUserID->text(), QStringLiteral("2"));
        // The form's parent is the QMdiSubWindow around it, and that is what setActiveSubWindow()
        // takes.
        main.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QCOMPARE(window->txtUserID->text(), QStringLiteral("3"));
        QCOMPARE(types(*window), (QStringList{"ADMIN", "CLERK", "TEACHER"}));
    }

private:
    // Made by init(). Two tests drop it at their start because they work with a window or a
    // database of their own.
    std::unique_ptr<frmUserEntry> m_window;
};

} // namespace tst_users

SCHOOL_TEST_MAIN(tst_users::UsersTest)
#include "tst_users.moc"
