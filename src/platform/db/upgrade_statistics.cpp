/*
 * Notes a text per table describing its shape when constructed, and in gather() takes the same
 * again and samples the tables whose texts differ.
 */
#include "platform/db/upgrade_statistics.h"

#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"

#include <QSqlQuery>
#include <algorithm>

namespace db {

UpgradeStatistics::UpgradeStatistics(Database& database) : m_database(database), m_before(shapes()) {}

QHash<QString, QString> UpgradeStatistics::shapes() const
{
    QHash<QString, QString> shapes;
    const QString query = m_database.dialect().tableShapesQuery();
    if (query.isEmpty())
        return shapes;
    QSqlQuery parts = m_database.exec(query);
    // One table may span several rows, whose parts are joined in the order the query returns them.
    while (parts.next())
        shapes[parts.value(0).toString()] += parts.value(1).toString() + QLatin1Char('\n');
    return shapes;
}

void UpgradeStatistics::gather()
{
    // A table the upgrade dropped has nothing left to sample.
    const QHash<QString, QString> after = shapes();
    QStringList tables;
    // A table new in the upgrade has no entry in m_before, so its shape differs from the empty
    // default and it is sampled too.
    for (auto shape = after.cbegin(); shape != after.cend(); ++shape)
        if (m_before.value(shape.key()) != shape.value())
            tables << shape.key();
    std::sort(tables.begin(), tables.end());
    gatherStatistics(m_database, tables);
}

} // namespace db
