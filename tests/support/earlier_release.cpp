#include "support/earlier_release.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/mod_main.h"

namespace testsupport {

void deleteAsEarlierRelease(const QString& table, const QString& where, const QVariantList& params)
{
    writeAsEarlierRelease(table, QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::checkedIdentifier(table), where),
                          params);
}

void writeAsEarlierRelease(const QString& table, const QString& statement, const QVariantList& params)
{
    db::Database& database = modMain::gcnMain();
    const QString name = db::checkedIdentifier(table);
    if (database.driver() == db::Driver::PostgreSQL) {
        db::runInTransaction(database, [&] {
            // The references' triggers and the note of deleted codes rest for
            // this statement alone.
            database.exec(QStringLiteral("SET LOCAL session_replication_role = replica"));
            database.exec(statement, params);
            database.exec(QStringLiteral("SET LOCAL session_replication_role = origin"));
            // A statement deleting nothing lets the tests' own notes see the table written.
            database.exec(QStringLiteral("DELETE FROM %1 WHERE 1 = 0").arg(name));
        });
        return;
    }
    // SQLite keeps the schema's references by triggers on the table, and the
    // references declared with a table by its foreign keys: the triggers go
    // for the statement and come back as they were.
    database.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    try {
        db::runInTransaction(database, [&] {
            const db::QueryRows triggers = database.readAll(
                QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = lower(?)"),
                {name});
            for (const QVariantList& trigger : triggers.rows)
                database.exec(QStringLiteral("DROP TRIGGER %1").arg(db::checkedIdentifier(trigger.value(0).toString())));
            database.exec(statement, params);
            for (const QVariantList& trigger : triggers.rows)
                database.exec(trigger.value(1).toString());
        });
    } catch (...) {
        database.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        throw;
    }
    database.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

} // namespace testsupport
