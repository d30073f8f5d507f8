/*
 * Handles the teacher, comment and subject codes that the lines of a sheet or card name, around a
 * save. The save first takes its locks with lockLineCodes, then reads what is stored with
 * storedLineCodes, and hands that to refuseDeletedLineCodes so that codes already on the lines are
 * kept. shownComment and writtenCommentId are opposite directions of one translation, from stored
 * id to shown text and back, and both rely on the wording of db::goneCodeName for a comment that
 * is gone.
 */
#include "report_cards/line_codes.h"

#include "platform/db/code_references.h"
#include "report_cards/stored_text.h"

#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "shell/code_references.h"

namespace report_cards {

StoredLineCodes storedLineCodes(db::Database& database, const QString& lines, std::optional<int> markId,
                                const QString& commentColumn, const QString& teacherColumn)
{
    StoredLineCodes stored;
    if (!markId)
        return stored;
    // A column that is not given is selected as NULL, so the four values of a row keep their
    // positions whichever columns the caller names.
    const auto columnOrNone = [](const QString& column) {
        return column.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("r.") + db::checkedIdentifier(column);
    };
    // The left join keeps lines whose subject has no row in Subjects; an inner join would drop the
    // very lines that goneSubjects has to report.
    const db::QueryRows rows = database.readAll(
        QStringLiteral("SELECT %1, %2, CASE WHEN %3 THEN 1 ELSE 0 END, r.nSubjectID FROM %4 r "
                       "LEFT JOIN Subjects s ON s.nsubjectid = r.nSubjectID WHERE r.MarkID = ?")
            .arg(columnOrNone(teacherColumn), columnOrNone(commentColumn),
                 db::goneCodeSql(QStringLiteral("Subjects"), QStringLiteral("s.nsubjectid"), QStringLiteral("r.nSubjectID")),
                 db::checkedIdentifier(lines)),
        {*markId});
    for (const QVariantList& row : rows.rows) {
        // Each distinct value is listed once, as the variant that was read, however many lines
        // name it.
        if (!teacherColumn.isEmpty() && !stored.teachers.contains(row.value(0)))
            stored.teachers << row.value(0);
        if (!commentColumn.isEmpty() && !stored.comments.contains(row.value(1)))
            stored.comments << row.value(1);
        // Trimmed because KeyedRowWriter compares the trimmed text of the key with this set.
        if (row.value(2).toInt() == 1)
            stored.goneSubjects.insert(row.value(3).toString().trimmed());
    }
    return stored;
}

void lockLineCodes(db::Database& database, const QVector<int>& teacherCodes, const QVector<int>& commentIds,
                   const QVector<int>& subjectIds, const QVector<db::NamedCodes>& others)
{
    // Drops the zeros, which name no row to lock; an id given twice is passed on twice.
    const auto keys = [](const QVector<int>& ids) {
        QVariantList named;
        for (const int id : ids)
            if (id != 0)
                named << id;
        return named;
    };
    db::lockNamedCodes(database, QVector<db::NamedCodes>{shell::namedStaff(teacherCodes),
                                                         {QStringLiteral("Comments"), keys(commentIds)},
                                                         {QStringLiteral("Subjects"), keys(subjectIds)}}
                                     + others);
}

void refuseDeletedLineCodes(db::Database& database, const QVector<int>& teacherCodes, const QVector<int>& commentIds,
                            const QString& notSaved, const QVector<db::NamedCodes>& others, const StoredLineCodes& kept)
{
    // The codes the stored lines already name travel with the ones to be checked, so that an old
    // line can be saved again. Subjects are not looked at here unless the caller puts them in
    // `others`.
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
    // An id above 0 without a text means the key was found on the line but not among the comments:
    // id 7 with a null text gives 7 and the gone name of 7, not an empty comment.
    if (const int gone = storedId.toInt(); storedText.isNull() && gone > 0)
        return {gone, db::goneCodeName(QStringLiteral("Comments"), gone)};
    return {storedText.isNull() ? 0 : storedId.toInt(), trimmedText(storedText)};
}

int writtenCommentId(db::Database& database, const QHash<QString, int>& commentIds, const QString& shownText,
                     int storedId, const QString& notSaved)
{
    // The list is asked first and with the text exactly as shown; the tests below see only texts
    // it does not hold.
    if (const auto found = commentIds.constFind(shownText); found != commentIds.cend())
        return found.value();
    // The text must be the gone name of the id the row holds now. If the row shows the name for 7
    // and storedId is 7, then 7 is written back; if storedId has become 9 or 0, the text falls
    // through to the refusal below.
    if (storedId > 0 && shownText == db::goneCodeName(QStringLiteral("Comments"), storedId))
        return storedId;
    if (shownText.trimmed().isEmpty())
        return 0;
    // A gone comment shown that the row no longer holds: the row was given
    // another (or none) since the sheet was read, which this save would undo.
    if (const std::optional<QString> gone = db::keyOfGoneCodeName(QStringLiteral("Comments"), shownText.trimmed()))
        throw db::CodeRefusal(QStringLiteral("The comment %1 no longer exists, and the row showing it was mended since "
                                             "it was read: %2")
                                  .arg(*gone, notSaved));
    // A comment deleted since it was chosen is named by its deletion.
    if (database
            .scalar(QStringLiteral("SELECT 1 FROM DeletedCodes WHERE sCodeTable = ? "
                                   "AND name_key(sCodeName) = name_key(?)"),
                    {QStringLiteral("comments"), shownText.trimmed()})
            .isValid())
        throw db::CodeRefusal(QStringLiteral("The comment \"%1\" was deleted: %2")
                                  .arg(shownText.trimmed(), notSaved));
    // Reached by a text that is neither listed, nor a gone name, nor recorded as deleted; it is
    // written as no comment without a message.
    return 0;
}

} // namespace report_cards
