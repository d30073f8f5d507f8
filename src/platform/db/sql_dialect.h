#pragma once

#include "platform/db/connection_string.h"

#include <QString>
#include <QStringList>

class QRegularExpression;
class QSqlDatabase;

namespace db {

// How SQLite's triggers that keep a declared reference word their refusals,
// after "FOREIGN KEY constraint failed: fk_<table>_<column> ": a row naming
// one that is not there, or the deletion of one that rows still name.
inline constexpr const char* kNamesMissingRow = "names a missing row";
inline constexpr const char* kStillNamesRow = "still names the row";

class Database;

// Everything that differs between SQLite and PostgreSQL lives here.
class SqlDialect {
public:
    explicit SqlDialect(Driver driver) : m_driver(driver) {}

    Driver driver() const { return m_driver; }
    const char* qtDriverName() const;

    // Points a handle that is not open yet at the connection's database: the
    // SQLite file (a relative name taken from baseDir when one is given) or the
    // server, port, database and credentials, with the session's settings
    // (on PostgreSQL only warnings and errors are reported, and no statement
    // is compiled to machine code).
    void configureHandle(QSqlDatabase& handle, const ConnectionString& connection, const QString& baseDir) const;

    // Settings of a freshly opened SQLite connection: WAL, the busy timeout
    // and the month()/year()/day() functions. PostgreSQL's come with the
    // connection (configureHandle).
    void prepareConnection(QSqlDatabase& handle) const;

    // Makes month()/year()/day() of a date available in the current schema.
    void ensureDateFunctions(Database& database) const;

    // Makes name_key(text) available in the current schema (SQLite's
    // connection has it already).
    void ensureNameFunctions(Database& database) const;

    // The statements those two run to create the functions in a schema (none
    // on SQLite, whose connection registers its own).
    QStringList dateFunctionStatements() const;
    QStringList nameFunctionStatements() const;

    // Migration files write portable SQL with a few placeholders: {BLOB},
    // {IDENTITY} for a key the database numbers on insert, {CODE_ORDER} for the
    // collation of byCode (an index a byCode range can walk), {NAME_ORDER} for
    // the collation and order of the keys nameOrder sorts by (an index that
    // holds rows in name order), and
    // {REFERENCE child (column) TO parent (key)}, a reference declared on
    // tables that hold rows already: rows of the child whose value no parent
    // row has are listed in SchemaOrphans and kept (and may be written again
    // with the value they hold); from then on a new child row, or one whose
    // value changes, must name a parent, and a parent row still named by a
    // child row is neither deleted nor renumbered (the refusal reads "FOREIGN
    // KEY constraint failed" or the server's reference message).
    // {RESTRICT REFERENCES} makes every reference the schema declares on
    // PostgreSQL refuse the deletion of a named parent row at once, as those
    // declared since then do, instead of first looking for another parent
    // row of the same key (nothing on SQLite, whose checks look once).
    // {ALLOW NULL table (column, ...)}: the columns take NULL from then on,
    // the table's rows, indexes and triggers as they were. PostgreSQL drops
    // their NOT NULL here; SQLite, which cannot, is left the placeholder as a
    // statement of its own for carryOut.
    // {REQUIRE VALUE table (column, ...)}: the columns take NULL no longer
    // (every stored row must hold a value), the table's rows, indexes and
    // triggers as they were; on SQLite carried out as {ALLOW NULL ...} is.
    // {ADD CHECK table name (condition)}: every row of the table meets the
    // condition from then on (those stored must already), refused otherwise
    // as a CHECK constraint is; on SQLite, which cannot add one, carried out
    // as {ALLOW NULL ...} is.
    // {SET ASIDE REFERENCE child (column)} and {RESTORE REFERENCE child
    // (column) TO parent (key)}: a reference declared by {REFERENCE ...} is
    // not kept between the two, for rows given back what they named before;
    // declared again as it stood, no row listed anew.
    // {NUMBER ROWS table (column) BY (order, ...)}: every row of the table
    // given a number of its own in the column, 1, 2 ... in that order (rows
    // alike in it, even whole rows alike, each a number of their own), for a
    // key added to a table that holds rows and had none.
    QString translateDdl(const QString& sql) const;
    // The statements of {SET ASIDE REFERENCE child (column)} and of {RESTORE
    // REFERENCE child (column) TO parent (key)}, for work outside a schema
    // file (the upgrade's rewriting of stored keys).
    QStringList referenceSetAsideStatements(const QString& child, const QString& column) const;
    QStringList referenceRestoredStatements(const QString& child, const QString& column, const QString& parent,
                                            const QString& key) const;
    // The column that tells one stored row of any table from the others
    // while a transaction lasts (SQLite's rowid, PostgreSQL's ctid).
    QString rowIdentity() const;
    // Carries out a statement of translateDdl's that the database has no
    // statement for (SQLite's {ALLOW NULL ...}, {REQUIRE VALUE ...} and {ADD
    // CHECK ...}: the table made again from its stored definition, without
    // the columns' NOT NULL, with it, or with the check, refused for a table
    // that a foreign key names), inside
    // the open transaction; false, doing nothing, for any other statement.
    bool carryOut(Database& database, const QString& statement) const;

    QString beginTransaction() const;
    // A transaction that only reads: it takes no write lock, so work that
    // reads the whole database through the connection (SQLite's backup) can run in it.
    QString beginReadTransaction() const;
    // A statement that keeps other connections from writing the table until the
    // open transaction ends; empty where beginning the transaction did so already.
    QString exclusiveTableLock(const QString& table) const;
    // A statement taking a lock named by one bound 64-bit key until the open
    // transaction ends; empty where beginning the transaction took the write
    // lock of the whole database already.
    QString keyLock() const;
    // keyLock for every key of a list (numberList), one after the other in the
    // list's order, in one statement; empty where keyLock is.
    QString keyLocks() const;
    // keyLocks taken shared: connections holding one of them shared never
    // wait for each other, only for one that holds it alone (keyLock).
    QString sharedKeyLocks() const;
    // A row source (for FROM or IN) of the whole numbers of one bound list
    // (db::numberListValue), in the list's order, as column `n`: a statement
    // that takes any number of values in one parameter is prepared once.
    QString numberList() const;
    // The same for texts (db::textListValue), kept exactly as given, as column `t`.
    QString textList() const;
    // The text with the letters a to z in upper case and every other
    // character as it is, the same on both databases (PostgreSQL's upper()
    // follows its locale), which an expression index may hold.
    QString upperCaseLetters(const QString& expression) const;
    // The same lock taken only when no other connection holds it: a statement
    // giving true when taken, false when held elsewhere; empty where beginning
    // the transaction took the write lock of the whole database already.
    QString keyTryLock() const;
    // The rows of a SELECT held until the transaction ends, waiting first for
    // another connection's uncommitted write that holds one of them (a row
    // written naming it, through a foreign key); empty where beginning the
    // transaction took the write lock of the whole database already.
    QString rowLock(const QString& select) const;
    // keyLock, then rowLock of the rows of `table` meeting `condition`, in one
    // statement: the key's bound value first, then the condition's. Empty
    // where keyLock is.
    QString keyLockThenRowLock(const QString& table, const QString& condition) const;
    // Two columns for a query of SchemaVersion: whether the user may change
    // its rows (1 or true) and whether the connection's transactions may only
    // read ('on'). SQLite's rights are those of its file, looked at apart.
    QString writeRightsColumns() const;
    // A statement gathering the planner's statistics of the schema's tables, after
    // rows were written in bulk; empty on SQLite, whose plans the program's
    // statements steer without statistics.
    QString gatherStatistics() const;
    // The same for the named tables only.
    QString gatherStatistics(const QStringList& tables) const;
    // The triggers that note in ListedKeysWritten the keys a write of `table`
    // takes from or gives to its rows through `column` (or through its
    // `kindColumn`, which decides whether a row names the list), those alone
    // that the list of rows naming deleted entries holds a group of under
    // `listedTable` and `listedColumn`, as its scan wrote them: the statements
    // that make them (or make them anew), named after `name`. A write that
    // changes neither column, or names only standing entries, notes nothing.
    QStringList listedKeyTriggers(const QString& name, const QString& table, const QString& column,
                                  const QString& kindColumn, const QString& listedTable,
                                  const QString& listedColumn) const;
    // The function they call, made before them (none on SQLite), and its body
    // as the server keeps it.
    QString listedKeyTriggerFunction() const;
    QString listedKeyNoteBody() const;
    // The statements that drop them.
    QStringList droppedListedKeyTriggers(const QString& name, const QString& table) const;
    // A query of those standing: each one's name (as given above), its table
    // and what makes it, a row a trigger.
    QString listedKeyTriggersQuery() const;
    // A query of every table of the schema the connection works in and what
    // shapes it, a row a part (a column, an index, the rows the open
    // transaction wrote to it): the table's name, then the part as text.
    // Empty on SQLite, which an upgrade leaves without statistics: the
    // program's statements steer its plans, and sqlite_stat1 would let its
    // planner choose others.
    QString tableShapesQuery() const;
    // Whether the open transaction of the connection can no longer commit:
    // PostgreSQL aborts a transaction at its first failed statement and
    // answers its COMMIT with a silent ROLLBACK; the client library knows
    // without asking the server. A failed statement leaves SQLite's usable.
    bool transactionAborted(const QSqlDatabase& handle) const;

    // ORDER BY keys that put the text `expression` in name order, the same on
    // both databases whatever the server's collation: by name_key (see
    // name_key.h: letters without case or accents, so "algebra, ALGOL Primer,
    // apple, Zebra" and "Échecs" among the E's), every other character by its
    // code, so spaces and punctuation count and sort before letters. Names
    // with the same key go by their code (capitals first, "E" before "É");
    // rows without a name come first (last when descending), as on the
    // school's original server. Callers add a key that tells rows apart.
    // `storedKey` names a column that holds name_key of the text on every row
    // (each save writes it), so that the key is not worked out again for every
    // row and an index of the column serves the order; a row written without
    // its key by other means comes first.
    QString nameOrder(const QString& expression, Qt::SortOrder order = Qt::AscendingOrder,
                      const QString& storedKey = QString()) const;

    // The text `expression` compared by character code on both databases, so that
    // the texts beginning with a prefix are one range, which an index made with
    // {CODE_ORDER} serves.
    QString byCode(const QString& expression) const;

private:
    QString codeCollation() const;

    // The statements of one {REFERENCE ...} placeholder, joined by semicolons
    // (the names checked as identifiers by the caller).
    QString addedReference(const QString& child, const QString& column, const QString& parent,
                           const QString& key) const;
    // PostgreSQL's constraint of a reference, rows naming a missing key kept.
    QString referenceConstraint(const QString& child, const QString& column, const QString& parent,
                                const QString& key) const;
    // The statements of one {SET ASIDE REFERENCE ...} placeholder.
    QString referenceSetAside(const QString& child, const QString& column) const;
    // The statement of one {RESTRICT REFERENCES} placeholder.
    QString restrictedReferences() const;
    // The statement listing in SchemaOrphans the rows that name a missing key.
    QString listedOrphans(const QString& child, const QString& column, const QString& parent, const QString& key) const;
    // SQLite's triggers that keep a reference, and those of one declared
    // before written again ({RENEW REFERENCE ...}; nothing on PostgreSQL).
    QStringList referenceTriggers(const QString& child, const QString& column, const QString& parent,
                                  const QString& key) const;
    // The statements of one {NOTE DELETIONS table (key)} placeholder; on
    // PostgreSQL with the trigger function the first one makes.
    QString deletionNote(const QString& table, const QString& key, const QString& nameColumn, bool withFunction) const;
    QString renewedReferenceTriggers(const QString& child, const QString& column, const QString& parent,
                                     const QString& key) const;
    // The statement of one {ALLOW NULL ...} placeholder on PostgreSQL.
    QString allowedNull(const QString& table, const QStringList& columns) const;
    // The pattern of an {ALLOW NULL ...} placeholder: the table, then its
    // columns separated by commas.
    static const QRegularExpression& allowNullPattern();
    // The pattern of an {ADD CHECK ...} placeholder: the table, the check's
    // name and its condition.
    static const QRegularExpression& addCheckPattern();
    // The pattern of a {REQUIRE VALUE ...} placeholder: the table, then its
    // columns separated by commas.
    static const QRegularExpression& requireValuePattern();
    // SQLite's {ALLOW NULL ...} and {ADD CHECK ...}, carried out
    // (sql_dialect_rebuild.cpp).
    void rebuildAllowingNull(Database& database, const QString& table, const QStringList& columns) const;
    void rebuildRequiringValue(Database& database, const QString& table, const QStringList& columns) const;
    void rebuildAddingCheck(Database& database, const QString& table, const QString& name,
                            const QString& condition) const;

    Driver m_driver;
};

} // namespace db
