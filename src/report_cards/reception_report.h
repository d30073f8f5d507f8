#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/report/report_fwd.h"
#include "report_cards/report_card.h"

#include <QString>
#include <QVector>
#include <optional>

// The reception reports (tables ReceptionRepHdr and ReceptionRepDet): one
// report per student of a class, division, term, assessment type and year,
// with a comment per subject and a general comment. Every statement that
// loads, saves or prints a reception report.
namespace report_cards {

// One subject of a reception report.
struct ReceptionSubjectRow {
    int subjectId = 0;
    QString subjectName;  // trimmed; not stored
    // The stored comment's id, 0 for none; loaded with its text (empty when
    // the id names no stored comment). Saved as given.
    int commentId = 0;
    QString commentText;  // not stored
    bool subjectGone = false;  // setStoredLineSubject
};

// A stored report: its id, its general comment (trimmed) and its subject
// rows by subject id, a row without a stored comment included.
struct StoredReceptionReport {
    int markId = 0;
    QString remark;
    QVector<ReceptionSubjectRow> rows;
};

// The report stored under the key (the same key as a report card's);
// nothing when there is none.
std::optional<StoredReceptionReport> findReceptionReport(db::Database& database, const ReportCardKey& key);

// The subjects a new report lists: the class's subjects of the year, each
// once, by subject id; comments empty.
QVector<ReceptionSubjectRow> receptionSubjects(db::Database& database, int classId, int yearId);

// Saves the report in one transaction and returns its id. The report stored
// under the key keeps its id; a new one takes the largest id plus one. The
// general comment is stored trimmed (group 0); each given subject's comment
// id is written, the subject row added when missing; subject rows not given
// are left as they are, but those of the subjects `takenOut`, which go.
// Throws db::DbError, keeping the stored report as it was, on any failure.
int saveReceptionReport(db::Database& database, const ReportCardKey& key, const QString& remark,
                        const QVector<ReceptionSubjectRow>& rows, const QList<int>& takenOut = {});

// Columns nclassid, sclassname of every class, whatever its level, by id.
db::BoundQuery receptionClassesQuery();

// Columns sAdmnno, Name of every student (on the roll or not) of a class
// division in a year, by admission number; the name is the initials, a full
// stop, the first name, a space, the middle name, a space, the last name (a
// missing part empty). Placeholders, in order: year id, class id, division letter.
// The list reaches the stored sheets of `heads` as sheetStudentsQuery does.
db::BoundQuery receptionStudentsQuery(const QString& heads);

// "&Score Sheet": the reception reports of a class for a term and assessment
// type in the year, in the report file rptReceptionMarkSheet through its four
// parameters. Failures are shown with the title "RECEPTION REPORT"; then no
// preview opens and nullptr comes back.
report::ReportPreview* PrintReceptionSheet(report::ReportControl& control, int classId, int termId, int examTypeId,
                                           int yearId);

} // namespace report_cards
