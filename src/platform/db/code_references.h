#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/db_error.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>

namespace db {

class Database;

// A list the office keeps of codes (book categories, fee types, castes) whose
// rows other tables name by their key, and how a message names one of them.
struct CodeTable {
    QString table;
    QString keyColumn;
    // The column a message shows of the code.
    QString nameColumn;
    // What one code is called in a message: "book category".
    QString words;
    // A key the rows hold when they name no code (0 for "no group"), passed
    // over as a null key is; invalid when every key names a code. A list
    // whose keys are text gives a text here ("" when every key names a code).
    QVariant noCode;
};

// A column whose rows name a code by its key.
struct CodeReference {
    QString table;
    QString column;
    QString codeTable;
    // What the rows are called when they keep a code from being deleted: "titles".
    QString users;
    // A column that names several lists, one for each kind of row (a
    // student's achievement names an art's, a sport's or a discipline
    // level's): only the rows whose kindColumn holds `kind` name this list.
    // Empty when every row names it.
    QString kindColumn;
    QVariant kind;
    // What the column holds where another reference to the same list is
    // called alike ("current class" beside "pupils' placements"): the list of
    // rows naming deleted entries tells their groups apart by it.
    QString role = {};
};

// How a message names the rows of a table that name a code: `expression`, an
// SQL expression over one row (alias r), gives what the school calls it
// ("GRADE 1" for a class subject, through its class), shown after the rows'
// words as "class subjects of GRADE 1, FORM 2" (Of) or "pupils' placements:
// KWAME ASANTE (1001)" (Colon). `window` says where the office changes those
// rows ("Setup, Class - Subjects").
enum class RowWordsForm { Of, Colon };
struct RowWords {
    QString expression;
    RowWordsForm form = RowWordsForm::Of;
    QString window;
};

// Registered once at the program's start, by the subsystems that own the
// tables (names checked as identifiers); the registry is read from then on.
void registerCodeTable(const char* table, const char* keyColumn, const char* nameColumn, const char* words,
                       const QVariant& noCode = QVariant());
void registerCodeReference(const char* table, const char* column, const char* codeTable, const char* users);
// A reference of the rows of one kind only (CodeReference::kindColumn).
void registerCodeReferenceOfKind(const char* table, const char* column, const char* codeTable, const char* users,
                                 const char* kindColumn, const QVariant& kind);
// Gives the reference registered on the column its CodeReference::role.
void registerReferenceRole(const char* table, const char* column, const char* role);
// A column whose rows name a code through a foreign key of the schema, which
// keeps it on every save and deletion: registered for its words only, so that
// a deletion's refusal and the list of rows naming nothing name its rows.
void registerSchemaReference(const char* table, const char* column, const char* codeTable, const char* users);
// How messages name the rows of a table (RowWords), and, where the table's own
// words would name the very code a column names, the rows naming a code through
// that column.
void registerRowWords(const char* table, const char* expression, RowWordsForm form, const char* window);
void registerRowWordsOf(const char* table, const char* column, const char* expression, RowWordsForm form);
// What tells entries of a list apart where their names repeat, in words the
// office knows, registered by the list's subsystem: an SQL expression over one
// row of the list (alias r), "ENG, of the group ENGLISH" for a subject of a
// subject group beside the group itself.
void registerEntryWords(const char* table, const QByteArray& expression);
std::optional<QString> entryWordsOf(const QString& table);
std::optional<CodeTable> registeredCodeTable(const QString& table);
// Every reference registered, in the order of registration (those kept by the
// schema, registered for their words, apart).
QVector<CodeReference> codeReferences();
QVector<CodeReference> schemaReferences();
// The words naming the rows of `table` that name a code through `column`.
std::optional<RowWords> rowWordsOf(const QString& table, const QString& column);
// The reference registered on the column (any case), the program's own
// before one registered for the words of the schema's.
std::optional<CodeReference> referenceOn(const QString& table, const QString& column);
// The reference a foreign key of the schema stands for, by the key's name
// (fk_<table>_<column>, in any case), when that column is registered.
std::optional<CodeReference> referenceOfForeignKey(const QString& constraintName);

// The lock a code's deletion (alone) and every save naming the code (shared)
// take, so that a code is never deleted between a save's check that it is
// stored and the save's commit, nor a save checks it between a deletion's
// check that no row names it and the deletion's commit.
QString codeLockName(const QString& codeTable, const QVariant& key);

// A deletion of a code still named, or a save naming a code deleted meanwhile,
// refused in the user's words.
class CodeRefusal : public DbError {
public:
    explicit CodeRefusal(const QString& words) : DbError(Kind::Other, 0, words) {}
};

// Inside a deletion's transaction: takes the code's lock alone and waits for
// its row, as refuseCodeInUse does, for a deletion that first deletes rows of
// the code's own (a class's divisions of the year, a main subject's
// sub-subjects) and then refuses while others name it.
void holdCodeForDeletion(Database& database, const QString& codeTable, const QVariant& key);

// Inside a deletion's transaction, before the code's row goes: takes the
// code's lock and refuses (CodeRefusal) while a row of a registered or
// schema-kept reference names the code, naming every kind of row and up to
// three of each: "The subject "MATHS" is used by class subjects of GRADE 1,
// FORM 2 and 4 more; teacher subjects of AMA MENSAH: it cannot be deleted."
// A table no reference names passes.
void refuseCodeInUse(Database& database, const QString& codeTable, const QVariant& key);

// The rows of `table` matching `where` (a condition over alias r, with its
// bound values) in the school's words, as a refusal names them: "class
// subjects of GRADE 1, FORM 2 and 4 more", or `users` alone where the table has
// no words registered or none of its rows are named by them.
QString rowsInWords(Database& database, const QString& table, const QString& column, const QString& users,
                    const QString& where, const QVariantList& params);

// Rows of one table matching a condition over alias r, with its values, as
// rowsInWords names them.
struct NamedRows {
    QString table;
    QString column;
    QString where;
    QVariantList params;
};
// rowsInWords for rows of several tables called alike (`users`), each named
// once: "pupils' placements: AMA BOATENG (1003), KOFI MENSAH (1002)".
QString rowsInWords(Database& database, const QString& users, const QVector<NamedRows>& parts);

// rowsInWords for the rows of many keys of one column at once, in one
// statement: `where` (over alias r, with its values) selects the rows of
// them all, `keyOfRow` gives the key a row belongs to. The words of each key
// by the key as text; a key whose rows have no name is left out (its words are
// `users` alone), and so is every key where the table has no words registered.
QHash<QString, QString> rowsInWordsByKey(Database& database, const QString& table, const QString& column,
                                         const QString& users, const QString& keyOfRow, const QString& where,
                                         const QVariantList& params);

// Every kind of row naming the code (registered and schema-kept references),
// each with up to three of its rows, in the words refuseCodeInUse gives;
// empty when no row names it. Read as the connection sees the rows: a caller
// that acts on the answer holds the code's lock (lockName(codeLockName(...)))
// inside its transaction first.
QStringList codeUsersInWords(Database& database, const QString& codeTable, const QVariant& key);

// The one statement that looks up whether rows name the key through each of
// the references: one row of a column each, in their order, non-null where
// a row names it in any form a row may hold its key (stored_keys.h). Each
// look-up is served by the index the naming column begins, or its index on
// the key as read, whatever key the statement is run for.
BoundQuery codeUsersQuery(Database& database, const QVector<CodeReference>& references, const QVariant& key);

// A write refused by a reference the schema declares for naming a code its
// list does not hold, the code known: the refusal says why it is missing in
// the words refuseDeletedCodes gives ("The subject \"MUSIC\" was deleted:
// nothing is saved."). Looked up outside any
// transaction, once the refused work has rolled back; a failure to look it
// up leaves the refusal as it was.
void tellWhyCodeIsMissing(Database& database, DbError& error);

// Why a deletion was refused for the rows naming what it deletes, in the
// user's words: a CodeRefusal's text, or a reference of the schema's refusal
// (in the list's words when the column is registered); empty for any other
// failure.
QString deletionRefusalReason(const std::exception& error);

// The codes of one table that a save names.
struct NamedCodes {
    QString codeTable;
    QVariantList keys;
    // The keys the stored rows this save writes again hold already: one of
    // them that is gone (a row kept from an earlier release, or left naming
    // nothing then) is saved again as it stands.
    QVariantList kept = {};
    // The words the user sees for a key where they are not its list's name
    // (a teacher's short name in a timetable cell), by the key as text: a
    // refusal names the key by them.
    QHash<QString, QString> keyWords = {};
    // The keys are typed codes that may name no entry (a class teacher's
    // code, stored as typed): a key the list never held passes, and only one
    // the record of deleted codes holds (DeletedCodes, EarlierGoneCodes, and
    // MendedGoneCodes: keys whose rows the list mended while no entry held
    // them), read by the rule of stored keys, is refused, unless kept.
    bool mayNameNoEntry = false;
};

// Inside a save's transaction, before the rows naming the codes are written:
// takes every code's lock shared and refuses (CodeRefusal) when one of them is
// not stored, unless the save's own stored rows hold it already (kept), saying
// why and then `notSaved` ("the title is not saved."): "The book category 3
// was deleted: " for a code deleted through the program since (here or at
// another workstation, which the note of its deletion does not tell), "The
// book category 3 no longer exists: " for one that went while rows still
// named it (under an earlier release), "The book category 3 does not exist: "
// for one never stored. Null keys name nothing and are passed over.
void refuseDeletedCodes(Database& database, const QVector<NamedCodes>& codes, const QString& notSaved);
// The locks refuseDeletedCodes takes for the codes (each shared, in the order
// of their names), for a save that writes again rows naming codes: taken
// before any lock of its own and before it reads the stored rows whose codes
// it keeps. The list's mend of rows naming a gone code takes that code's lock
// alone first, then its kind's own locks (a class's subjects, a division's
// class teacher, a month's attendance): a save taking the same locks in the
// same order takes turns with it, never waiting on it while holding what it
// waits for, and reads the rows it keeps as the mend left them.
void lockNamedCodes(Database& database, const QVector<NamedCodes>& codes);
// The names of those locks, each once, for a save that takes them with others.
QStringList codeLockNames(const QVector<NamedCodes>& codes);

// The same, the keys the save's own stored rows hold (NamedCodes::kept, one
// list for each of `codes`, in their order) read by `readKept` only when a
// code named is not stored: a save whose codes all exist reads none of them.
using KeptCodesReader = std::function<QVector<QVariantList>()>;
void refuseDeletedCodes(Database& database, const QVector<NamedCodes>& codes, const QString& notSaved,
                        const KeptCodesReader& readKept);

// The distinct values of `column` in the stored rows of `table` matching
// `where` (with its bound values): the keys a save replacing those rows may
// keep (NamedCodes::kept).
QVariantList storedCodes(Database& database, const QString& table, const QString& column, const QString& where,
                         const QVariantList& params);

// The codes one row of `table` about to be written names through the columns
// registered as references, with the values `stored` holds of the same
// columns as those it may keep.
QVector<NamedCodes> codesOfRow(const QString& table, const QStringList& columns, const QVariantList& values,
                               const QVariantList& stored = {});
// refuseDeletedCodes for one row of `table` about to be written: the codes
// its values name through the columns registered as references. Columns no
// reference is registered on are passed over. `stored`, given for a row
// written again, holds the row's stored values of the same columns: a value
// the row holds already is kept as it stands.
void refuseDeletedCodesOfRow(Database& database, const QString& table, const QStringList& columns,
                             const QVariantList& values, const QString& notSaved, const QVariantList& stored = {});
// refuseDeletedCodesOfRow for the stored row of `table` whose `keyColumn` holds
// `key`, written again: the values it holds now are read and kept.
void refuseDeletedCodesOfStoredRow(Database& database, const QString& table, const QStringList& columns,
                                   const QVariantList& values, const QString& notSaved, const QString& keyColumn,
                                   const QVariant& key);

} // namespace db
