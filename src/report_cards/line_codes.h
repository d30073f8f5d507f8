#pragma once

#include "platform/db/code_references.h"
#include "platform/db/database_fwd.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

namespace report_cards {

// The members of staff and comments a sheet's or card's stored lines name
// (table `lines`, its column `teacherColumn` and `commentColumn` where given,
// of the sheet `markId`): a save writing those lines again keeps them as they
// stand, gone under an earlier release or not. Nothing for a sheet not stored.
// With them, the subjects gone under an earlier release the lines name
// (column nSubjectID), as texts: the schema refuses such a line anew, so a
// save writing it again updates it in place (KeyedRowWriter::writeInPlace).
// One statement.
struct StoredLineCodes {
    QVariantList teachers;
    QVariantList comments;
    QSet<QString> goneSubjects;
};
StoredLineCodes storedLineCodes(db::Database& database, const QString& lines, std::optional<int> markId,
                                const QString& commentColumn = QString(),
                                const QString& teacherColumn = QStringLiteral("nTeacherID"));

// First in a sheet's or card's save, before any lock of its own: the locks
// of the members of staff, comments and subjects its lines name (0 names
// none), with `others`, taken shared as refuseDeletedLineCodes and the lines'
// replacement take them. The list's mend of lines naming one of them gone
// takes its lock alone first: the save then reads the lines it keeps as the
// mend left them.
void lockLineCodes(db::Database& database, const QVector<int>& teacherCodes, const QVector<int>& commentIds,
                   const QVector<int>& subjectIds, const QVector<db::NamedCodes>& others = {});

// Inside a save's transaction, before the lines of a sheet or card are
// written: keeps the members of staff and the stored comments the lines name
// until the save ends, and refuses (db::CodeRefusal, naming the code and
// ending in `notSaved`) when one of them was deleted at another workstation.
// A teacher code of 0 and a comment of 0 name none. `others` are further
// codes the save names, kept and looked for in the same way.
void refuseDeletedLineCodes(db::Database& database, const QVector<int>& teacherCodes, const QVector<int>& commentIds,
                            const QString& notSaved, const QVector<db::NamedCodes>& others = {},
                            const StoredLineCodes& kept = {});

// The comment a stored line shows, from its CommentID and the comment's
// stored text (null when no stored comment has that key): a comment gone under
// an earlier release is named by its key, which the next save writes again as
// it stands; 0 and an empty text for none.
struct ShownComment {
    int id = 0;
    QString text;
};
ShownComment shownComment(const QVariant& storedId, const QVariant& storedText);

// The comment a line writes: the stored comment of its text (`commentIds`,
// by text), or, for a comment the line shows as gone under an earlier
// release (the words of its stored key `storedId`), that key as it stands;
// 0 for none, and for a text no comment of the list holds. A comment chosen
// from the list and deleted at another workstation since is refused
// (db::CodeRefusal, "...: " + notSaved), never written as no comment.
int writtenCommentId(db::Database& database, const QHash<QString, int>& commentIds, const QString& shownText,
                     int storedId, const QString& notSaved);

} // namespace report_cards
