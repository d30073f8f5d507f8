#pragma once

#include "platform/report/report_fwd.h"
#include "report_cards/report_card_build.h"

#include <QString>

namespace report_cards {

struct ReportCardKey;

// What a report card is printed for, as the report-card window has it
// chosen: the card's selection (classId 0: no class chosen; admnNo empty: no
// student chosen) and how it prints.
struct ReportCardChoice : CardSelection {
    bool secondary = false; // the class's level is above 2
    bool formatOne = true;  // "Format I" ticked
};

// "&Score Sheet": the card of the chosen class, division, term and assessment
// type in the year. Does nothing, and says nothing, when the class, term or
// assessment type is not found. Failures are shown with the title
// "EXAM MARKSHEET"; then nullptr comes back.
report::ReportPreview* ChooseReportCard(report::ReportControl& control, const ReportCardChoice& choice);

// "&Score Sheet (Last Year)": the student's card of the year before in the
// class below. Opens no preview when the card could not be built.
report::ReportPreview* ChooseLastYearReportCard(report::ReportControl& control, const ReportCardChoice& choice);

// "&Score Sheet" of the reception mark sheet: the sheet stored under the key
// in rptReceptionReport (an empty report when none is stored). A failure
// filling the work row is shown with the title "EXAM MARKSHEET" and the report
// still runs; any other failure with "RECEPTION MARKSHEET", and then nullptr
// comes back.
report::ReportPreview* PrintReceptionReport(report::ReportControl& control, const ReportCardKey& key);

// "&Empty Sheet": the reception report to fill in by hand, rptReceptionReportEmpty,
// with no selection and no work table.
report::ReportPreview* PrintReceptionEmptyReport(report::ReportControl& control);

// "&Score Sheet" of the primary mark sheet: the stored sheet of the chosen
// class, division, student, term and assessment type, in rptPrimaryReportFormatII
// when "Format I" is ticked and rptPrimaryReport otherwise. Does nothing, and
// says nothing, when the class, term or assessment type is not found. A failed
// fill is shown with the title "EXAM MARKSHEET" and the report still runs.
report::ReportPreview* ChoosePrimaryReportCard(report::ReportControl& control, const ReportCardChoice& choice);

// "&Score Sheet" of the secondary mark sheet (PrintMarkSheet): the stored
// sheet of the chosen class, division, student, term and assessment type in
// rptSecondaryReportMarkSheet for a secondary class, rptPrimaryMarkSheet
// otherwise. Does nothing, and says nothing, when the class, the term (of any
// year) or the assessment type is not found. A failed fill is shown with the
// title "EXAM MARKSHEET" and the report still runs.
report::ReportPreview* PrintSecondaryMarkSheet(report::ReportControl& control, const ReportCardChoice& choice);

// The student's card of the year before in the class below
// (FillReportTablesByClass) into this session's work tables; a failure is
// shown with the title "EXAM MARKSHEET", and then false comes back.
bool FillLastYearCardTables(const ReportCardChoice& choice);

// "&Score Sheet" of the newer secondary report card: this session's work rows
// are filled for the chosen card (its row, each subject with its teacher,
// each grid subject's topics covered) and rptSecondaryReportNew prints them.
// Nothing chosen, or no card stored, prints the report's notice. A failed
// fill is shown with the title "EXAM MARKSHEET" and the report still runs;
// any other failure with "SECONDARY REPORT CARD", and then nullptr comes back.
report::ReportPreview* PrintSecondaryNewReportCard(report::ReportControl& control, const SecNewCardChoice& choice);

} // namespace report_cards
