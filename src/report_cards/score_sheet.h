#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "platform/report/report_fwd.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The score sheet: the marks of the mark-sheet views (MarkSheetHdr and
// MarkSheetDet, over the exam mark sheets) of one student or of a whole class
// for an assessment type, with totals, grades, percentages and ranks, and its
// two prints, the mark list of one student and the score chart. Everything is
// limited to one academic year and one class. Database failures are thrown
// as db::DbError, report failures as report::ReportError.
namespace report_cards {

// What the score sheet shows: an assessment type of a class, one division or
// all of them, one subject or all of them, in one academic year.
struct ScoreSheetSelection {
    int examTypeId = 0;
    int classId = 0;
    QString division;              // empty: every division
    std::optional<int> subjectId;  // none: every subject
    int yearId = 0;
};

// nsubjectid, ssubjectname of every subject, by id.
db::BoundQuery scoreSheetSubjectsQuery();

// A student of the class as the score sheet lists them.
struct ScoreSheetStudent {
    QString admnNo; // as stored
    QString name;   // first name, last name and initials
};

// The students on the roll of the class (and division) in the year, by name.
QList<ScoreSheetStudent> ScoreSheetStudents(db::Database& database, int yearId, int classId, const QString& division);

// One subject row of a student's sheet; the mark null when none is entered,
// maximum and pass mark those of the class's mark setup for the assessment type.
struct SubjectMark {
    QString subject;
    QVariant mark;
    QVariant maxMark;
    QVariant minMark;
};

// The sheet of one student: one row per subject marked, by subject name.
QList<SubjectMark> StudentScoreSheet(db::Database& database, const ScoreSheetSelection& selection, const QString& admnNo);

// The totals of a student's sheet: the sums of the marks, maxima and pass
// marks, exact to the hundredth, and the average maximum and pass mark per
// subject row; all as shortest decimal texts ("240", "12.5",
// "33.3333333333333": averages to 15 significant digits).
struct StudentSheetTotals {
    QString mark;
    QString maxMark;
    QString minMark;
    QString averageMax;
    QString averageMin;
};
StudentSheetTotals StudentSheetTotal(const QList<SubjectMark>& rows);

// A subject column of the class score sheet.
struct ScoreSheetSubject {
    int subjectId = 0;
    QString shortName;
    QVariant maxMark;
    QVariant minMark;
};

// A student row of the class score sheet; texts as the grid shows them.
struct ClassScoreRow {
    QString admnNo;
    QString name;
    QStringList marks;  // one text per subject column, empty where none
    QString total;      // empty when 0
    QString grade;      // ClassSheetGrade of the total; empty when the total is 0
    QString percent;    // to two decimals, halves to even; empty when the total is 0
    QString classAverage; // the total over the number of students, "0.00"
    QString rank;       // "0" for a total of 0; equal totals share a rank
    qint64 totalHundredths = 0;
};

// The class score sheet: the subject columns of the class's mark setup for the
// assessment type, the maximum total (the sum of the subjects' maxima), and
// one row per student of the class and division in the year, highest total
// first (equal totals keep name order). No percentage or grade is given
// against a maximum total of 0.
struct ClassScoreSheet {
    QList<ScoreSheetSubject> subjects;
    QString maxTotal;
    QString lastMaxMark; // the maximum and pass mark of the last subject column
    QString lastMinMark;
    QList<ClassScoreRow> rows;
};
ClassScoreSheet BuildClassScoreSheet(db::Database& database, const ScoreSheetSelection& selection);

// The class sheet's grade of a total against the maximum total (both in
// hundredths), by the unrounded percentage p: "A" when p >= 80, "B" when
// p >= 60, "C" when p >= 50, else "D"; empty for a total of 0 or no maximum.
QString ClassSheetGrade(qint64 total, qint64 maxTotal);

// A number in shortest decimal form from hundredths: 24000 is "240", 1250 "12.5".
QString hundredthsText(qint64 hundredths);
// A stored mark in shortest decimal form; empty for a null.
QString markText(const QVariant& mark);

// Prints one student's mark list (rptMarkList.rpt) for the selection's
// assessment type, class, division and year. The student's group of the year
// (0 when none is found) narrows the list as the division does.
report::ReportPreview* PrintMarkList(db::Database& database, report::ReportControl& control,
                                     const ScoreSheetSelection& selection, const QString& admnNo);

// Prints the score chart (rptscoresheet.rpt) of the selection, of one student
// when `admnNo` is given: the report is handed its whole query.
report::ReportPreview* PrintScoreChart(report::ReportControl& control, const ScoreSheetSelection& selection,
                                       const std::optional<QString>& admnNo);

} // namespace report_cards
