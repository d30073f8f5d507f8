#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/code_references.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace db {

class Database;

// An entry of a numbered list (a vendor, an item, a member of staff) that a
// window showed the office by its number and its words, as they were when the
// entry was chosen or the stored row was read. A deleted top number is given
// again to the next new entry, so that by the time the window saves, the
// number may belong to another entry than the one the office read.
struct ShownEntry {
    // A list registered with db::registerCodeTable.
    QString codeTable;
    // The key as the entry stores it.
    QVariant key;
    // The words the window showed of it; an entry shown by no words (or by
    // the words of an entry gone, db::goneCodeName) is not compared.
    QString words;
    // An SQL expression over the entry's row (alias e) giving those words,
    // where they are not the list's name column: a member of staff shown by
    // name where the list notes its deletions by short name.
    QString wordsSql = {};
    // A list the program keeps no codes of (the pupils, by admission
    // number), its name column and words given here, with the lock the
    // list's own deletion of the entry takes (taken here shared, in the
    // statement taking the registered entries' locks) and the refusal where
    // no entry holds the key now.
    std::optional<CodeTable> list = {};
    QString lockName = {};
    QString goneRefusal = {};
};

// Inside a save's transaction, before the rows naming the entries are
// written: takes each registered entry's lock shared (as db::lockNamedCodes
// does, which the entry's deletion takes alone) and refuses (CodeRefusal) when a number
// now belongs to another entry than the one the window showed, in words naming
// both, then `notSaved`: "Vendor 4 is now BEST SUPPLIES, no longer TOP as this
// window shows: TOP was deleted and its number given again. Choose the vendor
// again: the invoice is not saved." An entry renamed meanwhile is the same
// entry and passes: the words differ, but no deletion of an entry of the words
// shown is noted for its number. An entry shown by its name that no longer
// exists is refused too ("Vendor 4, TOP, was deleted after this window showed
// it."): a new entry given its number takes no lock of it, and could
// otherwise be stored before the row naming it is written. An entry a stored
// row keeps, gone under an earlier release, is shown by its gone words
// (db::goneCodeName) and passed over. One statement reads every entry's
// words, whatever their number and lists.
void refuseReplacedEntries(Database& database, const QVector<ShownEntry>& entries, const QString& notSaved);

// The entry a window shows and edits itself, by the words it was read with:
// its update is refused as refuseReplacedEntries refuses a row naming it,
// where its number now belongs to another entry. An entry gone and not made
// again is left to the update, and a list not registered with
// db::registerCodeTable is not compared.
void refuseReplacedEditedEntry(Database& database, const QString& table, const QVariant& key,
                               const QString& wordsRead, const QString& notSaved);

// The entry a window's list shows chosen for a column of the row it saves:
// its list (registered with registerCodeTable), its id and the words it was
// shown by (ui::chosenEntriesByColumn).
struct ShownChoice {
    QString codeTable;
    QVariant key;
    QString words;
};
// The entries chosen, by their column in small letters.
using ShownChoices = QHash<QString, ShownChoice>;

// The entries a row about to be written names through its `columns`, as its
// window showed them chosen: a column whose value is another key than the one
// its list shows (a value the window wrote itself) is passed over, and so is
// a list not registered.
QVector<ShownEntry> shownEntriesOfRow(const QStringList& columns, const QVariantList& values,
                                      const ShownChoices& chosen);

// The statement refuseReplacedEntries reads the entries' words by, for a look
// at how the database reads it.
BoundQuery shownWordsQuery(Database& database, const QVector<ShownEntry>& entries);

} // namespace db
