#pragma once

#include "platform/db/code_references.h"
#include "platform/db/stored_keys.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <optional>
#include <utility>

namespace db {

class Database;

// An entry made with the key of a gone one becomes the entry that the rows
// still naming that key name, in whatever form they keep it: the upgrade and
// Scan Again write a gone key in one spelling (as most of its rows spelled
// it), which need not be the one the office types, and a row written past
// the program may keep any other ('r' or 'R ' for division R, '009 ' for
// member of staff 9). So such rows are found by the rule of stored_keys.h,
// told to the office before the entry is stored, and, once it agrees, written
// in the entry's spelling in the transaction storing the entry: from then on
// they name it exactly, as every reader compares.

// The forms a text column holding at most `length` characters may keep the
// key in by the rule (`key` as rows store it for the entry): with blanks
// around it and noughts before it where the column names a list numbered by
// whole numbers, else with trailing blanks and a to z in either case; the
// key's own spelling among them. None where the forms would be more than a
// search through the column's index is worth, or the column has no limit.
std::optional<QStringList> formsOfKey(const KeyReading& reading, const QString& key, int length);

// The rows of one reference naming one entry's key, by the forms they keep.
struct RowsInForms {
    CodeReference reference;
    KeyReading reading;
    // What rows store for the entry (storedKeyOfEntry).
    QVariant spelling;
    // The forms found, the spelling among them where rows keep it.
    QVariantList forms;
};

// The rows of every reference to the list `codeTable` (those the program
// registers and those the schema keeps) naming each of `keys` (entries'
// keys, as typed or stored) by the rule, by the key as given (its text): one
// statement for every reference and key, each reference searched through its
// column's index for the forms of the keys, or its distinct keys read whole
// where those forms are too many. Read as the connection sees the rows: a
// caller acting on the answer holds each key's lock (codeLockName) first.
QHash<QString, QVector<RowsInForms>> rowsNamingKeys(Database& database, const QString& codeTable,
                                                     const QVariantList& keys);

// The one statement rowsNamingKeys reads the forms by, for a look at how the
// database reads it.
BoundQuery rowsNamingKeysQuery(Database& database, const QString& codeTable, const QVariantList& keys);

// Those rows as a deletion's refusal names them (codeUsersInWords): each
// kind with up to three of its rows; empty where there are none.
QStringList rowsInFormsInWords(Database& database, const QVector<RowsInForms>& rows);

// The rows of one reference among them: a condition over alias r, with its
// values.
BoundQuery rowsInFormsCondition(const RowsInForms& rows);

// Writes those rows in the entry's spelling, inside the caller's transaction
// once the entry is stored. A row that would then repeat a row stored once
// keeps its form, as the upgrade leaves such a row, and the list of rows
// naming deleted entries shows it. Announces each table written; gives the
// rows written.
int respellRowsInForms(Database& database, const QVector<RowsInForms>& rows);

// What the office is asked before an entry (`entry` in words: "division
// \"C\"", "member of staff 9") is made that rows name: "Rows still name the
// division \"C\", which was deleted: <rows>. Saved, the new division \"C\" is
// the one they name. Save it?"
QString namingRowsQuestion(const QString& entry, const QStringList& rows);

// The same for entries made at once (each in words, with its rows in words),
// `entries` in words ("book copies"): the rows the office agrees to, as a
// save compares them the next time, and the question. One entry is asked
// about as above.
struct NamingRowsQuestion {
    QStringList rows;
    QString question;
};
NamingRowsQuestion namingRowsQuestion(const QVector<std::pair<QString, QStringList>>& named, const QString& entries);

} // namespace db
