// A school's SQLite file stays a plain SQLite database: a connection without
// the functions the program registers on its own (the sqlite3 shell, a
// script) checks the file, reads every view and writes a title; no table
// default or check, index, trigger or view of the schema calls one of those
// functions.
#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace tst_plain_sqlite_file {

namespace {

// A connection of the sqlite3 library alone, as any tool opens the file.
class PlainConnection {
public:
    explicit PlainConnection(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            m_failure = QString::fromUtf8(sqlite3_errmsg(m_handle));
    }
    ~PlainConnection() { sqlite3_close(m_handle); }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    QString failure() const { return m_failure; }

    // The first column of every row the statement gives; the library's words
    // when it fails.
    QStringList rows(const QString& sql, QString* failure = nullptr)
    {
        QStringList found;
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr);
        while (code == SQLITE_OK || code == SQLITE_ROW) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW)
                found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        if (code != SQLITE_DONE && failure)
            *failure = QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(m_handle)));
        sqlite3_finalize(statement);
        return found;
    }

private:
    sqlite3* m_handle = nullptr;
    QString m_failure;
};

QSet<QString> functionNames(const QStringList& names)
{
    QSet<QString> set;
    for (const QString& name : names)
        set.insert(name.toLower());
    return set;
}

} // namespace

class PlainSqliteFileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (testsupport::onPostgres())
            QSKIP("the check of a SQLite file");
    }

    void migratedFileServesAPlainConnection()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("school.db"));
        QSet<QString> programFunctions;
        {
            db::Database database;
            db::ConnectionString connection;
            connection.driver = db::Driver::SQLite;
            connection.database = path;
            database.open(connection);
            QVERIFY(db::MigrationRunner(database).applyAll() > 0);
            QStringList names;
            for (const QVariantList& row : database.readAll(QStringLiteral("SELECT name FROM pragma_function_list")).rows)
                names << row.constFirst().toString();
            programFunctions = functionNames(names);
            database.close();
        }
        PlainConnection plain(path);
        QVERIFY2(plain.failure().isEmpty(), qPrintable(plain.failure()));
        QString failure;
        programFunctions.subtract(functionNames(plain.rows(QStringLiteral("SELECT name FROM pragma_function_list"), &failure)));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(programFunctions.contains(QStringLiteral("name_key")));
        QVERIFY(programFunctions.contains(QStringLiteral("month")));

        // The file's own check.
        QStringList checked = plain.rows(QStringLiteral("PRAGMA integrity_check"), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(checked, QStringList{QStringLiteral("ok")});

        // No table (its defaults and checks), index, trigger or view calls a
        // function the tool lacks; every view reads.
        QStringList faults;
        const QStringList objects = plain.rows(
            QStringLiteral("SELECT type || ' ' || name || ': ' || sql FROM sqlite_master "
                           "WHERE type IN ('table', 'index', 'trigger', 'view') AND sql IS NOT NULL"));
        QVERIFY(objects.size() > 50);
        for (const QString& object : objects)
            for (const QString& function : std::as_const(programFunctions))
                if (object.contains(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(function),
                                                       QRegularExpression::CaseInsensitiveOption)))
                    faults << QStringLiteral("%1 calls %2()").arg(object.section(QLatin1Char(':'), 0, 0), function);
        for (const QString& view : plain.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"))) {
            QString unread;
            plain.rows(QStringLiteral("SELECT * FROM %1").arg(view), &unread);
            if (!unread.isEmpty())
                faults << unread;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // A title written, renamed and deleted by the tool.
        for (const QString& write :
             {QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (1, 'A Plain Title', 1)"),
              QStringLiteral("UPDATE Titles SET stitle = 'Another Title' WHERE ntitleid = 1"),
              QStringLiteral("INSERT INTO Titles (ntitleid, stitle, ncopies) VALUES (2, 'A Second Title', 1)"),
              QStringLiteral("DELETE FROM Titles WHERE ntitleid = 2")}) {
            plain.rows(write, &failure);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
        QCOMPARE(plain.rows(QStringLiteral("SELECT stitle FROM Titles")), QStringList{QStringLiteral("Another Title")});
        checked = plain.rows(QStringLiteral("PRAGMA integrity_check"), &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(checked, QStringList{QStringLiteral("ok")});
    }
};

} // namespace tst_plain_sqlite_file

SCHOOL_TEST_GUILESS_MAIN(tst_plain_sqlite_file::PlainSqliteFileTest)
#include "tst_plain_sqlite_file.moc"
