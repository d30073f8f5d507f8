#include "platform/db/database.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/settings_file.h"
#include "shell/startup.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QtTest>

using shell::SettingsFile;

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::initTestProgram(); }

    void settingsFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("connStr");
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<bool>("fails");
        QTest::newRow("plain") << "[CONNSTR]\r\nA\r\n[DSN]\r\nB\r\n" << "A" << "B" << false;
        QTest::newRow("lower-case headers") << "[connstr]\r\nA\r\n[Dsn]\r\nB\r\n" << "A" << "B" << false;
        QTest::newRow("header with a blank is not a header")
            << "[CONNSTR] \r\n[CONNSTR]\r\nA\r\n" << "A" << "" << false;
        QTest::newRow("two CONNSTR, the second wins") << "[CONNSTR]\nA\n[CONNSTR]\nC\n" << "C" << "" << false;
        QTest::newRow("DSN followed by CONNSTR") << "[DSN]\n[CONNSTR]\nA\n" << "" << "[CONNSTR]" << false;
        QTest::newRow("value kept as it stands") << "[CONNSTR]\n  Mixed Case ; x \n" << "  Mixed Case ; x " << ""
                                                 << false;
        QTest::newRow("remarks and other headers skipped")
            << "; remark\n\n[OTHER]\n[DATABASE]\nschool\n[CONNSTR]\nA\n" << "A" << "" << false;
        QTest::newRow("carriage returns alone end lines") << "[CONNSTR]\rA\r[DSN]\rB" << "A" << "B" << false;
        QTest::newRow("header on the last line") << "[CONNSTR]\nA\n[DSN]\n" << "A" << "" << true;
    }
    void settingsFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, connStr);
        QFETCH(QString, dsn);
        QFETCH(bool, fails);
        QString error;
        const SettingsFile settings = SettingsFile::parse(text, &error);
        QCOMPARE(!error.isEmpty(), fails);
        QCOMPARE(settings.connStr, connStr);
        QCOMPARE(settings.dsn, dsn);
    }

    // Start-up stops with a message naming the failure and never shows the main window.
    void startupFailures_data()
    {
        QTest::addColumn<QString>("fileText"); // empty: no file at all
        QTest::addColumn<QString>("named");
        QTest::newRow("missing file") << "" << "database.ini";
        QTest::newRow("DSN followed by CONNSTR") << "[DSN]\r\n[CONNSTR]\r\nDriver=SQLite;Database=a.db\r\n"
                                                 << "Driver";
        QTest::newRow("unknown driver") << "[CONNSTR]\r\nDriver=Access;Database=a.mdb\r\n" << "Access";
        QTest::newRow("header without value") << "[CONNSTR]\r\n" << "[CONNSTR]";
        QTest::newRow("server not reachable")
            << "[CONNSTR]\r\nDriver=PostgreSQL;Server=127.0.0.1;Port=1;Database=x;User ID=u;Password=p\r\n"
            << "could not be opened";
    }
    void startupFailures()
    {
        QFETCH(QString, fileText);
        QFETCH(QString, named);
        QTemporaryDir folder;
        if (!fileText.isEmpty()) {
            QFile file(folder.filePath(QStringLiteral("database.ini")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileText.toUtf8());
        }
        modMain::setProgramFolder(folder.path());
        testsupport::MessageLog log;
        QVERIFY(!shell::Main());
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().contains(named), qPrintable(log.last()));
        QVERIFY(!shell::mdiORVIK::instance());
        modMain::setProgramFolder(QString());
    }

    void startupOpensTheDatabaseBesideTheProgram()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("database.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[CONNSTR]\r\nDriver=SQLite;Database=school.db\r\n[DSN]\r\nreports\r\n");
        file.close();
        QVERIFY(shell::OpenDatabaseFromSettings(folder.path()).isEmpty());
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("school.db"))));
        QCOMPARE(modMain::gsDsn, QStringLiteral("reports"));
        QCOMPARE(modMain::gsConnectString, QStringLiteral("Driver=SQLite;Database=school.db"));
        QVERIFY(modMain::gcnMain().scalar(QStringLiteral("SELECT count(*) FROM menu")).toInt() > 0);
        QCOMPARE(modMain::gnYearId, 0);
        QVERIFY(modMain::gsAcademicYear.isEmpty());
        modMain::gcnMain().close();
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
