/*
 * Checks how a school database is first prepared and how the administrator's password is taken, on
 * two levels. The password rules are tried inside this process by handing shell::askAdminPassword
 * a scripted input. The other tests start the real school-setup program on a temporary folder and
 * compare its exit code, its two output streams and what it leaves behind. Where a run needs an
 * SQLite database that already exists, the test writes database.ini, opens it through the shell's
 * own start-up and closes the shared connection again before the program is started.
 */
#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/orphan_rows.h"
#include "shell/admin_password.h"
#include "shell/mod_main.h"
#include "shell/password.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "support/dangling_rows.h"
#include "support/read_only_access.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tst_school_setup {

namespace {

// Lines typed at a pretended terminal, or fed by a pretended script.
class ScriptedInput : public shell::PasswordInput {
public:
    ScriptedInput(bool terminal, QStringList lines) : m_terminal(terminal), m_lines(std::move(lines)) {}
    // The answer picks the rules askAdminPassword follows: at a terminal a password is typed twice
    // and asked for again after a refusal, while from a script one line is read and that is all.
    bool isTerminal() const override { return m_terminal; }
    std::optional<QString> readLine(const QString& prompt) override
    {
        // The prompt is recorded before the lines are looked at, so a read that meets the end of
        // the input counts as well. Rows that expect one prompt more than they have lines rely on
        // this.
        prompts << prompt;
        if (m_lines.isEmpty())
            return std::nullopt;
        return m_lines.takeFirst();
    }
    void tell(const QString& text) override { told << text; }

    QStringList prompts;
    QStringList told;

private:
    bool m_terminal;
    QStringList m_lines;
};

struct SetupRun {
    // Stays -1 when the program timed out or crashed, so a test that expects 0 or 1 fails in both
    // cases.
    int exitCode = -1;
    QString output;
    QString errors;
};

// OtherUser is for tests of file modes, which say nothing when the account running the tests is
// not bound by them, as root is not.
enum class RunAs { ThisUser, OtherUser };

// Gives the program its input through a pipe, so it sees a script and not a terminal, then waits
// up to two minutes and gathers both streams. An empty environmentPassword means that the variable
// is not set at all; a variable set to an empty value cannot be asked for here.
SetupRun runSetup(const QString& folder, const QByteArray& input, const QByteArray& environmentPassword = {},
                  RunAs runAs = RunAs::ThisUser, const QString& program = QStringLiteral(SCHOOL_SETUP_PROGRAM))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A password set in the environment of whoever runs the tests would otherwise reach the
    // program and go before the line given in input.
    environment.remove(QStringLiteral("SCHOOL_ADMIN_PASSWORD"));
    if (!environmentPassword.isEmpty())
        environment.insert(QStringLiteral("SCHOOL_ADMIN_PASSWORD"), QString::fromUtf8(environmentPassword));
    process.setProcessEnvironment(environment);
    if (runAs == RunAs::OtherUser)
        testsupport::startAsOtherUser(process);
    process.start(program, {folder});
    process.write(input);
    // Ends the child's input once the bytes above have gone out. Without it a program reading past
    // the given lines would wait until the time limit instead of meeting the end of the input.
    process.closeWriteChannel();
    SetupRun run;
    // False also when the program could not be started at all. The second wait after the kill lets
    // the child be collected before the QProcess is destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.errors = QStringLiteral("(school-setup did not finish)");
        return run;
    }
    // exitCode() means nothing after a crash, so the value of such a run is set to -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The stored form of the password of "admin" in the folder's SQLite database, empty without one.
QString storedAdminPassword(const QString& folder)
{
    // A connection of its own, apart from modMain::gcnMain(). The relative name school.db is
    // paired with the folder handed to open().
    db::Database database;
    database.open(*db::ConnectionString::parse(QStringLiteral("Driver=SQLite;Database=school.db")), folder);
    return database.scalar(QStringLiteral("SELECT pwd FROM Users WHERE uName = ?"), {QStringLiteral("admin")}).toString();
}

// Looks only at the bits for users who are neither the owner nor in the group, and one of the
// three is enough: mode 0600 gives false, 0604 gives true, and 0660 gives false because the group
// is not considered.
bool othersHaveAccess(const QString& path)
{
    return (QFile::permissions(path) & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther)) != QFile::Permissions();
}

} // namespace

// Keeps no state between tests: each test that starts the program makes a temporary folder of its
// own, so the order of the tests does not matter.
class SchoolSetupTest : public QObject {
    Q_OBJECT
private slots:
    void passwordAtTerminal_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("password"); // empty: none taken
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<int>("prompts");
        const QString tooShort = QStringLiteral("The password must have at least 8 characters.");
        const QString differ = QStringLiteral("The two passwords differ; try again.");
        QTest::newRow("typed twice alike") << QStringList{"abcdefgh", "abcdefgh"} << "abcdefgh" << QStringList{} << 2;
        // A mismatch throws away both typings, not just the second: two prompts for the pair that
        // differs and two for the new pair make 4.
        QTest::newRow("a mismatch is asked again")
            << QStringList{"abcdefgh", "abcdefgX", "12345678", "12345678"} << "12345678" << QStringList{differ} << 4;
        // "seven77" has 7 characters and is refused at the first prompt, so it costs one prompt;
        // the good pair adds two, which makes 3.
        QTest::newRow("too short is asked again, before the second typing")
            << QStringList{"seven77", "longer-one", "longer-one"} << "longer-one" << QStringList{tooShort} << 3;
        // Each of the four emoji takes two UTF-16 code units, so the QString has size 8 and would
        // pass a check of its size, although only 4 characters were typed. The second prompt then
        // meets the end of the input.
        QTest::newRow("characters are counted, not their code units")
            << QStringList{QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600")} << ""
            << QStringList{tooShort} << 2;
        QTest::newRow("input ends after a mismatch") << QStringList{"abcdefgh", "abcdefgX"} << "" << QStringList{differ}
                                                     << 3;
    }
    void passwordAtTerminal()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, password);
        QFETCH(QStringList, told);
        QFETCH(int, prompts);
        ScriptedInput input(true, typed);
        const auto taken = shell::askAdminPassword(input);
        // The data uses an empty string for "none taken", so an absent password is turned into one
        // before comparing.
        QCOMPARE(taken.value_or(QString()), password);
        QCOMPARE(input.told, told);
        QCOMPARE(input.prompts.size(), prompts);
    }

    // A script is never asked for a second line: it would wait, or take the next line as the typing again.
    void passwordFromScript_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("told");
        QTest::newRow("one line is read") << QStringList{"abcdefgh", "other line"} << "abcdefgh" << 0;
        QTest::newRow("a short line is refused, not read again") << QStringList{"short", "abcdefgh"} << "" << 1;
        // With the input at its end there is no password and also no message: the complaint about
        // length is for a line that was really read.
        QTest::newRow("no line") << QStringList{} << "" << 0;
    }
    void passwordFromScript()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, password);
        QFETCH(int, told);
        ScriptedInput input(false, lines);
        QCOMPARE(shell::askAdminPassword(input).value_or(QString()), password);
        QCOMPARE(input.prompts.size(), 1);
        QCOMPARE(input.told.size(), told);
    }

    // A first run in an empty folder, as run.sh makes it: the settings file and
    // the database are written, readable by no other user, and admin gets the
    // one line the script gave.
    void preparesAnEmptyFolder()
    {
        QTemporaryDir folder;
        // Were the second line taken as the repeated typing, it would not match the first.
        const SetupRun run = runSetup(folder.path(), "a-long-password\nnot-read-again\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.output.endsWith(QStringLiteral("The database is ready.\n")), qPrintable(run.output));
        const QString ini = folder.filePath(QStringLiteral("database.ini"));
        QString error;
        const auto settings = shell::SettingsFile::read(ini, &error);
        QVERIFY2(settings, qPrintable(error));
        QCOMPARE(settings->connStr, QStringLiteral("Driver=SQLite;Database=school.db"));
        QCOMPARE(settings->dsn, settings->connStr);
        QVERIFY(!othersHaveAccess(ini));
        QVERIFY(!othersHaveAccess(folder.filePath(QStringLiteral("school.db"))));
        // The comparison is left to verify, so the test does not depend on how the stored form is
        // laid out.
        QVERIFY(shell::password::verify(storedAdminPassword(folder.path()), QStringLiteral("a-long-password")));

        // An existing settings file is left as it is.
        QFile::setPermissions(ini, QFile::permissions(ini) | QFile::ReadOther);
        // This run gets no input and still has to end with 0, as admin already has a password. The
        // read bit just given to other users serves as a marker: a newly written file would not
        // have it, as the first run showed.
        const SetupRun again = runSetup(folder.path(), QByteArray());
        QVERIFY2(again.exitCode == 0, qPrintable(again.errors));
        QVERIFY(!again.output.contains(QStringLiteral("Wrote")));
        QVERIFY(othersHaveAccess(ini));
    }

    // After an upgrade that found rows naming something that no longer
    // exists, school-setup says how many and where the program lists them,
    // and leaves the office to be told at the program's first start.
    void saysHowManyRowsNameWhatIsGone()
    {
        QTemporaryDir folder;
        QVERIFY(shell::SettingsFile::create(folder.filePath(QStringLiteral("database.ini")),
                                            QStringLiteral("Driver=SQLite;Database=school.db"), nullptr));
        QVERIFY(shell::OpenDatabaseFromSettings(folder.path()).isEmpty());
        // The order matters: the tables must exist before makeRows can put rows into them, the
        // scan then confirms that there are two, and the connection is closed before another
        // process opens the same file.
        testsupport::dangling::makeRows(modMain::gcnMain());
        QCOMPARE(db::scanOrphanRows(modMain::gcnMain()), 2);
        modMain::gcnMain().close();

        const SetupRun run = runSetup(folder.path(), "a-long-password\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        QVERIFY2(run.output.endsWith(
                     QStringLiteral("The database is ready.\n2 rows name something "
                                "that no longer exists. They are kept as they stand; the program lists them in File, "
                                "Rows Naming Deleted Entries, with how to mend each kind.\n")),
                 qPrintable(run.output));
        db::Database database;
        database.open(*db::ConnectionString::parse(QStringLiteral("Driver=SQLite;Database=school.db")), folder.path());
        // Printing the number on the console must not count as telling the office, so both rows
        // are still untold after the run.
        QCOMPARE(db::untoldOrphanRows(database), 2);
    }

    // At a real terminal the password is asked for twice; a mismatch is said and asked again.
    void terminalIsAskedTwice()
    {
        int terminal = -1;
        int typist = -1;
        // openpty gives two joined ends: the test writes to typist, and terminal becomes the
        // program's standard input. Typist is then marked close-on-exec, because a copy inherited
        // by the child would keep the terminal alive after the test has closed its own.
        QVERIFY(::openpty(&typist, &terminal, nullptr, nullptr, nullptr) == 0);
        ::fcntl(typist, F_SETFD, FD_CLOEXEC);
        QTemporaryDir folder;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("SCHOOL_ADMIN_PASSWORD"));
        process.setProcessEnvironment(environment);
        // Runs in the child between fork and exec, so it makes plain system calls only. setsid has
        // to come first, since only a session leader without a controlling terminal can be given
        // one by TIOCSCTTY. dup2 then replaces the input pipe of QProcess; the two output streams
        // remain pipes that the test can read.
        process.setChildProcessModifier([terminal] {
            ::setsid();
            ::ioctl(terminal, TIOCSCTTY, 0);
            ::dup2(terminal, STDIN_FILENO);
        });
        // The child has been forked with its own copy of terminal when start() returns, so the
        // test can close its end straight after.
        process.start(QStringLiteral(SCHOOL_SETUP_PROGRAM), {folder.path()});
        ::close(terminal);
        // All four lines are written ahead, and the terminal hands them out line by line. The
        // first pair differs in its last letter and the second is alike, hence two prompts of each
        // wording below.
        const QByteArray typed("abcdefgh\nabcdefgX\n12345678\n12345678\n");
        QCOMPARE(::write(typist, typed.constData(), size_t(typed.size())), ssize_t(typed.size()));
        // Typist stays open until the program has ended, since closing it earlier would hang up
        // the terminal. The result is checked only after the close, because a failing QVERIFY
        // leaves the function at once.
        const bool finished = process.waitForFinished(120000);
        ::close(typist);
        QVERIFY(finished);
        QCOMPARE(process.exitCode(), 0);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(output.count(QStringLiteral("Password for the user \"admin\": ")), 2);
        QCOMPARE(output.count(QStringLiteral("Type it again: ")), 2);
        // Prompts go to standard output and the complaint to standard error. Comparing the whole
        // text also shows that nothing else was reported.
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QStringLiteral("The two passwords differ; try again.\n"));
        QVERIFY(shell::password::verify(storedAdminPassword(folder.path()), QStringLiteral("12345678")));
    }

    void adminPasswordRefused_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("environmentPassword");
        QTest::addColumn<QString>("message");
        QTest::newRow("seven characters from a script")
            << QByteArray("1234567\n") << QByteArray() << "The password must have at least 8 characters.\n";
        QTest::newRow("no line from a script") << QByteArray() << QByteArray() << "";
        // The input holds a password that is long enough, yet the run is refused: the variable
        // goes before standard input, and a value that is too short is not made up for by reading
        // the line.
        QTest::newRow("seven characters in SCHOOL_ADMIN_PASSWORD")
            << QByteArray("a-long-password\n") << QByteArray("1234567")
            << "SCHOOL_ADMIN_PASSWORD: The password must have at least 8 characters.\n";
    }
    void adminPasswordRefused()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, environmentPassword);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const SetupRun run = runSetup(folder.path(), input, environmentPassword);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors, message + QStringLiteral("The user \"admin\" was not created.\n"));
        QVERIFY(!run.output.contains(QStringLiteral("ready")));
        // A refused run must not leave an account with a password behind.
        QVERIFY(storedAdminPassword(folder.path()).isEmpty());
    }

    // The file is made read-only for the user running school-setup.
    void readOnlyDatabaseFileRefused()
    {
        QTemporaryDir folder;
        // QTemporaryDir makes its folder for the owner alone, so the other user is let in here and
        // may read database.ini through the 0644 below. That leaves the 0444 of school.db as the
        // obstacle the program reports.
        testsupport::setMode(folder.path(), 0755);
        const QString file = folder.filePath(QStringLiteral("school.db"));
        QVERIFY(shell::SettingsFile::create(folder.filePath(QStringLiteral("database.ini")),
                                            QStringLiteral("Driver=SQLite;Database=school.db"), nullptr));
        QVERIFY(shell::OpenDatabaseFromSettings(folder.path()).isEmpty());
        modMain::gcnMain().close();
        testsupport::setMode(folder.filePath(QStringLiteral("database.ini")), 0644);
        testsupport::setMode(file, 0444);
        // The other user may not reach the build folder.
        const QString program = folder.filePath(QStringLiteral("school-setup"));
        QVERIFY(QFile::copy(QStringLiteral(SCHOOL_SETUP_PROGRAM), program));
        testsupport::setMode(program, 0755);
        const SetupRun run = runSetup(folder.path(), "a-long-password\n", {}, RunAs::OtherUser, program);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.errors,
                 QStringLiteral("The database file %1 cannot be written: the file is read-only for this user.\n").arg(file));
        QVERIFY(!run.output.contains(QStringLiteral("ready")));
    }

    void readOnlyServerRoleRefused()
    {
        if (!testsupport::onPostgres())
            QSKIP("A server's read-only sign-in is PostgreSQL's.");
        testsupport::resetDatabase();
        // Its connection string goes into database.ini, so the program signs in as this role. The
        // object has to live until the run is over.
        const testsupport::ReadOnlyRole role(testsupport::ReadOnlyRole::Kind::ReadOnlyTransactions);
        QTemporaryDir folder;
        QVERIFY(shell::SettingsFile::create(folder.filePath(QStringLiteral("database.ini")), role.connectionString(),
                                            nullptr));
        const SetupRun run = runSetup(folder.path(), "a-long-password\n");
        QCOMPARE(run.exitCode, 1);
        // Only the fixed part of the message with the role's name is compared; what follows the
        // colon is left open.
        QVERIFY2(run.errors.contains(QStringLiteral("cannot be written by the user \"%1\": ").arg(role.name())),
                 qPrintable(run.errors));
        QVERIFY(!run.output.contains(QStringLiteral("ready")));
    }
};

} // namespace tst_school_setup

// The class is declared in a .cpp file, so the code moc generates for it has to be included here;
// without that its meta-object is undefined at link time.
SCHOOL_TEST_MAIN(tst_school_setup::SchoolSetupTest)
#include "tst_school_setup.moc"
