#pragma once

#include "platform/db/bound_query.h"
#include "platform/report/report_fwd.h"

#include <QString>

// The exam mark-sheet report: one student's marks and grades of a term and an
// assessment type from the exam mark sheets (view vw_rptExamMarkSheet),
// printed in rptExamMarkSheet.rpt, and what its launcher lists.
namespace report_cards {

// Termid, Term of the terms of one year, by id. Placeholder: the year id.
db::BoundQuery termsOfYearQuery();

// sAdmnNo, then the admission number, two blanks, initials, first name and
// last name (a missing part a blank), of every student of a class division in
// a year, by admission number. Placeholders: year id, class id, division.
db::BoundQuery examMarkSheetStudentsQuery();

// The report's selection and its two parameters, @Term and @ExamType.
struct ExamMarkSheetChoice {
    QString admnNo;
    int termId = 0;
    int examTypeId = 0;
};

// Prints the student's mark sheet of the term and assessment type. A failure
// is shown with its description; then nullptr comes back.
report::ReportPreview* PrintExamMarkSheet(report::ReportControl& control, const ExamMarkSheetChoice& choice);

} // namespace report_cards
