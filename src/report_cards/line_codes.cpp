#include "report_cards/line_codes.h"
#include "report_cards/stored_text.h"

#include "platform/db/kept_rows.h"
#include "shell/code_references.h"

namespace report_cards {

StoredLineCodes storedLineCodes(db::Database& database, const QString& lines, std::optional<int> markId,
                                const QString& commentColumn)
{
    StoredLineCodes stored;
    if (!markId)
        return stored;
    stored.teachers =
        db::storedCodes(database, lines, QStringLiteral("nTeacherID"), QStringLiteral("MarkID = ?"), {*markId});
    if (!commentColumn.isEmpty())
        stored.comments = db::storedCodes(database, lines, commentColumn, QStringLiteral("MarkID = ?"), {*markId});
    return stored;
}

void refuseDeletedLineCodes(db::Database& database, const QVector<int>& teacherCodes, const QVector<int>& commentIds,
                            const QString& notSaved, const QVector<db::NamedCodes>& others, const StoredLineCodes& kept)
{
    db::NamedCodes teachers = shell::namedStaff(teacherCodes);
    teachers.kept = kept.teachers;
    db::NamedCodes comments{QStringLiteral("Comments"), {}, kept.comments};
    for (const int id : commentIds)
        if (!comments.keys.contains(id))
            comments.keys << id;
    db::refuseDeletedCodes(database, QVector<db::NamedCodes>{teachers, comments} + others, notSaved);
}

ShownComment shownComment(const QVariant& storedId, const QVariant& storedText)
{
    if (const int gone = storedId.toInt(); storedText.isNull() && gone > 0)
        return {gone, db::goneCodeName(QStringLiteral("Comments"), gone)};
    return {storedText.isNull() ? 0 : storedId.toInt(), trimmedText(storedText)};
}

int writtenCommentId(const QHash<QString, int>& commentIds, const QString& shownText, int storedId)
{
    const bool goneAsShown = storedId > 0 && shownText == db::goneCodeName(QStringLiteral("Comments"), storedId);
    return commentIds.value(shownText, goneAsShown ? storedId : 0);
}

} // namespace report_cards
