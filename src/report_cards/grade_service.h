#pragma once

#include "platform/db/database_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace report_cards {

// The grade service of every mark window: the percentage of a mark sheet, the
// grade band that holds a percentage, the subject grades of the term and the
// year, the three overall grades across subjects, and the writers that store
// them on the student's mark-sheet rows (ExamMarkDet).
//
// Every grade is computed from explicit inputs; no widget is read. A grade is
// the band's grade text, or an empty text when there is none: no band holds
// the percentage, the class's level has no bands, or no sheet of the scope has
// a percentage. Database failures are thrown as db::DbError.

// A mark sheet by its class, division, subject, term, assessment type and
// year: the natural key of ExamMarkHDR, the group taking no part in it.
struct ExamSheetKey {
    int classId = 0;
    QString division;  // the division letter
    int subjectId = 0;
    int termId = 0;
    int examTypeId = 0;
    int yearId = 0;
};

// The mark sheet being edited and the student it is edited for, by the
// student's admission number as stored.
struct SheetScope : ExamSheetKey {
    QString admnNo;
};

// The edited sheet's mark as it stands in the window (a number, or the typed
// text; null or an empty text when none is entered) and the sheet's maximum mark.
struct EditedMark {
    QVariant mark;
    QVariant maximum;
};

// How the sheet on screen stands in the averages beside the stored sheets.
enum class TypedMark {
    // Its mark as SheetPercent reads it; when it has no percentage (no mark, a
    // maximum of 0, a text that is not a number) the averages are taken over
    // the stored sheets alone. The report-card windows grade this way.
    PercentWhenGiven,
    // Mark and maximum read whole as typed (blanks between the digits taken,
    // "" is 0), so the sheet on screen always counts once, an empty mark as
    // 0 %. A maximum of 0 or a text that is no number ("36 marks", "Nil")
    // gives no percentage, and then every grade of the sheet is empty. The
    // exam mark sheets grade this way.
    AlwaysCounts,
};

// Which stored sheets the term-wide and year-wide overall grades count.
enum class TotalCounting {
    // Every stored sheet of the scope but the sheet on screen (report-card windows).
    EveryOtherSheet,
    // Only the sheets that differ from the sheet on screen in every key that
    // varies in the scope: the term-wide grade counts the term's sheets of
    // another subject and another assessment type, the year-wide grade the
    // year's sheets of another subject, assessment type and term (exam mark
    // sheets). A sheet with a key missing does not count.
    DifferInEveryKey,
};

// The rules a window grades by.
struct GradeRules {
    TypedMark typedMark = TypedMark::PercentWhenGiven;
    TotalCounting totals = TotalCounting::EveryOtherSheet;
};

// The report-card windows' rules, the default of every computation.
inline constexpr GradeRules kReportCardGradeRules{};
// The exam mark sheets' rules.
inline constexpr GradeRules kExamMarkGradeRules{TypedMark::AlwaysCounts, TotalCounting::DifferInEveryKey};

// The sets of sheets a grade is taken over. Each holds the edited sheet and the
// student's other sheets of the same class, division and year that share:
enum class GradeScope {
    Term,      // the subject and the term (the subject's term grade, termGr)
    Year,      // the subject and the assessment type (the subject's year grade, YearGr)
    ExamTotal, // the assessment type and the term (overall grade of the assessment, AllExamGr)
    TermTotal, // the term (overall grade of the term, AllTermGr)
    YearTotal, // nothing more: every sheet of the year (overall grade of the year, AllYearGr)
};

// Where a mark window's grid row holds the student's admission number and
// each of the six grades; the defaults are the exam mark sheet's columns.
struct GradeColumns {
    int admnNo = 0;
    int exam = 4;
    int term = 5;
    int year = 8;
    int examTotal = 9;
    int termTotal = 10;
    int yearTotal = 11;

    // The column of a scope's grade.
    int of(GradeScope scope) const;
};

// The ExamMarkDet column that holds a scope's grade: termGr, YearGr,
// AllExamGr, AllTermGr or AllYearGr.
QString StoredGradeColumn(GradeScope scope);

// The percentage of one sheet row: mark x 100 / maximum, computed exactly on
// the values as given (to the hundredth, as the sheets store them) and rounded to a whole number, a half going to the even
// neighbour (5 of 8 is 62, 127 of 200 is 64). No percentage for an empty mark
// or maximum, a maximum of 0, a value that is not a number, or a result beyond
// the 32-bit range.
std::optional<int> SheetPercent(const QVariant& mark, const QVariant& maximum);

// The average of whole percentages, rounded exactly as SheetPercent rounds
// (62 and 63 average 62, 63 and 64 average 64); none for an empty list.
std::optional<int> AveragePercent(const QList<int>& percents);

// The grade of the level's band that holds the percentage, both bounds
// included (nToPerc <= percent <= nFromPerc). Where bands overlap, the band
// with the highest upper bound (then the highest lower bound) gives the grade.
// Empty when no band holds it.
QString GradeForPercent(db::Database& database, int levelId, int percent);

// The percentage that stands for the edited sheet under the rules: none
// where it does not count (see TypedMark).
std::optional<int> EditedPercent(const EditedMark& edited, const GradeRules& rules = kReportCardGradeRules);

// The average percentage of a scope: the percentages of the student's stored
// sheets of the scope that the rules count (never the edited sheet's stored
// copy), and the edited sheet's percentage from `edited`. A stored sheet
// without a percentage (empty mark, maximum 0) is left out of the average;
// none when no sheet has one, and none under TypedMark::AlwaysCounts when the
// edited sheet's maximum is 0. Sheets are told apart by their ids, and only
// those of the sheet's year count.
std::optional<int> ScopePercent(db::Database& database, GradeScope scope, const SheetScope& sheet,
                                const EditedMark& edited, const GradeRules& rules = kReportCardGradeRules);

// The grade of a scope's average through the bands of the class's level.
QString ScopeGrade(db::Database& database, GradeScope scope, const SheetScope& sheet, const EditedMark& edited,
                   const GradeRules& rules = kReportCardGradeRules);

// The edited sheet's own grade: its percentage through the class's bands;
// empty when no mark is entered.
QString CalcExamGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited,
                      const GradeRules& rules = kReportCardGradeRules);
// The subject's term grade: the edited sheet and the subject's sheets of the
// term of the other assessment types.
QString CalcTermGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited,
                      const GradeRules& rules = kReportCardGradeRules);
// The subject's year grade: the edited sheet and the subject's sheets of the
// same assessment type in the other terms of the year.
QString CalcYearGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited,
                      const GradeRules& rules = kReportCardGradeRules);
// The overall grade of the assessment: the edited sheet and the sheets of the
// other subjects of the same assessment type and term.
QString CalcExamTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited,
                           const GradeRules& rules = kReportCardGradeRules);
// The overall grade of the term: the edited sheet and the other sheets of the
// term that the rules' TotalCounting counts.
QString CalcTermTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited,
                           const GradeRules& rules = kReportCardGradeRules);
// The overall grade of the year: the edited sheet and the other sheets of the
// year that the rules' TotalCounting counts.
QString CalcYearTotalGrade(db::Database& database, const SheetScope& sheet, const EditedMark& edited,
                           const GradeRules& rules = kReportCardGradeRules);

// The six grades of the edited sheet, as the grade chain of a mark window
// shows them: the sheet's own grade, the subject's term and year grades and
// the three overall grades.
struct SheetGrades {
    QString exam;
    QString term;
    QString year;
    QString examTotal;
    QString termTotal;
    QString yearTotal;
};

// The six Calc* grades at once, from one read of the student's sheets of the
// year and one of the class's bands.
SheetGrades CalcSheetGrades(db::Database& database, const SheetScope& sheet, const EditedMark& edited,
                            const GradeRules& rules = kReportCardGradeRules);

// The writers store a grade, trimmed at both ends (an empty text included), on
// the student's row of every sheet of the scope, and return the number of rows
// changed; a sheet without the student's row is left alone. Each runs inside
// the caller's db::Transaction when one is open, and in a transaction of its
// own otherwise: on a failure none of its rows change.
int UpdateGrade(db::Database& database, GradeScope scope, const SheetScope& sheet, const QString& grade);
// The five writers at once, in one statement: term, year and the three
// overall grades of `grades` (its exam grade is not written); the number of
// the student's rows of the year's sheets written: only rows where one of
// the grades differs from the stored one are, the others are left as they are.
int UpdateSheetGrades(db::Database& database, const SheetScope& sheet, const SheetGrades& grades);
// The writers the exam mark sheet's save runs for each student: term, year,
// exam total and term total. The year-wide overall grade is stored on the
// saved sheet's own rows only.
inline const QList<GradeScope> kSavedSheetScopes{GradeScope::Term, GradeScope::Year, GradeScope::ExamTotal,
                                                 GradeScope::TermTotal};
// The writers of the given scopes at once, in one statement; the number of
// the student's rows changed (rows whose grades all stay are not written).
int UpdateSheetGrades(db::Database& database, const SheetScope& sheet, const SheetGrades& grades,
                      const QList<GradeScope>& scopes);
// termGr on the subject's sheets of the term, every assessment type.
int UpdateTermGrade(db::Database& database, const SheetScope& sheet, const QString& grade);
// YearGr on the subject's sheets of the assessment type, every term of the year.
int UpdateYearGrade(db::Database& database, const SheetScope& sheet, const QString& grade);
// AllExamGr on the sheets of the assessment type in the term, every subject.
int UpdateExamTotalGrade(db::Database& database, const SheetScope& sheet, const QString& grade);
// AllTermGr on the sheets of the term, every subject and assessment type.
int UpdateTermTotalGrade(db::Database& database, const SheetScope& sheet, const QString& grade);
// AllYearGr on every sheet of the year.
int UpdateYearTotalGrade(db::Database& database, const SheetScope& sheet, const QString& grade);

// The writers given a mark window's grid row: `row` holds the row's cell
// texts by column; the student is the trimmed text of its admission-number
// column (sheet.admnNo is not read) and the grade the trimmed text of the
// scope's column. A column the row does not have is refused (db::DbError).
int UpdateGrade(db::Database& database, GradeScope scope, const SheetScope& sheet, const QStringList& row,
                const GradeColumns& columns = {});
int UpdateTermGrade(db::Database& database, const SheetScope& sheet, const QStringList& row,
                    const GradeColumns& columns = {});
int UpdateYearGrade(db::Database& database, const SheetScope& sheet, const QStringList& row,
                    const GradeColumns& columns = {});
int UpdateExamTotalGrade(db::Database& database, const SheetScope& sheet, const QStringList& row,
                         const GradeColumns& columns = {});
int UpdateTermTotalGrade(db::Database& database, const SheetScope& sheet, const QStringList& row,
                         const GradeColumns& columns = {});
int UpdateYearTotalGrade(db::Database& database, const SheetScope& sheet, const QStringList& row,
                         const GradeColumns& columns = {});

} // namespace report_cards
