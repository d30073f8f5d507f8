#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace db {

class Database;
class SqlDialect;

// Keys stored in rows are written as their entries spell them and compared
// exactly: the upgrade rewrites, once, every key an earlier release stored in
// another form (spelled_keys.h), and every save writes the entry's spelling.
// What such a form, or a key the office types, names is read by one rule, at
// those boundaries only (the upgrade, typed input, finding by a typed name,
// and the notes of deletions an earlier release wrote):
// - trailing blanks never count ('RLN8  ' is RLN8);
// - text keys compare without regard to case, as the school's first server
//   compared them ('rln7' is RLN7, division 'a' is A);
// - a text naming a list numbered by whole numbers (a staff code kept as
//   text) names the number it spells ('007' and ' 7' are 7);
// - an empty or blank text names nothing, as NULL does.
// Keys compare as numbers where either side holds numbers: a column of
// numbers naming a list whose keys are texts of numbers (a kitchen item's
// code) names the item whose code spells that number.
struct KeyReading {
    bool namingText = false;
    bool listText = false;

    bool byNumber() const { return !(namingText && listText); }
};

// A text column naming a list of text keys (a division, a book copy), and
// one naming a list numbered by whole numbers (a staff code kept as text).
inline constexpr KeyReading kTextNamingTexts{true, true};
inline constexpr KeyReading kTextNamingNumbers{true, false};

// How rows of `table` name `listTable` through `column`, from the two
// columns' types.
KeyReading keyReadingOf(Database& database, const QString& table, const QString& column, const QString& listTable,
                        const QString& listKey);

// How a text column names a list, from the types of the two columns; the
// rows of a list compare with its entries exactly, as written below.

// The key rows store for the list's entry `entry` (the list's key as stored):
// the entry's own spelling; where a text column names a list numbered by
// whole numbers, the digits of its number ('7'); where a column of numbers
// names a list keyed by texts of numbers, that number. NULL for a key no row
// of the column can hold.
QVariant storedKeyOfEntry(const KeyReading& reading, const QVariant& entry);

// The list's key as the rows naming it compare with it, over the list's key
// column: the column, or for a list keyed by texts of numbers that only
// numbers name (kitchen items), the number its text holds, which the list's
// number index holds.
QString entryKeySql(const KeyReading& reading, const QString& column);

// The condition that `namingColumn` names the row of the list whose key
// column is `listColumn` (both SQL expressions), compared exactly: a join
// from the naming rows to their entries served by the list's key index.
QString namesEntryExactlySql(const KeyReading& reading, const QString& namingColumn, const QString& listColumn);

// Where a text column names a list numbered by whole numbers: the number a
// stored key spells as such keys are written ('7', '0'; never '007', ' 7' or
// a number past 18 digits), NULL for any other text; the same in C++.
QString storedNumberSql(const QString& text);
std::optional<qlonglong> storedNumberOf(const QString& stored);

// What an earlier release's forms name, by the rule above: for the upgrade
// that rewrites them, the words of deletions an earlier release noted, and
// the schema files written while every reader read them so.

// The key a row names through `column` (an SQL expression over the row), as
// the list is searched by it: a text key without its trailing blanks in
// upper case; a text naming a list of numbers as the digits it spells without
// leading zeros ('0' for a row naming none), or, where it spells no number,
// as a text key; a column of numbers as it stands. The expression the naming
// column's key index is made on (indexedKey), so that the rows naming one key
// are searched, never walked. An empty text gives ''.
QString namedKeySql(const SqlDialect& dialect, const KeyReading& reading, const QString& column);

// A text key as read (`expression`, an SQL expression): without its trailing
// blanks, its letters a to z in upper case (as textKeyOf).
QString textKeySql(const SqlDialect& dialect, const QString& expression);

// Where keys compare as numbers and the naming column holds text: the number
// a key as namedKeySql gives it spells (`key`, an SQL expression), NULL for
// one spelling none.
QString numberOfKeySql(const QString& key);

// The whole number a stored text spells, as numberSpelledBy reads it (blanks
// around it not counting), NULL for one spelling none: portable SQL over the
// text expression, for words registered before any connection is open.
QString numberSpelledSql(const QString& text);

// The key the rows naming a row of the list compare with, over the list's key
// column: the list's key index is made on it.
QString listKeySql(const SqlDialect& dialect, const KeyReading& reading, const QString& column);

// The condition that `namingColumn` names the row of the list whose key
// column is `listColumn` (both SQL expressions), for a join from the naming
// rows to their entries served by the list's key index.
QString namesEntrySql(const SqlDialect& dialect, const KeyReading& reading, const QString& namingColumn,
                      const QString& listColumn);

// The key a stored value names, as namedKeySql gives it, as text; empty
// where it names nothing (NULL, empty or blank).
QString namedKeyText(const KeyReading& reading, const QVariant& stored);

// What namedKeySql gives for a row naming the list's entry `entry` (the
// list's key as stored): a number where the naming column holds numbers, a
// text otherwise; NULL for a key no row of the column can name.
QVariant namedKeyOfEntry(const KeyReading& reading, const QVariant& entry);

// The text without its trailing blanks (spaces, as SQL's rtrim() takes them).
QString keyWithoutTrailingBlanks(const QString& stored);
// The same with its letters a to z in upper case, as textKeySql.
QString textKeyOf(const QString& stored);
// The whole number a stored text spells, blanks around it not counting:
// none for a text holding anything but digits.
std::optional<qlonglong> numberSpelledBy(const QString& stored);
// Whether a text is digits alone, any number of them.
bool spellsDigitsOnly(const QString& text);

// A statement written by hand (a view of a schema file) with each stored key
// it reads written in place: {STORED NUMBER OF column}, the number a stored
// staff code spells (storedNumberSql); in files written while every reader
// read stored keys by the rule, {KEY OF column}, the key a
// text naming a list of texts names (trailing blanks and case not counting);
// {NUMBERED KEY OF column}, the key a text naming a list numbered by whole
// numbers names ('007' and ' 7' are "7"), which the column's key index holds;
// {NUMBER OF column}, the number that text names (null for none).
QString storedKeysWritten(const SqlDialect& dialect, const QString& sql);

// The index on a naming column's key as namedKeySql reads it: CREATE INDEX
// ... on the key of `column` of `table`, a text column naming a list of texts
// (or a list's own text key) or, `namingNumbers`, a list numbered by whole
// numbers.
QString indexedKeyStatement(const SqlDialect& dialect, const QString& index, const QString& table,
                            const QString& column, bool namingNumbers);

} // namespace db
