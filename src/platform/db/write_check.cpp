/*
 * Recognises statements that write rows by their text, and passes statements on to two optional
 * checks shared by the whole process. The setters store only a pointer, so the caller keeps
 * ownership of the check.
 */
#include "platform/db/write_check.h"

#include <QRegularExpression>

#include <atomic>

namespace db {

namespace {

std::atomic<const WriteOutsideTransactionCheck*> writeOutsideTransactionCheck{nullptr};
std::atomic<const StatementCheck*> statementCheck{nullptr};

} // namespace

bool writesRows(const QString& sql)
{
    // Anchored at the start, so a keyword later in the text, as in a quoted value of a SELECT,
    // does not count.
    static const QRegularExpression write(QStringLiteral("^\\s*\\(*\\s*(INSERT|UPDATE|DELETE|REPLACE|MERGE|TRUNCATE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A WITH clause may end in a write, or hold one that a query reads back.
    static const QRegularExpression withWrite(
        QStringLiteral("^\\s*WITH\\b.*\\b(INSERT\\s+INTO|UPDATE\\s+\\w+\\s+SET|DELETE\\s+FROM)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return write.match(sql).hasMatch() || withWrite.match(sql).hasMatch();
}

void setWriteOutsideTransactionCheck(const WriteOutsideTransactionCheck* check)
{
    writeOutsideTransactionCheck.store(check);
}

void noticeWriteOutsideTransaction(const QString& sql, const std::source_location& at)
{
    // Loaded once, so the null test and the call use the same pointer even when another thread
    // resets it in between.
    const WriteOutsideTransactionCheck* check = writeOutsideTransactionCheck.load();
    if (check && writesRows(sql))
        (*check)(sql, at);
}

void setStatementCheck(const StatementCheck* check)
{
    statementCheck.store(check);
}

void noticeStatement(const QString& sql)
{
    if (const StatementCheck* check = statementCheck.load())
        (*check)(sql);
}

} // namespace db
