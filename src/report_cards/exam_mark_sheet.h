#pragma once

#include "platform/db/bound_query.h"
#include "platform/db/database_fwd.h"
#include "report_cards/grade_service.h"
#include "report_cards/shown_card.h"

#include <QString>
#include <QVector>
#include <optional>

// The exam mark sheets (tables ExamMarkHDR and ExamMarkDet): one sheet per
// class, division, subject, term, assessment type and year with its maximum
// and pass mark, one row per student with the mark, the attendance letter
// and the grades. Every statement that loads or saves a sheet.
namespace report_cards {

// The sheet the mark-sheet window has chosen.
struct ExamMarkSelection : ExamSheetKey {
    // The sheet as the grade service sees it, for one student.
    SheetScope scopeOf(const QString& admnNo) const;
    // The class, subject, term and assessment type as the window showed
    // them, which the sheet's save compares with those their numbers name then.
    ShownCard shown = {};
};

// One student's row as the window shows and saves it. Marks are texts as
// typed (a number written in its shortest decimal form when loaded); grades
// are texts, "Nil" standing for the empty exam grade of an absent student.
struct ExamMarkRow {
    QString admnNo;
    QString name;        // shown only
    QString mark;        // saved as the mark it holds (typedMark), 0 when blank
    QString examGrade;   // "Nil" is stored as an empty text
    QString termGrade;
    QString attendance;  // "p" present, "a" absent
    QString yearGrade;
    QString examTotalGrade;
    QString termTotalGrade;
    QString yearTotalGrade;
};

// What the window shows for a selection.
struct ExamMarkSheet {
    std::optional<int> markId;  // none when no sheet is stored
    QString maxMark;            // the stored sheet's maximum and pass mark (shortest
    QString minMark;            // decimal form); empty for a new sheet
    QVector<ExamMarkRow> rows;  // by admission number as text
};

// Columns nsubjectid, ssubjectname of the subjects the class takes in the
// year, once each, by name, for a division the class has in the year, or a
// gone division or assessment type a stored sheet of the class names
// (stored_sheet_lists.h). Placeholders, in order: year id, class id, division letter.
db::BoundQuery examSheetSubjectsQuery();

// The MarkID of the sheet stored for the selection; nothing when none is.
std::optional<int> findExamMarkSheet(db::Database& database, const ExamMarkSelection& selection);

// The sheet of the selection. A stored sheet shows its rows of the students
// who have a class row of the class, division and year (whatever their group),
// and every such student it lacks, present ("p") with an empty mark; a sheet
// whose division or assessment type went under an earlier release shows all
// its rows, of students moved out of the class division since too. Without
// a stored sheet every such student is listed present with empty cells.
// Names: the initials (empty when none), ".", the first name, " ", the middle
// name, " ", the last name.
ExamMarkSheet loadExamMarkSheet(db::Database& database, const ExamMarkSelection& selection);

// Saves the sheet of the selection in one transaction and returns its new
// MarkID: the stored sheet's rows are deleted and its head takes the largest
// MarkID of the other sheets plus one in place (group 0; its keys, one gone
// under an earlier release among them, as they stand), or a new head is
// inserted under the largest MarkID plus one; then the given rows, and the
// rows of the stored sheet for students not given are kept as they were.
// Each given row's term, year, assessment-total and term-total grades are
// then written on the student's rows of the other sheets of their scopes
// (the year-total grade stays on this sheet). A row's mark is the number its
// text begins with (0 when blank). Throws db::DbError on any failure, and then
// nothing of the save remains.
int saveExamMarkSheet(db::Database& database, const ExamMarkSelection& selection, double maxMark, double minMark,
                      const QVector<ExamMarkRow>& rows);

} // namespace report_cards
