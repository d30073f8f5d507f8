/*
 * Describes the assessment types window as settings over the ExamTypes table, without opening it
 * or reading any rows.
 */
#include "assessment/exam_types_window.h"

namespace assessment {

// Besides id and text it names a third column, cflag, with the caption and object name of its box.
// The spaces leading the delete question are part of its text.
SetupFormSettings examTypesWindow()
{
    return {.objectName = QStringLiteral("frmExamTypes"), .caption = QStringLiteral("ExamTypes"),
            .titleBand = QStringLiteral("Exam Types"), .idLabel = QStringLiteral("Exam ID:"),
            .textLabel = QStringLiteral("Exam Name:"), .idColumn = QStringLiteral("nexamtypeid"),
            .textColumn = QStringLiteral("sexamtypename"), .table = QStringLiteral("ExamTypes"),
            .flagColumn = QStringLiteral("cflag"), .flagCaption = QStringLiteral("Term Examination"),
            .flagBoxName = QStringLiteral("chkTerm"), .newSaveExitCaptions = true,
            .commandOrder = kSaveBeforeDelete, .buttonsEnable = true, .focusTextOnNew = true,
            .deleteQuestion = QStringLiteral("          Delete(Y/N)?"), .deleteQuestionTitle = QStringLiteral("Exam Types")};
}

} // namespace assessment
