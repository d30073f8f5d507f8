/*
 * Ties one row of the Location table to a code, a name and three flags, and supplies the queries
 * that list or name locations. The constructor gives the base class the table's description,
 * LoadFields turns a row into members and rowValues turns the members back into column values. The
 * static functions need no open record, only, where they read or order by name, a database.
 */
#include "stores/location.h"

#include "platform/db/database.h"

#include <QSqlQuery>

namespace stores {

Location::Location(db::Database& database)
    : StoresRecord(database, StoresTable{QStringLiteral("Location"),
                                         QStringLiteral("LocationCode"),
                                         {QStringLiteral("LocationName")},
                                         QStringLiteral("Class.Location"),
                                         {QStringLiteral("LocationCode"), QStringLiteral("LocationName"),
                                          QStringLiteral("ServingFlag"), QStringLiteral("ServicingFlag"),
                                          QStringLiteral("StockFlag")}})
{
    // Called from this body, where virtual calls already reach Location's overrides; from the base
    // constructor they would not.
    OpenRecordset();
}

void Location::Clear()
{
    setCode(0);
    m_name.clear();
    m_serve = m_service = m_stock = false;
}

void Location::LoadFields()
{
    setCode(column(QStringLiteral("LocationCode")).toInt());
    m_name = column(QStringLiteral("LocationName")).toString();
    m_serve = flagSet(column(QStringLiteral("ServingFlag")));
    m_service = flagSet(column(QStringLiteral("ServicingFlag")));
    m_stock = flagSet(column(QStringLiteral("StockFlag")));
}

QVariantList Location::rowValues() const
{
    // Same order as the constructor's column list, so a column added there needs its value at the
    // same position here.
    return {Code(), m_name, flagLetter(m_serve), flagLetter(m_service), flagLetter(m_stock)};
}

db::BoundQuery Location::lookupList(db::Database& database)
{
    return {QStringLiteral("SELECT LocationCode, LocationName FROM Location ORDER BY %1, LocationCode")
                .arg(database.dialect().nameOrder(QStringLiteral("LocationName"))),
            {}};
}

db::BoundQuery Location::codeList()
{
    return {QStringLiteral("SELECT LocationCode, LocationName FROM Location ORDER BY LocationCode"), {}};
}

QVector<QPair<int, QString>> Location::byName(db::Database& database, bool stockOnly, int except)
{
    // The first placeholder switches the stock filter: without stockOnly it is 0 and 0 = 0 lets
    // every row through, with it 1 = 0 fails and StockFlag must be 'Y'. LocationCode settles the
    // order of equal names.
    QSqlQuery query = database.exec(QStringLiteral("SELECT LocationCode, LocationName FROM Location "
                                                   "WHERE (? = 0 OR StockFlag = 'Y') AND LocationCode <> ? "
                                                   "ORDER BY %1, LocationCode")
                                        .arg(database.dialect().nameOrder(QStringLiteral("LocationName"))),
                                    {stockOnly ? 1 : 0, except});
    QVector<QPair<int, QString>> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed()});
    return rows;
}

QString Location::nameOf(db::Database& database, int code)
{
    const QString name =
        database.scalar(QStringLiteral("SELECT LocationName FROM Location WHERE LocationCode = ?"), {code}).toString().trimmed();
    // A name made only of blanks is empty after trimming too, so location 7 then shows as "7".
    return name.isEmpty() ? QString::number(code) : name;
}

} // namespace stores
