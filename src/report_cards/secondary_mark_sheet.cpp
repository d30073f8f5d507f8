#include "report_cards/secondary_mark_sheet.h"

#include "assessment/target_grades.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report_cards/line_codes.h"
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
        QStringLiteral("SELECT d.nSubjectID, s.ssubjectname, d.nMark, d.nMaxMark, e.Emp_Code, e.Other_Names, e.SurName "
                       "FROM SecondaryMarkDetail d "
                       "JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                       "LEFT JOIN Employee e ON e.Emp_Code = d.nTeacherID "
                       "WHERE d.MarkID = ? ORDER BY d.nSubjectID"),
        {sheet.markId});
    while (rows.next()) {
        SecondaryMarkRow row;
        row.subjectId = rows.value(0).toInt();
        row.subjectName = rows.value(1).toString().trimmed();
        row.mark = rows.value(2).toDouble();
        row.maxMark = rows.value(3).toDouble();
        if (!rows.value(4).isNull()) {
            row.teacherCode = rows.value(4).toInt();
            row.teacherName = cardTeacherName(rows.value(5), rows.value(6));
        }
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
    return db::runInTransaction(database, [&] {
        // The stored sheet is looked for under the lock its new id is taken under,
        // so two workstations saving one sheet at once leave one sheet.
        db::lockName(database, kSecondaryHeads + QLatin1Char('.') + kSecondaryMarkId);
        const std::optional<int> stored = sheetIdOf(database, key);
        const QHash<int, QString> grades = targetGrades(database, key);
        QVector<int> teachers;
        for (const SecondaryMarkRow& row : rows)
            teachers << row.teacherCode;
        refuseDeletedLineCodes(database, teachers, {}, QStringLiteral("the mark sheet is not saved."));

        if (stored) {
            database.exec(QStringLiteral("DELETE FROM SecondaryMarkDetail WHERE MarkID = ?"), {*stored});
            database.exec(QStringLiteral("DELETE FROM SecondaryMarkHeader WHERE MarkID = ?"), {*stored});
        }
        // Taken after the delete: a sheet that held the largest id gets it back.
        const int markId = db::nextId(database, kSecondaryHeads, kSecondaryMarkId, kLargestSecondaryMarkId);
        database.exec(QStringLiteral("INSERT INTO SecondaryMarkHeader (MarkID, nClassID, nDivisionid, nReserved, sAdmnno, "
                                     "Termid, nExamTypeID, nYearID) VALUES (?, ?, ?, 0, ?, ?, ?, ?)"),
                      {markId, key.classId, key.division, key.admnNo, key.termId, key.examTypeId, key.yearId});

        QVector<CardSubjectGrade> cardGrades;
        if (!rows.isEmpty()) {
            db::PreparedStatement insert = database.prepare(
                QStringLiteral("INSERT INTO SecondaryMarkDetail (MarkID, nSubjectID, nMark, nTeacherID, nMaxMark) "
                               "VALUES (?, ?, ?, ?, ?)"));
            for (const SecondaryMarkRow& row : rows) {
                insert.exec({markId, row.subjectId, row.mark, row.teacherCode, row.maxMark});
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
