/*
 * Turns a section into the window settings of its mark sheet. The section first picks one row of
 * fixed texts, flags and a class query; the settings are then filled from that row and from the
 * values the three sheets share. Grid columns are left to the caller, which adds them to the
 * returned value.
 */
#include "report_cards/mark_sheet_settings.h"

#include "report_cards/report_card_lists.h"

namespace report_cards {

namespace {

struct SectionSheet {
    const char* objectName;
    const char* caption;
    const char* bannerText;
    // A function rather than a finished query, so the row holds no level number; markSheetSettings
    // supplies it.
    db::BoundQuery (*classList)(int level);
    const char* errorTitle;
    const char* editTitle;
    const char* headTable;
    bool statusBar;
    bool headingFlashes;
};

SectionSheet sectionSheet(SheetSection section)
{
    switch (section) {
    case SheetSection::Primary:
        return {"frmPrimaryMark", "Primary Mark Sheet", "M A R K   S H E E T", classesAtLevelQuery,
                "EXAM MARKSHEET", "EXAM MARKSHEET", "PrimaryMarkHead", true, true};
    case SheetSection::Secondary:
        return {"frmSecondaryMarkSheet", "Secondary Mark Sheet", "Secondary Mark Sheet", classesAboveLevelQuery,
                "EXAM MARKSHEET", "Mark Setup", "SecondaryMarkHeader", false, true};
    // Reception leaves the switch for the return below it, so a value outside the three sections
    // gets the reception sheet too and each path returns a row.
    case SheetSection::Reception:
        break;
    }
    return {"frmRecp", "Reception Mark Sheet", "Reception Mark Sheet", classesBelowLevelQuery,
            "RECEPTION MARKSHEET", "Mark Setup", "ReceptionMrkHD", false, false};
}

} // namespace

ReportCardForm::Settings markSheetSettings(SheetSection section)
{
    const SectionSheet sheet = sectionSheet(section);
    ReportCardForm::Settings settings;
    settings.objectName = QLatin1String(sheet.objectName);
    settings.caption = QLatin1String(sheet.caption);
    settings.bannerText = QLatin1String(sheet.bannerText);
    // Primary classes are of level 2, reception classes below, secondary above.
    settings.classList = sheet.classList(assessment::kPrimaryLevelNumber);
    settings.noClassNote = assessment::noClassOfSectionNote(section);
    settings.errorTitle = QLatin1String(sheet.errorTitle);
    settings.editTitle = QLatin1String(sheet.editTitle);
    settings.markHeadTable = QLatin1String(sheet.headTable);
    // Must be set before the next line, which builds the student query from this name.
    settings.sheetHeads = settings.markHeadTable;
    settings.studentList = sheetStudentsQuery(settings.sheetHeads);
    settings.statusBar = sheet.statusBar;
    settings.headingFlashes = sheet.headingFlashes;
    settings.gradeLetters = {"A", "B", "C", "D", "E", "F", "N", "-"};
    settings.buttons[ReportCardForm::ExitButton].toolTip = QStringLiteral("Click to Cancel the entry");
    settings.scoreSheetPadding = 24;
    return settings;
}

} // namespace report_cards
