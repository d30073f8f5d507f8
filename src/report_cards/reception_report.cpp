#include "report_cards/reception_report.h"

#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/report/report_control.h"
#include "shell/report_launch.h"

#include <QSqlQuery>
#include <limits>

namespace report_cards {

namespace {

const QString kReports = QStringLiteral("ReceptionRepHdr");
const QString kReportRows = QStringLiteral("ReceptionRepDet");
const QString kMarkId = QStringLiteral("MarkID");
const QString kTitle = QStringLiteral("RECEPTION REPORT");
constexpr qlonglong kLargestId = std::numeric_limits<qint32>::max();

// Blanks off both ends, as typed texts are stored.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString trimmedText(const QVariant& value)
{
    return value.isNull() ? QString() : trimBlanks(value.toString());
}

const QString kFindReport = QStringLiteral(
    "SELECT MarkID, Remark FROM ReceptionRepHdr WHERE nClassID = ? AND nDivisionid = ? AND Termid = ? "
    "AND sAdmnno = ? AND nExamTypeID = ? AND nYearID = ?");

QVariantList keyValues(const ReportCardKey& key)
{
    return {key.classId, key.division, key.termId, key.admnNo, key.examTypeId, key.yearId};
}

} // namespace

std::optional<StoredReceptionReport> findReceptionReport(db::Database& database, const ReportCardKey& key)
{
    QSqlQuery head = database.exec(kFindReport, keyValues(key));
    if (!head.next())
        return std::nullopt;
    StoredReceptionReport report;
    report.markId = head.value(0).toInt();
    report.remark = trimmedText(head.value(1));
    head.finish();

    // Every subject row, with or without a stored comment: a row the next
    // save gives back keeps its place. A row of a subject no longer stored
    // is kept but not listed.
    QSqlQuery rows = database.exec(QStringLiteral("SELECT d.nSubjectID, s.ssubjectname, d.CommentID, c.vComments "
                                                  "FROM ReceptionRepDet d "
                                                  "JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                                                  "LEFT JOIN Comments c ON c.CommentID = d.CommentID "
                                                  "WHERE d.MarkID = ? ORDER BY d.nSubjectID"),
                                   {report.markId});
    while (rows.next()) {
        ReceptionSubjectRow row;
        row.subjectId = rows.value(0).toInt();
        row.subjectName = trimmedText(rows.value(1));
        row.commentText = trimmedText(rows.value(3));
        row.commentId = rows.value(3).isNull() ? 0 : rows.value(2).toInt();
        report.rows.append(row);
    }
    return report;
}

QVector<ReceptionSubjectRow> receptionSubjects(db::Database& database, int classId, int yearId)
{
    // A class may list a subject once per group: each subject comes once.
    QSqlQuery rows = database.exec(QStringLiteral("SELECT DISTINCT s.nsubjectid, s.ssubjectname FROM ClassSubjects cs "
                                                  "JOIN Subjects s ON s.nsubjectid = cs.nsubjectid "
                                                  "WHERE cs.nclassid = ? AND cs.nyearid = ? ORDER BY s.nsubjectid"),
                                   {classId, yearId});
    QVector<ReceptionSubjectRow> subjects;
    while (rows.next()) {
        ReceptionSubjectRow row;
        row.subjectId = rows.value(0).toInt();
        row.subjectName = trimmedText(rows.value(1));
        subjects.append(row);
    }
    return subjects;
}

int saveReceptionReport(db::Database& database, const ReportCardKey& key, const QString& remark,
                        const QVector<ReceptionSubjectRow>& rows)
{
    db::Transaction transaction(database);
    // The report is looked for under the lock its new id is taken under, so
    // two workstations saving one new report at once write it once.
    db::lockName(database, kReports + QLatin1Char('.') + kMarkId);
    int markId = 0;
    const QVariant stored = database.scalar(kFindReport, keyValues(key));
    if (stored.isValid() && !stored.isNull()) {
        markId = stored.toInt();
        database.exec(QStringLiteral("UPDATE ReceptionRepHdr SET nGroupID = 0, Remark = ? WHERE MarkID = ?"),
                      {trimBlanks(remark), markId});
    } else {
        markId = db::nextId(database, kReports, kMarkId, kLargestId);
        database.exec(QStringLiteral("INSERT INTO ReceptionRepHdr (MarkID, nClassID, nDivisionid, nGroupID, sAdmnno, "
                                     "Termid, nExamTypeID, nYearID, Remark) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?)"),
                      {markId, key.classId, key.division, key.admnNo, key.termId, key.examTypeId, key.yearId,
                       trimBlanks(remark)});
    }
    if (!rows.isEmpty()) {
        db::PreparedStatement update = database.prepare(
            QStringLiteral("UPDATE ReceptionRepDet SET CommentID = ? WHERE MarkID = ? AND nSubjectID = ?"));
        db::PreparedStatement insert = database.prepare(
            QStringLiteral("INSERT INTO ReceptionRepDet (CommentID, MarkID, nSubjectID) VALUES (?, ?, ?)"));
        for (const ReceptionSubjectRow& row : rows) {
            const QVariantList values{row.commentId, markId, row.subjectId};
            if (update.exec(values) == 0)
                insert.exec(values);
        }
    }
    database.announceChange(kReports);
    database.announceChange(kReportRows);
    transaction.commit();
    return markId;
}

db::BoundQuery receptionClassesQuery()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

db::BoundQuery receptionStudentsQuery()
{
    return {QStringLiteral("SELECT s.sAdmnno, COALESCE(s.sinitials, '') || '.' || COALESCE(s.sfirstname, '') || ' ' "
                           "|| COALESCE(s.smiddlename, '') || ' ' || COALESCE(s.slastname, '') AS Name "
                           "FROM StudentClass c JOIN Students s ON s.sAdmnno = c.sadmnno "
                           "WHERE c.nYearID = ? AND c.nclassid = ? AND c.cdivisionid = ? "
                           "ORDER BY s.sAdmnno"),
            {}};
}

report::ReportPreview* PrintReceptionSheet(report::ReportControl& control, int classId, int termId, int examTypeId,
                                           int yearId)
{
    const auto parameter = [](const char* name, int value) {
        return QLatin1Char('@') + QLatin1String(name) + QLatin1Char(';') + QString::number(value)
               + QStringLiteral(";TRUE");
    };
    control.reset();
    control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptReceptionMarkSheet.rpt")));
    control.setParameterField(0, parameter("TermID", termId));
    control.setParameterField(1, parameter("YearId", yearId));
    control.setParameterField(2, parameter("Type", examTypeId));
    control.setParameterField(3, parameter("ClassID", classId));
    return shell::launchReport(control, kTitle);
}

} // namespace report_cards
