#pragma once

#include "platform/db/database_fwd.h"

#include <QString>
#include <optional>

namespace shell {

// A row of Users.
struct UserAccount {
    int uid = 0;
    QString uName;
    QString pwd; // stored form
    QString type;
    bool typeIsNull = true;

    // The first user whose name equals the typed one, compared as the school's
    // database compares names: without regard to case or trailing blanks.
    static std::optional<UserAccount> findByName(db::Database& database, const QString& typedName);
    // Adds a user with a hashed password; the id is the largest plus one.
    static int create(db::Database& database, const QString& name, const QString& plainPassword, const QString& type);
    static void storePasswordHash(db::Database& database, int uid, const QString& plainPassword);

    static std::optional<UserAccount> findById(db::Database& database, int uid);
    // The id a new user gets in the user-entry window: the largest plus one, 1 for none.
    static int nextId(db::Database& database);

    enum class SaveOutcome { Created, Updated, NameTaken, NoSuchUser };
    // The user-entry window's save: refused when another user (one of another id,
    // when editing) has the name; otherwise the user of this id is rewritten
    // (editing) or added. The check and the write run in one transaction.
    static SaveOutcome save(db::Database& database, int uid, const QString& name, const QString& plainPassword, const QString& type,
                            bool editing);
};

} // namespace shell
