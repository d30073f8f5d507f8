/*
 * Builds the parameter texts for the maintenance reports and fills the work table that the
 * spare-part reports read.
 */
#include "vehicles/maintenance_reports.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"

namespace vehicles {

QStringList periodParameters(const QDate& from, const QDate& to)
{
    auto field = [](const char* name, int value) {
        // Numbers are written without leading zeros: 5 March 2024 as the first day gives
        // "@dd1;5;true", "@mm1;3;true" and "@yy1;2024;true".
        return QStringLiteral("@%1;%2;true").arg(QLatin1String(name)).arg(value);
    };
    return {field("dd1", from.day()), field("mm1", from.month()), field("yy1", from.year()),
            field("dd2", to.day()),   field("mm2", to.month()),   field("yy2", to.year())};
}

QString vehicleParameter(int id)
{
    return QStringLiteral("@id;%1;true").arg(id);
}

void fillTempSpare(db::Database& database, const QVector<TickedEntry>& entries)
{
    // Each row carries the session number handed in by fillWorkTable, which keeps the rows of
    // different sessions apart in the shared table.
    db::fillWorkTable(database, QStringLiteral("tempSpare"), [&](qint64 session) {
        for (const TickedEntry& entry : entries)
            database.exec(QStringLiteral("INSERT INTO tempSpare (nSessionId, id, name) VALUES (?, ?, ?)"),
                          {session, entry.id, entry.name});
    });
}

QString spareSessionParameter(db::Database& database)
{
    return QStringLiteral("@SessionId;%1;true").arg(db::sessionId(database));
}

} // namespace vehicles
