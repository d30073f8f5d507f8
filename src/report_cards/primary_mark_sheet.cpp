#include "report_cards/primary_mark_sheet.h"

#include "assessment/level_sections.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "report_cards/line_codes.h"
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
    return value.isNull() ? QString() : trimPrimaryBlanks(value.toString());
}

// The trimmed other names and one blank, then the trimmed surname; a part
// that is not stored gives nothing.
QString teacherName(const QVariant& otherNames, const QVariant& surname)
{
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

struct PrimarySchoolHeads {
    QString principal;
    QString headOfPrimary;
    QString headOfSecondary;
    QString headOfDorms;
};

PrimarySchoolHeads primarySchoolHeads(db::Database& database)
{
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
    head.finish();

    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT d.nSubjectID, s.ssubjectname, d.vComments, d.cGrade, d.cTargetGrade, "
                       "e.Emp_Code, e.Other_Names, e.SurName "
                       "FROM PrimaryMarkDetail d JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                       "LEFT JOIN Employee e ON e.Emp_Code = d.nTeacherID "
                       "WHERE d.MarkID = ? ORDER BY d.nSubjectID"),
        {sheet.markId});
    while (rows.next()) {
        PrimarySheetRow row;
        row.subjectId = rows.value(0).toInt();
        row.subjectName = trimmedPrimaryText(rows.value(1));
        row.comment = trimmedPrimaryText(rows.value(2));
        row.grade = trimmedPrimaryText(rows.value(3));
        row.targetGrade = trimmedPrimaryText(rows.value(4));
        if (!rows.value(5).isNull()) {
            row.teacherCode = rows.value(5).toInt();
            row.teacherName = teacherName(rows.value(6), rows.value(7));
        }
        sheet.rows.append(row);
    }
    return sheet;
}

QVector<PrimarySheetRow> newPrimarySheetRows(db::Database& database, const ReportCardKey& key)
{
    const QVector<CardSubjectRow> subjects = defaultCardSubjects(database, key);
    QVector<PrimarySheetRow> rows = sheetRowsOfCardSubjects<PrimarySheetRow>(subjects);
    // The effort column starts from the subject's target grade.
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].targetGrade = subjects.at(i).targetGrade;
    return rows;
}

int savePrimarySheet(db::Database& database, const ReportCardKey& key, bool formatOne,
                     const PrimarySheetTexts& texts, const QVector<PrimarySheetRow>& rows)
{
    return db::runInTransaction(database, [&] {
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
        const QString dash = QStringLiteral("-");

        QVector<int> teachers;
        for (const PrimarySheetRow& row : rows)
            teachers << row.teacherCode;
        refuseDeletedLineCodes(database, teachers, {}, QStringLiteral("the mark sheet is not saved."));

        // The lines name their head: they go first.
        if (const std::optional<int> storedPrimaryText = findPrimarySheetId(database, key)) {
            database.exec(QStringLiteral("DELETE FROM PrimaryMarkDetail WHERE MarkID = ?"), {*storedPrimaryText});
            database.exec(QStringLiteral("DELETE FROM PrimaryMarkHead WHERE MarkID = ?"), {*storedPrimaryText});
        }
        const int markId = db::nextId(database, kPrimaryHeads, QStringLiteral("MarkID"), std::numeric_limits<qint32>::max());
        database.exec(QStringLiteral("INSERT INTO PrimaryMarkHead (MarkID, nClassID, nDivisionid, nReserved, sAdmnno, "
                                     "Termid, nExamTypeID, vNextTerm, vNextTermB, nYearID, Remark, vDirectorstudies, "
                                     "vHeadDorms, vHeadSchool, vDormsRept, vDirectorRpt, vHeadSchoolRpt) "
                                     "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {markId, key.classId, key.division, key.admnNo, key.termId, key.examTypeId, storedPrimaryText(texts.nextTerm),
                       storedPrimaryText(texts.nextTermBoarders), key.yearId, storedPrimaryText(trimPrimaryBlanks(texts.generalComments)),
                       formatOne ? heads.headOfSecondary : heads.headOfPrimary, heads.headOfDorms, heads.principal, dash,
                       dash, dash});
        if (!rows.isEmpty()) {
            db::PreparedStatement insert = database.prepare(
                QStringLiteral("INSERT INTO PrimaryMarkDetail (MarkID, nSubjectID, vComments, cGrade, cTargetGrade, "
                               "cEffort, nTeacherID) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const PrimarySheetRow& row : rows) {
                const QString comment = trimPrimaryBlanks(row.comment);
                if (formatOne)
                    insert.exec({markId, row.subjectId, comment.isEmpty() ? dash : comment, storedPrimaryText(row.grade),
                                 storedPrimaryText(row.targetGrade), storedPrimaryText(QString()), row.teacherCode});
                else
                    insert.exec({markId, row.subjectId, storedPrimaryText(comment), dash, dash, dash, row.teacherCode});
            }
        }
        database.announceChange(kPrimaryHeads);
        database.announceChange(kPrimaryRows);
        return markId;
    });
}

bool isPrimaryClass(db::Database& database, int classId)
{
    const QVariant level = database.scalar(QStringLiteral("SELECT nLevelID FROM Classes WHERE nclassid = ?"), {classId});
    return level.isValid() && !level.isNull() && level.toInt() == assessment::kPrimaryLevelNumber;
}

} // namespace report_cards
