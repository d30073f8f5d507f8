#include "assessment/exam_types_window.h"

#include "platform/db/database.h"
#include "platform/ui/message_box.h"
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
    const int examTypeId = idBox()->text().trimmed().toInt();
    // One statement: the seeding is whole or not at all.
    modMain::gcnMain().exec(
        QStringLiteral(
            "INSERT INTO ExamMark (nexamtypeid, nclassid, ngroupid, nsubjectid, nmaxmark, nminmark) "
            "SELECT DISTINCT CAST(? AS INTEGER), m.nclassid, m.ngroupid, h.nSubjectid, 0, 0 "
            "FROM (SELECT DISTINCT nclassid, ngroupid FROM ExamMark) m "
            "JOIN ExamMarkHDR h ON h.nclassid = m.nclassid AND h.nGroupid = m.ngroupid "
            "WHERE h.nSubjectid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM ExamMark e WHERE e.nexamtypeid = ? "
            "AND e.nclassid = m.nclassid AND e.ngroupid = m.ngroupid AND e.nsubjectid = h.nSubjectid)"),
        {examTypeId, examTypeId});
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
