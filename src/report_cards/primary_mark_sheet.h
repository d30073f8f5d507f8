#pragma once

#include "platform/db/database_fwd.h"
#include "report_cards/report_card.h"

#include <QString>
#include <QVector>
#include <optional>

// The primary mark sheet (tables PrimaryMarkHead and PrimaryMarkDetail): one
// sheet per class, division, term, student, assessment type and year, keyed
// as a report card (ReportCardKey). Every statement on the two tables.
namespace report_cards {

// One subject row of a primary sheet; the teacher named by other names, one
// blank, surname.
struct PrimarySheetRow : SubjectTeacher {
    QString comment;
    QString grade;        // achievement (format I)
    QString targetGrade;  // the "Effort" column (format I)
    bool subjectGone = false;  // setStoredLineSubject
};

// The three texts the teacher types under the grid.
struct PrimarySheetTexts {
    QString generalComments;   // Remark (saved trimmed)
    QString nextTerm;          // vNextTerm (saved as typed)
    QString nextTermBoarders;  // vNextTermB (saved as typed, in both formats)
};

struct PrimarySheet {
    int markId = 0;
    PrimarySheetTexts texts;     // trimmed
    QVector<PrimarySheetRow> rows; // by subject id; a subject gone is named by db::goneCodeName
};

// The id of the sheet stored under the key; nothing when there is none.
std::optional<int> findPrimarySheetId(db::Database& database, const ReportCardKey& key);

// The sheet stored under the key, its texts and rows trimmed; a row whose
// teacher is not on the staff has no teacher (code 0, empty name). Nothing
// when no sheet is stored.
std::optional<PrimarySheet> findPrimarySheet(db::Database& database, const ReportCardKey& key);

// The rows of a new sheet: each sub-subject of the class's subjects in the
// key's year once, with the target grade of the class, term, assessment type
// and year, and the subject teacher of the class division (the key's year
// first). Comments and achievement grades are empty.
QVector<PrimarySheetRow> newPrimarySheetRows(db::Database& database, const ReportCardKey& key);

// Replaces the sheet stored under the key, in one transaction: the school's
// record is read first (its heads' names are stored with the sheet: the head
// of secondary in format I, of primary in format II), then the stored rows are
// deleted and the sheet written under the largest MarkID of the other sheets
// plus one, its stored head updated in place (a key gone under an earlier
// release kept as it stands). A stored line naming a subject gone under an
// earlier release that the rows keep is written again in place, and the sheet
// then keeps its MarkID. Format I stores each comment trimmed ("-" for
// none), the two grades as given and an empty effort; format II the comment
// trimmed and "-" for the three grades. Returns the new MarkID. Throws (and
// keeps the stored sheet) on any failure, a school without its record too.
int savePrimarySheet(db::Database& database, const ReportCardKey& key, bool formatOne,
                     const PrimarySheetTexts& texts, const QVector<PrimarySheetRow>& rows);

// Whether the class is a primary class (its level exactly 2).
bool isPrimaryClass(db::Database& database, int classId);

} // namespace report_cards
