#pragma once

#include "platform/db/code_references.h"
#include "platform/db/database_fwd.h"

#include <QSet>
#include <QString>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

// A mark sheet saved again over its stored head. The head keeps the class,
// division, term and the other keys it was found by, and a key gone under an
// earlier release cannot be written anew (the schema refuses it), only kept
// by the row holding it: the stored head is updated in place.
namespace report_cards {

// The codes a sheet's head names and keeps as they stand (its class,
// division, term and assessment type, and the subject of a sheet of one
// subject): a sheet's save takes their locks (db::lockNamedCodes) first,
// before its own, and finds its stored head after them. The list's mend of
// heads naming one of them gone takes that code's lock alone first: the save
// then finds the head as the mend left it, never a head the mend is moving.
QVector<db::NamedCodes> sheetHeadCodes(int classId, const QString& division, int termId, int examTypeId,
                                       std::optional<int> subjectId = std::nullopt);

// The id a sheet saved again takes when its stored head is counted as gone:
// the largest id of the other sheets plus one (a sheet that held the largest
// gets it back), taken under db::nextId's lock; db::nextId's own for a new
// sheet.
int idOfSheetSavedAgain(db::Database& database, const QString& heads, std::optional<int> storedId,
                        qlonglong largestId);

// The stored lines (table `lines`) of a sheet saved again go, but those
// naming a subject gone under an earlier release that the lines written
// (`subjects`) keep: the schema refuses such a line anew, so it is written
// again in place. The id the sheet takes then: its own while such a line
// stays, else idOfSheetSavedAgain's.
struct SheetLines {
    int markId = 0;
    // The subjects of the lines kept in place, as texts.
    QSet<QString> keptSubjects;
};
SheetLines replaceSheetLines(db::Database& database, const QString& heads, const QString& lines,
                             std::optional<int> storedId, const QVariantList& subjects, qlonglong largestId);

// Takes the lines of `subjects` out of the sheet `markId` (table `lines`,
// columns MarkID and `subjectColumn`), inside the caller's transaction: a
// line of a subject gone under an earlier release, taken out by the user, goes.
void takeOutSheetLines(db::Database& database, const QString& lines, int markId, const QList<int>& subjects,
                       const QString& subjectColumn = QStringLiteral("nSubjectID"));

// Writes a sheet's head under `markId`: a new row of `keyColumns` and
// `columns` (after MarkID) when none is stored; else the stored head, its
// lines gone or moved first, takes `markId` and `columns` in place, its keys
// as they stand.
void writeSheetHead(db::Database& database, const QString& heads, std::optional<int> storedId, int markId,
                    const QStringList& keyColumns, const QVariantList& keyValues, const QStringList& columns,
                    const QVariantList& values);

} // namespace report_cards
