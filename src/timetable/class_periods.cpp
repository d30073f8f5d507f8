#include "timetable/class_periods.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <QVariant>

namespace timetable {

QVector<ClassPeriodRow> storedPeriods(db::Database& database)
{
    QVector<ClassPeriodRow> periods;
    QSqlQuery rows = database.exec(QStringLiteral("SELECT nPeriod, Fromto, vPrdDesc FROM ClassPeriod ORDER BY nPeriod"));
    while (rows.next() && periods.size() < kPeriodsPerDay)
        periods << ClassPeriodRow{rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString()};
    return periods;
}

void saveClassPeriods(db::Database& database, const QVector<ClassPeriodRow>& periods)
{
    db::runInTransaction(database, [&] {
        // One workstation at a time replaces the periods: a second waits and then
        // replaces the first's rows, instead of meeting them as duplicates.
        db::lockName(database, QStringLiteral("ClassPeriod.rows"));
        database.exec(QStringLiteral("DELETE FROM ClassPeriod"));
        db::PreparedStatement insert =
            database.prepare(QStringLiteral("INSERT INTO ClassPeriod (nPeriod, Fromto, vPrdDesc) VALUES (?, ?, ?)"));
        // A blank cell is stored as an empty text.
        const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
        for (const ClassPeriodRow& period : periods)
            insert.exec({period.period, text(period.fromTo), text(period.description)});
        database.announceChange(QStringLiteral("ClassPeriod"));
    });
}

} // namespace timetable
