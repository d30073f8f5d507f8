/*
 * Prints report cards and mark sheets: each print function readies the report control it is given
 * and hands it to shell::launchReport. All but the empty reception sheet first have a fill write
 * the card into work tables, and the report then picks out the rows with this session's id, so
 * fill and selection must share the connection modMain::gcnMain() returns. Failures are caught at
 * two levels: buildShowingFailure shows a failed fill and lets its caller decide whether to print,
 * while printPrepared shows whatever else goes wrong during readying and gives up.
 */
#include "report_cards/report_card_print.h"

#include "platform/db/database.h"
#include "platform/db/work_tables.h"
#include "platform/report/report_control.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "report_cards/reception_mark_sheet.h"
#include "report_cards/report_card_build.h"
#include "shell/mod_main.h"
#include "shell/report_launch.h"

#include <functional>

namespace report_cards {

namespace {

const QString kReportCardPrintTitle = QStringLiteral("EXAM MARKSHEET");
const QString kReceptionTitle = QStringLiteral("RECEPTION MARKSHEET");
const QString kNewCardTitle = QStringLiteral("SECONDARY REPORT CARD");

// Builds the work tables; false, after telling the user why, when the build failed.
bool buildShowingFailure(const std::function<void()>& fill)
{
    // A BuildFailure is shown in its own words, any other std::exception through ui::showFailure.
    // Both end here, so the catch in printPrepared does not see them, and the title is EXAM
    // MARKSHEET even when the fill was for a reception sheet or the newer secondary card.
    try {
        fill();
        return true;
    } catch (const BuildFailure& failure) {
        ui::MsgBox(QString::fromStdString(failure.what()), ui::MsgButtons::Ok, ui::MsgIcon::Critical, kReportCardPrintTitle);
    } catch (const std::exception& failure) {
        ui::showFailure(failure, kReportCardPrintTitle, ui::MsgIcon::Critical);
    }
    return false;
}

// The card's file: by the class's level, "Format I" and the button. Format II
// of a secondary class has a file of its own for the year before.
QString cardFile(const ReportCardChoice& choice, bool lastYear)
{
    if (!choice.secondary)
        return choice.formatOne ? QStringLiteral("\\Reports\\rptPrimaryMarkSheet.rpt")
                                : QStringLiteral("\\Reports\\rptPrimaryMarkSheetII.rpt");
    if (choice.formatOne)
        return QStringLiteral("\\Reports\\rptSecondaryReport.rpt");
    return lastYear ? QStringLiteral("\\Reports\\rptSecondaryMarkSheetII.rpt")
                    : QStringLiteral("\\Reports\\rptSecondaryReportFormatII.rpt");
}

// The report prints the rows this program wrote.
void selectOwnRows(report::ReportControl& control)
{
    // The id comes from the same connection the fills are given. A fill run on another connection
    // could write rows that this selection misses.
    control.setSelectionFormula(
        QStringLiteral("{tmpSecondaryRep1.nSessionId} = %1").arg(db::sessionId(modMain::gcnMain())));
}

// The control ready to print `file` from the work tables `fill` writes for
// this workstation: a failed fill is shown and leaves no rows, and the empty
// report still prints.
void prepareFilled(report::ReportControl& control, const QString& file, const std::function<void()>& fill)
{
    // Clears what an earlier report left on the control, so it has to come before the file name
    // and the selection are set.
    control.reset();
    control.setReportFileName(shell::reportFilePath(file));
    // The result is ignored: after a failed fill the selection is still set and the caller goes on
    // to launch.
    buildShowingFailure(fill);
    selectOwnRows(control);
}

// Readies the control through `prepare` (false: nothing to print) and runs
// the report; a failure while readying it is shown under the title and
// nothing prints.
report::ReportPreview* printPrepared(report::ReportControl& control, const QString& title,
                                     const std::function<bool()>& prepare)
{
    // Only the readying is guarded. launchReport runs after the try block, so anything it throws
    // goes on to the caller.
    try {
        if (!prepare())
            return nullptr;
    } catch (const std::exception& failure) {
        ui::showFailure(failure, title, ui::MsgIcon::Critical);
        return nullptr;
    }
    return shell::launchReport(control, title);
}

} // namespace

report::ReportPreview* ChooseReportCard(report::ReportControl& control, const ReportCardChoice& choice)
{
    return printPrepared(control, kReportCardPrintTitle, [&] {
    db::Database& database = modMain::gcnMain();
    const CardNameIds ids = cardNameIds(database, choice);
    // Leaves before the control is touched. When all three are found, the same ids are passed on
    // to the fill.
    if (!ids.classId || !ids.termId || !ids.examTypeId)
        return false;
    prepareFilled(control, cardFile(choice, false), [&] { FillReportTablesByDivision(database, choice, ids); });
        return true;
    });
}

report::ReportPreview* ChooseLastYearReportCard(report::ReportControl& control, const ReportCardChoice& choice)
{
    return printPrepared(control, kReportCardPrintTitle, [&] {
    // The steps of prepareFilled are spelled out because here the fill's result counts: a failed
    // one ends in nullptr instead of an empty report. By then the control has already been reset
    // and given its file.
    control.reset();
    control.setReportFileName(shell::reportFilePath(cardFile(choice, true)));
    if (!buildShowingFailure([&] { FillReportTablesByClass(modMain::gcnMain(), choice); }))
        return false;
    selectOwnRows(control);
        return true;
    });
}

report::ReportPreview* PrintReceptionReport(report::ReportControl& control, const ReportCardKey& key)
{
    return printPrepared(control, kReceptionTitle, [&] {
    prepareFilled(control, QStringLiteral("\\Reports\\rptReceptionReport.rpt"),
                  [&] { FillReceptionReportRow(modMain::gcnMain(), key); });
        return true;
    });
}

report::ReportPreview* PrintReceptionEmptyReport(report::ReportControl& control)
{
    return printPrepared(control, kReceptionTitle, [&] {
    // prepareFilled does not fit here, since it would tie the sheet to this session's work rows.
    control.reset();
    control.setReportFileName(shell::reportFilePath(QStringLiteral("\\Reports\\rptReceptionReportEmpty.rpt")));
    control.setSelectionFormula(QString());
        return true;
    });
}

report::ReportPreview* ChoosePrimaryReportCard(report::ReportControl& control, const ReportCardChoice& choice)
{
    return printPrepared(control, kReportCardPrintTitle, [&] {
    db::Database& database = modMain::gcnMain();
    // The ids are only tested, not kept: the fill is given the names in choice. The term has to
    // exist in choice.yearId, and the tests stop at the first name not found.
    if (!classIdByName(database, choice.className) || !termIdByName(database, choice.termName, choice.yearId)
        || !examTypeIdByName(database, choice.examTypeName))
        return false;
    // Crosswise by name: "Format I" prints the file named FormatII.
    prepareFilled(control,
                  choice.formatOne ? QStringLiteral("\\Reports\\rptPrimaryReportFormatII.rpt")
                                   : QStringLiteral("\\Reports\\rptPrimaryReport.rpt"),
                  [&] { FillPrimaryReportTables(database, choice); });
        return true;
    });
}

report::ReportPreview* PrintSecondaryMarkSheet(report::ReportControl& control, const ReportCardChoice& choice)
{
    return printPrepared(control, kReportCardPrintTitle, [&] {
    db::Database& database = modMain::gcnMain();
    // Unlike in ChoosePrimaryReportCard, choice.yearId is no part of the term test.
    if (!classIdByName(database, choice.className) || !termIdByNameInAnyYear(database, choice.termName)
        || !examTypeIdByName(database, choice.examTypeName))
        return false;
    // choice.secondary alone picks the layout; formatOne plays no part. The primary file is also
    // the one cardFile gives for a primary card in Format I, so a change to that layout shows in
    // both prints.
    prepareFilled(control,
                  choice.secondary ? QStringLiteral("\\Reports\\rptSecondaryReportMarkSheet.rpt")
                                   : QStringLiteral("\\Reports\\rptPrimaryMarkSheet.rpt"),
                  [&] { FillSecondaryMarkSheetTables(database, choice); });
        return true;
    });
}

bool FillLastYearCardTables(const ReportCardChoice& choice)
{
    // Runs the same fill as ChooseLastYearReportCard but touches no report control, so a report
    // over these rows still has to select them by session id.
    return buildShowingFailure([&] { FillReportTablesByClass(modMain::gcnMain(), choice); });
}

report::ReportPreview* PrintSecondaryNewReportCard(report::ReportControl& control, const SecNewCardChoice& choice)
{
    return printPrepared(control, kNewCardTitle, [&] {
    // No names are looked up first, so there is no early way out: the fill is tried whatever
    // choice holds.
    prepareFilled(control, QStringLiteral("\\Reports\\rptSecondaryReportNew.rpt"),
                  [&] { FillReportTablesByStudent(modMain::gcnMain(), choice); });
        return true;
    });
}

} // namespace report_cards
