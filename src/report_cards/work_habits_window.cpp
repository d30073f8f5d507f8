/*
 * Sets up the two work-habit windows, which differ only in their settings and in the list behind
 * them. The constructor picks both by the same Kind and hands them to the batch grid form, which
 * is then loaded. The columns described here must stand in the same order as those WorkHabitList
 * reads and writes, because values are matched by position.
 */
#include "report_cards/work_habits_window.h"

#include "report_cards/work_habits.h"
#include "shell/mod_main.h"

namespace report_cards {

namespace {

// Shared by both windows; textColumn gives it to a column marked as required.
const QString kDescriptionRequired = QStringLiteral("Description cannot be empty");

// What the two windows share: their grid and its caption; every text is kept in capitals.
ui::BatchGridSettings commonSettings()
{
    ui::BatchGridSettings settings;
    settings.gridName = QStringLiteral("dgdWrkHabits");
    settings.gridCaption = QStringLiteral("Work Habits Details");
    return settings;
}

// Builds a typed column. `fed` names the table column it fills, and maxLength is the longest text
// it takes.
ui::BatchGridColumn textColumn(const QString& heading, int width, int maxLength, const char* fed, bool required = false)
{
    ui::BatchGridColumn column;
    column.heading = heading;
    column.width = width;
    column.maxLength = maxLength;
    column.column = QLatin1String(fed);
    column.upperCase = true;
    if (required)
        column.requiredMessage = kDescriptionRequired;
    return column;
}

ui::BatchGridSettings habitSettings()
{
    ui::BatchGridSettings settings = commonSettings();
    settings.windowName = QStringLiteral("frmWrkHabits");
    settings.caption = QStringLiteral("Work Habits");
    settings.heading = QStringLiteral("Work Habits");
    settings.openTitle = QStringLiteral("WORK HABITS");
    settings.messageTitle = QStringLiteral("WORK HABIT");
    // The year is not typed: it carries the signed-in year as its stamp. As the third column it
    // supplies nYearID, the third value WorkHabitList::insertRow writes.
    ui::BatchGridColumn year;
    year.heading = QStringLiteral("YearId");
    year.stamp = modMain::gnYearId;
    settings.table = QStringLiteral("m_WrkHabits");
    // Same order as in WorkHabitList::habits: vWrkDesc, cTrgGrd, nYearID. Swapping two here would
    // store each text in the other's column.
    settings.columns = {textColumn(QStringLiteral("Work Habit Description"), 380, 200, "vWrkDesc", true),
                        textColumn(QStringLiteral("Target Grade"), 110, 20, "cTrgGrd"), year};
    return settings;
}

ui::BatchGridSettings targetSettings()
{
    ui::BatchGridSettings settings = commonSettings();
    settings.windowName = QStringLiteral("frmWrkHabitTrg");
    settings.caption = QStringLiteral("Work Habit Target");
    settings.heading = QStringLiteral("Work Habits Target");
    settings.openTitle = QStringLiteral("Work Habit Target");
    settings.messageTitle = QStringLiteral("Work Habit Target");
    settings.table = QStringLiteral("m_WrkHabits_Target");
    // The code comes first and the description second, as in WorkHabitList::targets; here the
    // required column is the second.
    settings.columns = {textColumn(QStringLiteral("Work Habit Target"), 140, 20, "vWrkIDDesc"),
                        textColumn(QStringLiteral("Target Description"), 360, 200, "vWrkDesc", true)};
    return settings;
}

} // namespace

// Both choices must test the same Kind, or the grid would show one table's columns over the
// other's rows.
WorkHabitListForm::WorkHabitListForm(Kind kind, QWidget* parent)
    : BatchGridForm(kind == Kind::Habits ? habitSettings() : targetSettings(),
                    kind == Kind::Habits ? WorkHabitList::habits(modMain::gcnMain(), modMain::gnYearId)
                                         : WorkHabitList::targets(modMain::gcnMain()),
                    parent)
{
    // Set before loading, so the public pointer is valid by the time rows are filled in.
    dgdWrkHabits = grid();
    Form_Load();
}

} // namespace report_cards

#include "moc_work_habits_window.cpp"
