#pragma once

#include "platform/db/database_fwd.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace shell {

// A menu item's name as the rights tables' database compares names: without
// trailing blanks and without regard to case.
QString menuNameKey(const QString& name);

// What the rights tables grant one user type, read in one go before any menu
// changes, so that a failure leaves every governed item as it was.
struct MenuRights {
    QSet<QString> listed;  // every governed item, by menuNameKey
    QSet<QString> granted; // the items the type may use, by menuNameKey

    // A null type is granted nothing. Throws db::DbError.
    static MenuRights of(db::Database& database, const QString& userType);
};

// The grants of the user types (UserAccess) over the menu items (menu), as the
// user-access window lists and writes them. Each throws db::DbError.
namespace menu_grants {

// Every menu item's caption in menu order.
QStringList menuCaptions(db::Database& database);
// Every menu item's id by its caption.
QHash<QString, int> menuIdsByCaption(db::Database& database);
// The captions of the items granted to the type, matched to the type as the
// main window matches them at sign-in.
QStringList grantedCaptions(db::Database& database, const QString& userType);
// Replaces the type's grants with the items of these captions, as a whole or
// not at all; a caption no menu item has is refused (db::DbError::noCurrentRow).
void replaceGrants(db::Database& database, const QString& userType, const QStringList& captions);

} // namespace menu_grants

} // namespace shell
