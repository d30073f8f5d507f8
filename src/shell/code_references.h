#pragma once

#include "platform/db/code_references.h"

#include <QByteArray>
#include <QVector>

namespace shell {

// The staff list (Employee), whom class teachers, teachers' subjects, mark
// sheets, report cards and plans name by a member's code. The columns naming
// a member of staff are registered by the subsystems that own them.
void registerCodeReferences();

// The members of staff a save names by their codes, for
// db::refuseDeletedCodes: a code of 0 (or below) names none, each code once.
db::NamedCodes namedStaff(const QVector<int>& codes);

// The parts of the words messages name rows by (db::registerRowWords), as SQL
// expressions giving text. Each takes its columns whole ("r.tempid", or
// "h.nclassid" inside a look-up of a document's head) and looks a code up by
// its list's key; a code its list no longer holds is named by the list's
// words and the code itself ("class 7"), so that rows naming nothing are
// named too.
QByteArray nameInWords(const char* table, const char* key, const char* nameColumn, const char* words,
                       const QByteArray& column);
// A member of staff by their other names and surname (their short name when
// neither is stored), named by the code as a number or as text digits.
QByteArray staffInWords(const QByteArray& column);
QByteArray staffInWordsOfText(const QByteArray& column);
// A date as the office reads it: 03/04/2025.
QByteArray dateInWords(const QByteArray& column);
// A document by its number and date: "no. 12 of 03/04/2025".
QByteArray numberAndDateInWords(const QByteArray& number, const QByteArray& date);

// db::registerRowWords with the window where the office changes the rows
// given by its menu item's control name ("mnuSetupClassSub" for "Setup,
// Class - Subjects"); nullptr where no window of the program changes them
// (rows the program collecting the fees writes).
void registerRowWords(const char* table, const QByteArray& expression, db::RowWordsForm form, const char* menuItem);
void registerRowWordsOf(const char* table, const char* column, const QByteArray& expression, db::RowWordsForm form);
// A document's lines (a sheet's, an order's, a visit's) named by their head:
// `headWords` over the head's row (alias h), the head whose `headKey` the
// line's `linesKey` holds, in the head's window; and the lines of a head that
// is gone by `ownWords` (their item, their subject).
void registerLineWords(const char* lines, const char* linesKey, const char* head, const char* headKey,
                       const QByteArray& headWords, db::RowWordsForm form, const QByteArray& ownWords,
                       const char* menuItem);
// A document kept by its number (`key`) and `date`, "no. 12 of 03/04/2025",
// and its lines by it (registerLineWords).
void registerDocumentWords(const char* head, const char* key, const char* date, const char* lines,
                           const char* linesKey, const QByteArray& ownWords, const char* menuItem);

} // namespace shell
