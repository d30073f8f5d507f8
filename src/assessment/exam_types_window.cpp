#include "assessment/exam_types_window.h"

namespace assessment {

using Command = ui::BoundDataForm::Command;

SetupFormSettings examTypesWindow()
{
    SetupFormSettings settings;
    settings.objectName = QStringLiteral("frmExamTypes");
    settings.caption = QStringLiteral("ExamTypes");
    settings.titleBand = QStringLiteral("Exam Types");
    settings.idLabel = QStringLiteral("Exam ID:");
    settings.textLabel = QStringLiteral("Exam Name:");
    settings.idColumn = QStringLiteral("nexamtypeid");
    settings.textColumn = QStringLiteral("sexamtypename");
    settings.table = QStringLiteral("ExamTypes");
    settings.flagColumn = QStringLiteral("cflag");
    settings.flagCaption = QStringLiteral("Term Examination");
    settings.flagBoxName = QStringLiteral("chkTerm");
    settings.newSaveExitCaptions = true;
    settings.commandOrder = {Command::Add,    Command::Edit,  Command::Update, Command::Cancel,
                             Command::Delete, Command::Close, Command::Refresh};
    settings.buttonsEnable = true;
    settings.focusTextOnNew = true;
    settings.deleteQuestion = QStringLiteral("          Delete(Y/N)?");
    settings.deleteQuestionTitle = QStringLiteral("Exam Types");
    return settings;
}

} // namespace assessment
