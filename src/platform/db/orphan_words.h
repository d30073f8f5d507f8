#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/kept_repeats.h"
#include "platform/db/orphan_rows.h"

#include <QSet>
#include <QString>
#include <QVector>

namespace db {

class Database;

// One group of listed rows naming a key their list no longer holds, told in
// the school's words.
struct OrphanRowsInWords {
    OrphanRows listed;
    // "class subjects of GRADE 1 name the subject 9001, which no longer
    // exists: 1 row": the rows as the registered words name them (the table
    // and column where none are registered), the list's words and the key.
    QString words;
    // How that kind of row is mended, and where: "Mend them in Setup, Class -
    // Subjects: give them a subject that exists, or take them out."
    QString mending;
    // The rows alone ("class subjects of GRADE 1"), what one entry of their
    // list is called ("subject") and the gone key as it is told ("9001", or
    // the name its deletion noted: "\"FRENCH\"").
    QString rows;
    QString listWords;
    QString goneEntry;
    // Rows an upgrade kept in another form of a standing entry's key, which
    // repeat rows stored once (kept_repeats.h): told so, and only taken out.
    std::optional<KeptRepeat> repeat = std::nullopt;
};

// "1 row", "3 rows".
QString rowCountInWords(int rows);

// The notes of the deletions of the keys (as textKeyOf gives them) in any
// list: the list's table, the key, the name noted and 0 for a deletion made
// through the program; the list's table, the key, NULL and 1 for an entry an
// earlier release deleted while rows named it.
BoundQuery deletionNotesStatementOf(Database& database, const QStringList& keys);

// The groups in the school's words, in the order given. A group listed
// without its list (by a schema file that listed only the table, column and
// key) is told with the list its column names.
QVector<OrphanRowsInWords> orphanRowsInWords(Database& database, const QVector<OrphanRows>& groups);

// Every group SchemaOrphans lists, in those words.
QVector<OrphanRowsInWords> listedOrphanRowsInWords(Database& database);

// The tables (in lower case) whose rows make what the list shows of the
// groups: the rows' own tables, the lists they name (whose entries Give
// Another offers, and whose entry made again ends a group), and the tables
// the words of their rows and of their lists' entries read (a line's
// document, a pupil's name). A change of any of them may change the list.
QSet<QString> tablesOrphanGroupsShow(Database& database, const QVector<OrphanRows>& groups);

} // namespace db
