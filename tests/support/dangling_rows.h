#pragma once

#include "platform/db/code_references.h"
#include "platform/db/database.h"

#include <QString>

// Rows naming keys their list no longer holds, in tables of the tests' own:
// a list of kinds, and rows naming it through a registered reference with
// words, one without, one the schema keeps (registered for its words), one the
// schema alone declares (over a list with no words), and a list of text codes.
namespace testsupport::dangling {

inline void registerWords()
{
    db::registerCodeTable("t_kinds", "nkindid", "sname", "kind");
    db::registerCodeReference("t_things", "nkind", "t_kinds", "things");
    db::registerRowWords("t_things", "r.sname", db::RowWordsForm::Of, "Setup, Things");
    db::registerCodeReference("t_others", "nkind", "t_kinds", "other things");
    db::registerSchemaReference("t_held", "nkind", "t_kinds", "held things");
    db::registerRowWords("t_held", "r.sname", db::RowWordsForm::Colon, "Setup, Held Things");
    db::registerCodeTable("t_codes", "scode", "sname", "code");
    db::registerCodeReference("t_coded", "scode", "t_codes", "coded rows");
    db::registerRowWords("t_coded", "r.sname", db::RowWordsForm::Of, "Setup, Codes");
}

// The tables and their rows: things of ALPHA name the kind 9; three other
// things name it too; BETA and GAMMA, held, name the kind 8; two loose rows
// the place 7; DELTA the code "ZZ " (kept with its blank). The kind 1 exists.
inline void makeRows(db::Database& database)
{
    for (const char* statement :
         {"CREATE TABLE t_kinds (nkindid INTEGER NOT NULL PRIMARY KEY, sname VARCHAR(20))",
          "CREATE TABLE t_places (nplaceid INTEGER NOT NULL PRIMARY KEY)",
          "CREATE TABLE t_things (nid INTEGER NOT NULL PRIMARY KEY, nkind INTEGER, sname VARCHAR(20))",
          "CREATE TABLE t_others (nid INTEGER NOT NULL PRIMARY KEY, nkind INTEGER)",
          "CREATE TABLE t_held (nid INTEGER NOT NULL PRIMARY KEY, nkind INTEGER, sname VARCHAR(20))",
          "CREATE TABLE t_codes (scode VARCHAR(10) NOT NULL PRIMARY KEY, sname VARCHAR(20))",
          "CREATE TABLE t_coded (nid INTEGER NOT NULL PRIMARY KEY, scode VARCHAR(10), sname VARCHAR(20))",
          "INSERT INTO t_kinds (nkindid, sname) VALUES (1, 'ONE')",
          "INSERT INTO t_things (nid, nkind, sname) VALUES (1, 9, 'ALPHA'), (2, 1, 'KEPT')",
          "INSERT INTO t_others (nid, nkind) VALUES (1, 9), (2, 9), (3, 9), (4, NULL)",
          "INSERT INTO t_held (nid, nkind, sname) VALUES (1, 8, 'GAMMA'), (2, 8, 'BETA')",
          "INSERT INTO t_codes (scode, sname) VALUES ('AA', 'FIRST')",
          "INSERT INTO t_coded (nid, scode, sname) VALUES (1, 'ZZ ', 'DELTA'), (2, 'AA', 'KEPT')"})
        database.exec(QString::fromLatin1(statement));
    // A reference the schema declares over rows that name nothing already.
    if (database.driver() == db::Driver::PostgreSQL) {
        database.exec(QStringLiteral("CREATE TABLE t_loose (nid INTEGER NOT NULL PRIMARY KEY, nplace INTEGER)"));
        database.exec(QStringLiteral("INSERT INTO t_loose (nid, nplace) VALUES (1, 7), (2, 7)"));
        database.exec(QStringLiteral(
            "ALTER TABLE t_loose ADD CONSTRAINT fk_t_loose_nplace FOREIGN KEY (nplace) REFERENCES t_places (nplaceid) NOT VALID"));
    } else {
        database.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        database.exec(QStringLiteral("CREATE TABLE t_loose (nid INTEGER NOT NULL PRIMARY KEY, "
                                     "nplace INTEGER REFERENCES t_places (nplaceid))"));
        database.exec(QStringLiteral("INSERT INTO t_loose (nid, nplace) VALUES (1, 7), (2, 7)"));
        database.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
}

} // namespace testsupport::dangling
