#pragma once

#include "platform/db/connection_string.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_dialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <source_location>
#include <QVector>
#include <any>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace db {

class Database;

// One statement prepared once and run with new values many times, for saves
// that write a row per entry. Failures are thrown as DbError, as Database::exec does.
class PreparedStatement {
public:
    PreparedStatement(PreparedStatement&& other) noexcept;
    PreparedStatement& operator=(PreparedStatement&&) = delete;
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;
    ~PreparedStatement();

    // Runs the statement with one value for each placeholder, in order; the
    // number of rows it changed.
    int exec(const QVariantList& params);

private:
    friend class Database;
    PreparedStatement(Database& database, QSqlQuery query, const std::source_location& preparedAt);

    Database* m_database;
    QSqlQuery m_query;
    // Where the statement was prepared: the write check names it.
    std::source_location m_preparedAt;
};

// A query's column names and every one of its rows.
struct QueryRows {
    QStringList columns;
    QVector<QVariantList> rows;

    // One row with its column names, for readers that take values by name.
    QSqlRecord record(int row) const;
};

// One open database connection. Every statement takes its values as bound
// parameters; every failure is thrown as a DbError. The place in the sources
// that runs a statement (`at`) is filled in by the compiler, for the test
// build's check of writes made with no transaction open (write_check.h).
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A relative SQLite file name is taken from baseDir.
    void open(const ConnectionString& connection, const QString& baseDir = QString());
    void close();
    bool isOpen() const;

    Driver driver() const { return m_dialect.driver(); }
    const SqlDialect& dialect() const { return m_dialect; }
    QSqlDatabase handle() const;

    // A statement with values is prepared once per connection and kept, keyed
    // by its text, so running it again costs one round trip on PostgreSQL.
    // One whose rows a caller is still reading is not run again under it: the
    // repeat gets a statement of its own.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {},
                   std::source_location at = std::source_location::current());
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {},
                    std::source_location at = std::source_location::current());
    // First column of every row as text, in the order read.
    QStringList firstColumnTexts(const QString& sql, const QVariantList& params = {},
                                 std::source_location at = std::source_location::current());
    // Number of rows the statement changed.
    int execAffected(const QString& sql, const QVariantList& params = {},
                     std::source_location at = std::source_location::current());
    // Every row of a query, read here to the end: no caller can leave its
    // statement part-read, so it is kept on SQLite too, where preparing a long
    // query again costs more than running it.
    QueryRows readAll(const QString& sql, const QVariantList& params = {},
                      std::source_location at = std::source_location::current());
    // The same, each row handed to `row` as it is read, for a reader that
    // keeps rows of its own (a long list) rather than a copy of every value.
    void readEach(const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row,
                  std::source_location at = std::source_location::current());
    // The first row's values, or nothing when there is none. The statement is
    // finished here, so it is kept on both databases, as readAll's is.
    std::optional<QVariantList> firstRow(const QString& sql, const QVariantList& params = {},
                                         std::source_location at = std::source_location::current());
    PreparedStatement prepare(const QString& sql, std::source_location at = std::source_location::current());
    // Makes or drops a trigger, or the function one calls, that shapes no
    // table: the statements the connection keeps, and what it noted of the
    // schema, stand (each database makes a kept statement's plan anew where
    // a trigger changed).
    void execTriggerDefinition(const QString& sql, std::source_location at = std::source_location::current());

    int transactionDepth() const { return m_transactionDepth; }

    // How many statements this connection has prepared since it opened.
    int statementsPrepared() const { return m_statementsPrepared; }
    // How many statements this connection has run since it opened, those that
    // begin and end transactions included: each is a round trip on PostgreSQL.
    int statementsRun() const { return m_statementsRun; }
    // Lets go of the kept statements; done whenever the schema changes, since
    // PostgreSQL refuses a kept statement whose table changed its columns.
    void forgetPreparedStatements();

    // Whether a column holds text, as a caller read it from the schema: kept
    // until the schema changes or the connection closes.
    std::optional<bool> knownTextColumn(const QString& tableDotColumn) const;
    void noteTextColumn(const QString& tableDotColumn, bool text);
    // Any other fact a caller read from the schema alone (the references it
    // declares), by its name: kept as those are.
    const std::any* knownSchemaFact(const QString& name) const;
    void noteSchemaFact(const QString& name, std::any fact);

    // Tells every list of `table` that its rows changed: at once outside a
    // transaction, otherwise when the outermost transaction commits (and never
    // when the part of the work that announced it is rolled back).
    void announceChange(const QString& table);
    // The tables announced so far in the open transaction: the tables its
    // work wrote, as far as it announces them.
    QStringList announcedTables() const;
    // The same since the list of rows naming deleted entries last counted
    // the groups of the tables announced (noteListCounted), in this transaction.
    QStringList tablesAnnouncedSinceListCounted() const;
    void noteListCounted();
    // Whether the record of listed keys written may hold some for this
    // connection to take: only where a write of this connection noted one
    // since it last took the record (PostgreSQL: as the server told it, or a
    // result is still being read), or a transaction that took the record was
    // rolled back. A commit that wrote no listed key asks nothing.
    bool listedKeysMayWait();
    void noteListedKeysTaken();
    // Runs `work` once what was written so far is committed: at once outside a
    // transaction, otherwise when the outermost transaction commits (never
    // when the part of the work that asked for it is rolled back).
    void afterCommit(std::function<void()> work);

    // Whether the open transaction holds the lock of `key`: taken alone, or
    // at least shared where `shared` is asked. A lock held is not asked of
    // the server again.
    bool holdsLock(qint64 key, bool shared) const;
    void noteLockHeld(qint64 key, bool shared);

private:
    friend class Transaction;
    friend class PreparedStatement;
    // Statements let go of inside a transaction are freed once it has ended:
    // PostgreSQL refuses to free one while a failed transaction waits for its rollback.
    void retire(QSqlQuery&& query);
    void transactionEnded();
    void dropAnnouncementsAbove(int level);
    QSqlQuery run(const QString& sql, const QVariantList& params, bool rowsReadHere, const std::source_location& at,
                  bool shapesTables = true);
    QSqlQuery preparedStatement(const QString& sql, bool rowsReadHere);
    void letGo(QSqlQuery&& query);
    void forgetSchemaFacts();

    struct KeptStatement {
        QSqlQuery query;
        quint64 lastUse = 0;
    };

    QString m_connectionName;
    SqlDialect m_dialect{Driver::SQLite};
    int m_transactionDepth = 0;
    std::vector<QSqlQuery> m_retired;
    std::unordered_map<QString, KeptStatement> m_kept;
    quint64 m_uses = 0;
    int m_statementsPrepared = 0;
    int m_statementsRun = 0;
    std::unordered_map<QString, bool> m_textColumns;
    std::unordered_map<QString, std::any> m_schemaFacts;
    // The open transaction changed the schema: what was noted of it goes when
    // the transaction ends, committed or rolled back.
    bool m_schemaChangedInTransaction = false;
    // Tables announced inside a transaction, with the depth they were announced at.
    std::vector<std::pair<int, QString>> m_announced;
    // How many of them the list of rows naming deleted entries has counted,
    // and the depth it counted them at: a savepoint rolled back takes the
    // count with it.
    std::size_t m_listCountedThrough = 0;
    int m_listCountedDepth = 0;
    // Set when a write of this connection noted a listed key (PostgreSQL: by
    // the server's word; SQLite: by the row written).
    bool m_listedKeyNoted = false;
    bool m_listedKeysTakenInTransaction = false;
    // Work waiting for the commit, with the depth it was asked for at.
    std::vector<std::pair<int, std::function<void()>>> m_afterCommit;
    // Locks the open transaction holds, with the depth they were taken at:
    // a savepoint rolled back lets go of those taken inside it.
    struct HeldLock {
        int depth = 0;
        qint64 key = 0;
        bool shared = false;
    };
    std::vector<HeldLock> m_heldLocks;
};

// Table and column names that reach SQL as text must look like names.
bool isIdentifier(const QString& name);
QString checkedIdentifier(const QString& name);

// The bound-value marks of an IN list of `count` values: "?,?,?".
QString placeholders(qsizetype count);

// The value bound for the dialect's numberList: the numbers in their order.
QString numberListValue(const QList<qint64>& numbers);
QString numberListValue(const QList<int>& numbers);
// The value bound for the dialect's textList: the texts in their order.
QString textListValue(const QStringList& texts);

// Keeps every other connection that locks the same name waiting until the
// open transaction ends, so that "read the largest, then write the next" runs
// for one workstation at a time. Refused outside a transaction, where the lock
// would end before the write it protects. On SQLite BEGIN IMMEDIATE holds the
// write lock already and this costs nothing.
void lockName(Database& database, const QString& name);
// lockName, then the rows of `table` meeting `condition` (its values bound
// from `params`) held until the transaction ends, waiting first for another
// connection's uncommitted write that holds one of them, in one round trip.
void lockNameThenRows(Database& database, const QString& name, const QString& table, const QString& condition,
                      const QVariantList& params);
// lockName for each name, in the order given, in one statement.
void lockNames(Database& database, const QStringList& names);
// The same locks taken shared: other connections holding them shared go on,
// one taking a name alone (lockName) waits until these are released, and
// these wait while one holds a name alone.
void lockNamesShared(Database& database, const QStringList& names);

// The lock lockName takes, taken only when no other connection holds it:
// false, without waiting, when one does. Refused outside a transaction. On
// SQLite BEGIN IMMEDIATE holds the write lock already, and this is always true.
bool tryLockName(Database& database, const QString& name);

// A new key: the largest number an entry holds or a row names, plus one (1
// when there is none), taken under the lock of the table's key inside the
// caller's transaction, so that a workstation saving at the same moment waits
// and takes the next one. A number rows still name is never given, here and
// in every function below that gives a new key (largest_number.h): those rows
// would otherwise name the new entry; a deleted top number nothing names is
// given again. Refused outside a transaction. Refused with "Overflow" beyond `largest`,
// because the windows and columns that hold these ids are narrower than the
// database's integers. With a scope, the largest among the rows whose
// `scopeColumn` holds `scopeValue` (a serial number within one enquiry),
// which no row names alone: nothing is passed over there.
int nextId(Database& database, const QString& table, const QString& column, qlonglong largest);
int nextId(Database& database, const QString& table, const QString& column, qlonglong largest,
           const QString& scopeColumn, const QVariant& scopeValue);

// `count` new keys at once, for a save writing several rows of the table:
// the key nextId gives and the next ones it would give, in order.
QList<int> nextIds(Database& database, const QString& table, const QString& column, qlonglong largest, int count);

// The key nextId would give were the row holding `replaced` deleted and
// written anew (the largest other number plus one), for a row updated in
// place that takes the key a rewrite would give it (its own among them,
// whatever names it); under nextId's lock, inside the caller's transaction.
int nextIdReplacing(Database& database, const QString& table, const QString& column, qlonglong largest, int replaced);

// A new key for a table whose rows several workstations add at once: the
// largest value plus one, or the first above it that no other open save holds,
// each key taken under a lock of its own (table, column and value) inside the
// caller's transaction, so that two saves never wait for each other's commit.
// Every save that takes keys of the table takes them here: nextId's lock of
// the whole table does not keep these apart. Refused outside a transaction,
// and with "Overflow" beyond `largest`.
int nextUnheldId(Database& database, const QString& table, const QString& column, qlonglong largest);

// The key nextId would give now, for a window that shows it before the save;
// another workstation may take it meanwhile, so the save calls claimShownId.
int proposedId(Database& database, const QString& table, const QString& column, qlonglong largest);

// The save of a key shown before it: `shown` while it is free (no row holds
// or names it), otherwise the key nextId gives (another workstation took the
// shown one meanwhile), under the lock nextId takes, inside the caller's
// transaction.
int claimShownId(Database& database, const QString& table, const QString& column, qlonglong largest, int shown);

// Gathers the planner's statistics of the school's tables after rows were
// written in bulk (a generated school), which PostgreSQL would otherwise
// gather only a while later, planning meanwhile as for empty tables. Tables
// whose statistics still count their rows are left as they are.
void gatherStatistics(Database& database);
// The same for the named tables, after a save that filled them from empty:
// statements kept prepared on them are planned again on what they now hold.
void gatherStatistics(Database& database, const QStringList& tables);

// The beginning of a typed text as a pattern for "LIKE ? ESCAPE '\'": the
// text is matched literally, its % and _ included.
QString literalPrefixPattern(const QString& text);

// A date column read back from either database.
QDate toDate(const QVariant& value);

} // namespace db
