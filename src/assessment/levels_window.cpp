/*
 * Lets the user browse, add, rename and delete class levels, and tells under the boxes which
 * report cards a level's number chooses. The buttons call the data class, whose signals come back
 * and make the boxes show the current row. Add and Edit open an entry that lasts until a
 * successful save or a cancel; m_mode, SetButtons() and setEntryMode() have to change together for
 * it. Names are checked before the write and again by the data class during it.
 */
#include "assessment/levels_window.h"

#include "assessment/level_sections.h"
#include "assessment/levels.h"
#include "assessment/setup_bound_form.h"
#include "assessment/setup_tables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace assessment {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

SetupFormSettings levelsLayout()
{
    return {.objectName = QStringLiteral("frmLevels"), .caption = QStringLiteral("Levels"),
            .titleBand = QStringLiteral("Levels"), .idLabel = QStringLiteral("Level ID:"),
            .textLabel = QStringLiteral("Level Name:"), .idColumn = QStringLiteral("nLevelID"),
            .textColumn = QStringLiteral("vLevelName"), .table = QStringLiteral("Levels")};
}

} // namespace

frmLevels::frmLevels(QWidget* parent) : ui::BoundDataForm(parent)
{
    const SetupFormSettings layout = levelsLayout();
    setObjectName(layout.objectName);
    setWindowTitle(layout.caption);
    m_emptyEndsSayNoRecords = true;
    // The boxes have to exist before anything below: idBox() and bindField() reach them through
    // txtFields, and the casts rely on both being line edits.
    const SetupBoxes boxes = layOutSetupBoxes(body(), layout);
    txtFields[0] = boxes.txtFields[0];
    txtFields[1] = boxes.txtFields[1];
    bindField(idBox(), layout.idColumn, FieldKind::Integer);
    bindField(static_cast<QLineEdit*>(txtFields[1]), layout.textColumn);
    lblReportCard = new QLabel(body());
    lblReportCard->setObjectName(QStringLiteral("lblReportCard"));
    lblReportCard->setWordWrap(true);
    boxes.grid->addWidget(lblReportCard, 2, 0, 1, 2);
    // The number shown, a level's or a new one's, says what it chooses.
    connect(idBox(), &QLineEdit::textChanged, this, [this] { showReportCardNote(); });
    // The box is still empty and has raised no textChanged yet, so the note is filled once by
    // hand; it then holds the numbering rule alone.
    showReportCardNote();
    resize(460, 220);

    useNewSaveExitCaptions();
    // Refresh keeps the family's caption and size: it makes the boxes show the row again.
    arrangeCommands(kSaveBeforeDelete);

    setEntryMode(false);
    // When opening the rows throws, PrimaryCLS stays null and the window still comes up; the
    // button handlers test for that. The signals are connected after the data class has opened its
    // rows, so the first row is shown by a direct call.
    try {
        PrimaryCLS = new clsLevels(modMain::gcnMain(), this);
        connect(PrimaryCLS, &clsLevels::MoveComplete, this, [this] { PrimaryCLS_MoveComplete(); });
        connect(PrimaryCLS, &clsLevels::DataMemberChanged, this, [this] { showCurrentRow(); });
        showCurrentRow();
    } catch (const std::exception& error) {
        showFailure(error);
    }
    SetButtons(true);
    lblStatus->clear();
    ui::centerInClientArea(this);
}

QLineEdit* frmLevels::idBox() const
{
    return static_cast<QLineEdit*>(txtFields[0]);
}

QString frmLevels::fieldText(int index) const
{
    return setupBoxText(txtFields[index]);
}

void frmLevels::setFieldText(int index, const QString& text)
{
    setSetupBoxText(txtFields[index], text);
}

void frmLevels::showReportCardNote()
{
    const std::optional<int> number = ui::typedIdOf(idBox()->text());
    // With 3 in the box the label reads "Level 3 is a secondary level ..." and the rule on the
    // next line. Text that gives no number leaves the rule alone.
    lblReportCard->setText(number ? levelReportCardNote(*number) + QLatin1Char('\n') + levelNumberingRule()
                                  : levelNumberingRule());
}

int frmLevels::NextId()
{
    return nextSmallId(modMain::gcnMain(), QStringLiteral("Levels"), QStringLiteral("nLevelID"));
}

void frmLevels::setEntryMode(bool entry)
{
    setSetupBoxesEntry(txtFields, entry);
}

db::Recordset* frmLevels::rows() const
{
    // Null while there is no data class, so callers test PrimaryCLS or the result first. The rows
    // stay owned by the data class.
    return PrimaryCLS ? PrimaryCLS->GetDataMember(QStringLiteral("Primary")) : nullptr;
}

void frmLevels::showFailure(const std::exception& error)
{
    // Two kinds of database error get a message of their own: no current row, as on an empty
    // table, is told as plain information, and a duplicate key goes to the shared database
    // message. Other failures fall through to the form's general message.
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error)) {
        if (dbError->kind() == db::DbError::Kind::NoCurrentRow) {
            MsgBox(QStringLiteral("No Records Present "), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Halverin"));
            return;
        }
        if (dbError->kind() == db::DbError::Kind::DuplicateKey) {
            // Another workstation stored a level under the same number a moment before.
            modMain::ShowDbError(*dbError);
            return;
        }
    }
    showError(error);
}

void frmLevels::PrimaryCLS_MoveComplete()
{
    // The boxes take over the new row before the base form's own handling of the move runs.
    showCurrentRow();
    adoPrimaryRS_MoveComplete();
}

void frmLevels::SetButtons(bool browse)
{
    for (QPushButton* button : {cmdAdd, cmdDelete, cmdClose, cmdRefresh})
        button->setEnabled(browse);
    for (QToolButton* move : {cmdNext, cmdFirst, cmdLast, cmdPrevious})
        move->setEnabled(browse);
    // Save and Cancel stay visible and are enabled just when the browsing buttons are not. cmdEdit
    // is not handled here, so the click handlers switch it themselves.
    for (QPushButton* button : {cmdUpdate, cmdCancel}) {
        button->setVisible(true);
        button->setEnabled(!browse);
    }
}

void frmLevels::cmdAdd_Click()
{
    if (!PrimaryCLS)
        return;
    try {
        // Fetched before AddNew(), so a failure to get a number leaves no new row pending.
        const int code = NewCode();
        m_mode = ui::EntryMode::Adding;
        PrimaryCLS->AddNew();
        clearBoxes();
        lblStatus->setText(QStringLiteral("Add record"));
        SetButtons(false);
        // Comes after clearBoxes(), which would wipe the number. Setting it also raises
        // textChanged, so the note already tells what the new level will be.
        idBox()->setText(QString::number(code));
        setEntryMode(true);
        txtFields[1]->setFocus();
        cmdEdit->setEnabled(false);
    } catch (const std::exception& error) {
        m_mode = ui::EntryMode::Browsing;
        showError(error);
    }
}

void frmLevels::cmdEdit_Click()
{
    // The order of the tests matters, as rows() is null without a data class. On an empty table
    // there is nothing to edit and the click does nothing.
    if (!PrimaryCLS || !rows()->hasCurrentRow())
        return;
    m_mode = ui::EntryMode::Editing;
    lblStatus->setText(QStringLiteral("Edit record"));
    SetButtons(false);
    setEntryMode(true);
    cmdEdit->setEnabled(false);
    txtFields[1]->setFocus();
}

bool frmLevels::CheckLevelName()
{
    // While editing, the level's own number is left out of the search, so an unchanged name
    // passes. While adding, 0 leaves no level out.
    return !Levels::NameTaken(modMain::gcnMain(), fieldText(1).trimmed(),
                              isEditing() ? ui::typedIdOf(idBox()->text()).value_or(0) : 0);
}

void frmLevels::cmdUpdate_Click()
{
    if (!PrimaryCLS)
        return;
    try {
        // Looked for here first, and again under a lock as the row is written.
        bool saved = false;
        // The boxes are copied into the row only once the name is found free. When either look
        // finds it taken, saved stays false and the mode is not changed, so the name can be
        // corrected and saved again.
        if (CheckLevelName()) {
            copyBoxesToRow();
            saved = PrimaryCLS->Update();
        }
        if (saved) {
            SetButtons(true);
            setEntryMode(false);
            m_mode = ui::EntryMode::Browsing;
            MsgBox(QStringLiteral("Data Saved Successfully"), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("LEVELS"));
        } else {
            MsgBox(QStringLiteral("Same Level Name  alraedy Exists"), MsgButtons::Ok, MsgIcon::Information,
                   QStringLiteral("Halverin"));
        }
        cmdEdit->setEnabled(true);
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

void frmLevels::cmdCancel_Click()
{
    if (!PrimaryCLS)
        return;
    // Set first because dropping a new row can move the recordset and so show a row, which is then
    // shown as browsed. The refresh at the end replaces what was typed with the row's values.
    m_mode = ui::EntryMode::Browsing;
    PrimaryCLS->Cancel();
    SetButtons(true);
    setEntryMode(false);
    cmdRefresh_Click();
    cmdEdit->setEnabled(true);
}

void frmLevels::cmdDelete_Click()
{
    if (!PrimaryCLS)
        return;
    try {
        // Classes and grade bands keep their level by number, and the next new
        // level would take the number over, with them.
        if (!PrimaryCLS->Delete()) {
            MsgBox(QStringLiteral("This level is used by %1 and cannot be deleted.")
                       .arg(PrimaryCLS->UsedBy().join(QStringLiteral("; "))),
                   MsgButtons::Ok, MsgIcon::Information, QStringLiteral("LEVELS"));
            return;
        }
        // With the last level gone there is no row to show, so the boxes are emptied here and do
        // not keep the deleted level.
        if (rows()->recordCount() == 0)
            clearBoxes();
        MsgBox(QStringLiteral("Data Deleted Successfully"), MsgButtons::Ok, MsgIcon::Information,
               QStringLiteral("LEVELS"));
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

void frmLevels::cmdRefresh_Click()
{
    if (!PrimaryCLS)
        return;
    // Goes through DataMemberChanged to showCurrentRow(): the boxes show the held row again,
    // without a new read of the table.
    PrimaryCLS->Requery();
}

void frmLevels::cmdClose_Click()
{
    // An open entry blocks this button until it is saved or cancelled, so typed values are not
    // dropped without a word.
    if (ui::isEntering(m_mode)) {
        MsgBox(QStringLiteral("Please SAVE or CANCEL the changes made before proceeding"), MsgButtons::Ok,
               MsgIcon::Critical, QStringLiteral("LEVELS"));
        return;
    }
    close();
}

void frmLevels::cmdNext_Click()
{
    if (!PrimaryCLS)
        return;
    PrimaryCLS->MoveNext();
}

void frmLevels::cmdPrevious_Click()
{
    if (!PrimaryCLS)
        return;
    // Unlike MoveNext(), which shows its own database errors, MovePrevious() lets them out, so
    // they are caught here.
    try {
        PrimaryCLS->MovePrevious();
    } catch (const std::exception& error) {
        showError(error);
    }
}

} // namespace assessment

#include "moc_levels_window.cpp"
