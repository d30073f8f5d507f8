#pragma once

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QString>

namespace stafftest {

// Makes the database refuse every new row of the table, as a rule of its own
// would: a save whose last statement is that insert then fails halfway. With
// a condition on NEW, only the rows that meet it are refused, so a save can
// fail at its last row after the others went in.
inline void refuseInserts(const QString& table, const QString& condition = QString())
{
    auto& database = modMain::gcnMain();
    if (testsupport::onPostgres()) {
        const QString when = condition.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(condition);
        database.exec(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS"
                                     " $$ BEGIN RAISE EXCEPTION 'no new rows'; END $$")
                          .arg(table));
        database.exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE INSERT ON %1 FOR EACH ROW%2 EXECUTE FUNCTION refuse_%1()")
                          .arg(table, when));
    } else {
        const QString when = condition.isEmpty() ? QString() : QStringLiteral(" WHEN %1").arg(condition);
        database.exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE INSERT ON %1%2 BEGIN SELECT RAISE(ABORT, 'no new rows'); END")
                          .arg(table, when));
    }
}

// Makes the database refuse every deletion from the table.
inline void refuseDeletes(const QString& table)
{
    auto& database = modMain::gcnMain();
    if (testsupport::onPostgres()) {
        database.exec(QStringLiteral("CREATE FUNCTION refuse_delete_%1() RETURNS trigger LANGUAGE plpgsql AS"
                                     " $$ BEGIN RAISE EXCEPTION 'no deletions'; END $$")
                          .arg(table));
        database.exec(QStringLiteral("CREATE TRIGGER refused_delete_%1 BEFORE DELETE ON %1 FOR EACH ROW "
                                     "EXECUTE FUNCTION refuse_delete_%1()")
                          .arg(table));
    } else {
        database.exec(QStringLiteral("CREATE TRIGGER refused_delete_%1 BEFORE DELETE ON %1 "
                                     "BEGIN SELECT RAISE(ABORT, 'no deletions'); END")
                          .arg(table));
    }
}

} // namespace stafftest
