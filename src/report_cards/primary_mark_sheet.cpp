/*
 * Reads, proposes and replaces a student's primary mark sheet, which is one head row with a detail
 * line per subject. Loading finds the head by the card key and then its lines by MarkID; when no
 * sheet is stored, the caller can take rows derived from the class's subjects instead. Saving is
 * one transaction: refusals, locks and reads come first, then the old lines go, the head is
 * written and the new lines follow under its id. The chosen format decides which entries are
 * stored and which become a dash.
 */
#include "report_cards/primary_mark_sheet.h"

#include "assessment/level_sections.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "report_cards/line_codes.h"
#include "report_cards/sheet_heads.h"
#include "report_cards/sheet_subject_rows.h"

#include <QSqlQuery>
#include <limits>

namespace report_cards {

namespace {

const QString kPrimaryHeads = QStringLiteral("PrimaryMarkHead");
const QString kPrimaryRows = QStringLiteral("PrimaryMarkDetail");

// Blanks off both ends; line breaks of a multi-line text stay.
QString trimPrimaryBlanks(const QString& text)
{
    // The bounds test keeps a text of nothing but blanks from running past its end; it comes out
    // empty. A newline counts as a space for isSpace, hence its own test: blank, a, blank,
    // newline, blank becomes a, blank, newline.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).isSpace() && text.at(first) != QLatin1Char('\n'))
        ++first;
    while (last > first && text.at(last - 1).isSpace() && text.at(last - 1) != QLatin1Char('\n'))
        --last;
    return text.mid(first, last - first);
}

QString trimmedPrimaryText(const QVariant& value)
{
    // A NULL column gives a null text, so the readers below need no test of their own.
    return value.isNull() ? QString() : trimPrimaryBlanks(value.toString());
}

// The trimmed other names and one blank, then the trimmed surname; a part
// that is not stored gives nothing.
QString teacherName(const QVariant& otherNames, const QVariant& surname)
{
    // Other names "A " and surname "B" give "A B". With no surname stored, the joining blank stays
    // at the end.
    QString name;
    if (!otherNames.isNull())
        name = trimPrimaryBlanks(otherNames.toString()) + QLatin1Char(' ');
    if (!surname.isNull())
        name += trimPrimaryBlanks(surname.toString());
    return name;
}

// A text as stored: never null, so an empty cell is stored as an empty text.
QString storedPrimaryText(const QString& text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// The trimmed names from the school's record. A save stores the names themselves in the sheet
// head, not a link to that record.
struct PrimarySchoolHeads {
    QString principal;
    QString headOfPrimary;
    QString headOfSecondary;
    QString headOfDorms;
};

PrimarySchoolHeads primarySchoolHeads(db::Database& database)
{
    // With several records the lowest schoolid decides. Without one this throws, which ends a save
    // before its stored lines are touched.
    QSqlQuery row = database.exec(
        QStringLiteral("SELECT prnc_name, HOPName, HOSName, HODName FROM SchoolInfo ORDER BY schoolid LIMIT 1"));
    if (!row.next())
        throw db::DbError::noCurrentRow();
    return {trimmedPrimaryText(row.value(0)), trimmedPrimaryText(row.value(1)), trimmedPrimaryText(row.value(2)),
            trimmedPrimaryText(row.value(3))};
}

} // namespace

std::optional<int> findPrimarySheetId(db::Database& database, const ReportCardKey& key)
{
    const QVariant id = database.scalar(
        QStringLiteral("SELECT MarkID FROM PrimaryMarkHead WHERE ") + cardKeyCondition(),
        cardKeyValues(key));
    // No matching head and a NULL id both count as no stored sheet.
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

std::optional<PrimarySheet> findPrimarySheet(db::Database& database, const ReportCardKey& key)
{
    QSqlQuery head = database.exec(
        QStringLiteral("SELECT MarkID, Remark, vNextTerm, vNextTermB FROM PrimaryMarkHead "
                       "WHERE ") + cardKeyCondition(),
        cardKeyValues(key));
    if (!head.next())
        return std::nullopt;
    PrimarySheet sheet;
    sheet.markId = head.value(0).toInt();
    sheet.texts.generalComments = trimmedPrimaryText(head.value(1));
    sheet.texts.nextTerm = trimmedPrimaryText(head.value(2));
    sheet.texts.nextTermBoarders = trimmedPrimaryText(head.value(3));
    // The head's values are all copied by now, so its result is released before the next query
    // runs on the same database.
    head.finish();

    // The left joins keep a line whose subject or teacher no longer exists. An inner join would
    // leave it out of the rows, and a save made from those rows would then lose it.
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT d.nSubjectID, s.ssubjectname, d.vComments, d.cGrade, d.cTargetGrade, "
                       "e.Emp_Code, e.Other_Names, e.SurName, s.nsubjectid, d.nTeacherID "
                       "FROM PrimaryMarkDetail d LEFT JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                       "LEFT JOIN Employee e ON e.Emp_Code = d.nTeacherID "
                       "WHERE d.MarkID = ? ORDER BY d.nSubjectID"),
        {sheet.markId});
    while (rows.next()) {
        PrimarySheetRow row;
        row.subjectId = rows.value(0).toInt();
        // A subject gone under an earlier release is named by its key; the
        // line is saved again as it stands.
        row.subjectGone = setStoredLineSubject(row, rows.value(8), rows.value(1));
        row.comment = trimmedPrimaryText(rows.value(2));
        row.grade = trimmedPrimaryText(rows.value(3));
        row.targetGrade = trimmedPrimaryText(rows.value(4));
        // Takes the code on the line as well as the joined Emp_Code, which is NULL when nobody on
        // the staff has that code.
        setStoredLineTeacher(row, rows.value(9), rows.value(5), teacherName(rows.value(6), rows.value(7)));
        sheet.rows.append(row);
    }
    return sheet;
}

QVector<PrimarySheetRow> newPrimarySheetRows(db::Database& database, const ReportCardKey& key)
{
    const QVector<CardSubjectRow> subjects = defaultCardSubjects(database, key);
    // The loop below pairs the two lists by index, so it relies on this call giving one row per
    // subject in the same order.
    QVector<PrimarySheetRow> rows = sheetRowsOfCardSubjects<PrimarySheetRow>(subjects);
    // The effort column starts from the subject's target grade.
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].targetGrade = subjects.at(i).targetGrade;
    return rows;
}

// The given rows are the whole new content of the sheet, not changes to it: a stored line whose
// subject is not among them is gone afterwards, and an empty list leaves a head without lines.
int savePrimarySheet(db::Database& database, const ReportCardKey& key, bool formatOne,
                     const PrimarySheetTexts& texts, const QVector<PrimarySheetRow>& rows)
{
    QVector<int> teachers;
    QVector<int> subjectIds;
    // The same ids as subjectIds, kept as variants because replaceSheetLines takes them in that
    // form.
    QVariantList subjects;
    for (const PrimarySheetRow& row : rows) {
        teachers << row.teacherCode;
        subjectIds << row.subjectId;
        subjects << row.subjectId;
    }
    return db::runInTransaction(database, [&] {
        refuseReplacedCardEntries(database, key.shown, QStringLiteral("the mark sheet is not saved."));
        // Locks the teachers and subjects before refuseDeletedLineCodes checks them. In the other
        // order a code could be deleted between the check and the write.
        lockLineCodes(database, teachers, {}, subjectIds);
        // One save of the sheet at a time: a second workstation saving it waits,
        // then finds and replaces what the first stored.
        db::lockName(database, QStringLiteral("PrimaryMarkHead.sheet.%1/%2/%3/%4/%5/%6")
                                   .arg(key.classId)
                                   .arg(key.division.trimmed().toUpper())
                                   .arg(key.termId)
                                   .arg(key.admnNo.trimmed())
                                   .arg(key.examTypeId)
                                   .arg(key.yearId));
        // Everything the sheet needs is read before the stored sheet goes.
        const PrimarySchoolHeads heads = primarySchoolHeads(database);
        // Fills an empty comment in format I, the three grade columns in format II, and
        // vDormsRept, vDirectorRpt and vHeadSchoolRpt in both.
        const QString dash = QStringLiteral("-");

        // Looked up under the sheet's lock. An id read earlier could belong to a sheet that
        // another save has replaced since.
        const std::optional<int> stored = findPrimarySheetId(database, key);
        // The codes already on the stored sheet are passed along too, since a line whose subject
        // is gone may be saved again.
        refuseDeletedLineCodes(database, teachers, {}, QStringLiteral("the mark sheet is not saved."), {},
                               storedLineCodes(database, kPrimaryRows, stored));

        // The lines name their head: they go first, but those naming a subject
        // gone under an earlier release that the sheet keeps, which stay to be
        // written again in place. The head then takes its id as after its
        // delete, in place, with its keys as they stand; a sheet keeping such
        // a line keeps its id.
        const SheetLines lines =
            replaceSheetLines(database, kPrimaryHeads, kPrimaryRows, stored, subjects, std::numeric_limits<qint32>::max());
        // Can differ from the stored id. If the other sheets reach 41, a sheet stored as 40
        // becomes 42; if it keeps a line of a gone subject, it stays 40.
        const int markId = lines.markId;
        // Names and values are paired by position, six keys and then ten other columns, so a
        // change to one list needs the same change in the other. The stored id finds the row to
        // update and markId is the id it takes. The next-term texts go in as typed; the general
        // comments are trimmed.
        writeSheetHead(database, kPrimaryHeads, stored, markId,
                       {QStringLiteral("nClassID"), QStringLiteral("nDivisionid"), QStringLiteral("sAdmnno"),
                        QStringLiteral("Termid"), QStringLiteral("nExamTypeID"), QStringLiteral("nYearID")},
                       {key.classId, key.division, key.admnNo, key.termId, key.examTypeId, key.yearId},
                       {QStringLiteral("nReserved"), QStringLiteral("vNextTerm"), QStringLiteral("vNextTermB"),
                        QStringLiteral("Remark"), QStringLiteral("vDirectorstudies"), QStringLiteral("vHeadDorms"),
                        QStringLiteral("vHeadSchool"), QStringLiteral("vDormsRept"), QStringLiteral("vDirectorRpt"),
                        QStringLiteral("vHeadSchoolRpt")},
                       {0, storedPrimaryText(texts.nextTerm), storedPrimaryText(texts.nextTermBoarders),
                        storedPrimaryText(trimPrimaryBlanks(texts.generalComments)),
                        formatOne ? heads.headOfSecondary : heads.headOfPrimary, heads.headOfDorms, heads.principal,
                        dash, dash, dash});
        if (!rows.isEmpty()) {
            // Both statements take the same seven values in the same order, MarkID and nSubjectID
            // last, so one list serves either. Reordering the columns of one means reordering the
            // other and the lists below.
            db::PreparedStatement insert = database.prepare(
                QStringLiteral("INSERT INTO PrimaryMarkDetail (vComments, cGrade, cTargetGrade, cEffort, nTeacherID, "
                               "MarkID, nSubjectID) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            db::PreparedStatement update = database.prepare(
                QStringLiteral("UPDATE PrimaryMarkDetail SET vComments = ?, cGrade = ?, cTargetGrade = ?, cEffort = ?, "
                               "nTeacherID = ? WHERE MarkID = ? AND nSubjectID = ?"));
            for (const PrimarySheetRow& row : rows) {
                const QString comment = trimPrimaryBlanks(row.comment);
                const QVariantList values =
                    formatOne ? QVariantList{comment.isEmpty() ? dash : comment, storedPrimaryText(row.grade),
                                             storedPrimaryText(row.targetGrade), storedPrimaryText(QString()),
                                             row.teacherCode, markId, row.subjectId}
                              : QVariantList{storedPrimaryText(comment), dash, dash, dash, row.teacherCode, markId,
                                             row.subjectId};
                // The kept subjects are held as text, so the id is converted for the lookup. Such
                // a line is still in the table; inserting it would store the subject twice.
                if (lines.keptSubjects.contains(QString::number(row.subjectId)))
                    update.exec(values);
                else
                    insert.exec(values);
            }
        }
        // Reached only when all the writes above have succeeded, as a throw skips both
        // announcements.
        database.announceChange(kPrimaryHeads);
        database.announceChange(kPrimaryRows);
        return markId;
    });
}

bool isPrimaryClass(db::Database& database, int classId)
{
    // A class that is not found or has a NULL level is not primary. The level must be equal, so 1
    // and 3 both give false.
    const QVariant level = database.scalar(QStringLiteral("SELECT nLevelID FROM Classes WHERE nclassid = ?"), {classId});
    return level.isValid() && !level.isNull() && level.toInt() == assessment::kPrimaryLevelNumber;
}

} // namespace report_cards
