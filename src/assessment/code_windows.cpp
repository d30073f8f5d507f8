#include "assessment/code_windows.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_placement.h"

#include <QPushButton>

namespace assessment {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

SetupFormLayout commentsLayout()
{
    SetupFormLayout layout;
    layout.objectName = QStringLiteral("frmComments");
    layout.caption = QStringLiteral("Comments");
    layout.titleBand = QStringLiteral("Comments");
    layout.idLabel = QStringLiteral("ID:");
    layout.textLabel = QStringLiteral("Comments:");
    layout.idColumn = QStringLiteral("CommentID");
    layout.textColumn = QStringLiteral("vComments");
    layout.table = QStringLiteral("Comments");
    layout.textLength = 0;
    layout.multiLineText = true;
    layout.buttonsEnable = true;
    layout.refreshOffered = false;
    layout.noRecordsMessage = true;
    layout.focusTextOnNew = true;
    return layout;
}

SetupFormLayout disciplineLayout()
{
    SetupFormLayout layout;
    layout.objectName = QStringLiteral("frmDiscipline");
    layout.caption = QStringLiteral("Discipline");
    layout.titleBand = QStringLiteral("Discipline");
    layout.idLabel = QStringLiteral("Discipline ID :");
    layout.textLabel = QStringLiteral("Discipline :");
    layout.idColumn = QStringLiteral("DisciplineID");
    layout.textColumn = QStringLiteral("Discipline");
    layout.table = QStringLiteral("Discipline");
    layout.refreshOffered = false;
    return layout;
}

SetupFormLayout disciplineLevelLayout()
{
    SetupFormLayout layout;
    layout.objectName = QStringLiteral("frmDisciplineLevel");
    layout.caption = QStringLiteral("Discipline Level");
    layout.idLabel = QStringLiteral("Level ID:");
    layout.textLabel = QStringLiteral("Level:");
    layout.idColumn = QStringLiteral("nLevelID");
    layout.textColumn = QStringLiteral("vLevel");
    layout.table = QStringLiteral("DisciplineLevel");
    return layout;
}

} // namespace

// ---- Comments

frmComments::frmComments(QWidget* parent) : SetupBoundForm(commentsLayout(), parent)
{
    // A toolbar along the bottom: New, Edit, Delete, Save, Cancel, Exit.
    useNewSaveExitCaptions();
    arrangeButtons({cmdAdd, cmdEdit, cmdDelete, cmdUpdate, cmdCancel, cmdClose, cmdRefresh});
    openTable();
}

bool frmComments::confirmDelete()
{
    if (rows()->hasCurrentRow())
        return true;
    MsgBox(QStringLiteral("Nothing to Delete"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Halverin"));
    return false;
}

void frmComments::afterDelete()
{
    announceTableChanged();
    cmdRefresh_Click();
}

bool frmComments::previewKey(const QKeyEvent& key)
{
    const bool browsing = !ui::isEntering(m_mode);
    const bool handled = SetupBoundForm::previewKey(key);
    if (browsing && isVisible()) {
        ui::centerInClientArea(this);
        idBox()->setFocus();
    }
    return handled;
}

// ---- Discipline

frmDiscipline::frmDiscipline(QWidget* parent) : SetupBoundForm(disciplineLayout(), parent)
{
    // A toolbar along the bottom: New, Edit, Delete, Save, Cancel, Exit.
    useNewSaveExitCaptions();
    arrangeButtons({cmdAdd, cmdEdit, cmdDelete, cmdUpdate, cmdCancel, cmdClose, cmdRefresh});
    openTable();
    // The window opens with its whole toolbar in view, Save and Cancel greyed
    // until New or Edit is pressed.
    for (QPushButton* button : {cmdUpdate, cmdCancel}) {
        button->setVisible(true);
        button->setEnabled(false);
    }
}

void frmDiscipline::SetButtons(bool browse)
{
    SetupBoundForm::SetButtons(browse);
    for (QPushButton* button : {cmdUpdate, cmdCancel})
        button->setEnabled(true);
}

bool frmDiscipline::confirmDelete()
{
    // Nothing to delete: nothing is said either.
    return rows()->hasCurrentRow();
}

// ---- Discipline levels

frmDisciplineLevel::frmDisciplineLevel(QWidget* parent) : SetupBoundForm(disciplineLevelLayout(), parent)
{
    openTable();
}

void frmDisciplineLevel::reportNoRowToDelete(const db::DbError& error)
{
    showError(error);
}

} // namespace assessment

#include "moc_code_windows.cpp"
