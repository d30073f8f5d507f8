/*
 * Runs single statements with bound parameters on the shared connection and turns a db::DbError
 * into a plain return value. ExecQuery and SQLInsert put the statement in a transaction whatever
 * it is, SQLExecute only when it writes rows. Other exception types pass through to the caller.
 */
#include "shell/dbase.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/db/write_check.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"

namespace shell {

bool dBase::ExecQuery(const QString& sql, const QVariantList& params)
{
    try {
        db::runInTransaction(modMain::gcnMain(), [&] { modMain::gcnMain().exec(sql, params); });
        return true;
    } catch (const db::DbError& error) {
        ui::showFailure(error, QString(), ui::MsgIcon::None);
        return false;
    }
}

std::optional<QSqlQuery> dBase::SQLExecute(const QString& sql, const QVariantList& params)
{
    try {
        // A query's rows are read after it returns, outside any transaction;
        // a write runs in one of its own.
        if (!db::writesRows(sql))
            return modMain::gcnMain().exec(sql, params);
        return db::runInTransaction(modMain::gcnMain(), [&] { return modMain::gcnMain().exec(sql, params); });
    } catch (const db::DbError&) {
        // An empty optional means failure; a query that merely finds no rows returns a QSqlQuery
        // whose next() is false.
        return std::nullopt;
    }
}

bool dBase::SQLInsert(const QString& sql, const QVariantList& params)
{
    try {
        db::runInTransaction(modMain::gcnMain(), [&] { modMain::gcnMain().exec(sql, params); });
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace shell
