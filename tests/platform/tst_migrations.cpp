#include "platform/db/column_lengths.h"
#include "platform/db/connection_string.h"
#include "platform/db/database.h"
#include "platform/db/migrations.h"
#include "platform/db/transaction.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/startup.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_migrations {

using testsupport::testConnection;

namespace {

const QString kSchemaSource = QStringLiteral(SCHOOL_SOURCE_DIR "/schema");

QStringList schemaFiles()
{
    return QDir(kSchemaSource).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

void copyFiles(const QStringList& files, const QString& folder)
{
    for (const QString& file : files)
        QVERIFY(QFile::copy(QDir(kSchemaSource).filePath(file), QDir(folder).filePath(file)));
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A database of the test's own: an in-memory SQLite database, or an empty
// PostgreSQL schema named `schema`.
std::unique_ptr<db::Database> openEmpty(const QString& schema)
{
    auto database = std::make_unique<db::Database>();
    database->open(testConnection());
    if (database->driver() == db::Driver::PostgreSQL) {
        database->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        database->exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        database->exec(QStringLiteral("SET search_path TO %1").arg(schema));
    }
    return database;
}

// A database of the test's own (openEmpty) holding the schema as the files
// before `file` leave it, and how many files those are; none when the
// schema has no such file.
std::pair<std::unique_ptr<db::Database>, qsizetype> openBefore(const QString& file, const QString& schema)
{
    const QStringList files = schemaFiles();
    const qsizetype before = files.indexOf(file);
    if (before <= 0)
        return {nullptr, before};
    QTemporaryDir folder;
    for (const QString& earlier : files.mid(0, before))
        QFile::copy(QDir(kSchemaSource).filePath(earlier), QDir(folder.path()).filePath(earlier));
    auto database = openEmpty(schema);
    db::MigrationRunner(*database, folder.path()).applyAll();
    return {std::move(database), before};
}

// Every table with its columns and their types, as the catalog gives them.
QStringList catalog(db::Database& database, const QString& schema)
{
    const QSqlDatabase handle = database.handle();
    const QString prefix = database.driver() == db::Driver::PostgreSQL ? schema + QLatin1Char('.') : QString();
    QStringList entries;
    for (const QString& table : handle.tables()) {
        if (!table.startsWith(prefix))
            continue;
        const QSqlRecord record = handle.record(table);
        for (int i = 0; i < record.count(); ++i)
            entries << QStringLiteral("%1.%2 %3 %4")
                           .arg(table.mid(prefix.size()).toLower(), record.fieldName(i).toLower(),
                                QString::fromLatin1(record.field(i).metaType().name()))
                           .arg(record.field(i).requiredStatus());
    }
    entries.sort();
    return entries;
}

QStringList versions(db::Database& database)
{
    QStringList rows;
    QSqlQuery query = database.exec(QStringLiteral("SELECT sversion, schecksum FROM SchemaVersion ORDER BY sversion"));
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char(' ') + query.value(1).toString();
    return rows;
}

// The first schema file of the column lengths' tests: one text column of five.
void writeFirstLengthsFile(const QDir& folder)
{
    writeFile(folder.filePath(QStringLiteral("0001_a.sql")),
              "CREATE TABLE LenA (nid INTEGER PRIMARY KEY, sname VARCHAR(5));\n");
}

} // namespace

class MigrationsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase()
    {
        if (!testsupport::onPostgres())
            return;
        db::Database database;
        database.open(testConnection());
        for (const char* schema : {"t_migrations_fresh", "t_migrations_upgraded", "t_migrations_refused", "t_migrations_lengths",
                                   "t_migrations_start"})
            database.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(QLatin1String(schema)));
    }

    // A database set up before checksums were kept, given the second half of
    // the files later, ends where a fresh one does, checksums included.
    void upgradedDatabaseMatchesAFreshOne()
    {
        const QStringList files = schemaFiles();
        QVERIFY(files.size() > 4);
        QTemporaryDir firstHalf;
        copyFiles(files.mid(0, files.size() / 2), firstHalf.path());

        auto fresh = openEmpty(QStringLiteral("t_migrations_fresh"));
        QCOMPARE(db::MigrationRunner(*fresh, kSchemaSource).applyAll(), files.size());

        auto upgraded = openEmpty(QStringLiteral("t_migrations_upgraded"));
        QCOMPARE(db::MigrationRunner(*upgraded, firstHalf.path()).applyAll(), files.size() / 2);
        upgraded->exec(QStringLiteral("ALTER TABLE SchemaVersion DROP COLUMN schecksum"));
        db::MigrationRunner rest(*upgraded, kSchemaSource);
        QCOMPARE(rest.applyAll(), files.size() - files.size() / 2);
        QCOMPARE(rest.applyAll(), 0);

        const QStringList freshTables = catalog(*fresh, QStringLiteral("t_migrations_fresh"));
        QVERIFY(freshTables.contains(QStringLiteral("students.sadmnno QString 1")));
        QCOMPARE(catalog(*upgraded, QStringLiteral("t_migrations_upgraded")), freshTables);
        QCOMPARE(versions(*upgraded), versions(*fresh));
        QVERIFY(!versions(*fresh).first().endsWith(QLatin1Char(' ')));
    }

    // A reference declared on tables holding rows: rows naming a missing
    // parent are listed and kept; later writes are held to the reference, on
    // both databases alike.
    void referenceAddedOverExistingRows()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("0001_test_tables.sql")),
                  "CREATE TABLE SchemaOrphans (sTable VARCHAR(60) NOT NULL, sColumn VARCHAR(60) NOT NULL, "
                  "sMissingKey VARCHAR(100) NOT NULL, nRows INTEGER NOT NULL);\n"
                  "CREATE TABLE kind (nkindid INTEGER NOT NULL PRIMARY KEY, sname VARCHAR(20));\n"
                  "CREATE TABLE thing (nthingid INTEGER NOT NULL PRIMARY KEY, nkind INTEGER);\n"
                  "INSERT INTO kind (nkindid, sname) VALUES (1, 'one');\n"
                  "INSERT INTO kind (nkindid, sname) VALUES (2, 'two');\n"
                  "INSERT INTO thing (nthingid, nkind) VALUES (10, 1);\n"
                  "INSERT INTO thing (nthingid, nkind) VALUES (11, 7);\n"
                  "INSERT INTO thing (nthingid, nkind) VALUES (12, 7);\n"
                  "INSERT INTO thing (nthingid, nkind) VALUES (13, NULL);\n");
        writeFile(folder.filePath(QStringLiteral("0002_test_reference.sql")),
                  "-- the things' kinds\n{REFERENCE thing (nkind) TO kind (nkindid)};\n");
        auto database = openEmpty(QStringLiteral("t_migrations_reference"));
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 2);

        QSqlQuery orphans = database->exec(QStringLiteral("SELECT sTable, sColumn, sMissingKey, nRows FROM SchemaOrphans"));
        QVERIFY(orphans.next());
        QCOMPARE((QStringList{orphans.value(0).toString(), orphans.value(1).toString(), orphans.value(2).toString(),
                              orphans.value(3).toString()}),
                 (QStringList{"thing", "nkind", "7", "2"}));
        QVERIFY(!orphans.next());
        QCOMPARE(database->scalar(QStringLiteral("SELECT count(*) FROM thing")).toInt(), 4);

        const auto refused = [&](const QString& sql) {
            try {
                database->exec(sql);
            } catch (const db::DbError& error) {
                return error.kind() == db::DbError::Kind::IntegrityRule;
            }
            return false;
        };
        QVERIFY(refused(QStringLiteral("INSERT INTO thing (nthingid, nkind) VALUES (14, 8)")));
        QVERIFY(refused(QStringLiteral("UPDATE thing SET nkind = 8 WHERE nthingid = 10")));
        QVERIFY(refused(QStringLiteral("DELETE FROM kind WHERE nkindid = 1")));
        QVERIFY(refused(QStringLiteral("UPDATE kind SET nkindid = 5 WHERE nkindid = 1")));
        // A kept row written again with the value it holds passes.
        database->exec(QStringLiteral("UPDATE thing SET nkind = 7 WHERE nthingid = 12"));
        database->exec(QStringLiteral("INSERT INTO thing (nthingid, nkind) VALUES (14, 2)"));
        database->exec(QStringLiteral("UPDATE thing SET nkind = NULL WHERE nthingid = 14"));
        database->exec(QStringLiteral("DELETE FROM kind WHERE nkindid = 2"));
        database->exec(QStringLiteral("UPDATE thing SET nthingid = 15 WHERE nthingid = 11"));
        QCOMPARE(database->scalar(QStringLiteral("SELECT count(*) FROM kind")).toInt(), 1);
        if (database->driver() == db::Driver::PostgreSQL)
            database->exec(QStringLiteral("DROP SCHEMA t_migrations_reference CASCADE"));
    }

    // {ALLOW NULL table (column)} over a table holding rows: every row stays
    // as it was, the column takes NULL, and the table's other rules (the
    // other columns' NOT NULL, a check, a column's length, its index) stand.
    // SQLite, which makes the table again to do so, refuses a table that a
    // foreign key names, whose rows the making again would take.
    void nullAllowedOverStoredRows()
    {
        QTemporaryDir folder;
        writeFile(folder.filePath(QStringLiteral("0001_test_tables.sql")),
                  "CREATE TABLE thing (nthingid INTEGER NOT NULL PRIMARY KEY, scode VARCHAR(10) NOT NULL, "
                  "sname VARCHAR(20) NOT NULL CHECK (sname IS NOT NULL AND sname <> ''), namount NUMERIC(12,2));\n"
                  "CREATE INDEX ix_thing_code ON thing (scode, sname);\n"
                  "INSERT INTO thing (nthingid, scode, sname, namount) VALUES (1, '007', 'one', 12.50);\n"
                  "INSERT INTO thing (nthingid, scode, sname, namount) VALUES (2, 'B', 'two (2)', NULL);\n"
                  "CREATE TABLE kind (nkindid INTEGER NOT NULL PRIMARY KEY, sname VARCHAR(20) NOT NULL);\n"
                  "CREATE TABLE kinded (nkindid INTEGER REFERENCES kind (nkindid));\n");
        auto database = openEmpty(QStringLiteral("t_migrations_null"));
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 1);
        const auto things = [&] {
            QStringList rows;
            QSqlQuery query = database->exec(QStringLiteral("SELECT nthingid, scode, sname, namount FROM thing "
                                                            "ORDER BY nthingid"));
            while (query.next())
                rows << QStringLiteral("%1|%2|%3|%4").arg(query.value(0).toString(), query.value(1).toString(),
                                                          query.value(2).toString(), query.value(3).toString());
            return rows;
        };
        const QStringList stored = things();
        writeFile(folder.filePath(QStringLiteral("0002_test_null.sql")), "{ALLOW NULL thing (scode)};\n");
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 1);
        QCOMPARE(things(), stored);
        database->exec(QStringLiteral("INSERT INTO thing (nthingid, scode, sname) VALUES (3, NULL, 'three')"));
        const auto refusal = [&](const QString& sql) {
            try {
                database->exec(sql);
            } catch (const db::DbError& error) {
                return error.kind();
            }
            return db::DbError::Kind::Other;
        };
        QCOMPARE(refusal(QStringLiteral("INSERT INTO thing (nthingid, scode, sname) VALUES (4, 'D', NULL)")),
                 db::DbError::Kind::IntegrityRule);
        QCOMPARE(refusal(QStringLiteral("INSERT INTO thing (nthingid, scode, sname) VALUES (4, 'D', '')")),
                 db::DbError::Kind::IntegrityRule);
        QCOMPARE(refusal(QStringLiteral("INSERT INTO thing (nthingid, scode, sname) VALUES (4, 'DDDDDDDDDDD', 'four')")),
                 db::DbError::Kind::ValueTooLong);
        const QString indexes = testsupport::onPostgres()
                                    ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = "
                                                     "current_schema() AND tablename = 'thing'")
                                    : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                     "tbl_name = 'thing' AND sql IS NOT NULL");
        QCOMPARE(database->firstColumnTexts(indexes).filter(QStringLiteral("ix_")), QStringList{"ix_thing_code"});

        writeFile(folder.filePath(QStringLiteral("0003_test_named_null.sql")), "{ALLOW NULL kind (sname)};\n");
        const QString refused = testsupport::refusalOf([&] { db::MigrationRunner(*database, folder.path()).applyAll(); });
        QCOMPARE(refused, testsupport::onPostgres() ? QString()
                                                    : QStringLiteral("0003_test_named_null.sql: The table kind cannot "
                                                                     "take NULL in a column here: the foreign keys of "
                                                                     "kinded name it."));
        if (testsupport::onPostgres())
            database->exec(QStringLiteral("DROP SCHEMA t_migrations_null CASCADE"));
    }

    // A school's lists holding names that only the blanks told apart, when
    // names came to fold their blanks: the upgrade keeps every row and lists
    // those that now fold alike; a title's stored key follows the new rule.
    void namesFoldingAlikeAreListed()
    {
        const QStringList files = schemaFiles();
        auto [database, folding] =
            openBefore(QStringLiteral("0140_platform_names_fold_blanks.sql"), QStringLiteral("t_migrations_twins"));
        QVERIFY(database);
        const QStringList fees{QStringLiteral("BUS FEE"), QStringLiteral("BUS  FEE"), QStringLiteral("BUS\u00A0FEE "),
                               QStringLiteral("BUSFEE"), QStringLiteral("TUITION")};
        for (const QString& fee : fees)
            database->exec(QStringLiteral("INSERT INTO m_Fee_Master (vFeeDesc) VALUES (?)"), {fee});
        database->exec(QStringLiteral("INSERT INTO Caste (Casteid, Castename) VALUES (7, 'A  B'), (8, 'a b')"));
        // The key the save stored by the rule of then.
        database->exec(QStringLiteral("INSERT INTO Titles (ntitleid, stitle, stitlekey) VALUES (5, 'War  and Peace', 'war  and peace')"));

        QCOMPARE(db::MigrationRunner(*database, kSchemaSource).applyAll(), files.size() - folding);
        QStringList listed;
        QSqlQuery twins = database->exec(QStringLiteral("SELECT sTable, sColumn, sName FROM SchemaNameTwins"));
        while (twins.next())
            listed << QStringList{twins.value(0).toString(), twins.value(1).toString(), twins.value(2).toString()}.join('|');
        listed.sort();
        QCOMPARE(listed, (QStringList{"Caste|Castename|A  B", "Caste|Castename|a b", "m_Fee_Master|vFeeDesc|BUS  FEE",
                                      "m_Fee_Master|vFeeDesc|BUS FEE", "m_Fee_Master|vFeeDesc|BUS\u00A0FEE "}));
        QCOMPARE(database->firstColumnTexts(QStringLiteral("SELECT vFeeDesc FROM m_Fee_Master ORDER BY nFeeId")), fees);
        QCOMPARE(database->scalar(QStringLiteral("SELECT sKey FROM SchemaNameTwins WHERE sName = 'a b'")).toString(),
                 QStringLiteral("8"));
        QCOMPARE(database->scalar(QStringLiteral("SELECT stitlekey FROM Titles WHERE ntitleid = 5")).toString(),
                 QStringLiteral("war and peace"));
        if (database->driver() == db::Driver::PostgreSQL)
            database->exec(QStringLiteral("DROP SCHEMA t_migrations_twins CASCADE"));
    }

    // A school's stored weeks and reception comments from before lessons
    // named their subject by key and comments were kept to their topics: a
    // lesson takes the key of the subject its short name shows among its
    // class's subjects (sub-subjects too, case and blanks aside), else of the
    // school's one subject of that name; a name two such subjects share, or
    // none has, leaves it empty and the lesson as it was. Comments naming a
    // topic that is gone are kept and listed.
    void storedLessonsTakeTheirSubjectsKeys()
    {
        const QStringList files = schemaFiles();
        auto [database, keys] = openBefore(QStringLiteral("0161_timetable_subject_keys.sql"), QStringLiteral("t_migrations_lessons"));
        QVERIFY(database);
        database->exec(QStringLiteral("INSERT INTO Classes (nclassid, sclassname) VALUES (10, 'ONE'), (20, 'TWO')"));
        database->exec(QStringLiteral(
            "INSERT INTO Subjects (nsubjectid, ssubjectname, sshortname, nMainId) VALUES (1, 'MATHEMATICS', 'MAT', 0), "
            "(2, 'ENGLISH', 'ENG', 0), (3, 'SCIENCE', 'SCI', 0), (31, 'PHYSICS', 'PHY', 3), (5, 'MUSIC', 'MUS', 0), "
            "(6, 'MUSIC THEORY', 'MUS', 0), (7, 'DRAMA', NULL, 0), (8, 'ART', 'ART', 0), (9, 'ART HISTORY', 'ART', 0)"));
        database->exec(QStringLiteral("INSERT INTO ClassSubjects (nyearid, nclassid, ngroupid, nsubjectid, hoursperweek) "
                                      "VALUES (1, 10, 0, 1, 5), (1, 10, 0, 3, 4), (2, 10, 0, 8, 2), (1, 20, 0, 2, 5), "
                                      "(1, 20, 0, 5, 2)"));
        database->exec(QStringLiteral("INSERT INTO TimeTableHdr (nTTHDR, id, nclassid, cdivisionid) VALUES (1, 2, 10, 'A'), "
                                      "(2, 3, 20, 'A')"));
        const QStringList lessons{"1|MAT", "1| mat ", "1|PHY", "1|ART", "1|MUS", "1|DRAMA", "1|GYM",
                                  "2|MUS", "2|ART", "2|ENG"};
        for (int at = 0; at < lessons.size(); ++at)
            database->exec(QStringLiteral("INSERT INTO TimeTableDet (nfkTTHDR, id, sDay, speriod, sshortname, nRow, nCol, "
                                          "nEntry) VALUES (?, 2, 'MON', ?, ?, 2, ?, 1)"),
                           {lessons.at(at).section(QLatin1Char('|'), 0, 0).toInt(), 4 + at,
                            lessons.at(at).section(QLatin1Char('|'), 1), 4 + at});
        database->exec(QStringLiteral("INSERT INTO RecpMstr (SubTopicID, SubTopicName, SubDesc) VALUES (1, 'Counting', 'To 20')"));
        database->exec(QStringLiteral("INSERT INTO ReceptionMrkHD (MarkID, sAdmnno) VALUES (1, '1001')"));
        database->exec(QStringLiteral("INSERT INTO ReceptionMarkDetl (MarkID, nSubjTopicID, vComment, nRowNo) VALUES "
                                      "(1, 0, 'Swims', 1), (1, 1, 'Counts', 2), (1, 9, 'Sings', 3), (1, 9, 'Dances', 4)"));

        QCOMPARE(db::MigrationRunner(*database, kSchemaSource).applyAll(), files.size() - keys);
        QStringList keyed;
        for (const QVariantList& row :
             database->readAll(QStringLiteral("SELECT sshortname, nSubjectID FROM TimeTableDet ORDER BY speriod")).rows)
            keyed << row.value(0).toString() + QLatin1Char('=') + (row.value(1).isNull() ? QString() : row.value(1).toString());
        QCOMPARE(keyed, (QStringList{"MAT=1", " mat =1", "PHY=31", "ART=8", "MUS=", "DRAMA=7", "GYM=", "MUS=5", "ART=",
                                     "ENG=2"}));
        QStringList listed;
        for (const QVariantList& row :
             database->readAll(QStringLiteral("SELECT sTable, sColumn, sMissingKey, nRows FROM SchemaOrphans")).rows)
            listed << QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                  row.value(3).toString()}
                          .join(QLatin1Char('|'));
        QCOMPARE(listed, QStringList{"ReceptionMarkDetl|nSubjTopicID|9|2"});
        QCOMPARE(database->scalar(QStringLiteral("SELECT count(*) FROM ReceptionMarkDetl")).toInt(), 4);
        // The schema keeps a subject a stored lesson names.
        try {
            database->exec(QStringLiteral("DELETE FROM Subjects WHERE nsubjectid = 31"));
            QFAIL("a subject a stored lesson names was deleted");
        } catch (const db::DbError& error) {
            QCOMPARE(error.kind(), db::DbError::Kind::IntegrityRule);
        }
        if (database->driver() == db::Driver::PostgreSQL)
            database->exec(QStringLiteral("DROP SCHEMA t_migrations_lessons CASCADE"));
    }

    // The column lengths follow the schema the migrations leave: worked out
    // (and on SQLite enforced) when a migration runs, read back at an opening
    // that applies nothing, and worked out again when what was kept belongs to
    // another state of the schema.
    void columnLengthsFollowTheMigrations()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFirstLengthsFile(dir);
        auto database = openEmpty(QStringLiteral("t_migrations_lengths"));
        const auto refused = [&](const QString& table, const QString& column, const QString& text) {
            try {
                database->exec(QStringLiteral("INSERT INTO %1 (nid, %2) VALUES (1, ?)").arg(table, column), {text});
            } catch (const db::DbError& error) {
                return !error.refusal().isEmpty();
            }
            database->exec(QStringLiteral("DELETE FROM %1").arg(table));
            return false;
        };
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 1);
        QCOMPARE(db::columnLength(QStringLiteral("LenA"), QStringLiteral("sname")), 5);
        QVERIFY(refused(QStringLiteral("LenA"), QStringLiteral("sname"), QStringLiteral("ABCDEF")));

        writeFile(dir.filePath(QStringLiteral("0002_b.sql")),
                  "CREATE TABLE LenB (nid INTEGER PRIMARY KEY, scode VARCHAR(3));\n");
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 1);
        QCOMPARE(db::columnLength(QStringLiteral("LenB"), QStringLiteral("scode")), 3);
        QVERIFY(refused(QStringLiteral("LenA"), QStringLiteral("sname"), QStringLiteral("ABCDEF")));
        QVERIFY(refused(QStringLiteral("LenB"), QStringLiteral("scode"), QStringLiteral("ABCD")));
        QVERIFY(!refused(QStringLiteral("LenB"), QStringLiteral("scode"), QStringLiteral("ABC")));

        // Nothing to apply: what was kept is what the registry holds.
        database->exec(QStringLiteral("UPDATE SchemaColumnLengths SET nlength = 4 WHERE stable = ? AND scolumn = ?"),
                       {database->driver() == db::Driver::PostgreSQL ? QStringLiteral("lenb") : QStringLiteral("LenB"),
                        QStringLiteral("scode")});
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 0);
        QCOMPARE(db::columnLength(QStringLiteral("LenB"), QStringLiteral("scode")), 4);

        // Kept for an older schema (and, on SQLite, its triggers gone): worked out again.
        database->exec(QStringLiteral("UPDATE SchemaColumnLengths SET sversion = ?"), {QStringLiteral("0001_a.sql")});
        if (database->driver() == db::Driver::SQLite)
            db::setAsideColumnLengths(*database);
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 0);
        QCOMPARE(db::columnLength(QStringLiteral("LenB"), QStringLiteral("scode")), 3);
        QVERIFY(refused(QStringLiteral("LenB"), QStringLiteral("scode"), QStringLiteral("ABCD")));

        // A database migrated before anything was kept.
        database->exec(QStringLiteral("DROP TABLE SchemaColumnLengths"));
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 0);
        QCOMPARE(db::columnLength(QStringLiteral("LenA"), QStringLiteral("sname")), 5);
        QCOMPARE(database->scalar(QStringLiteral("SELECT count(*) FROM SchemaColumnLengths WHERE sversion = ?"),
                                  {QStringLiteral("0002_b.sql")})
                     .toInt(),
                 database->scalar(QStringLiteral("SELECT count(*) FROM SchemaColumnLengths")).toInt());
    }

    // A start on a current schema: the registry is what was kept, read on
    // PostgreSQL when a window first asks, even inside a transaction (which
    // goes on unspoilt), and worked out from the schema when what was kept
    // belongs to an older one; asked while the connection is closed, it waits
    // for the connection to open again, and nothing is read from a connection
    // gone.
    void startUpGivesTheKeptLengths()
    {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFirstLengthsFile(dir);
        auto database = openEmpty(QStringLiteral("t_migrations_start"));
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 1);
        const QString table = database->driver() == db::Driver::PostgreSQL ? QStringLiteral("lena") : QStringLiteral("LenA");
        const auto keep = [&](int length, const QString& version) {
            database->exec(QStringLiteral("UPDATE SchemaColumnLengths SET nlength = ?, sversion = ? WHERE stable = ? AND scolumn = ?"),
                           {length, version, table, QStringLiteral("sname")});
        };

        keep(4, QStringLiteral("0001_a.sql"));
        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 0);
        {
            db::Transaction transaction(*database);
            database->exec(QStringLiteral("INSERT INTO LenA (nid, sname) VALUES (1, 'AB')"));
            QCOMPARE(db::columnLength(QStringLiteral("LenA"), QStringLiteral("sname")), 4);
            database->exec(QStringLiteral("INSERT INTO LenA (nid, sname) VALUES (2, 'CD')"));
            transaction.commit();
        }
        QCOMPARE(database->scalar(QStringLiteral("SELECT count(*) FROM LenA")).toInt(), 2);

        keep(4, QStringLiteral("0000_older.sql"));
        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 0);
        QCOMPARE(db::columnLength(QStringLiteral("LenA"), QStringLiteral("sname")), 5);

        // SQLite reads them at the start; on PostgreSQL, closed before any
        // window asked and opened again: read then.
        if (database->driver() != db::Driver::PostgreSQL)
            return;
        keep(4, QStringLiteral("0001_a.sql"));
        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 0);
        database->close();
        QCOMPARE(db::columnLength(QStringLiteral("LenA"), QStringLiteral("sname")), -1);
        database->open(testConnection());
        database->exec(QStringLiteral("SET search_path TO t_migrations_start"));
        QCOMPARE(db::columnLength(QStringLiteral("LenA"), QStringLiteral("sname")), 4);

        // Gone before any window asked: nothing is read from it.
        QCOMPARE(db::MigrationRunner(*database, folder.path()).startUp(), 0);
        database.reset();
        QCOMPARE(db::columnLength(QStringLiteral("LenA"), QStringLiteral("sname")), -1);
    }

    // The test databases are copies of one migrated once for every test
    // program and named after what shapes it: what the program creates from
    // C++ reaches them as the schema files do. Every function of the test's
    // database is the one the runner installs now, and SQLite's length
    // triggers are written as the texts the name is made of say.
    void testDatabasesHoldWhatTheProgramInstalls()
    {
        const db::Driver driver = testsupport::onPostgres() ? db::Driver::PostgreSQL : db::Driver::SQLite;
        const QString shaping = db::MigrationRunner::shapingSql(driver).join(QLatin1Char('\n'));
        if (driver == db::Driver::PostgreSQL) {
            testsupport::resetDatabase();
            QSqlQuery functions = modMain::gcnMain().exec(
                QStringLiteral("SELECT p.proname, p.prosrc FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                               "WHERE n.nspname = current_schema() ORDER BY p.proname"));
            QStringList names;
            while (functions.next()) {
                names << functions.value(0).toString();
                QVERIFY2(shaping.contains(functions.value(1).toString()),
                         qPrintable(QStringLiteral("%1 is not the function the program installs").arg(names.last())));
            }
            for (const char* function : {"day", "month", "name_key", "year"})
                QVERIFY2(names.contains(QLatin1String(function)), function);
            return;
        }
        auto database = openEmpty(QStringLiteral("t_migrations_shaping"));
        database->exec(db::lengthTriggerSampleTable());
        db::enforceColumnLengths(*database);
        const QStringList triggers =
            database->firstColumnTexts(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger'"));
        QCOMPARE(triggers.size(), 2);
        for (const QString& trigger : triggers)
            QVERIFY2(db::MigrationRunner::shapingSql(driver).contains(trigger), qPrintable(trigger));
    }

    // What the files say now against what the database applied: refused
    // before anything of the pending files is applied.
    void disagreementsAreRefused_data()
    {
        QTest::addColumn<QString>("change"); // edit | below
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("says");
        QTest::newRow("applied file edited") << "edit" << "0002_b.sql" << "differs from the one applied";
        QTest::newRow("new file below the newest applied")
            << "below" << "0002_5_c.sql" << "0003_d.sql, which sorts after it";
    }
    void disagreementsAreRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        QFETCH(QString, says);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        writeFile(dir.filePath(QStringLiteral("0001_a.sql")), "CREATE TABLE MigA (n INTEGER);\n");
        writeFile(dir.filePath(QStringLiteral("0002_b.sql")), "CREATE TABLE MigB (n INTEGER);\n");
        writeFile(dir.filePath(QStringLiteral("0003_d.sql")), "CREATE TABLE MigD (n INTEGER);\n");
        auto database = openEmpty(QStringLiteral("t_migrations_refused"));
        QCOMPARE(db::MigrationRunner(*database, folder.path()).applyAll(), 3);

        if (change == QLatin1String("edit"))
            writeFile(dir.filePath(named), "CREATE TABLE MigB (n INTEGER, m INTEGER);\n");
        else
            writeFile(dir.filePath(named), "CREATE TABLE MigC (n INTEGER);\n");
        writeFile(dir.filePath(QStringLiteral("0004_e.sql")), "CREATE TABLE MigE (n INTEGER);\n");

        try {
            db::MigrationRunner(*database, folder.path()).applyAll();
            QFAIL("the runner applied the files");
        } catch (const db::SchemaRefused& refusal) {
            QVERIFY2(refusal.description().contains(named), qPrintable(refusal.description()));
            QVERIFY2(refusal.description().contains(says), qPrintable(refusal.description()));
        }
        QCOMPARE(database->scalar(QStringLiteral("SELECT count(*) FROM SchemaVersion")).toInt(), 3);
        QVERIFY_THROWS_EXCEPTION(db::DbError, database->exec(QStringLiteral("SELECT n FROM MigE")));
    }

    // The program stops at start-up with the refusal as its one message, and
    // so does school-setup, which reports the same text.
    void startupShowsTheRefusal()
    {
        if (testsupport::onPostgres())
            QSKIP("Start-up opens a database file beside the program.");
        QTemporaryDir folder;
        writeFile(QDir(folder.path()).filePath(QStringLiteral("database.ini")),
                  "[CONNSTR]\r\nDriver=SQLite;Database=school.db\r\n");
        QVERIFY(shell::OpenDatabaseFromSettings(folder.path()).isEmpty());
        const QString file = schemaFiles().at(1);
        modMain::gcnMain().exec(QStringLiteral("UPDATE SchemaVersion SET schecksum = ? WHERE sversion = ?"),
                                {QStringLiteral("0").repeated(64), file});
        modMain::gcnMain().close();

        modMain::setProgramFolder(folder.path());
        testsupport::MessageLog log;
        QVERIFY(!shell::Main());
        modMain::setProgramFolder(QString());
        QCOMPARE(log.messages().size(), 1);
        QVERIFY2(log.last().startsWith(QStringLiteral("The schema file %1 differs").arg(file)), qPrintable(log.last()));
        QVERIFY(!shell::mdiORVIK::instance());
        QVERIFY(!modMain::gcnMain().isOpen());
    }
};

} // namespace tst_migrations

SCHOOL_TEST_MAIN(tst_migrations::MigrationsTest)
#include "tst_migrations.moc"
