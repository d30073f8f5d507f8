#include "shell/dbase.h"

#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "shell/mod_main.h"

namespace shell {

bool dBase::ExecQuery(const QString& sql, const QVariantList& params)
{
    try {
        modMain::gcnMain().exec(sql, params);
        return true;
    } catch (const db::DbError& error) {
        ui::showFailure(error, QString(), ui::MsgIcon::None);
        return false;
    }
}

std::optional<QSqlQuery> dBase::SQLExecute(const QString& sql, const QVariantList& params)
{
    try {
        return modMain::gcnMain().exec(sql, params);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

bool dBase::SQLInsert(const QString& sql, const QVariantList& params)
{
    try {
        modMain::gcnMain().exec(sql, params);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace shell
