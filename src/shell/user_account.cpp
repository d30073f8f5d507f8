#include "shell/user_account.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"
#include "shell/password.h"

namespace shell {

std::optional<UserAccount> UserAccount::findByName(const QString& typedName)
{
    QSqlQuery query = modMain::gcnMain().exec(
        QStringLiteral("SELECT uid, uName, pwd, Type FROM Users WHERE upper(rtrim(uName)) = upper(rtrim(?)) "
                       "ORDER BY uid"),
        {typedName});
    if (!query.next())
        return std::nullopt;
    UserAccount user;
    user.uid = query.value(0).toInt();
    user.uName = query.value(1).toString();
    user.pwd = query.value(2).toString();
    user.typeIsNull = query.value(3).isNull();
    user.type = query.value(3).toString();
    return user;
}

int UserAccount::create(const QString& name, const QString& plainPassword, const QString& type)
{
    db::Database& database = modMain::gcnMain();
    const QString hashed = password::hash(plainPassword);
    db::Transaction transaction(database);
    const int uid = database.scalar(QStringLiteral("SELECT COALESCE(max(uid), 0) + 1 FROM Users")).toInt();
    database.exec(QStringLiteral("INSERT INTO Users (uid, uName, pwd, Type) VALUES (?, ?, ?, ?)"),
                  {uid, name, hashed, type});
    transaction.commit();
    return uid;
}

void UserAccount::storePasswordHash(int uid, const QString& plainPassword)
{
    modMain::gcnMain().exec(QStringLiteral("UPDATE Users SET pwd = ? WHERE uid = ?"),
                            {password::hash(plainPassword), uid});
}

} // namespace shell
