#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/orphan_rows.h"
#include "platform/db/stored_keys.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace db {

class Database;

// How the rows of one reference name a key of their list, as the list of rows
// naming deleted entries compares them: exactly, as every reader of a stored
// key does (stored_keys.h), each comparison with the list's key made through
// the list's key index, and the rows of a key found through the naming
// column's index.
struct ReferenceKeys {
    ScannedReference reference;
    KeyReading reading;
    // The key a row names, over alias r: its column.
    QString named;
    // The rows naming something (no key meaning "none"), of the reference's
    // kind, over alias r, with its values.
    QString naming;
    QVariantList namingParams;
    // The rows naming a key their list does not hold, over alias r, with its values.
    QString where;
    QVariantList params;
};

ReferenceKeys referenceKeysOf(Database& database, const ScannedReference& reference);
// The same for the reference a listed group's rows name their list by: the
// one the scan looks through, else the group's column and list as they stand.
ReferenceKeys referenceKeysOfGroup(Database& database, const OrphanRows& group);

// A listed key as the rows naming it are searched by: the key as they store
// it (a number for a column of numbers); invalid for a key no row of the
// column can hold.
QVariant searchedKeyOf(const ReferenceKeys& keys, const QString& listedKey);

// Whether the reference's list holds the listed key now (an entry made
// again since the list was written), searched through the list's key index;
// the statement that looks, empty for a key no entry can hold.
bool listHoldsKey(Database& database, const ReferenceKeys& keys, const QString& listedKey);
BoundQuery keyHeldStatementOf(Database& database, const ReferenceKeys& keys, const QString& listedKey);

// The references the list looks through, by "table.column" in lower case.
QString referenceKeyOf(const QString& table, const QString& column);

// The statement of a scan looking through one reference: the rows naming a
// key their list does not hold, grouped by the key they store, as the columns
// SchemaOrphans lists (sTable, sColumn, sParentTable, sMissingKey, nRows,
// bTold, bPadded).
BoundQuery scanStatementOf(Database& database, const ScannedReference& reference);

// The rows of `group` among those of its reference (alias r, none where
// empty), found through the naming column's index.
BoundQuery groupRowsOf(Database& database, const ReferenceKeys& keys, const OrphanRows& group, const QString& alias);

// The groups of one reference and how their rows are found.
struct ListedReference {
    ReferenceKeys keys;
    // Keys as stored, with the places of their groups.
    QStringList texts;
    QList<qint64> numbers;
    QHash<QString, QVector<qsizetype>> placesOfKey;
    // Groups whose key no row can hold (no number, in a column of numbers).
    QVector<qsizetype> unnamed;
};

// The groups (by their places) by the reference they name their lists
// through, by referenceKeyOf; a group of a reference no longer looked
// through is left out.
QMap<QString, ListedReference> groupsByReference(Database& database, const QVector<OrphanRows>& groups);
// The rows of the reference naming one of the keys listed as stored, while
// its list still does not hold it, over alias r.
BoundQuery rowsOfListedKeys(Database& database, const ListedReference& listed);
bool hasListedKeys(const ListedReference& listed);
// The statement counting the rows of each key listed as stored while its list
// still does not hold it: the key, then its rows.
BoundQuery countStatementOf(Database& database, const ListedReference& listed);

// How many rows of each group name its key now while its list still does not
// hold it, a statement for each reference the groups name their lists
// through.
QVector<int> rowsNamingNow(Database& database, const QVector<OrphanRows>& groups);

// How many rows the groups hold, a row naming several gone entries counted once.
int distinctRowsOf(Database& database, const QVector<OrphanRows>& groups);
// The statement counting the rows of one table the groups of its references
// (two or more) name, each row once; empty where none has listed keys.
BoundQuery distinctRowsStatementOf(Database& database, const QVector<ListedReference>& references);

} // namespace db
