/*
 * Backs up a small school database through the real backup window and judges the result by
 * restoring the file and comparing every row. The tests share the program's global connection,
 * which is filled once before the first of them, while the main window and the list of message
 * boxes start afresh for each test. A test goes from the menu to the window, presses its buttons,
 * then reads the recorded boxes, the progress bar and the files left in a temporary folder. The
 * same tests run on SQLite and PostgreSQL, with branches where copying a file differs from
 * replaying a script. A test that closes or redirects the connection has to put it back for those
 * after it.
 */
#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_registry.h"
#include "shell/backup_window.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/startup.h"
#include "settings_folder.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace tst_backup {

using Tables = QMap<QString, QStringList>;

using testsupport::testConnection;

namespace {

// On PostgreSQL the school lives in a database of this test's own: a dump
// covers a whole database, and the other test programs keep changing theirs.
const QString kSchoolDb = QStringLiteral("t_tst_backup_school");
// Restoring goes into a second database, so the live rows remain there to compare with. Both names
// stand unquoted in SQL but unchanged in a connection, so they must be plain lower-case
// identifiers: PostgreSQL folds capitals in CREATE DATABASE, and connecting by the capitalised
// name would then fail.
const QString kRestoredDb = QStringLiteral("t_tst_backup_restored");

// The PATH is searched first, so a tool placed there wins over the server's own folder. The result
// is empty when neither has the tool.
QString postgresTool(const QString& name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty()
        ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/lib/postgresql/15/bin")})
        : onPath;
}

// Works from the test connection's own database, because PostgreSQL cannot drop the database a
// session is connected to. FORCE ends sessions still open on the old one, which would otherwise
// block the drop.
void recreatePostgresDatabase(const QString& name)
{
    db::Database admin;
    admin.open(testConnection());
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    admin.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
}

void dropPostgresDatabase(const QString& name)
{
    db::Database admin;
    admin.open(testConnection());
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

// Points the program's global connection at this test's database. With no password given, the one
// from the test connection stays.
void connectSchool(const QString& password = QString())
{
    db::ConnectionString connection = testConnection();
    connection.database = kSchoolDb;
    if (!password.isEmpty())
        connection.password = password; // the throwaway cluster trusts every password
    modMain::gcnMain().close();
    modMain::gcnMain().open(connection);
}

// Null gets a text of its own, so a backup that turns null into an empty string shows up as a
// difference. Bytes become hex because they need not be valid text: 00 01 ff reads "0001ff".
QString shown(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex());
    return value.toString();
}

// Every row of every table, as text, in a stable order.
Tables allRows(db::Database& database)
{
    // SQLite keeps tables of its own under names starting with sqlite_, and they are no part of
    // the school's data.
    const QString listing = database.driver() == db::Driver::SQLite
        ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
        : QStringLiteral("SELECT table_name FROM information_schema.tables "
                         "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'");
    QStringList names;
    QSqlQuery tables = database.exec(listing);
    // Lower case gives both databases the same keys, so a test can ask for "employee" whatever the
    // spelling in the schema.
    while (tables.next())
        names << tables.value(0).toString().toLower();
    Tables result;
    for (const QString& name : names) {
        QStringList rows;
        QSqlQuery query = database.exec(QStringLiteral("SELECT * FROM %1").arg(db::checkedIdentifier(name)));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << shown(query.value(i));
            rows << values.join(QLatin1Char('|'));
        }
        // A SELECT without ORDER BY promises no order, and a restored table may well give another
        // one. Sorting the texts makes the lists comparable, and duplicate rows still count.
        rows.sort();
        result.insert(name, rows);
    }
    return result;
}

// What restoring the backup gives, done as the read-me tells the office.
Tables restoredRows(const QString& backup, const QString& scratch)
{
    // A failed copy or replay returns an empty map, which cannot equal the rows of a filled
    // school, so the caller's comparison fails.
    db::Database restored;
    if (modMain::gcnMain().driver() == db::Driver::SQLite) {
        // The copy takes the database file's place while the program is closed.
        const QString file = QDir(scratch).filePath(QStringLiteral("school.db"));
        // QFile::copy does not overwrite, and a test may restore twice into the same scratch
        // folder.
        QFile::remove(file);
        if (!QFile::copy(backup, file))
            return {};
        db::ConnectionString connection;
        connection.database = file;
        restored.open(connection);
        return allRows(restored);
    }
    // psql replays the dump into an empty database.
    recreatePostgresDatabase(kRestoredDb);
    db::ConnectionString connection = testConnection();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The password travels in the environment, so psql does not stop to prompt for it.
    environment.insert(QStringLiteral("PGPASSWORD"), connection.password);
    QProcess psql;
    psql.setProcessEnvironment(environment);
    // ON_ERROR_STOP makes psql end with a non-zero code at the first failing statement; without it
    // a half-replayed dump would still exit with 0. The -X option keeps a user's psqlrc from
    // changing the run.
    psql.start(postgresTool(QStringLiteral("psql")),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), connection.server, QStringLiteral("-p"), QString::number(connection.port),
                QStringLiteral("-U"), connection.user, QStringLiteral("-d"), kRestoredDb, QStringLiteral("-f"), backup});
    if (!psql.waitForFinished(120000) || psql.exitCode() != 0) {
        qWarning("psql: %s", psql.readAllStandardError().constData());
        return {};
    }
    connection.database = kRestoredDb;
    restored.open(connection);
    return allRows(restored);
}

// Hidden files and folders are listed too, so a partial or temporary file left behind by a backup
// is noticed.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}


// A file that cannot be opened reads as an empty text, so comparing with expected content fails in
// that case too.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test and each data row. Rows added to the school by one test stay for the next unless that test
// refills the database, so later tests compare with what they read themselves, not with fixed
// counts.
class BackupTest : public QObject {
    Q_OBJECT

    struct Shown {
        // The bar's value is taken while the box is up, because the window may set it back once
        // the box is answered. The value -1 means no backup window was open at that moment.
        ui::MessageBoxRequest request;
        int progress = -1;
    };

    std::unique_ptr<shell::mdiORVIK> m_main;
    // Boxes answered since the last clear, in the order they came.
    QList<Shown> m_shown;

    // Gives null when no such window is registered, which lets tests poll it to see that the
    // window has gone.
    static shell::frmBackup* openBackupWindow()
    {
        return qobject_cast<shell::frmBackup*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmBackup")));
    }

    shell::frmBackup* backupFromMenu()
    {
        m_main->clickMenu(QStringLiteral("mnuToolBackup"));
        return openBackupWindow();
    }

    // Backs up into file through the window as a user would: options shown, unlocked, name typed.
    void backUpInto(const QString& file)
    {
        // A QPointer turns null if the window is deleted, so a window that closed itself is not
        // touched through a stale pointer.
        QPointer<shell::frmBackup> window = backupFromMenu();
        QVERIFY(window);
        QTest::mouseClick(window->cmdAdvance, Qt::LeftButton);
        // Only the release is sent, since that is what unlocks the options; until then the file
        // name field is disabled.
        QTest::mouseRelease(window, Qt::RightButton, Qt::AltModifier, QPoint(2, 2));
        window->txtFile->setText(file);
        // Cleared last, so the list holds only what the backup itself shows.
        m_shown.clear();
        // The click returns once the backup has ended: callers check the boxes and files straight
        // afterwards without waiting.
        QTest::mouseClick(window->cmdBackup, Qt::LeftButton);
        // After a run only Close is left to press, whether the backup worked, failed or was
        // cancelled. A second backup within a test therefore starts from a new window.
        QCOMPARE(window->cmdBackup->isEnabled(), false);
        QCOMPARE(window->cmdAdvance->isEnabled(), false);
        QCOMPARE(window->fmeAdvance->isEnabled(), false);
        QCOMPARE(window->cmdClose->isEnabled(), true);
    }

    // Picks values that a careless dump or restore would damage: an accent, apostrophes, a null
    // next to an empty text, a line break, dates and raw bytes. It needs a migrated database
    // without these keys, and the SysParams row must already exist, since an UPDATE that matches
    // nothing changes nothing.
    static void fillSchool()
    {
        db::Database& school = modMain::gcnMain();
        school.exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {7, QStringLiteral("Mr"), QStringLiteral("Seán"), QStringLiteral("O'Brien"), QString()});
        school.exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) "
                                   "VALUES (8, '', 'Ann', 'Lee', 'AL')"));
        school.exec(QStringLiteral("INSERT INTO AcademicYear (nYearID, speriod, dfromdate, dtodate) VALUES (?, ?, ?, ?)"),
                    {1, QStringLiteral("2024-2025"), QDate(2024, 9, 2), QDate(2025, 7, 18)});
        school.exec(QStringLiteral("UPDATE SysParams SET SysValue = ? WHERE SysKey = 'libfineamt'"),
                    {QStringLiteral("2.50 'late'\nper day")});
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end: three raw bytes and the seven of " emblem" make 10.
        school.exec(QStringLiteral("INSERT INTO SchoolInfo (schoolid, sname, bemblem) VALUES (?, ?, ?)"),
                    {1, QStringLiteral("St. Mary's"), QByteArray("\x00\x01\xff emblem", 10)});
    }

private slots:
    // The tables must exist before the school is filled. On PostgreSQL that takes a new, empty
    // database, a connection to it and then the migrations, in this order.
    void initTestCase()
    {
        if (testsupport::onPostgres()) {
            QVERIFY2(!postgresTool(QStringLiteral("psql")).isEmpty(), "psql is needed to restore a dump");
            modMain::gcnMain().close();
            recreatePostgresDatabase(kSchoolDb);
            connectSchool();
            db::MigrationRunner(modMain::gcnMain()).applyAll();
        } else {
            // The in-memory database of the tests backs up as a file database does.
            testsupport::resetDatabase();
        }
        fillSchool();
    }
    void init()
    {
        // Set again before each test, because the window takes its database, device and file
        // fields from these and a test may have loaded other settings.
        modMain::gsDatabase = QStringLiteral("hvdb");
        modMain::gsBackupDevice = QStringLiteral("hvbk");
        modMain::gsBackupFile = QStringLiteral("hvbk.db");
        m_main = std::make_unique<shell::mdiORVIK>();
        m_main->show();
        m_shown.clear();
        // Answers each box at once, so no test hangs on a dialog, and notes the request with the
        // bar's value at that moment.
        ui::setMessageBoxAnswerer([this](const ui::MessageBoxRequest& request) {
            shell::frmBackup* window = openBackupWindow();
            m_shown << Shown{request, window ? window->pbrOprn->value() : -1};
            return ui::MsgAnswer::Ok;
        });
    }
    void cleanup()
    {
        ui::setMessageBoxAnswerer(nullptr);
        m_main->CloseAllWindows();
        m_main.reset();
        // The window may be deleted only when the event loop runs, so this waits for it. Otherwise
        // the next test could find the old window under the same name.
        QTRY_VERIFY(!openBackupWindow());
    }
    void cleanupTestCase()
    {
        if (testsupport::onPostgres()) {
            // The program's own session is closed before its database is dropped. The restored
            // database may not exist if no restore ran, which the IF EXISTS in the drop allows
            // for.
            modMain::gcnMain().close();
            dropPostgresDatabase(kRestoredDb);
            dropPostgresDatabase(kSchoolDb);
        }
    }

    // The menu item closes the other windows first; the window opens with only
    // the message, the three buttons and the progress bar.
    void openingShowsOnlyTheMessage()
    {
        QPointer<QWidget> other = m_main->openWindow(QStringLiteral("frmStmt"));
        QVERIFY(other);
        QPointer<shell::frmBackup> window = backupFromMenu();
        QVERIFY(window);
        // The pointer goes null only when the window is really deleted, so this proves more than
        // that it was hidden.
        QTRY_VERIFY(other.isNull());

        QCOMPARE(window->windowTitle(), QStringLiteral("Backup database"));
        QCOMPARE(window->lblMsg->text(),
                 QStringLiteral("It is recommended to close all forms before starting back up operation\n\n"
                                "Advanced options are meant for advanced users only.\n\n"
                                "Backup operation may take a few minutes..."));
        QCOMPARE(window->cmdBackup->text(), QStringLiteral("Backup..."));
        QVERIFY(window->cmdBackup->font().bold());
        QCOMPARE(window->cmdClose->text(), QStringLiteral("Close"));
        QCOMPARE(window->cmdAdvance->text(), QStringLiteral("Advanced >>"));
        QVERIFY(window->fmeAdvance->isHidden());
        QVERIFY(!window->fmeAdvance->isEnabled());
        QCOMPARE(window->pbrOprn->value(), 0);
        QCOMPARE(window->txtDatabase->text(), QStringLiteral("hvdb"));
        QCOMPARE(window->txtDevice->text(), QStringLiteral("hvbk"));
        QCOMPARE(window->txtFile->text(), QStringLiteral("hvbk.db"));

        QTest::mouseClick(window->cmdAdvance, Qt::LeftButton);
        QCOMPARE(window->cmdAdvance->text(), QStringLiteral("Advanced <<"));
        QVERIFY(window->fmeAdvance->isVisible());
        // Showing the options does not unlock them: the frame stays disabled, and so do the fields
        // inside it.
        QVERIFY(!window->txtFile->isEnabled());
        QTest::mouseClick(window->cmdAdvance, Qt::LeftButton);
        QCOMPARE(window->cmdAdvance->text(), QStringLiteral("Advanced >>"));
        QVERIFY(window->fmeAdvance->isHidden());

        QTest::mouseClick(window->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        QVERIFY(m_shown.isEmpty());
    }

    void onlyRightClickWithAltUnlocksTheOptions_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("right with Alt") << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("right alone") << Qt::RightButton << Qt::KeyboardModifiers() << false;
        // The modifiers must match exactly. This row does hold Alt, so a check for the Alt bit
        // alone would wrongly unlock here.
        QTest::newRow("right with Alt and Shift")
            << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << false;
        QTest::newRow("left with Alt") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }
    void onlyRightClickWithAltUnlocksTheOptions()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(bool, unlocked);
        QPointer<shell::frmBackup> window = backupFromMenu();
        QVERIFY(window);
        QTest::mouseClick(window->cmdAdvance, Qt::LeftButton);
        // Anywhere on the window, the message and the greyed options included.
        QTest::mouseRelease(window, button, keys, QPoint(2, 2));
        // The state is read only after all three releases, so in the rows expecting false none of
        // the three places may unlock the options.
        QTest::mouseRelease(window->lblMsg, button, keys);
        QTest::mouseRelease(window->fmeAdvance, button, keys);
        QCOMPARE(window->txtDatabase->isEnabled(), unlocked);
        QCOMPARE(window->txtFile->isEnabled(), unlocked);
        QCOMPARE(window->cmdFile->isEnabled(), unlocked);
    }

    // The "..." dialog: a chosen file's full path; cancelling gives the last
    // file chosen in this opening, or nothing.
    void fileDialogFillsTheFileName()
    {
        QTemporaryDir folder;
        const QString chosen = folder.filePath(QStringLiteral("chosen.db"));
        QString pick;
        QPointer<shell::frmBackup> window = backupFromMenu();
        // Stands in for the user at the dialog. It holds pick by reference, so the test steers it
        // by changing that variable: empty means Cancel, anything else is selected and accepted.
        ui::setModalRunner([&pick](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (!files || pick.isEmpty())
                return int(QDialog::Rejected);
            files->selectFile(pick);
            return int(QDialog::Accepted);
        });
        QVERIFY(window);
        window->txtFile->setText(QStringLiteral("typed.db"));
        window->cmdFile_Click();
        // Nothing was chosen yet in this window, so cancelling empties even the typed name.
        QCOMPARE(window->txtFile->text(), QString());
        pick = chosen;
        window->cmdFile_Click();
        QCOMPARE(window->txtFile->text(), chosen);
        pick.clear();
        window->txtFile->setText(QStringLiteral("typed.db"));
        window->cmdFile_Click();
        // Cancelling now brings back chosen.db, not the "typed.db" that stood in the field just
        // before.
        QCOMPARE(window->txtFile->text(), chosen);
        // Replaces the runner before pick goes out of scope, as the earlier one still refers to
        // it. This one shows a dialog and returns without waiting.
        ui::setModalRunner([](QDialog* dialog) {
            dialog->show();
            return 0;
        });
    }

    void backupRestoresTheSameRows()
    {
        QTemporaryDir folder;
        QTemporaryDir scratch;
        // The space in the name checks that the path reaches the backup whole.
        const QString file = folder.filePath(QStringLiteral("school backup.bak"));

        backUpInto(file);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().request.text, QStringLiteral("Backup operation successfully completed!"));
        QCOMPARE(m_shown.first().request.title, QStringLiteral("Backup database"));
        QCOMPARE(m_shown.first().request.icon, ui::MsgIcon::Information);
        QCOMPARE(m_shown.first().request.buttons, ui::MsgButtons::Ok);
        QCOMPARE(m_shown.first().progress, 100);
        // The bar stood at 100 while the success box was up and drops to 0 once it is answered.
        QCOMPARE(openBackupWindow()->pbrOprn->value(), 0);
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("school backup.bak")});

        const Tables school = allRows(modMain::gcnMain());
        // Known counts come first, so that two empty results cannot pass as equal.
        QVERIFY(school.value(QStringLiteral("employee")).size() == 2);
        QVERIFY(school.value(QStringLiteral("schoolinfo")).size() == 1);
        QCOMPARE(restoredRows(file, scratch.path()), school);

        // A later backup into the same file replaces the earlier one.
        m_main->CloseAllWindows();
        QTRY_VERIFY(!openBackupWindow());
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) "
                                               "VALUES (9, 'Dr', 'New', 'Staff', 'NS')"));
        backUpInto(file);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().request.text, QStringLiteral("Backup operation successfully completed!"));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("school backup.bak")});
        const Tables later = allRows(modMain::gcnMain());
        QCOMPARE(later.value(QStringLiteral("employee")).size(), 3);
        // The fresh row has to come back as well: had the second backup left the first file in
        // place, the restore would give two employees instead of three.
        QCOMPARE(restoredRows(file, scratch.path()), later);
    }

    void unwritableBackupShowsTheFailure_data()
    {
        QTest::addColumn<QString>("name"); // <folder>: an empty folder of the test's own
        QTest::newRow("folder missing") << "<folder>/no/such/folder/school.bak";
        // The path exists but is a folder, so no file can take its place.
        QTest::newRow("name of a folder") << "<folder>";
        QTest::newRow("no file name") << "";
    }
    void unwritableBackupShowsTheFailure()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        // The temporary folder is made anew for each row, so its path can only be filled in here.
        name.replace(QLatin1String("<folder>"), folder.path());

        backUpInto(name);

        QCOMPARE(m_shown.size(), 1);
        const ui::MessageBoxRequest& box = m_shown.first().request;
        const QString lead = QStringLiteral("Unable to backup database!!!\n\nError: ");
        QVERIFY2(box.text.startsWith(lead), qPrintable(box.text));
        // Asks for more than five characters after the lead, so that a box without an actual
        // reason fails.
        QVERIFY2(box.text.size() > lead.size() + 5, qPrintable(box.text));
        QCOMPARE(box.title, QStringLiteral("Backup database"));
        QCOMPARE(box.icon, ui::MsgIcon::Critical);
        QCOMPARE(box.buttons, ui::MsgButtons::Ok);
        // The bar stays where the backup stopped: two thirds.
        QVERIFY(qAbs(openBackupWindow()->pbrOprn->value() - 200 / 3.0) < 1);
        // The folder must still be empty, with no partial file left from the attempt.
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A connection that is gone fails before the backup starts, and says so as
    // every failed backup does.
    void closedDatabaseShowsTheBackupFailure()
    {
        QTemporaryDir folder;
        modMain::gcnMain().close();
        backUpInto(folder.filePath(QStringLiteral("school.bak")));
        // The connection is restored before the checks, because a failing check leaves the test at
        // once. On PostgreSQL the data outlived the close; the in-memory database did not and is
        // filled again.
        if (testsupport::onPostgres()) {
            connectSchool();
        } else {
            testsupport::resetDatabase();
            fillSchool();
        }
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown.first().request.text.startsWith(QStringLiteral("Unable to backup database!!!\n\nError: ")),
                 qPrintable(m_shown.first().request.text));
        QCOMPARE(m_shown.first().request.icon, ui::MsgIcon::Critical);
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // An ordinary user only presses "Backup...": the copy lands beside the program.
    void plainBackupGoesBesideTheProgram()
    {
        QTemporaryDir program;
        QTemporaryDir scratch;
        const db::ConnectionString test = testConnection();
        // The last three values are put in by one call, so a percent sign with a digit inside one
        // of them is not taken for a placeholder by the next.
        const QString connection = test.driver == db::Driver::SQLite
            ? QStringLiteral("Driver=SQLite;Database=school.db")
            : QStringLiteral("Driver=PostgreSQL;Server=%1;Port=%2;Database=%3;User ID=%4;Password=%5")
                  .arg(test.server)
                  .arg(test.port)
                  .arg(kSchoolDb, test.user, test.password);
        QVERIFY(shelltest::writeSettingsFile(program.path(),
                                             "[CONNSTR]\r\n" + connection.toUtf8() + "\r\n[DATABASE]\r\nhvdb\r\n"));
        modMain::gcnMain().close();
        const QString failure = shell::OpenDatabaseFromSettings(program.path());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        modMain::setProgramFolder(program.path());

        QPointer<shell::frmBackup> window = backupFromMenu();
        QVERIFY(window);
        QCOMPARE(window->txtDatabase->text(), QStringLiteral("hvdb"));
        QTest::mouseClick(window->cmdBackup, Qt::LeftButton);
        // The ending follows the driver: a SQLite backup is a database file, a PostgreSQL one an
        // SQL script.
        const QString name = test.driver == db::Driver::SQLite ? QStringLiteral("hvbk.db") : QStringLiteral("hvbk.sql");
        // Both sets of rows are read while the settings' database is still connected; the lines
        // below put the shared state back before anything is checked.
        const Tables school = allRows(modMain::gcnMain());
        const Tables restored = restoredRows(QDir(program.path()).filePath(name), scratch.path());

        modMain::setProgramFolder(QStringLiteral(SCHOOL_SOURCE_DIR));
        if (test.driver == db::Driver::SQLite) {
            testsupport::resetDatabase();
            fillSchool();
        }
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().request.text, QStringLiteral("Backup operation successfully completed!"));
        QCOMPARE(restored, school);
    }

    // The copy must never take the place of the database it copies: every
    // change after it would be lost.
    void backupOntoTheOpenDatabaseIsRefused()
    {
        if (testsupport::onPostgres())
            QSKIP("A PostgreSQL backup is a script beside the server's files.");
        QTemporaryDir folder;
        const QString live = folder.filePath(QStringLiteral("school.db"));
        db::ConnectionString connection;
        connection.database = live;
        modMain::gcnMain().close();
        modMain::gcnMain().open(connection);
        db::MigrationRunner(modMain::gcnMain()).applyAll();
        fillSchool();
        const Tables before = allRows(modMain::gcnMain());

        backUpInto(live);
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown.first().request.text.startsWith(QStringLiteral("Unable to backup database!!!")),
                 qPrintable(m_shown.first().request.text));
        // A row written after the refused backup must survive closing and reopening. Had the copy
        // replaced the file, the open connection could have gone on writing to the old one, and
        // the row would be missing from the file now at that path.
        modMain::gcnMain().exec(QStringLiteral("INSERT INTO Employee (Emp_Code, Title, Other_Names, SurName, Short_Name) "
                                               "VALUES (10, 'Ms', 'After', 'Wards', 'AW')"));
        modMain::gcnMain().close();
        modMain::gcnMain().open(connection);
        Tables after = allRows(modMain::gcnMain());
        QCOMPARE(after[QStringLiteral("employee")].size(), before.value(QStringLiteral("employee")).size() + 1);
        // With the one expected difference taken out, the comparison covers all other tables and
        // rows.
        after[QStringLiteral("employee")] = before.value(QStringLiteral("employee"));
        QCOMPARE(after, before);

        // Later tests expect the in-memory school, not this file, whose folder is removed when the
        // test ends.
        testsupport::resetDatabase();
        fillSchool();
    }

    // The backup says in a progress dialog what it is doing; Cancel there stops
    // it with no file written and nothing more to say.
    void cancelledBackupWritesNothing()
    {
        QTemporaryDir tools;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("school.bak"));
        const QByteArray path = qgetenv("PATH");
        if (testsupport::onPostgres()) {
            // The tools folder goes ahead of the old PATH, so the script below is found instead of
            // the real pg_dump. It writes half a file and then sleeps for 20 seconds, which leaves
            // time to cancel and something to clean up.
            qputenv("PATH", tools.path().toLocal8Bit() + ":" + path);
            testsupport::writeScript(tools.filePath(QStringLiteral("pg_dump")),
                        "for a in \"$@\"; do case \"$a\" in --file=*) echo 'half a' > \"${a#--file=}\";; esac; done\n"
                        "sleep 20\n");
        }
        QString step;
        QTimer pressCancel;
        // backUpInto does not return until the backup is over, so Cancel must be pressed from
        // within. A zero interval fires each time events are processed, until a visible progress
        // dialog with a label turns up.
        pressCancel.setInterval(0);
        connect(&pressCancel, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                if (!dialog || !dialog->isVisible() || dialog->labelText().isEmpty())
                    continue;
                // The label is kept before the click, since cancelling may take the dialog away.
                step = dialog->labelText();
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Backup database"));
                QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
                pressCancel.stop();
            }
        });
        pressCancel.start();
        QElapsedTimer clock;
        clock.start();
        backUpInto(file);
        qputenv("PATH", path);

        QVERIFY2(step.startsWith(testsupport::onPostgres() ? QStringLiteral("Writing the database's script (pg_dump)")
                                                           : QStringLiteral("Copying the database")),
                 qPrintable(step));
        // Well under the script's 20 seconds, so on PostgreSQL this shows that Cancel stopped the
        // dump instead of waiting for it.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(m_shown.size(), 0);
        QCOMPARE(filesIn(folder.path()), QStringList());
        QCOMPARE(openBackupWindow()->pbrOprn->value(), 0);
    }

    // pg_dump gets the connection's details with the password kept off its
    // command line, and a dump that fails leaves the earlier backup as it was.
    void pgDumpRunsWithTheConnection()
    {
        if (!testsupport::onPostgres())
            QSKIP("pg_dump serves PostgreSQL only.");
        QTemporaryDir tools;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("school.sql"));
        // Kept in the tools folder, so that the backup folder lists nothing but the backup.
        const QString record = tools.filePath(QStringLiteral("record"));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", tools.path().toLocal8Bit() + ":" + path);
        connectSchool(QStringLiteral("s3cret"));

        // The script records its arguments on the first line and the connection variables on the
        // second, then writes a one-line dump to the path given by --file.
        testsupport::writeScript(tools.filePath(QStringLiteral("pg_dump")),
                    "{ echo \"args:$*\"; echo \"host:$PGHOST port:$PGPORT user:$PGUSER db:$PGDATABASE "
                    "password:$PGPASSWORD\"; } > '"
                        + record.toLocal8Bit()
                        + "'\nfor a in \"$@\"; do case \"$a\" in --file=*) echo '-- the dump' > \"${a#--file=}\";; "
                          "esac; done\n");
        backUpInto(file);
        const db::ConnectionString connection = testConnection();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().request.text, QStringLiteral("Backup operation successfully completed!"));
        const QString said = readAll(record);
        // Section 0 is the arguments line, where the password must not appear; the next check
        // wants it in the environment line.
        QVERIFY2(!said.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("s3cret")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("host:%1 port:%2 user:%3 db:%4 password:s3cret")
                                   .arg(connection.server)
                                   .arg(connection.port)
                                   .arg(connection.user, kSchoolDb)),
                 qPrintable(said));
        // The dump, then the statistics a restore gathers for the planner.
        const QString backup = QStringLiteral("-- the dump\n\n-- The restored tables' statistics for the planner.\nANALYZE;\n");
        QCOMPARE(readAll(file), backup);

        m_main->CloseAllWindows();
        QTRY_VERIFY(!openBackupWindow());
        // This script leaves "half a" in its output file, reports on standard error and exits with
        // 1. If pg_dump wrote straight to the backup's own name, the earlier backup would now read
        // "half a".
        testsupport::writeScript(tools.filePath(QStringLiteral("pg_dump")),
                    "for a in \"$@\"; do case \"$a\" in --file=*) echo 'half a' > \"${a#--file=}\";; esac; done\n"
                    "echo 'pg_dump: error: the server went away' >&2\nexit 1\n");
        backUpInto(file);
        qputenv("PATH", path);
        connectSchool();
        QCOMPARE(m_shown.size(), 1);
        // The reason shown is what pg_dump wrote to standard error, without its closing line
        // break.
        QCOMPARE(m_shown.first().request.text,
                 QStringLiteral("Unable to backup database!!!\n\nError: pg_dump: error: the server went away"));
        QCOMPARE(readAll(file), backup);
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("school.sql")});
    }
};

} // namespace tst_backup

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
SCHOOL_TEST_MAIN(tst_backup::BackupTest)
#include "tst_backup.moc"
