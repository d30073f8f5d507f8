#include "report_cards/exam_mark_sheet.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report_cards/sheet_heads.h"
#include "report_cards/stored_sheet_lists.h"
#include "report_cards/typed_marks.h"
#include "shell/mod_main.h"

#include <QSet>
#include <QSqlQuery>
#include <limits>

namespace report_cards {

namespace {

const QString kSheets = QStringLiteral("ExamMarkHDR");
const QString kSheetRows = QStringLiteral("ExamMarkDet");
constexpr qlonglong kLargestMarkId = std::numeric_limits<qint32>::max();

const QString kStudentName = QStringLiteral(
    "COALESCE(s.sinitials, '') || '.' || COALESCE(s.sfirstname, '') || ' ' || COALESCE(s.smiddlename, '') || ' ' "
    "|| COALESCE(s.slastname, '')");

// A stored number in its shortest decimal form; empty for none.
QString numberText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    return QString::number(value.toDouble(), 'g', 15);
}

// A stored grade as the grid shows it: a single space for none.
QString gradeText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral(" ") : value.toString().trimmed();
}

// A text as stored: trimmed, and an empty text rather than none.
QString stored(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

QString examGradeStored(const QString& shown)
{
    return shown == QLatin1String("Nil") ? QStringLiteral("") : stored(shown);
}

} // namespace

SheetScope ExamMarkSelection::scopeOf(const QString& admnNo) const
{
    return {*this, admnNo};
}

db::BoundQuery examSheetSubjectsQuery()
{
    return {QStringLiteral("SELECT s.nsubjectid, s.ssubjectname FROM ClassSubjects cs "
                           "JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                           "JOIN %2 d ON d.classid = cs.nclassid AND d.nyearid = cs.nyearid "
                           "WHERE cs.nyearid = ? AND cs.nclassid = ? AND d.divisionid = ? "
                           "GROUP BY s.nsubjectid, s.ssubjectname ORDER BY %1, s.nsubjectid")
                .arg(modMain::gcnMain().dialect().nameOrder(QStringLiteral("s.ssubjectname")),
                     sheetClassDivisionsSql(kSheets)),
            {}};
}

std::optional<int> findExamMarkSheet(db::Database& database, const ExamMarkSelection& selection)
{
    const QVariant markId = database.scalar(
        QStringLiteral("SELECT MarkID FROM ExamMarkHDR WHERE nClassID = ? AND nDivisionID = ? AND termID = ? "
                       "AND nSubjectID = ? AND nExamTypeID = ? AND nYearID = ?"),
        {selection.classId, selection.division, selection.termId, selection.subjectId, selection.examTypeId,
         selection.yearId});
    if (!markId.isValid() || markId.isNull())
        return std::nullopt;
    return markId.toInt();
}

ExamMarkSheet loadExamMarkSheet(db::Database& database, const ExamMarkSelection& selection)
{
    ExamMarkSheet sheet;
    bool headNamesGoneCode = false;
    {
        QSqlQuery head = database.exec(
            QStringLiteral("SELECT h.MarkID, h.nMaxMark, h.nMinMark, CASE WHEN %1 THEN 1 ELSE 0 END FROM ExamMarkHDR h "
                           "WHERE h.nClassID = ? AND h.nDivisionID = ? AND h.termID = ? AND h.nSubjectID = ? "
                           "AND h.nExamTypeID = ? AND h.nYearID = ?")
                .arg(headNamesGoneCodeSql(QStringLiteral("h"))),
            {selection.classId, selection.division, selection.termId, selection.subjectId, selection.examTypeId,
             selection.yearId});
        if (head.next() && !head.value(0).isNull()) {
            sheet.markId = head.value(0).toInt();
            sheet.maxMark = numberText(head.value(1));
            sheet.minMark = numberText(head.value(2));
            headNamesGoneCode = head.value(3).toInt() == 1;
        }
    }
    const int markId = sheet.markId.value_or(0);
    // Every student of the class division, with the stored row when the
    // sheet has one; the group takes no part. A sheet of a division or
    // assessment type gone under an earlier release lists the pupils of its
    // rows too, moved out of the class division since.
    QString pupils = QStringLiteral("SELECT c.sadmnno FROM StudentClass c "
                                    "WHERE c.nclassid = ? AND c.cdivisionid = ? AND c.nYearID = ?");
    QVariantList params{selection.classId, selection.division, selection.yearId};
    if (headNamesGoneCode) {
        pupils += QStringLiteral(" UNION SELECT r.sAdmnNo FROM ExamMarkDet r WHERE r.MarkID = ?");
        params << markId;
    }
    params << markId;
    QSqlQuery rows = database.exec(
        QStringLiteral("SELECT s.sadmnno, ") + kStudentName
            + QStringLiteral(", d.sAdmnNo, d.nMark, d.examGr, d.termGr, d.attendence, d.YearGr, d.AllExamGr, "
                             "d.AllTermGr, d.AllYearGr "
                             "FROM (%1) c JOIN Students s ON s.sadmnno = c.sadmnno "
                             "LEFT JOIN ExamMarkDet d ON d.MarkID = ? AND d.sAdmnNo = s.sadmnno "
                             "ORDER BY s.sadmnno")
                  .arg(pupils),
        params);
    QSet<QString> listed;
    while (rows.next()) {
        ExamMarkRow row;
        row.admnNo = rows.value(0).toString().trimmed();
        // A student with two class rows of the division is listed once.
        if (listed.contains(row.admnNo))
            continue;
        listed.insert(row.admnNo);
        row.name = rows.value(1).toString();
        if (rows.value(2).isNull()) {
            row.attendance = QStringLiteral("p");
        } else {
            row.name = row.name.trimmed();
            row.mark = numberText(rows.value(3));
            row.examGrade = gradeText(rows.value(4));
            row.termGrade = gradeText(rows.value(5));
            row.attendance = rows.value(6).isNull() ? QStringLiteral("p") : rows.value(6).toString().trimmed();
            row.yearGrade = gradeText(rows.value(7));
            row.examTotalGrade = gradeText(rows.value(8));
            row.termTotalGrade = gradeText(rows.value(9));
            row.yearTotalGrade = gradeText(rows.value(10));
        }
        sheet.rows << row;
    }
    return sheet;
}

int saveExamMarkSheet(db::Database& database, const ExamMarkSelection& selection, double maxMark, double minMark,
                      const QVector<ExamMarkRow>& rows)
{
    return db::runInTransaction(database, [&] {
        refuseReplacedCardEntries(database, selection.shown, QStringLiteral("the mark sheet is not saved."));
        // The codes the head names first, then the sheet's own lock: a head
        // naming one gone under an earlier release is found as the list's
        // mend of it left it, and one the mend gave another is not found.
        db::lockNamedCodes(database, sheetHeadCodes(selection.classId, selection.division, selection.termId,
                                                    selection.examTypeId, selection.subjectId));
        // One save of the sheet at a time: a second workstation saving it waits,
        // then finds and replaces what the first stored.
        db::lockName(database, QStringLiteral("ExamMarkHDR.sheet.%1/%2/%3/%4/%5/%6")
                                   .arg(selection.classId)
                                   .arg(selection.division.trimmed().toUpper())
                                   .arg(selection.termId)
                                   .arg(selection.subjectId)
                                   .arg(selection.examTypeId)
                                   .arg(selection.yearId));
        QSet<QString> given;
        for (const ExamMarkRow& row : rows)
            given.insert(row.admnNo.trimmed());

        // The stored sheet and its rows of students the grid does not show.
        const std::optional<int> oldId = findExamMarkSheet(database, selection);
        QVector<QVariantList> kept;
        if (oldId) {
            QSqlQuery stored = database.exec(
                QStringLiteral("SELECT sAdmnNo, nMark, remark, examGr, termGr, attendence, YearGr, AllExamGr, AllTermGr, "
                               "AllYearGr FROM ExamMarkDet WHERE MarkID = ?"),
                {*oldId});
            while (stored.next()) {
                if (given.contains(stored.value(0).toString().trimmed()))
                    continue;
                QVariantList values;
                for (int column = 0; column < 10; ++column)
                    values << stored.value(column);
                kept << values;
            }
            database.exec(QStringLiteral("DELETE FROM ExamMarkDet WHERE MarkID = ?"), {*oldId});
        }

        // Taken as after the stored head's delete; the head itself is written
        // again in place, its keys (a division gone under an earlier release
        // among them) as they stand.
        const int markId = idOfSheetSavedAgain(database, kSheets, oldId, kLargestMarkId);
        writeSheetHead(database, kSheets, oldId, markId,
                       {QStringLiteral("nClassID"), QStringLiteral("nDivisionID"), QStringLiteral("nSubjectID"),
                        QStringLiteral("termID"), QStringLiteral("nExamTypeID"), QStringLiteral("nYearID")},
                       {selection.classId, selection.division, selection.subjectId, selection.termId,
                        selection.examTypeId, selection.yearId},
                       {QStringLiteral("ngroupid"), QStringLiteral("nMaxMark"), QStringLiteral("nMinMark")},
                       {0, maxMark, minMark});
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO ExamMarkDet (MarkID, sAdmnNo, nMark, remark, examGr, termGr, attendence, YearGr, "
                           "AllExamGr, AllTermGr, AllYearGr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const QVariantList& values : std::as_const(kept))
            insert.exec(QVariantList{markId} + values);
        for (const ExamMarkRow& row : rows) {
            insert.exec({markId, row.admnNo.trimmed(), typedMark(row.mark), QStringLiteral("NONE"),
                         examGradeStored(row.examGrade), stored(row.termGrade), stored(row.attendance),
                         stored(row.yearGrade), stored(row.examTotalGrade), stored(row.termTotalGrade),
                         stored(row.yearTotalGrade)});
            SheetGrades grades;
            grades.term = stored(row.termGrade);
            grades.year = stored(row.yearGrade);
            grades.examTotal = stored(row.examTotalGrade);
            grades.termTotal = stored(row.termTotalGrade);
            UpdateSheetGrades(database, selection.scopeOf(row.admnNo.trimmed()), grades, kSavedSheetScopes);
        }
        database.announceChange(kSheets);
        database.announceChange(kSheetRows);
        return markId;
    });
}

} // namespace report_cards
