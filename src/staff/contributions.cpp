#include "staff/contributions.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/ui/typed_number.h"

namespace staff {

db::BoundQuery contributionListQuery()
{
    return {QStringLiteral("SELECT ctbrnid, ctbrnname FROM contribution ORDER BY ctbrnid"), {}};
}

void deleteContribution(db::Database& database, int id)
{
    db::runInTransaction(database, [&] {
        // The contribution's lock, alone: a save of its allowances at another
        // workstation has stored its rows, which go with it, or finds it gone.
        // Its own rows go before the look for others naming it.
        db::holdCodeForDeletion(database, QStringLiteral("contribution"), id);
        database.exec(QStringLiteral("DELETE FROM SelectAll WHERE ctbrnID = ?"), {id});
        db::refuseCodeInUse(database, QStringLiteral("contribution"), id);
        database.exec(QStringLiteral("DELETE FROM contribution WHERE ctbrnid = ?"), {id});
        database.announceChange(QStringLiteral("SelectAll"));
        database.announceChange(QStringLiteral("contribution"));
    });
}

QString percentText(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    return ui::withoutTrailingZeros(stored.toString());
}

} // namespace staff
