/*
 * Drives the sign-in window against a fresh test database and checks both the messages shown and
 * the shared state in modMain. init gives each case, and each data row, the same four users, a new
 * main window and no academic year, so a test adds the years it needs before any sign-in window is
 * created. signIn submits the given name and password, a MessageLog collects what the user would
 * be told, and gnYearId shows the outcome: the year's id after a sign-in, 0 after a refusal.
 */
#include "platform/db/database.h"
#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/password.h"
#include "shell/sign_in_window.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace tst_sign_in {

using testsupport::signIn;

namespace {
// Builds the text from character codes, so rows can hold characters above 127 whatever encoding
// the source file is read in.
QString chars(std::initializer_list<char16_t> codes)
{
    QString text;
    for (char16_t code : codes)
        text += QChar(code);
    return text;
}
} // namespace

// Qt Test runs the private slots: init and cleanup around each case, and a slot ending in _data to
// supply the rows of the slot it is named after.
class SignInTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The reset comes first because cases leave rows behind: oldStoredForm inserts uid 9 for
        // each of its rows, and userCheckOnEnter counts on exactly four users.
        testsupport::resetDatabase();
        m_main = std::make_unique<shell::mdiORVIK>();
        testsupport::addUser(1, QStringLiteral("admin"), QStringLiteral("Secret1"), QStringLiteral("ADMIN"));
        // The last argument stores the password in the old form, which
        // oldStoredPasswordIsReplacedByAHash confirms for this user before it signs in.
        testsupport::addUser(2, QStringLiteral("clerk"), QStringLiteral("Pass word"), QStringLiteral("CLERK"), true);
        testsupport::addUser(3, QStringLiteral("o'brien"), QStringLiteral("x"), QStringLiteral("CLERK"));
        testsupport::addUser(4, QStringLiteral("nopass"), QString(), QStringLiteral("CLERK"), true);
    }
    void cleanup()
    {
        // An administrator's sign-in without a year leaves this window open. It goes before the
        // main window does, and othersWithoutAYearAreRefused relies on finding none open.
        if (QWidget* open = ui::WindowRegistry::instance().openInstance(QStringLiteral("frmAcademicYear")))
            delete open;
        m_main.reset();
    }

    // viaOk chooses the way the sign-in is submitted. The texts are compared exactly, blanks
    // included: a wrong password gives a leading blank through O K and none otherwise, while an
    // unknown user gives the same text both ways.
    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("viaOk");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown user") << "nobody" << "x" << false << " User Not Found ";
        QTest::newRow("leading blank is another name") << " admin" << "Secret1" << false << " User Not Found ";
        QTest::newRow("password in another case") << "admin" << "secret1" << false << "Check User Name/Password";
        QTest::newRow("password with a trailing blank") << "admin" << "Secret1 " << false << "Check User Name/Password";
        QTest::newRow("wrong password through O K") << "admin" << "nope" << true << " Check User Name/Password";
        QTest::newRow("unknown user through O K") << "nobody" << "x" << true << " User Not Found ";
        // The clerk's password is stored in the old form, so this row shows that the old form also
        // tells capitals from small letters.
        QTest::newRow("old form, wrong case") << "clerk" << "pass word" << false << "Check User Name/Password";
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, viaOk);
        QFETCH(QString, message);
        // With a year present the refusal can only come from the name or password; a missing year
        // has a message of its own.
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        testsupport::MessageLog log;
        signIn(name, password, QString(), viaOk);
        // Comparing the whole list also proves that exactly one message was shown.
        QCOMPARE(log.texts(), QStringList{message});
        QCOMPARE(modMain::gnYearId, 0);
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuLogoff"))->isEnabled());
    }

    void successSetsTheSignInState()
    {
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        testsupport::addYear(2, QStringLiteral("2007-2008"), QDate(2007, 9, 1), QDate(2008, 7, 31));
        {
            // The list is filled by the time the constructor returns, so both years must already
            // be in the table. This window is only looked at and is gone before the sign-in below.
            shell::frmloginNew window;
            QCOMPARE(window.cmbAccademicYear->count(), 2);
            QCOMPARE(window.cmbAccademicYear->currentText(), QStringLiteral("2007-2008")); // the last year
        }
        testsupport::MessageLog log;
        // Picks the year that is not preselected: a result of 1 shows that the choice counts,
        // since the default would give 2.
        signIn(QStringLiteral("admin"), QStringLiteral("Secret1"), QStringLiteral("2006-2007"));
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(modMain::gnYearId, 1);
        QCOMPARE(modMain::gsAcademicYear, QStringLiteral("2006-2007"));
        QCOMPARE(m_main->statusPanelText(2), QStringLiteral("2006-2007"));
        QCOMPARE(modMain::gnLocCode, 1);
        QVERIFY(modMain::goAccounts);
    }

    void oldStoredPasswordIsReplacedByAHash()
    {
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        // Proves the starting point; if the password were already hashed, the checks after the
        // sign-in would show no replacement.
        QCOMPARE(modMain::gcnMain().scalar(QStringLiteral("SELECT pwd FROM Users WHERE uid = 2")).toString(),
                 shell::password::encodeLegacy(QStringLiteral("Pass word")));
        testsupport::MessageLog log;
        signIn(QStringLiteral("clerk"), QStringLiteral("Pass word"));
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(modMain::gnYearId, 1);
        const QString stored = modMain::gcnMain().scalar(QStringLiteral("SELECT pwd FROM Users WHERE uid = 2")).toString();
        QVERIFY(!shell::password::isLegacyForm(stored));
        QVERIFY(shell::password::verify(stored, QStringLiteral("Pass word")));
        // The new hash must be of the password as typed, so one changed capital still fails.
        QVERIFY(!shell::password::verify(stored, QStringLiteral("Pass Word")));
    }

    // In these rows each stored code is the character's code plus 100: "a" is 97 and is stored as
    // 197. "1" is 49 and becomes 149, which Windows-1252 shows as U+2022; a blank is 32 and
    // becomes 132, shown as U+201E.
    void oldStoredForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        QTest::newRow("letters") << chars({197, 198, 199}) << "abc";
        // Digits and blanks land on the code page's own characters above 127.
        QTest::newRow("digit") << chars({197, 0x2022}) << "a1";
        QTest::newRow("blank") << chars({197, 0x201E, 198}) << "a b";
        // 0x95 is 149, the same byte as in the digit row, but kept as its own code instead of
        // U+2022. Both must decode to "1".
        QTest::newRow("read as Latin-1") << chars({197, 0x95}) << "a1";
        QTest::newRow("ten characters") << QString(10, QChar(197)) << "aaaaaaaaaa";
    }
    // Checks the password functions on the stored text first, then a whole sign-in with the same
    // text in the Users table.
    void oldStoredForm()
    {
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QCOMPARE(shell::password::decodeLegacy(stored), password);
        // Starts as false, so a true afterwards can only have been set by verify, as the sign that
        // the stored form is due for replacement.
        bool rehash = false;
        QVERIFY(shell::password::verify(stored, password, &rehash));
        QVERIFY(rehash);
        // Every row's password has a small letter, so the upper-case text always differs from it.
        QVERIFY(!shell::password::verify(stored, password.toUpper()));

        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        // The stored text is bound as a parameter, so its unusual characters need no quoting. uid
        // 9 stays clear of the four users from init.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Users (uid, uName, pwd, Type) VALUES (9, 'old', ?, 'CLERK')"),
                                {stored});
        testsupport::MessageLog log;
        signIn(QStringLiteral("old"), password);
        QVERIFY(log.messages().isEmpty());
        QCOMPARE(modMain::gnYearId, 1);
    }

    // Case and trailing blanks are ignored in names, whereas refusals shows that a leading blank
    // makes another name.
    void namesAsTheDatabaseComparesThem()
    {
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        testsupport::MessageLog log;
        signIn(QStringLiteral("o'brien"), QStringLiteral("x")); // an apostrophe signs in normally
        QCOMPARE(modMain::gnYearId, 1);
        // Cleared between sign-ins, or the next check for 1 would pass on the value left by the
        // one before.
        modMain::gnYearId = 0;
        signIn(QStringLiteral("CLERK "), QStringLiteral("Pass word")); // case and trailing blanks do not matter
        QCOMPARE(modMain::gnYearId, 1);
        modMain::gnYearId = 0;
        signIn(QStringLiteral("nopass"), QString()); // an empty stored password, an empty box
        QCOMPARE(modMain::gnYearId, 1);
        QVERIFY(log.messages().isEmpty());
    }

    // Works the window directly instead of through signIn, because the window itself is examined
    // after the sign-in.
    void adminWithoutAYearGoesToTheYearWindow()
    {
        testsupport::MessageLog log;
        shell::frmloginNew window;
        window.show();
        window.txtUserName->setText(QStringLiteral("admin"));
        window.txtPassword->setText(QStringLiteral("Secret1"));
        QTest::keyClick(window.txtPassword, Qt::Key_Return);
        QVERIFY(!window.isVisible()); // sign-in has closed itself
        QVERIFY(log.messages().isEmpty());
        QVERIFY(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmAcademicYear")));
        QCOMPARE(modMain::gnYearId, 0);
        QVERIFY(!m_main->menuControl(QStringLiteral("mnuLogoff"))->isEnabled());
    }

    void othersWithoutAYearAreRefused()
    {
        testsupport::MessageLog log;
        signIn(QStringLiteral("clerk"), QStringLiteral("Pass word"));
        QCOMPARE(log.texts(), QStringList{QStringLiteral(" Academic Year Doesn't  Exist,Contact Your administrator")});
        QCOMPARE(log.messages().first().title, QStringLiteral("Error"));
        QVERIFY(!ui::WindowRegistry::instance().openInstance(QStringLiteral("frmAcademicYear")));
        // "ADMIN" in capitals is not the administrator either.
        log.clear();
        // This is the same account with the right password, and it gets past the name and password
        // checks. It still meets the clerk's refusal, so the spelling typed decides here and not
        // the user's type.
        signIn(QStringLiteral("ADMIN"), QStringLiteral("Secret1"));
        QCOMPARE(log.texts(), QStringList{QStringLiteral(" Academic Year Doesn't  Exist,Contact Your administrator")});
    }

    // Return in the name box checks the name before any password is given, with a text that lacks
    // the blanks of the sign-in message.
    void userCheckOnEnter()
    {
        shell::frmloginNew window;
        testsupport::MessageLog log;
        window.txtUserName->setText(QStringLiteral("nobody"));
        QTest::keyClick(window.txtUserName, Qt::Key_Return);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("User Not Found")});
        window.txtUserName->setText(QStringLiteral("x'); DROP TABLE Users; --"));
        QTest::keyClick(window.txtUserName, Qt::Key_Return);
        // The typed text was treated as a name and nothing more: the four users from init are
        // still there.
        QCOMPARE(testsupport::count(QStringLiteral("SELECT count(*) FROM Users")), 4);
    }

    void yearListCannotBeTyped()
    {
        testsupport::addYear(1, QStringLiteral("2006-2007"), QDate(2006, 9, 1), QDate(2007, 7, 31));
        testsupport::addYear(2, QStringLiteral("2007-2008"), QDate(2007, 9, 1), QDate(2008, 7, 31));
        shell::frmloginNew window;
        // Neither a digit nor Delete changes the preselected last year; the arrow key below still
        // moves to the year before it.
        QTest::keyClick(window.cmbAccademicYear, Qt::Key_2);
        QTest::keyClick(window.cmbAccademicYear, Qt::Key_Delete);
        QCOMPARE(window.cmbAccademicYear->currentText(), QStringLiteral("2007-2008"));
        QTest::keyClick(window.cmbAccademicYear, Qt::Key_Up);
        QCOMPARE(window.cmbAccademicYear->currentText(), QStringLiteral("2006-2007"));
    }

private:
    // Made by init and released by cleanup; the tests read the menu and the status bar through it.
    std::unique_ptr<shell::mdiORVIK> m_main;
};

} // namespace tst_sign_in

SCHOOL_TEST_MAIN(tst_sign_in::SignInTest)
#include "tst_sign_in.moc"
