/*
 * Reads, saves and prints reception reports, each held as one ReceptionRepHdr row and its subject
 * rows in ReceptionRepDet, tied by MarkID. A report is found by the same six-value key as a report
 * card, so the condition and the values both come from report_card.cpp. Loading fills
 * ReceptionSubjectRow objects; saving cuts them down to subject and comment ids and hands them to
 * saveCommentCard, as the report cards' own comment save does. The two list queries go out without
 * parameter values, and printing sets up a report control before launching it.
 */
#include "report_cards/reception_report.h"

#include "report_cards/comment_card.h"
#include "report_cards/line_codes.h"
#include "report_cards/stored_sheet_lists.h"
#include "report_cards/stored_text.h"

#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "shell/report_launch.h"

#include <QSqlQuery>

namespace report_cards {

namespace {

const QString kReports = QStringLiteral("ReceptionRepHdr");
const QString kReportRows = QStringLiteral("ReceptionRepDet");
const QString kReceptionReportTitle = QStringLiteral("RECEPTION REPORT");

// Built during static initialization by calling into report_card.cpp. That works because
// cardKeyCondition uses no namespace-scope object of its own file, whose initialization order
// against this one would be undefined.
const QString kFindReport = QStringLiteral("SELECT MarkID, Remark FROM ReceptionRepHdr WHERE ") + cardKeyCondition();

} // namespace

std::optional<StoredReceptionReport> findReceptionReport(db::Database& database, const ReportCardKey& key)
{
    QSqlQuery head = database.exec(kFindReport, cardKeyValues(key));
    if (!head.next())
        return std::nullopt;
    StoredReceptionReport report;
    report.markId = head.value(0).toInt();
    report.remark = trimmedText(head.value(1));
    head.finish();

    // Every subject row, with or without a stored comment: a row the next
    // save gives back keeps its place. A row of a subject gone under an
    // earlier release is named by the subject's words.
    QSqlQuery rows = database.exec(QStringLiteral("SELECT d.nSubjectID, s.ssubjectname, d.CommentID, c.vComments, "
                                                  "s.nsubjectid FROM ReceptionRepDet d "
                                                  "LEFT JOIN Subjects s ON s.nsubjectid = d.nSubjectID "
                                                  "LEFT JOIN Comments c ON c.CommentID = d.CommentID "
                                                  "WHERE d.MarkID = ? ORDER BY d.nSubjectID"),
                                   {report.markId});
    while (rows.next()) {
        ReceptionSubjectRow row;
        row.subjectId = rows.value(0).toInt();
        // Column 4 is the id from Subjects, not the stored one: the left join leaves it null when
        // the subject no longer exists, while column 0 still holds the stored id.
        row.subjectGone = setStoredLineSubject(row, rows.value(4), rows.value(1));
        const ShownComment comment = shownComment(rows.value(2), rows.value(3));
        row.commentId = comment.id;
        row.commentText = comment.text;
        report.rows.append(row);
    }
    return report;
}

// The inner join drops class subjects that no longer exist in Subjects. A subject 12 listed for
// two groups gives two joined rows, which DISTINCT folds into one.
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

// Only the ids of each row are used. A changed commentText has no effect here, unlike in
// saveSecondaryCard, which looks comments up by their text.
int saveReceptionReport(db::Database& database, const ReportCardKey& key, const QString& remark,
                        const QVector<ReceptionSubjectRow>& rows, const QList<int>& takenOut)
{
    QVector<CardSubjectComment> subjects;
    subjects.reserve(rows.size());
    for (const ReceptionSubjectRow& row : rows)
        subjects << CardSubjectComment{row.subjectId, row.commentId};
    return saveCommentCard(database, CommentCardTables{kReports, kReportRows, true}, key, remark, subjects, takenOut);
}

db::BoundQuery receptionClassesQuery()
{
    return {QStringLiteral("SELECT nclassid, sclassname FROM Classes ORDER BY nclassid"), {}};
}

// COALESCE keeps one missing name part from turning the whole name null: initials A, first name
// Ben, no middle name and last name Cole give "A.Ben  Cole", with two spaces.
db::BoundQuery receptionStudentsQuery(const QString& heads)
{
    return {QStringLiteral("SELECT DISTINCT s.sAdmnno, COALESCE(s.sinitials, '') || '.' || COALESCE(s.sfirstname, '') || ' ' "
                           "|| COALESCE(s.smiddlename, '') || ' ' || COALESCE(s.slastname, '') AS Name, s.sfirstname "
                           "FROM %1 c JOIN Students s ON s.sAdmnno = c.sadmnno "
                           "WHERE c.nYearID = ? AND c.nclassid = ? AND c.cdivisionid = ? "
                           "ORDER BY s.sAdmnno")
                .arg(sheetPupilPlacementsSql(heads)),
            {}};
}

report::ReportPreview* PrintReceptionSheet(report::ReportControl& control, int classId, int termId, int examTypeId,
                                           int yearId)
{
    // Gives the text form of one report parameter: TermID with the value 3 becomes
    // "@TermID;3;TRUE".
    const auto parameter = [](const char* name, int value) {
        return QLatin1Char('@') + QLatin1String(name) + QLatin1Char(';') + QString::number(value)
               + QStringLiteral(";TRUE");
    };
    control.reset();
    control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptReceptionMarkSheet.rpt")));
    // The index order (term, year, type, class) differs from the order of this function's
    // arguments. All four are ints, so a swap would compile without complaint.
    control.setParameterField(0, parameter("TermID", termId));
    control.setParameterField(1, parameter("YearId", yearId));
    control.setParameterField(2, parameter("Type", examTypeId));
    control.setParameterField(3, parameter("ClassID", classId));
    return shell::launchReport(control, kReceptionReportTitle);
}

} // namespace report_cards
