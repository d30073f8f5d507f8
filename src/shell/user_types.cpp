/*
 * Reads the stored user types in two orders and adds new ones, checking the name and writing the
 * row in one transaction so that a name is not stored twice.
 */
#include "shell/user_types.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <limits>

namespace shell::user_types {

db::BoundQuery namesQuery()
{
    return {QStringLiteral("SELECT trim(Type) FROM UserTypes ORDER BY Typeid"), {}};
}

QStringList names(db::Database& database)
{
    // The sort expression comes from the database's dialect; Typeid settles the order of names
    // that compare equal.
    return database.firstColumnTexts(QStringLiteral("SELECT trim(Type) FROM UserTypes ORDER BY %1, Typeid")
                                         .arg(database.dialect().nameOrder(QStringLiteral("trim(Type)"))));
}

bool insertUnlessNamed(db::Database& database, int id, const QString& name)
{
    return db::runInTransaction(database, [&] {
        // Taking the id locks the table's new rows, so the name is looked for and
        // written by one workstation at a time.
        const int stored = db::claimShownId(database, QStringLiteral("UserTypes"), QStringLiteral("Typeid"),
                                            std::numeric_limits<int>::max(), id);
        const bool named =
            database.scalar(QStringLiteral("SELECT Typeid FROM UserTypes WHERE name_key(rtrim(Type)) = name_key(rtrim(?))"), {name})
                .isValid();
        // Leaves before the insert and the change notice, so lists are not told to refill for a
        // refused name.
        if (named)
            return false;
        database.exec(QStringLiteral("INSERT INTO UserTypes (Typeid, Type) VALUES (?, ?)"), {stored, name});
        database.announceChange(QStringLiteral("UserTypes"));
        return true;
    });
}

} // namespace shell::user_types
