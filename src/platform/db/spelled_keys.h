#pragma once

#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"

#include <QHash>
#include <QString>
#include <optional>

namespace db {

class Database;

// Earlier releases stored the keys rows name in other forms than their
// entries spell them ('a' for division A, 'RLN8  ' for copy RLN8, '007' for
// employee 7, blanks for none). The upgrade rewrites every such key once, so
// that rows and entries compare exactly from then on (stored_keys.h):
// - a key naming a standing entry by the rule is written as the entry spells
//   it; a key that is one entry's spelling exactly keeps it, even where
//   another entry differs from it only in case or blanks;
// - an empty or blank text is written '' (naming none, as before);
// - the keys naming one gone entry are written one way: as the deletion
//   noted its key, else as most of its rows spell it (without trailing
//   blanks), a staff code as the digits of its number;
// - a row whose rewriting would repeat a row stored once (a unique key of the
//   schema) keeps its key, and the list of rows naming deleted entries lists
//   it.
// Runs inside the caller's transaction (the upgrade's); returns the number of
// rows rewritten.
int spellStoredKeysAsEntries(Database& database);

// The entries of one list by their key as read (textKeyOf), with each
// spelling an entry holds, and the spelling chosen for each gone key.
struct ListSpellings {
    QHash<QString, QStringList> entries;
    QHash<QString, QString> gone;
};

// The spelling a stored key is written in (respelled), or none where it is
// written so already.
std::optional<QString> respelled(const KeyReading& reading, const QString& stored, const ListSpellings& list);

// Writes `spelling` in place of the key `stored` in the rows of the
// reference's column (of its kind), inside the caller's transaction; where
// that would repeat a row stored once, row by row, leaving those that would.
// A refusal of the database undoes only its own statement. Gives the rows
// written.
int rewriteStoredKey(Database& database, const ScannedReference& reference, const QString& stored,
                     const QString& spelling);

} // namespace db
