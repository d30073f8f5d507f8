/*
 * Finds, adds and changes rows of the Users table on the connection the caller passes in, keeping
 * no state between calls. Both lookups select the same four columns and turn the first row into a
 * UserAccount through one helper. The writing methods hash the plain password before their
 * transaction begins and store that hash. Nothing is caught here, so an exception from the
 * database reaches the caller.
 */
#include "shell/user_account.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/password.h"

#include <limits>

namespace shell {

namespace {

// Reads the columns by position, so a SELECT handed to it must list uid, uName, pwd and Type in
// that order. No row gives nullopt; further rows are not looked at.
std::optional<UserAccount> firstOf(QSqlQuery& query)
{
    if (!query.next())
        return std::nullopt;
    UserAccount user;
    user.uid = query.value(0).toInt();
    user.uName = query.value(1).toString();
    user.pwd = query.value(2).toString();
    // A NULL Type reads as an empty text on the next line, so this flag is what tells it from a
    // stored empty one.
    user.typeIsNull = query.value(3).isNull();
    user.type = query.value(3).toString();
    return user;
}

} // namespace

std::optional<UserAccount> UserAccount::findByName(db::Database& database, const QString& typedName)
{
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT uid, uName, pwd, Type FROM Users WHERE name_key(rtrim(uName)) = name_key(rtrim(?)) "
                       "ORDER BY uid"),
        {typedName});
    return firstOf(query);
}

std::optional<UserAccount> UserAccount::findById(db::Database& database, int uid)
{
    QSqlQuery query =
        database.exec(QStringLiteral("SELECT uid, uName, pwd, Type FROM Users WHERE uid = ?"), {uid});
    return firstOf(query);
}

int UserAccount::nextId(db::Database& database)
{
    return db::proposedId(database, QStringLiteral("Users"), QStringLiteral("uid"),
                          std::numeric_limits<int>::max());
}

UserAccount::SaveOutcome UserAccount::save(db::Database& database, int uid, const QString& name, const QString& plainPassword,
                                           const QString& type, bool editing)
{
    const QString hashed = password::hash(plainPassword);
    return db::runInTransaction(database, [&] {
        // Names are looked for and written by one workstation at a time, so two
        // saving one name at this moment do not both find it free.
        db::lockName(database, QStringLiteral("Users.names"));
        // When editing, the user's own row is left out: user 5 may keep the name ANNA, but is
        // refused it when user 3 has it. A new user passes -1, which leaves out no row numbered
        // from 1 up.
        const bool nameTaken =
            database
                .scalar(QStringLiteral("SELECT uid FROM Users WHERE name_key(rtrim(uName)) = name_key(rtrim(?)) AND uid <> ?"),
                        {name.trimmed(), editing ? uid : -1})
                .isValid();
        if (nameTaken)
            return SaveOutcome::NameTaken;
        if (editing) {
            // A negative uid, which the entry window passes for an unreadable id, skips the
            // statement and counts as no row changed.
            const int changed =
                uid < 0 ? 0
                        : database.execAffected(QStringLiteral("UPDATE Users SET uName = ?, pwd = ?, Type = ? WHERE uid = ?"),
                                                {name, hashed, type, uid});
            if (changed == 0)
                return SaveOutcome::NoSuchUser;
            return SaveOutcome::Updated;
        }
        // The id shown may have gone to another workstation since; the user then gets the next.
        const int id = db::claimShownId(database, QStringLiteral("Users"), QStringLiteral("uid"),
                                        std::numeric_limits<int>::max(), uid);
        database.exec(QStringLiteral("INSERT INTO Users (uid, uName, pwd, Type) VALUES (?, ?, ?, ?)"),
                      {id, name, hashed, type});
        return SaveOutcome::Created;
    });
}

// Does not look for another user of this name as save() does; a caller that needs the name to be
// free checks it beforehand.
int UserAccount::create(db::Database& database, const QString& name, const QString& plainPassword, const QString& type)
{
    const QString hashed = password::hash(plainPassword);
    return db::runInTransaction(database, [&] {
        const int uid = db::nextId(database, QStringLiteral("Users"), QStringLiteral("uid"), std::numeric_limits<int>::max());
        database.exec(QStringLiteral("INSERT INTO Users (uid, uName, pwd, Type) VALUES (?, ?, ?, ?)"),
                      {uid, name, hashed, type});
        return uid;
    });
}

void UserAccount::storePasswordHash(db::Database& database, int uid, const QString& plainPassword)
{
    // Hashing takes a while on purpose: it is done before the transaction, once.
    const QString hashed = password::hash(plainPassword);
    db::runInTransaction(database, [&] {
        database.exec(QStringLiteral("UPDATE Users SET pwd = ? WHERE uid = ?"), {hashed, uid});
    });
}

} // namespace shell
