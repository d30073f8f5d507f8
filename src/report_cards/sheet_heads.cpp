/*
 * Rewrites the head and lines of a mark sheet for whichever pair of tables the caller names. A
 * save calls replaceSheetLines first, which clears the old lines and settles the sheet's id, then
 * writeSheetHead with that id, and writes its new lines last; the caller's transaction holds these
 * steps together. Table and column names become part of the SQL text, so they pass through
 * checkedIdentifier, while values are bound.
 */
#include "report_cards/sheet_heads.h"

#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/sql_dialect.h"

namespace report_cards {

QVector<db::NamedCodes> sheetHeadCodes(int classId, const QString& division, int termId, int examTypeId,
                                       std::optional<int> subjectId)
{
    QVector<db::NamedCodes> codes{{QStringLiteral("Classes"), {classId}},
                                  {QStringLiteral("Division"), {division.trimmed()}},
                                  {QStringLiteral("Terms"), {termId}},
                                  {QStringLiteral("ExamTypes"), {examTypeId}}};
    if (subjectId)
        codes.append({QStringLiteral("Subjects"), {*subjectId}});
    return codes;
}

int idOfSheetSavedAgain(db::Database& database, const QString& heads, std::optional<int> storedId,
                        qlonglong largestId)
{
    // With sheets 5, 8 and 12 stored, saving 12 again gives 9 and saving 5 again gives 13.
    return storedId ? db::nextIdReplacing(database, heads, QStringLiteral("MarkID"), largestId, *storedId)
                    : db::nextId(database, heads, QStringLiteral("MarkID"), largestId);
}

SheetLines replaceSheetLines(db::Database& database, const QString& heads, const QString& lines,
                             std::optional<int> storedId, const QVariantList& subjects, qlonglong largestId)
{
    SheetLines written;
    if (storedId)
        written.keptSubjects =
            db::deleteReplacedRowsButGone(database, lines, QStringLiteral("nSubjectID"), QStringLiteral("Subjects"),
                                          QStringLiteral("MarkID = ?"), {*storedId}, subjects);
    // Kept lines still carry the old MarkID, so the sheet must keep it too or they would lose
    // their head. Lines are kept only when storedId has a value, so reading it here is valid.
    written.markId = written.keptSubjects.isEmpty() ? idOfSheetSavedAgain(database, heads, storedId, largestId)
                                                    : *storedId;
    return written;
}

void takeOutSheetLines(db::Database& database, const QString& lines, int markId, const QList<int>& subjects,
                       const QString& subjectColumn)
{
    // With no subjects nothing is deleted and no change is announced.
    if (subjects.isEmpty())
        return;
    database.exec(QStringLiteral("DELETE FROM %1 WHERE MarkID = ? AND %2 IN %3")
                      .arg(db::checkedIdentifier(lines), db::checkedIdentifier(subjectColumn),
                           database.dialect().numberList()),
                  {markId, db::numberListValue(subjects)});
    database.announceChange(lines);
}

void writeSheetHead(db::Database& database, const QString& heads, std::optional<int> storedId, int markId,
                    const QStringList& keyColumns, const QVariantList& keyValues, const QStringList& columns,
                    const QVariantList& values)
{
    const QString table = db::checkedIdentifier(heads);
    if (!storedId) {
        // Names and bound values must run in the same order: MarkID, the key columns, then the
        // others. Each value list must be as long as its column list.
        QStringList names{QStringLiteral("MarkID")};
        for (const QString& column : keyColumns + columns)
            names << db::checkedIdentifier(column);
        const QStringList marks(names.size(), QStringLiteral("?"));
        database.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      QVariantList{markId} + keyValues + values);
        return;
    }
    // The key columns are left out on purpose, so keyColumns and keyValues go unused here. The new
    // id is bound first and the stored one last: moving sheet 5 to 13 binds 13, the values, then
    // 5.
    QStringList assignments{QStringLiteral("MarkID = ?")};
    for (const QString& column : columns)
        assignments << QStringLiteral("%1 = ?").arg(db::checkedIdentifier(column));
    database.exec(QStringLiteral("UPDATE %1 SET %2 WHERE MarkID = ?").arg(table, assignments.join(QStringLiteral(", "))),
                  QVariantList{markId} + values + QVariantList{*storedId});
}

} // namespace report_cards
