#pragma once

#include "platform/db/database_fwd.h"
#include "report_cards/report_card.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <stdexcept>

// The report work tables of a report card (tmpSecondaryRep1: one row for the
// card being printed; tmpSecondaryRep: one row per subject whose teacher is on
// the staff; tmpTopicCovered: the newer secondary card's topics covered per
// subject), filled just before the card prints. Each program writes and reads
// only the rows of its own session. The card row names the head table its
// MarkID belongs to (sSheetTable).
namespace report_cards {

// The card a build is for, as the report-card window has it chosen.
struct CardSelection {
    QString termName;
    QString examTypeName;
    QString className;
    QString division;
    QString admnNo;
    int classId = 0; // the class of the class list's current row: whose class teacher prints
    int yearId = 0;  // the signed-in year
};

// A build that could not be made; what() is the text the user is shown.
class BuildFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Finding by name, as the school's database compared text (case and trailing
// blanks ignored). Nothing when no row has the name.
std::optional<int> classIdByName(db::Database& database, const QString& className);
std::optional<int> termIdByName(db::Database& database, const QString& termName, int yearId);
std::optional<int> termIdByNameInAnyYear(db::Database& database, const QString& termName);
std::optional<int> examTypeIdByName(db::Database& database, const QString& examTypeName);

// The ids of the class, the term of the signed-in year and the assessment type
// a card is chosen by, found by one query; nothing for a name not found.
struct CardNameIds {
    std::optional<int> classId;
    std::optional<int> termId;
    std::optional<int> examTypeId;
};
CardNameIds cardNameIds(db::Database& database, const CardSelection& selection);

// The card of the chosen class, division, term and assessment type in the
// signed-in year. Replaces this session's rows of both work tables with the
// card's; returns its id, or 0 (and no rows) when no card is stored. A term
// not in the year or an unknown assessment type throws BuildFailure, a
// database failure db::DbError; either leaves this session's rows empty.
int FillReportTablesByDivision(db::Database& database, const CardSelection& selection);
// The same with the names' ids found already.
int FillReportTablesByDivision(db::Database& database, const CardSelection& selection, const CardNameIds& ids);

// The student's card of the year before in the class below the chosen one
// (class id one less), for the term of that name in that year, whatever its
// division. The class below must be a secondary class: otherwise, or when
// there is no such class, BuildFailure with the user's message. Otherwise as
// FillReportTablesByDivision.
int FillReportTablesByClass(db::Database& database, const CardSelection& selection);

// The secondary mark sheet's card (SecondaryMarkHeader and SecondaryMarkDetail)
// of the chosen class, division, student, term and assessment type in the
// signed-in year: its subjects whose teacher is on the staff, the card row as
// FillReportTablesByDivision writes it (the class teacher of the class list's
// class and division). Returns the sheet's id, or 0 (and no rows) when none is
// stored. Failures as FillReportTablesByDivision.
int FillSecondaryMarkSheetTables(db::Database& database, const CardSelection& selection);

// The newer secondary report card chosen in frmSecNewRpt: the card's key
// (the chosen class, division letter, term, student and assessment type in
// the signed-in year), and the subject ids of the card's grid rows in grid order.
struct SecNewCardChoice : ReportCardKey {
    QVector<int> subjectIds;
};

// The report tables of the newer secondary report card (SecNewRptCrdHead):
// this session's card row (date of birth, days absent with half days, term
// days, attendance, the class teacher of the class and division, the year's
// first), its subjects whose teacher is on the staff, and one topics row per
// grid subject that the topics master lists topics for (their descriptions in
// topic order, each followed by a line feed and a carriage return). Without a
// stored card the topics rows carry MarkID 0 and the other tables stay empty.
// Returns the card's id (0: none). A database failure throws db::DbError and
// leaves this session's rows of the three tables empty.
int FillReportTablesByStudent(db::Database& database, const SecNewCardChoice& choice);

// Empties this session's rows of both work tables.
void clearReportTables(db::Database& database);

// The card row of a stored sheet: the student and term it was kept for (the
// date of birth, the days absent with half days, the term's days and the
// attendance are found from them) and the class teacher's printed name (null:
// none).
struct CardRow {
    int markId = 0;
    QString admnNo;
    int termId = 0;
    int yearId = 0;
    QVariant classTeacher;
};

// Replaces this session's row of the card table with the sheet's; the
// attendance is ((days - absent) * 100) / days to the hundredth, empty for a
// term without days; sSheetTable names the head table the sheet's id belongs
// to (empty: left null). This session's subject rows are left as they are.
void fillCardRow(db::Database& database, const CardRow& row, const QString& sheetTable = QString());

// The stored code of a class division's class teacher: the year's row first,
// then another year's (the latest first). Without a division, any division of
// the class. Nothing when none is stored.
std::optional<QString> classTeacherCode(db::Database& database, int classId, const std::optional<QString>& division,
                                        int yearId);

// The messages of the year-before build.
inline constexpr const char* kErrorGeneratingReport = "Error generating report";
inline constexpr const char* kPrimaryLastYear = "The student was is in primary last year\n\rFailed to generate the MarkSheet";

// The primary mark sheet (PrimaryMarkHead) of the chosen class, division,
// student, term and assessment type in the signed-in year: this session's card
// row is the sheet's (date of birth, days absent with half days, term days,
// attendance, the class teacher of the class list's class and division, the
// year's first); this session's subject rows are emptied. Returns the sheet's
// id, or 0 (and no rows) when none is stored. Failures as
// FillReportTablesByDivision.
int FillPrimaryReportTables(db::Database& database, const CardSelection& selection);

} // namespace report_cards
