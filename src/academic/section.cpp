/*
 * Fetches single rows of the section table and deletes a section. Each lookup runs its own query
 * and hands back a copy of one row, or nullopt when nothing matches, so no cursor stays open
 * between moves. Lookups by id sort and take the top row, while the stored-order ones have no
 * ORDER BY and take the rows as the database returns them.
 */
#include "academic/section.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace academic {

namespace {

const QString kSelect = QStringLiteral("SELECT tsectionid, tsectionname FROM section");

std::optional<QSqlRecord> firstRow(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    QSqlQuery query = database.exec(sql, params);
    if (!query.next())
        return std::nullopt;
    return query.record();
}

} // namespace

std::optional<QSqlRecord> Sections::FirstStored(db::Database& database)
{
    return firstRow(database, kSelect);
}

std::optional<QSqlRecord> Sections::LastStored(db::Database& database)
{
    QSqlQuery query = database.exec(kSelect);
    std::optional<QSqlRecord> last;
    // Reads to the end, as an unsorted query cannot be reversed; an empty table leaves nullopt.
    while (query.next())
        last = query.record();
    return last;
}

std::optional<QSqlRecord> Sections::FirstById(db::Database& database)
{
    return firstRow(database, kSelect + QStringLiteral(" ORDER BY tsectionid"));
}

std::optional<QSqlRecord> Sections::NextAfter(db::Database& database, int id)
{
    return firstRow(database, kSelect + QStringLiteral(" WHERE tsectionid > ? ORDER BY tsectionid"), {id});
}

std::optional<QSqlRecord> Sections::PreviousBefore(db::Database& database, int id)
{
    // Descending order puts the nearest lower id on top: with ids 1, 4 and 7, the row before 7 is
    // 4.
    return firstRow(database, kSelect + QStringLiteral(" WHERE tsectionid < ? ORDER BY tsectionid DESC"), {id});
}

void Sections::DeleteSection(db::Database& database, int id)
{
    db::runInTransaction(database, [&] {
        // A department that purchase order lines name stays.
        db::refuseCodeInUse(database, QStringLiteral("section"), id);
        database.exec(QStringLiteral("DELETE FROM section WHERE tsectionid = ?"), {id});
        database.announceChange(QStringLiteral("section"));
    });
}

} // namespace academic
