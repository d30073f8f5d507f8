#pragma once

#include <QString>
#include <functional>
#include <source_location>

namespace db {

// Whether a statement writes rows: INSERT, UPDATE, DELETE, REPLACE, MERGE or
// TRUNCATE, alone or after a WITH. Statements that shape the schema are not
// row writes: the start-up steps run them before any save.
bool writesRows(const QString& sql);

// Tests only: told of every statement that writes rows while its connection
// has no transaction open, with the place in the sources that runs it. Such a
// write escapes runInTransaction: a passing lock reaches the user in the
// driver's words and nothing rolls back the statements before it. None in the
// program. The check outlives its setting until it is set to null.
using WriteOutsideTransactionCheck = std::function<void(const QString& sql, const std::source_location& at)>;
void setWriteOutsideTransactionCheck(const WriteOutsideTransactionCheck* check);

// Tells the check, when one is set and the statement writes rows, of a
// statement about to run on a connection with no transaction open.
void noticeWriteOutsideTransaction(const QString& sql, const std::source_location& at);

// Tests only: run before every statement a connection sends, with its text;
// what it throws fails that statement before it reaches the database, so a
// test can stop a unit of work at each of its statements in turn. None in
// the program. The check outlives its setting until it is set to null.
using StatementCheck = std::function<void(const QString& sql)>;
void setStatementCheck(const StatementCheck* check);

// Runs the statement check, when one is set, on a statement about to be sent.
void noticeStatement(const QString& sql);

} // namespace db
