#pragma once

#include "platform/db/connection_string.h"
#include "platform/db/database_fwd.h"
#include "platform/ui/message_box.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <span>
#include <utility>

class QTableView;

class QWidget;

namespace testsupport {

// Prepares the test program: offscreen windows, fast password hashing,
// message boxes answered by the tests, every window registered. SCHOOL_TEST_MAIN
// runs it before the test; a program with a main of its own calls it.
void initTestProgram();

// Before the application starts: its windows stand offscreen on one screen of
// 1366x768, as in a school office. The screen's description is written into
// `folder`, which must last until the application has started.
void useOfficeScreen(const QString& folder);

// Opens the shared connection on the database of SCHOOL_TEST_DB with an empty,
// fully migrated schema of this test program's own.
void resetDatabase();
bool onPostgres();
// Shows the window and makes it the active one, as a user's window is while
// typing; false when it did not become active.
bool showActive(QWidget* window);
// Brings a box of the window to where a user can type into it: its page of a
// tab or stack shown, the frames around it enabled, a date box open for
// typing. False when the box is not shown even so.
bool makeReachable(QWidget* box, QWidget* window);

// The connection the tests use: SCHOOL_TEST_DB, with the test program's own
// database on PostgreSQL and the shared file after resetSharedDatabase on SQLite.
db::ConnectionString testConnection();

// Like resetDatabase, but on a database that several connections reach at
// once: on PostgreSQL the same schema of its own; on SQLite a migrated
// temporary file in place of ":memory:", used by the shared connection and by
// every openSecondConnection until the next reset.
void resetSharedDatabase();

// A second workstation: another connection to the same database (refused for
// an in-memory SQLite database; use resetSharedDatabase first).
std::unique_ptr<db::Database> openSecondConnection();
// Counts the times the database that the test connection reaches was made or
// had its schema rebuilt, not merely emptied: a connection kept from an
// earlier count belongs to another database and is opened again.
int databaseGeneration();
// Puts a kept connection's session back as a new connection has it: no
// cursors, temporary tables, advisory locks or settings of its own, and the
// test program's schema on the search path. One round trip.
void resetSession(db::Database& database);

// Records every message box and answers them in order (Yes or OK when no
// answer is queued).
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    void answerNext(ui::MsgAnswer answer) { m_answers << answer; }
    const QVector<ui::MessageBoxRequest>& messages() const { return m_messages; }
    QStringList texts() const;
    QString last() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear() { m_messages.clear(); }

private:
    QVector<ui::MessageBoxRequest> m_messages;
    QVector<ui::MsgAnswer> m_answers;
};

// Runs a SQL count with bound values on the shared connection.
int count(const QString& sql, const QVariantList& params = {});

// "table.constraint" of each reference the schema declares on PostgreSQL
// that, when a row it names is deleted, first looks for another row of the
// same key instead of refusing at once (none on SQLite, whose checks look once).
QStringList referencesNotRefusingAtOnce();

// What the user is told when `work` throws (db::describe), or an empty text
// when it goes through.
QString refusalOf(const std::function<void()>& work);

// The grid as shown: one text a row, its cells joined by the separator.
QStringList gridRows(const QTableView* grid, const QString& separator = QStringLiteral("|"));

// The lines of a printed report without its page breaks and footers, which
// carry the date of the run.
QStringList bodyLines(const QString& text);

// The texts every number box is tried with, in this order: thousands set
// apart, two points, an impossible date, below zero, 17 digits and a blank.
QStringList awkwardNumberTexts();
// The refusals of a text that is no number, of one that is no amount, and
// of a number with a fraction where a whole number is kept.
QString notANumber(const QString& typed);
QString notAnAmount(const QString& typed);
QString notAWholeNumber(const QString& typed);
// Adds the data rows (box, typed, outcome) of a box: each of
// awkwardNumberTexts() and then `plain`, with its outcome in that order.
void addNumberBoxRows(const char* box, const QString& plain, const QStringList& outcomes);
// The same for several boxes: each box with its outcomes.
void addNumberBoxRows(std::span<const std::pair<const char*, QStringList>> boxes, const QString& plain);
// The columns those rows fill: box, typed and outcome.
void addNumberBoxColumns();
// The rows of an id box read whole by Delete, with rows stored under
// awkwardTextIds(): each awkward text deletes none ("=3" rows left), " 12 "
// deletes row 12 ("=2").
void addIdBoxRows(const char* box);
// The ids the first three awkward texts begin with: 1, 12 and 31.
QList<int> awkwardTextIds();
// The refusals of a number below 0 where the column takes none, and of one
// beyond a column holding `smallest` to `largest`.
QString belowZero();
QString outOfRange(const QString& smallest, const QString& largest);

// A shell script the tests put first on PATH in place of an outside program.
void writeScript(const QString& path, const QByteArray& body);


} // namespace testsupport
