#include "platform/db/upgrade_statistics.h"

#include "platform/db/database.h"
#include "platform/db/sql_dialect.h"

#include <QSqlQuery>
#include <algorithm>

namespace db {

UpgradeStatistics::UpgradeStatistics(Database& database) : m_database(database), m_before(shapes())
{
    m_database.dialect().noteWrittenTables(m_database, &m_written);
}

UpgradeStatistics::~UpgradeStatistics()
{
    m_database.dialect().noteWrittenTables(m_database, nullptr);
}

QHash<QString, QString> UpgradeStatistics::shapes() const
{
    QHash<QString, QString> shapes;
    QSqlQuery parts = m_database.exec(m_database.dialect().tableShapesQuery());
    while (parts.next())
        shapes[parts.value(0).toString()] += parts.value(1).toString() + QLatin1Char('\n');
    return shapes;
}

void UpgradeStatistics::gather()
{
    const QHash<QString, QString> after = shapes();
    QSet<QString> changed = m_written;
    for (auto shape = after.cbegin(); shape != after.cend(); ++shape)
        if (m_before.value(shape.key()) != shape.value())
            changed.insert(shape.key());
    // A table the upgrade dropped has nothing left to sample.
    QStringList tables;
    for (const QString& table : std::as_const(changed))
        if (after.contains(table))
            tables << table;
    std::sort(tables.begin(), tables.end());
    for (const QString& statement : m_database.dialect().gatherUpgradeStatistics(tables))
        m_database.exec(statement);
}

} // namespace db
