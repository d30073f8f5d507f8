#pragma once

#include "platform/db/database.h"
#include "shell/mod_main.h"
#include "support/test_support.h"

#include <QString>

namespace stafftest {

// Makes the database refuse every new row of the table, as a rule of its own
// would: a save whose last statement is that insert then fails halfway.
inline void refuseInserts(const QString& table)
{
    auto& database = modMain::gcnMain();
    if (testsupport::onPostgres()) {
        database.exec(QStringLiteral("CREATE FUNCTION refuse_%1() RETURNS trigger LANGUAGE plpgsql AS"
                                     " $$ BEGIN RAISE EXCEPTION 'no new rows'; END $$")
                          .arg(table));
        database.exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION refuse_%1()")
                          .arg(table));
    } else {
        database.exec(QStringLiteral("CREATE TRIGGER refused_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'no new rows'); END")
                          .arg(table));
    }
}

} // namespace stafftest
