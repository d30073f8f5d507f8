#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace db {

class Database;

// A save that replaces a set of stored rows (a class's subjects, a teacher's
// classes) may write again a row kept from an earlier release that names a
// code gone since, as it stands; a new row, or a row changed, naming the same
// code may not. For each of `columns`, the values that may be kept
// (NamedCodes::kept): those the set's stored rows (the rows of `table`
// matching `where`, with its bound values) hold in rows written again with the
// same values in every one of `columns`, and that no other row written names.
// `written` holds the rows written, their values in the order of `columns`;
// values compare as trimmed texts. Read inside the save's transaction, after
// its lock and before the stored rows go.
QVector<QVariantList> keptCodesOfRows(Database& database, const QString& table, const QStringList& columns,
                                      const QString& where, const QVariantList& params,
                                      const QVector<QVariantList>& written);

// A save replacing a set of stored rows whose `column` names a code of
// `codeTable` through a reference the schema keeps: a row naming a code gone
// under an earlier release cannot be written anew, only kept with the code it
// holds. Deletes the set's stored rows (those of `table` matching `where`, with
// its bound values) but those naming in `column` a gone code that `written`
// names again, and gives those codes (as trimmed texts): the save updates
// their rows in place and inserts the others. The codes written are locked
// (shared, as refuseDeletedCodes locks them) before the set is read.
QSet<QString> deleteReplacedRowsButGone(Database& database, const QString& table, const QString& column,
                                       const QString& codeTable, const QString& where, const QVariantList& params,
                                       const QVariantList& written);

// The codes of `codeTable` that the stored rows of `table` matching `where`
// (a condition over alias r, with its bound values) name in `column` and that
// no row of the list holds any more (gone under an earlier release), in key
// order; null keys and the list's key for "none" are passed over. A window
// listing the codes to tick shows these beside the list's own, by their words
// (goneCodeName), ticked: the save keeps them while they stay ticked.
QVariantList goneStoredCodes(Database& database, const QString& table, const QString& column,
                             const QString& codeTable, const QString& where, const QVariantList& params);

// What a window shows, where a code's name would stand, for a code a stored
// row names that went under an earlier release: its words and key, "subject
// 9001 - no longer exists".
QString goneCodeName(const QString& codeTable, const QVariant& key);
// The key a text that goneCodeName gives names, if the text is one.
std::optional<QString> keyOfGoneCodeName(const QString& codeTable, const QString& name);
// The same as an SQL expression over `keyExpression`, for a list filled by a
// statement (the words are the program's own, written as a literal).
QString goneCodeNameSql(const QString& codeTable, const QString& keyExpression);
// For a reader that LEFT JOINs the list to the code a row holds in
// `keyExpression`: an SQL condition, true where the join found no row of the
// list (`joinedKeyExpression` null) for a code the row names (not null, nor
// the list's key for "none"), a code gone under an earlier release. The
// statement that reads the rows finds their gone codes with them.
QString goneCodeSql(const QString& codeTable, const QString& joinedKeyExpression, const QString& keyExpression);
// For a reader that LEFT JOINs the list to name the code a row holds in
// `keyExpression`: the name the join found (`nameExpression`), or, where the
// join found no row of the list (`joinedKeyExpression` null) for a code the row
// names (not null, nor the list's key for "none"), the gone code's words.
QString codeNameOrGoneSql(const QString& codeTable, const QString& nameExpression,
                          const QString& joinedKeyExpression, const QString& keyExpression);

} // namespace db
