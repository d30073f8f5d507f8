#include "staff/contributions.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace staff {

db::BoundQuery contributionListQuery()
{
    return {QStringLiteral("SELECT ctbrnid, ctbrnname FROM contribution ORDER BY ctbrnid"), {}};
}

void deleteContribution(db::Database& database, int id)
{
    db::Transaction transaction(database);
    database.exec(QStringLiteral("DELETE FROM SelectAll WHERE ctbrnID = ?"), {id});
    database.exec(QStringLiteral("DELETE FROM contribution WHERE ctbrnid = ?"), {id});
    database.announceChange(QStringLiteral("SelectAll"));
    database.announceChange(QStringLiteral("contribution"));
    transaction.commit();
}

QString percentText(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    QString text = stored.toString();
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace staff
