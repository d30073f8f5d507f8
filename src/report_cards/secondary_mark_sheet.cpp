#include "report_cards/secondary_mark_sheet.h"

#include "assessment/target_grades.h"
#include "platform/db/database.h"
#include "platform/db/kept_rows.h"
#include "platform/db/transaction.h"
#include "report_cards/line_codes.h"
#include "report_cards/sheet_heads.h"
#include "report_cards/sheet_subject_rows.h"

#include <QHash>
#include <QSqlQuery>
#include <limits>

namespace report_cards {

namespace {

const QString kSecondaryHeads = QStringLiteral("SecondaryMarkHeader");
const QString kSecondaryRows = QStringLiteral("SecondaryMarkDetail");
const QString kSecondaryMarkId = QStringLiteral("MarkID");
constexpr qlonglong kLargestSecondaryMarkId = std::numeric_limits<qint32>::max();

std::optional<int> sheetIdOf(db::Database& database, const ReportCardKey& key)
{
    const QVariant id = database.scalar(
        QStringLiteral("SELECT MarkID FROM SecondaryMarkHeader WHERE ") + cardKeyCondition(),
        cardKeyValues(key));
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toInt();
}

// The target grade of each subject of the key's class, term, assessment type
// and year that has one, trimmed.
QHash<int, QString> targetGrades(db::Database& database, const ReportCardKey& key)
{
    QHash<int, QString> grades;
    const assessment::TargetGradeSelection selection{key.classId, key.termId, key.examTypeId, key.yearId};
    for (const assessment::TargetGrade& grade : assessment::TargetGrades::Of(database, selection))
        if (!grade.sno.isNull())
            grades.insert(grade.subjectId, grade.grade.trimmed());
    return grades;
}

} // namespace

std::optional<SecondaryMarkSheet> findSecondaryMarkSheet(db::Database& database, const ReportCardKey& key)
{
    const std::optional<int> markId = sheetIdOf(database, key);
    if (!markId)
        return std::nullopt;
    SecondaryMarkSheet sheet;
    sheet.markId = *markId;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT d.nSubjectID, s.ssubjectname, d.nMark, d.nMaxMark, e.Emp_Code, e.Other_Names, e.SurName, "
                       "s.nsubjectid, d.nTeacherID FROM SecondaryMarkDetail d "
                       "LEFT JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                       "LEFT JOIN Employee e ON e.Emp_Code = d.nTeacherID "
                       "WHERE d.MarkID = ? ORDER BY d.nSubjectID"),
        {sheet.markId});
    while (rows.next()) {
        SecondaryMarkRow row;
        row.subjectId = rows.value(0).toInt();
        // A subject gone under an earlier release is named by its key; the
        // line is saved again as it stands.
        row.subjectGone = setStoredLineSubject(row, rows.value(7), rows.value(1));
        row.mark = rows.value(2).toDouble();
        row.maxMark = rows.value(3).toDouble();
        setStoredLineTeacher(row, rows.value(8), rows.value(4), cardTeacherName(rows.value(5), rows.value(6)));
        sheet.rows.append(row);
    }
    return sheet;
}

QVector<SecondaryMarkRow> newSecondaryMarkSheet(db::Database& database, const ReportCardKey& key)
{
    // The card's subject list is the sheet's: the same subjects and teachers.
    return sheetRowsOfCardSubjects<SecondaryMarkRow>(defaultCardSubjects(database, key));
}

int saveSecondaryMarkSheet(db::Database& database, const ReportCardKey& key, const QVector<SecondaryMarkRow>& rows)
{
    QVector<int> teachers;
    QVector<int> subjectIds;
    QVariantList subjects;
    for (const SecondaryMarkRow& row : rows) {
        teachers << row.teacherCode;
        subjectIds << row.subjectId;
        subjects << row.subjectId;
    }
    return db::runInTransaction(database, [&] {
        refuseReplacedCardEntries(database, key.shown, QStringLiteral("the mark sheet is not saved."));
        lockLineCodes(database, teachers, {}, subjectIds);
        // The stored sheet is looked for under the lock its new id is taken under,
        // so two workstations saving one sheet at once leave one sheet.
        db::lockName(database, kSecondaryHeads + QLatin1Char('.') + kSecondaryMarkId);
        const std::optional<int> stored = sheetIdOf(database, key);
        const QHash<int, QString> grades = targetGrades(database, key);
        refuseDeletedLineCodes(database, teachers, {}, QStringLiteral("the mark sheet is not saved."), {},
                               storedLineCodes(database, kSecondaryRows, stored));

        // The stored lines go, but those naming a subject gone under an
        // earlier release that the sheet keeps, written again in place. The
        // head takes its id as after its delete (a sheet that held the largest
        // id gets it back), in place, with its keys as they stand; a sheet
        // keeping such a line keeps its id.
        const SheetLines lines =
            replaceSheetLines(database, kSecondaryHeads, kSecondaryRows, stored, subjects, kLargestSecondaryMarkId);
        const int markId = lines.markId;
        writeSheetHead(database, kSecondaryHeads, stored, markId,
                       {QStringLiteral("nClassID"), QStringLiteral("nDivisionid"), QStringLiteral("sAdmnno"),
                        QStringLiteral("Termid"), QStringLiteral("nExamTypeID"), QStringLiteral("nYearID")},
                       {key.classId, key.division, key.admnNo, key.termId, key.examTypeId, key.yearId},
                       {QStringLiteral("nReserved")}, {0});

        QVector<CardSubjectGrade> cardGrades;
        if (!rows.isEmpty()) {
            db::PreparedStatement insert = database.prepare(
                QStringLiteral("INSERT INTO SecondaryMarkDetail (nMark, nTeacherID, nMaxMark, MarkID, nSubjectID) "
                               "VALUES (?, ?, ?, ?, ?)"));
            db::PreparedStatement update = database.prepare(
                QStringLiteral("UPDATE SecondaryMarkDetail SET nMark = ?, nTeacherID = ?, nMaxMark = ? "
                               "WHERE MarkID = ? AND nSubjectID = ?"));
            for (const SecondaryMarkRow& row : rows) {
                const QVariantList values{row.mark, row.teacherCode, row.maxMark, markId, row.subjectId};
                // A line kept naming a gone subject gives the card no new grade.
                if (lines.keptSubjects.contains(QString::number(row.subjectId))) {
                    update.exec(values);
                    continue;
                }
                insert.exec(values);
                cardGrades.append(CardSubjectGrade{row.subjectId, grades.value(row.subjectId), row.teacherCode});
            }
        }
        writeSecondaryMarkGrades(database, key, cardGrades);
        database.announceChange(kSecondaryHeads);
        database.announceChange(kSecondaryRows);
        return markId;
    });
}

} // namespace report_cards
