#include "assessment/exam_types_window.h"

#include "assessment/exam_types.h"
#include "platform/db/database.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace assessment {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

SetupFormLayout examTypesLayout()
{
    SetupFormLayout layout;
    layout.objectName = QStringLiteral("frmExamTypes");
    layout.caption = QStringLiteral("ExamTypes");
    layout.titleBand = QStringLiteral("Exam Types");
    layout.idLabel = QStringLiteral("Exam ID:");
    layout.textLabel = QStringLiteral("Exam Name:");
    layout.idColumn = QStringLiteral("nexamtypeid");
    layout.textColumn = QStringLiteral("sexamtypename");
    layout.table = QStringLiteral("ExamTypes");
    layout.buttonsEnable = true;
    layout.focusTextOnNew = true;
    return layout;
}

} // namespace

void frmExamTypes::AddtoExamMark()
{
    ExamTypes::AddToExamMark(modMain::gcnMain(), ui::typedIdOf(idBox()->text()).value_or(0));
}

frmExamTypes::frmExamTypes(QWidget* parent) : SetupBoundForm(examTypesLayout(), parent)
{
    chkTerm = new QCheckBox(QStringLiteral("Term Examination"), body());
    chkTerm->setObjectName(QStringLiteral("chkTerm"));
    addRow(chkTerm);
    setTabOrder(txtFields[1], chkTerm);
    bindField(chkTerm, QStringLiteral("cflag"));

    useNewSaveExitCaptions();
    arrangeButtons({cmdAdd, cmdEdit, cmdUpdate, cmdCancel, cmdDelete, cmdClose, cmdRefresh});

    resize(460, 240);
    openTable({QStringLiteral("cflag")});
}

void frmExamTypes::setEntryMode(bool entry)
{
    SetupBoundForm::setEntryMode(entry);
    chkTerm->setEnabled(entry);
}

bool frmExamTypes::confirmDelete()
{
    return MsgBox(QStringLiteral("          Delete(Y/N)?"), MsgButtons::YesNo, MsgIcon::None,
                  QStringLiteral("Exam Types"))
        == MsgAnswer::Yes;
}

void frmExamTypes::reportNoRowToDelete(const db::DbError& error)
{
    showError(error);
}

} // namespace assessment

#include "moc_exam_types_window.cpp"
