#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/code_references.h"
#include "platform/db/orphan_rows.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace db {

class Database;

// What the list of rows naming a gone entry does when the office takes a
// group out: the rows go, or they stay naming none of the list.
enum class OrphanTakeOut { Never, DeleteRows, ClearKey };

// One change of a group of rows by the list, as the kind's own check sees it
// inside the change's transaction, before anything is written: the rows are
// those of `group.table` meeting `rows` (a condition over the table's columns,
// unqualified, with its values); `entry` is the key they are given, invalid
// when they are taken out.
struct OrphanChange {
    OrphanRows group;
    BoundQuery rows;
    QVariant entry;

    // Whether the change gives the rows an entry through `column`.
    bool gives(const char* column) const
    {
        return entry.isValid() && group.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0;
    }
};

// An entry of a list, as the list of rows naming a gone entry offers it.
struct OrphanEntry {
    QVariant key;
    // "MATHS (5)", or the key alone where the name is the key.
    QString words;
    // "MATHS", or the key.
    QString name;
};

// How the office mends the rows of one reference that name a key their list
// no longer holds: in a window of the program that shows such rows, marked,
// and changes them, or from the list itself, which gives every row of the
// group another entry of the same list, or takes them out.
struct OrphanMend {
    // Where and how a window mends them: "Student, Promotion: choose the class
    // and the division marked as no longer existing, ..., then Save". Empty
    // when the list alone mends them.
    QString window;
    // The window's way deletes the rows, with what they hold, where the
    // list's keeps them (a sheet's line of a gone subject and the pupils'
    // marks on it): the list's way is told first, the window's with what it
    // deletes.
    bool windowDeletes = false;
    // The list gives the rows another entry of the list they name.
    bool give = false;
    OrphanTakeOut takeOut = OrphanTakeOut::Never;
    // Tables whose rows name a row taken out, through their reference to its
    // table ("PrimaryMarkDetail"), or through a column no reference is
    // registered on ("m_TopicDetailsDet.nTopicIDHdr"), and go with it: a
    // sheet's lines with the sheet.
    QStringList linesGoWith = {};
    // Columns naming the kind's rows by their own key where no reference is
    // registered on them ("YearPlanComplete.nYearPlanID", a year plan's
    // schedule): beside the registered ones, they follow a row an upgrade
    // kept as repeating another when it is joined to that one.
    QStringList linesJoinedWith = {};
    // Columns the rows keep of the entry beside its key (a lesson's teacher's
    // names), emptied with the key where Take Out leaves the rows naming none.
    QStringList clearedWith = {};
    // The columns that tell one row of the kind from another (the key among them)
    // where no unique key of the schema does (a pupil's sheet of a class,
    // division, term and exam): a row given an entry is refused, in words,
    // where another row holds the entry with the same values in these.
    QStringList identity = {};
    // The kind's own locks and checks (stock never below zero, one class
    // teacher a division), run inside the change's transaction after the
    // list's locks and before its writes; refuses with db::CodeRefusal. It
    // may also write the rows that go with the kind's (a pupil's current
    // class with his placement), in the same transaction.
    std::function<void(Database&, const OrphanChange&)> check = {};
    // Groups of a lower rank are listed, and best mended, first: the rows
    // that keep others from being mended (a division's class teacher before
    // the division's place in its class).
    int rank = 0;
    // Where the program's own windows delete such rows, as the list then does
    // ("Setup, Class - Subjects: the Delete key, then Save"): the list deletes
    // only rows a window deletes, asking first.
    QString deletedIn = {};
    // A column of the rows that keeps, when Take Out leaves them naming none,
    // the words of the entry they named (a returned loan keeps its copy's
    // accession number).
    QString keptWordsColumn = {};
    // Conditions over the rows' columns narrowing which rows of the group
    // Give Another and Take Out change (the open loans are given another
    // copy, the returned ones kept naming none); empty: all of them.
    QString givesRowsWhere = {};
    QString takesOutRowsWhere = {};
    // The entries Give Another offers the group where the kind takes only
    // some of its list (a loan, a copy of the gone copy's title on the
    // shelf): a condition over the columns of the list's table, with its
    // values. Unset: every entry of the list.
    std::function<BoundQuery(Database&, const OrphanRows&)> offered = {};
    // Those rows in the office's words, where the conditions narrow them:
    // the advice says whom each mend changes ("the open loans", "the
    // returned loans").
    QString givesWhich = {};
    QString takesOutWhich = {};
    // What Take Out does to the rows beside leaving them naming none, where
    // it does more (an accounted invoice is marked accounted, closed to
    // changes): its question says so instead of "kept otherwise as they
    // stand".
    QString takeOutAlso = {};
    // What Give Another says when rows of the group are left but none of
    // those it changes (open loans checked in meanwhile); "%1" stands for the
    // gone entry ("book copy LN5-2").
    QString noneLeftToGive = {};
    // Where one entry goes to one row only (one copy goes out on one loan):
    // the column that tells the rows apart, and the rows Give Another would
    // change (a condition over the table's columns, unqualified, with its
    // values), each by that column's value and in the office's words, for
    // the office to choose the one given the entry.
    QString givesOneRowBy = {};
    std::function<QVector<OrphanEntry>(Database&, const BoundQuery&)> rowsToChoose = {};
};

// Ranks a group is listed by: most rows first; pupils' places after the
// sheets and assignments of their class (a sheet is best mended while its
// pupils still stand in it); last, rows that other rows need (a division's
// place in its class, an entry of a list), refused taking out while needed.
inline constexpr int kPlacementsRank = 1;
inline constexpr int kNeededRowsRank = 2;

// The mends most kinds take, for registerOrphanMend.
// Another entry, or the rows deleted: lines, links, a pupil's hobbies.
OrphanMend givenOrDeleted(int rank = 0);
// Another entry, or none: a record naming an entry it may go without.
OrphanMend givenOrCleared(int rank = 0);
// Another entry only: rows the office keeps whatever they name (money, history).
OrphanMend givenOnly(int rank = 0);
// Deleted only: the rows of something gone as a whole (a class, a sheet).
OrphanMend deletedOnly(int rank = 0);

// Registered at the program's start by the subsystem owning the rows, for
// the reference on `column` of `table`, or with column "*" for every
// reference of the table that has none of its own.
void registerOrphanMend(const char* table, const char* column, const OrphanMend& mend);
std::optional<OrphanMend> orphanMendOf(const QString& table, const QString& column);
// Every mend registered, by "table.column" (lower case; column "*" for a
// table's own).
QHash<QString, OrphanMend> registeredOrphanMends();

// Rows that hold money or history no window of the program deletes (a loan
// and its fine, a receipt's line, an attendance day, a mark, a stock move):
// the list gives them another entry or keeps them naming none, and never
// deletes them, nor takes them out as the lines of another row. Registered by
// the subsystem owning the table, with what they hold ("loans and their
// fines").
void registerKeptRows(const char* table, const char* holding);
// What the table's rows hold that the list keeps, or nothing.
std::optional<QString> keptRowsOf(const QString& table);
QHash<QString, QString> registeredKeptRows();

// The reference the group's rows name their list by, as registered.
std::optional<CodeReference> orphanReferenceOf(const OrphanRows& group);
// The rows of the group as the office reads them: "class subjects of GRADE 1",
// "pupils' placements (current class): DAN (1004)".
QString orphanGroupInWords(Database& database, const OrphanRows& group);
// The same for many groups, in their order: a statement for the groups of each
// reference, whatever their number.
QVector<QString> orphanGroupsInWords(Database& database, const QVector<OrphanRows>& groups);

// The group's rows: a condition over the columns of its table (unqualified
// when `alias` is empty), with its values.
BoundQuery orphanGroupRows(Database& database, const OrphanRows& group, const QString& alias = QString());

// The entries the group's list holds, by name: those its rows may be given
// (those its kind offers, OrphanMend::offered).
QVector<OrphanEntry> orphanEntries(Database& database, const OrphanRows& group);
// An entry of the group's list as a refusal names it: its list's words and its
// name in quotes ("group \"ARTS\""), or its key.
QString orphanEntryInWords(Database& database, const OrphanRows& group, const QVariant& entry);

// Gives every row of the group `entry`, in one transaction: under the lock of
// the gone key (alone) and the entry's (shared, refused when it went
// meanwhile), after the kind's own check; refused in words (db::CodeRefusal)
// where a row would then repeat one that a unique key allows once. Takes the
// group off the list when no row of it is left. Gives the rows changed.
// With `row`, only the row of the group that the kind's givesOneRowBy column
// tells so is given it. With `entryShownAs`, the name the list offered the
// entry by: refused when its number now belongs to another entry.
int giveOrphanRows(Database& database, const OrphanRows& group, const QVariant& entry, const QVariant& row = QVariant(),
                   const QString& entryShownAs = QString());

// The rows of the group Give Another would change, for the office to choose
// one, where the kind gives an entry to one row only (givesOneRowBy); none
// otherwise.
QVector<OrphanEntry> orphanRowsToChoose(Database& database, const OrphanRows& group);

// How many rows of the group Give Another (`giving`) or Take Out would change
// now: those the kind's conditions narrow them to. A question asks about them
// alone.
int orphanRowsChangedBy(Database& database, const OrphanRows& group, bool giving);
// What Give Another says where none of the group's rows is one it changes.
QString noneLeftToGive(Database& database, const OrphanRows& group);

// Takes the group's rows out as its mend says (deleted with the lines that go
// with them, or left naming none), in one transaction under the same locks
// and checks; a row that other rows still name is refused in words. Gives the
// rows changed.
int takeOutOrphanRows(Database& database, const OrphanRows& group);

} // namespace db
