/*
 * Builds the query that lists a setup table in id order and proposes the next id for it.
 */
#include "assessment/setup_tables.h"

#include "platform/db/database.h"

#include <limits>

namespace assessment {

db::BoundQuery setupTableRows(const QString& table, const QStringList& columns, const QString& idColumn)
{
    // Column names become part of the SQL text and cannot be bound as parameters, so each is
    // checked first.
    for (const QString& column : columns)
        db::checkedIdentifier(column);
    return {QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(columns.join(QStringLiteral(", ")), db::checkedIdentifier(table), db::checkedIdentifier(idColumn)),
            {}};
}

int nextSmallId(db::Database& database, const QString& table, const QString& idColumn)
{
    return db::proposedId(database, table, idColumn, std::numeric_limits<qint16>::max());
}

} // namespace assessment
