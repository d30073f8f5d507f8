#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/db_error.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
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
};

// Registered once at the program's start, by the subsystems that own the
// tables (names checked as identifiers); the registry is read from then on.
void registerCodeTable(const char* table, const char* keyColumn, const char* nameColumn, const char* words,
                       const QVariant& noCode = QVariant());
void registerCodeReference(const char* table, const char* column, const char* codeTable, const char* users);
// A reference of the rows of one kind only (CodeReference::kindColumn).
void registerCodeReferenceOfKind(const char* table, const char* column, const char* codeTable, const char* users,
                                 const char* kindColumn, const QVariant& kind);
std::optional<CodeTable> registeredCodeTable(const QString& table);
// Every reference registered, in the order of registration.
QVector<CodeReference> codeReferences();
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
// code's lock and refuses (CodeRefusal) while a row of a registered reference
// names the code: "The book category "FICTION" is used by titles: it cannot
// be deleted." A table no registered reference names passes.
void refuseCodeInUse(Database& database, const QString& codeTable, const QVariant& key);

// What the rows naming the code are called ("class teachers", "stock
// issues"), one entry for each registered column with a stored row naming
// it, in the order of registration; empty when no row names it. Read as the
// connection sees the rows: a caller that acts on the answer holds the code's
// lock (lockName(codeLockName(...))) inside its transaction first.
QStringList codeUsers(Database& database, const QString& codeTable, const QVariant& key);

// The one statement that looks up whether rows name the key through each of
// the references: one row of a column each, in their order, non-null where
// a row names it. Each look-up is served by the index the naming column
// begins, whatever key the statement is run for.
BoundQuery codeUsersQuery(const QVector<CodeReference>& references, const QVariant& key);

// Why a deletion was refused for the rows naming what it deletes, in the
// user's words: a CodeRefusal's text, or a reference of the schema's refusal
// (in the list's words when the column is registered); empty for any other
// failure.
QString deletionRefusalReason(const std::exception& error);

// The codes of one table that a save names.
struct NamedCodes {
    QString codeTable;
    QVariantList keys;
};

// Inside a save's transaction, before the rows naming the codes are written:
// takes every code's lock shared and refuses (CodeRefusal)
// when one of them is no longer stored: "The book category 3 was deleted at
// another workstation: " and `notSaved` ("the title is not saved."). Null keys
// name nothing and are passed over. A missing code that stored rows name
// passes: it was deleted before deletions were refused while named, and a row
// kept from then is saved again as it stands.
void refuseDeletedCodes(Database& database, const QVector<NamedCodes>& codes, const QString& notSaved);

// refuseDeletedCodes for one row of `table` about to be written: the codes
// its values name through the columns registered as references. Columns no
// reference is registered on are passed over.
void refuseDeletedCodesOfRow(Database& database, const QString& table, const QStringList& columns,
                             const QVariantList& values, const QString& notSaved);

} // namespace db
