/*
 * Describes three code-table windows as data: each function returns the settings, naming the
 * table, its id and text columns, the captions and the button behaviour. The functions open no
 * window and read no table. Settings left out of an initializer keep the defaults of
 * SetupFormSettings, and those named must stay in the order that type declares them.
 */
#include "assessment/code_windows.h"

namespace assessment {

namespace {

using Command = ui::BoundDataForm::Command;
using EmptyDelete = SetupFormSettings::EmptyDelete;

// A toolbar along the bottom: New, Edit, Delete, Save, Cancel, Exit.
const QVector<Command> kDeleteBeforeSave{Command::Add,    Command::Edit,  Command::Delete, Command::Update,
                                         Command::Cancel, Command::Close, Command::Refresh};

} // namespace

// The only one of the three with a multi-line text box and a message for an empty table.
SetupFormSettings commentsWindow()
{
    return {.objectName = QStringLiteral("frmComments"), .caption = QStringLiteral("Comments"),
            .titleBand = QStringLiteral("Comments"), .idLabel = QStringLiteral("ID:"),
            .textLabel = QStringLiteral("Comments:"), .idColumn = QStringLiteral("CommentID"),
            .textColumn = QStringLiteral("vComments"), .table = QStringLiteral("Comments"), .textLength = 0,
            .multiLineText = true, .newSaveExitCaptions = true, .commandOrder = kDeleteBeforeSave,
            .buttonsEnable = true, .refreshOffered = false, .focusTextOnNew = true, .noRecordsMessage = true,
            .emptyDelete = EmptyDelete::SaysNothingToDelete, .rereadAfterDelete = true, .recentreOnKeys = true};
}

// The table and its text column share the name Discipline, so a rename of one must not be carried
// over to the other.
SetupFormSettings disciplineWindow()
{
    return {.objectName = QStringLiteral("frmDiscipline"), .caption = QStringLiteral("Discipline"),
            .titleBand = QStringLiteral("Discipline"), .idLabel = QStringLiteral("Discipline ID :"),
            .textLabel = QStringLiteral("Discipline :"), .idColumn = QStringLiteral("DisciplineID"),
            .textColumn = QStringLiteral("Discipline"), .table = QStringLiteral("Discipline"),
            .newSaveExitCaptions = true, .commandOrder = kDeleteBeforeSave, .saveCancelGreyedAtOpen = true,
            .refreshOffered = false, .emptyDelete = EmptyDelete::SaysNothing};
}

// Sets no command order, so the toolbar keeps the default one instead of kDeleteBeforeSave.
SetupFormSettings disciplineLevelWindow()
{
    return {.objectName = QStringLiteral("frmDisciplineLevel"), .caption = QStringLiteral("Discipline Level"),
            .idLabel = QStringLiteral("Level ID:"), .textLabel = QStringLiteral("Level:"),
            .idColumn = QStringLiteral("nLevelID"), .textColumn = QStringLiteral("vLevel"),
            .table = QStringLiteral("DisciplineLevel")};
}

} // namespace assessment
