/*
 * Reads and writes which menu items a user type may use, joining menu to UserAccess on menuId.
 * MenuRights::of turns the tables into two sets of normalised names, which the main window
 * compares with the names of its controls. The functions of menu_grants work by caption instead:
 * replaceGrants translates captions to ids through menuIdsByCaption and swaps a type's rows inside
 * one transaction.
 */
#include "shell/menu_rights.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace shell {

// Only trailing blanks go: "mnuLevel  " becomes "MNULEVEL", while a leading blank would stay and
// keep two names apart.
QString menuNameKey(const QString& name)
{
    QString key = name;
    while (!key.isEmpty() && key.back().isSpace())
        key.chop(1);
    return key.toUpper();
}

MenuRights MenuRights::of(db::Database& database, const QString& userType)
{
    MenuRights rights;
    QSqlQuery all = database.exec(QStringLiteral("SELECT menuname FROM menu"));
    while (all.next())
        rights.listed.insert(menuNameKey(all.value(0).toString()));
    // Only null skips the query; an empty type is still looked up.
    if (!userType.isNull()) {
        QSqlQuery grants = database.exec(
            QStringLiteral("SELECT m.menuname FROM menu m INNER JOIN UserAccess u ON u.menuId = m.menuId "
                           "WHERE name_key(rtrim(u.Type)) = name_key(rtrim(?))"),
            {userType});
        while (grants.next())
            rights.granted.insert(menuNameKey(grants.value(0).toString()));
    }
    return rights;
}

namespace menu_grants {

QStringList menuCaptions(db::Database& database)
{
    return database.firstColumnTexts(QStringLiteral("SELECT menuCaption FROM menu ORDER BY menuId"));
}

QHash<QString, int> menuIdsByCaption(db::Database& database)
{
    QHash<QString, int> ids;
    QSqlQuery query = database.exec(QStringLiteral("SELECT menuCaption, menuId FROM menu"));
    // When two rows share a caption, the one read later replaces the earlier id.
    while (query.next())
        ids.insert(query.value(0).toString(), query.value(1).toInt());
    return ids;
}

QStringList grantedCaptions(db::Database& database, const QString& userType)
{
    return database.firstColumnTexts(
        QStringLiteral("SELECT m.menuCaption FROM menu m INNER JOIN UserAccess u ON u.menuId = m.menuId "
                       "WHERE name_key(rtrim(u.Type)) = name_key(rtrim(?))"),
        {userType});
}

void replaceGrants(db::Database& database, const QString& userType, const QStringList& captions)
{
    db::runInTransaction(database, [&] {
        // One workstation at a time replaces grants: a second waits and then
        // replaces the first's rows, instead of writing beside them.
        db::lockName(database, QStringLiteral("UserAccess.grants"));
        // The old rows are matched without trailing blanks, while the new ones store userType as
        // passed. An empty caption list leaves the type with no grants.
        database.exec(QStringLiteral("DELETE FROM UserAccess WHERE name_key(rtrim(Type)) = name_key(rtrim(?))"), {userType});
        const QHash<QString, int> menuIds = menuIdsByCaption(database);
        for (const QString& caption : captions) {
            const auto id = menuIds.constFind(caption);
            // The lookup is exact, including case, blanks and ampersands. The throw leaves the
            // lambda before the change is announced.
            if (id == menuIds.cend())
                throw db::DbError::noCurrentRow();
            database.exec(QStringLiteral("INSERT INTO UserAccess (Type, menuId) VALUES (?, ?)"), {userType, *id});
        }
        database.announceChange(QStringLiteral("UserAccess"));
    });
}

} // namespace menu_grants

} // namespace shell
