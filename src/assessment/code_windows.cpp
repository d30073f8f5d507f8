#include "assessment/code_windows.h"

namespace assessment {

using Command = ui::BoundDataForm::Command;

SetupFormSettings commentsWindow()
{
    SetupFormSettings settings;
    settings.objectName = QStringLiteral("frmComments");
    settings.caption = QStringLiteral("Comments");
    settings.titleBand = QStringLiteral("Comments");
    settings.idLabel = QStringLiteral("ID:");
    settings.textLabel = QStringLiteral("Comments:");
    settings.idColumn = QStringLiteral("CommentID");
    settings.textColumn = QStringLiteral("vComments");
    settings.table = QStringLiteral("Comments");
    settings.textLength = 0;
    settings.multiLineText = true;
    // A toolbar along the bottom: New, Edit, Delete, Save, Cancel, Exit.
    settings.newSaveExitCaptions = true;
    settings.commandOrder = {Command::Add,    Command::Edit,  Command::Delete, Command::Update,
                             Command::Cancel, Command::Close, Command::Refresh};
    settings.buttonsEnable = true;
    settings.refreshOffered = false;
    settings.noRecordsMessage = true;
    settings.focusTextOnNew = true;
    settings.emptyDelete = SetupFormSettings::EmptyDelete::SaysNothingToDelete;
    settings.rereadAfterDelete = true;
    settings.recentreOnKeys = true;
    return settings;
}

SetupFormSettings disciplineWindow()
{
    SetupFormSettings settings;
    settings.objectName = QStringLiteral("frmDiscipline");
    settings.caption = QStringLiteral("Discipline");
    settings.titleBand = QStringLiteral("Discipline");
    settings.idLabel = QStringLiteral("Discipline ID :");
    settings.textLabel = QStringLiteral("Discipline :");
    settings.idColumn = QStringLiteral("DisciplineID");
    settings.textColumn = QStringLiteral("Discipline");
    settings.table = QStringLiteral("Discipline");
    // A toolbar along the bottom: New, Edit, Delete, Save, Cancel, Exit.
    settings.newSaveExitCaptions = true;
    settings.commandOrder = {Command::Add,    Command::Edit,  Command::Delete, Command::Update,
                             Command::Cancel, Command::Close, Command::Refresh};
    settings.saveCancelGreyedAtOpen = true;
    settings.refreshOffered = false;
    settings.emptyDelete = SetupFormSettings::EmptyDelete::SaysNothing;
    return settings;
}

SetupFormSettings disciplineLevelWindow()
{
    SetupFormSettings settings;
    settings.objectName = QStringLiteral("frmDisciplineLevel");
    settings.caption = QStringLiteral("Discipline Level");
    settings.idLabel = QStringLiteral("Level ID:");
    settings.textLabel = QStringLiteral("Level:");
    settings.idColumn = QStringLiteral("nLevelID");
    settings.textColumn = QStringLiteral("vLevel");
    settings.table = QStringLiteral("DisciplineLevel");
    return settings;
}

} // namespace assessment
