/*
 * Reads the lists offered in the report window and stores the ticked ids where the reports find
 * them. Title and publisher queries share one reader that goes by column position, and both fills
 * share one insert loop run by db::fillWorkTable. The session id ties the two halves together:
 * rows are stored under it, and sessionParameter hands it to the report.
 */
#include "library/book_reports.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"

#include <QSqlQuery>
#include <QVariant>

namespace library {

namespace {

// The query must select the id first and the name second. A NULL name becomes an empty string, and
// no rows give an empty list.
QVector<ListedItem> listed(QSqlQuery query)
{
    QVector<ListedItem> items;
    while (query.next())
        items.append({query.value(0).toInt(), query.value(1).toString()});
    return items;
}

// Placeholders cannot stand for table or column names, so these go into the SQL text and must stay
// fixed names from the code. The ids are bound as values. With no ids, nothing is inserted.
void fillIds(db::Database& database, const QString& table, const QString& column, const QVector<int>& ids)
{
    db::fillWorkTable(database, table, [&](qint64 session) {
        for (const int id : ids)
            database.exec(QStringLiteral("INSERT INTO %1 (nSessionId, %2) VALUES (?, ?)").arg(table, column),
                          {session, id});
    });
}

} // namespace

QStringList bookCategoryNames(db::Database& database)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT scategoryname FROM BookCategory"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QVector<ListedItem> allTitles(db::Database& database)
{
    return listed(database.exec(QStringLiteral("SELECT ntitleid, stitle FROM Titles ORDER BY ntitleid")));
}

QVector<CategoryAuthor> authorsOfCategory(db::Database& database, const QString& category)
{
    QSqlQuery query = database.exec(QStringLiteral("SELECT nauthorid, sfirstname, slastname FROM vw_authorcategory"
                                                   " WHERE name_key(rtrim(scategoryname)) = name_key(rtrim(?))"
                                                   " ORDER BY nauthorid"),
                                    {category});
    QVector<CategoryAuthor> authors;
    while (query.next())
        authors.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    return authors;
}

QVector<ListedItem> titlesOfCategory(db::Database& database, const QString& category, int authorId)
{
    // DISTINCT keeps a title that the view returns on several rows from being listed more than
    // once.
    if (authorId == 0)
        return listed(database.exec(QStringLiteral("SELECT DISTINCT ntitleid, stitle FROM vw_bookauthor"
                                                   " WHERE name_key(rtrim(scategoryname)) = name_key(rtrim(?))"
                                                   " ORDER BY ntitleid"),
                                    {category}));
    // Values bind by position, so the author comes before the category, as in the WHERE clause.
    return listed(database.exec(QStringLiteral("SELECT DISTINCT ntitleid, stitle FROM vw_bookauthor"
                                               " WHERE nauthorid = ? AND name_key(rtrim(scategoryname)) = name_key(rtrim(?))"
                                               " ORDER BY ntitleid"),
                                {authorId, category}));
}

QVector<ListedItem> allPublishers(db::Database& database)
{
    return listed(database.exec(QStringLiteral("SELECT npubid, spubname FROM Publishers ORDER BY npubid")));
}

void fillTempBooks(db::Database& database, const QVector<int>& titleIds)
{
    fillIds(database, QStringLiteral("tempbooks"), QStringLiteral("ntitleid"), titleIds);
}

void fillTempPublishers(db::Database& database, const QVector<int>& publisherIds)
{
    fillIds(database, QStringLiteral("tempPublishers"), QStringLiteral("npubid"), publisherIds);
}

QString sessionParameter(db::Database& database)
{
    // Session 12 gives "@SessionId;12;TRUE".
    return QStringLiteral("@SessionId;%1;TRUE").arg(db::sessionId(database));
}

} // namespace library
