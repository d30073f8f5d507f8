#pragma once

#include "platform/db/database_fwd.h"
#include "report_cards/report_card.h"

#include <QString>
#include <QVector>
#include <optional>

// The secondary mark sheets (tables SecondaryMarkHeader and
// SecondaryMarkDetail): one sheet per student, class, division, term,
// assessment type and academic year, with the mark scored and the maximum
// mark of each subject. Its key is that of the student's report card.
namespace report_cards {

// One subject of a sheet, as loaded and as saved; the teacher named by other
// names, one space, surname.
struct SecondaryMarkRow : SubjectTeacher {
    double mark = 0;
    double maxMark = 0;
    bool subjectGone = false;  // setStoredLineSubject
};

// A stored sheet: its id and its subject rows by subject id.
struct SecondaryMarkSheet {
    int markId = 0;
    QVector<SecondaryMarkRow> rows;
};

// The sheet stored under the key, its rows by subject id: a row whose subject
// is no longer stored is not shown; a row whose teacher is not stored shows an
// empty name and code 0. Nothing when the student has no sheet under the key.
std::optional<SecondaryMarkSheet> findSecondaryMarkSheet(db::Database& database, const ReportCardKey& key);

// The subjects a new sheet lists: each sub-subject of the class's subjects
// of the key's year once, by subject id, with the teacher of the subject in
// the class and division (one of the key's year before any other; empty and
// code 0 when none). Marks are 0.
QVector<SecondaryMarkRow> newSecondaryMarkSheet(db::Database& database, const ReportCardKey& key);

// Saves the sheet under the key in one transaction and returns its id: the
// stored sheet's rows are deleted, then the sheet is written under the
// largest id of the other sheets plus one (so a sheet that held the largest
// id keeps it), its stored head updated in place with its keys as they stand.
// A stored row naming a subject gone under an earlier release that the rows
// keep is written again in place (the sheet then keeps its id), and gives the
// card no grade.
// Each subject's target grade of the class, term, assessment type and year
// (empty when none) and its teacher go into the student's report card under
// the same key when the student has one (saveSecondaryMarkGrades). Throws
// db::DbError on any failure and then keeps the stored sheet and card as they
// were.
int saveSecondaryMarkSheet(db::Database& database, const ReportCardKey& key, const QVector<SecondaryMarkRow>& rows);

} // namespace report_cards
