/*
 * Adds a second text, the short name, to the general code-table window and checks both texts
 * before a save. The constructor builds the extra box and rearranges the base class's grid,
 * buttons and key handling; the four ExtraFields overrides then carry the short name between box
 * and record. PendingOperation steers the entry: New and Edit set it going, SaveEntry branches on
 * it, and a failed check leaves it as it was so that the user can correct the text and save again.
 * Exceptions in New, Edit, Save and Cancel are shown under the window's own error title.
 */
#include "academic/short_name_code_table.h"

#include "platform/db/database.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "shell/shared_procedures.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace academic {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

void say(const WindowMessage& message)
{
    MsgBox(message.text, MsgButtons::Ok, MsgIcon::Information, message.title);
}

// Every member shows empty boxes once its last row is gone.
ui::CodeTableWindowSettings clearingWhenNoneListed(ui::CodeTableWindowSettings settings)
{
    // Set before the base class receives the settings, overriding whatever the caller chose.
    settings.clearWhenNoneListed = true;
    return settings;
}

} // namespace

ShortNameCodeTableForm::ShortNameCodeTableForm(ui::CodeTableWindowSettings settings, ShortNameSettings shortSettings,
                                               QWidget* parent)
    : ui::CodeTableForm(clearingWhenNoneListed(std::move(settings)), parent), m_short(std::move(shortSettings))
{
    m_shortBox = new QLineEdit(body());
    m_shortBox->setObjectName(m_short.shortBoxName);
    m_shortBox->setMaxLength(m_short.shortMaxLength);
    m_shortBox->setAlignment(Qt::AlignCenter);
    m_shortBox->setMaximumWidth(90);
    m_shortBox->setReadOnly(true);
    lblFields[1] = new QLabel(m_short.shortLabel, body());
    lblFields[1]->setObjectName(QStringLiteral("lblFields1"));
    lblFields[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblFields[1]->setBuddy(m_shortBox);
    // The id and the short name share the first row; the name has the row below.
    fieldGrid()->addWidget(lblFields[1], 0, 2);
    fieldGrid()->addWidget(m_shortBox, 0, 3, Qt::AlignLeft);
    // Taken out of its old cell first, then put back in row 1 across columns 1 to 3, so that it
    // ends level with the short-name box above.
    fieldGrid()->removeWidget(nameBox());
    fieldGrid()->addWidget(nameBox(), 1, 1, 1, 3);

    // Plain buttons without pictures or tool tips.
    const char* captions[] = {"&New", "&Edit", "&Remove", "&Save", "&Cancel", "C&lose"};
    // The captions are matched to the buttons by index alone, so their order must follow that of
    // cmdOprn.
    for (int i = 0; i < 6; ++i) {
        cmdOprn[i]->setText(QString::fromLatin1(captions[i]));
        cmdOprn[i]->setToolTip(QString());
        cmdOprn[i]->setIcon(QIcon());
    }

    // Letters are typed as capitals; Enter in the name goes on to the next box,
    // Enter in the short name to Save.
    ui::attachKeyFilter(nameBox(), [](int key) {
        // 13 is the Enter key. EnterToTab has to see it before it is replaced by 0.
        key = modMain::UpperKey(key);
        modMain::EnterToTab(key);
        return key == 13 ? 0 : key;
    });
    ui::attachKeyFilter(m_shortBox, [this](int key) {
        key = modMain::UpperKey(key);
        if (key == 13) {
            cmdOprn[Save]->setFocus();
            return 0;
        }
        return key;
    });
}

void ShortNameCodeTableForm::clearExtraFields()
{
    m_shortBox->clear();
}

void ShortNameCodeTableForm::showExtraFields()
{
    m_shortBox->setText(record().field(m_short.shortColumn).toString());
}

void ShortNameCodeTableForm::fillExtraFields()
{
    // Trimmed here, so blanks typed around the short name do not reach the record.
    record().setField(m_short.shortColumn, m_shortBox->text().trimmed());
}

void ShortNameCodeTableForm::lockExtraFields(bool locked)
{
    m_shortBox->setReadOnly(locked);
}

void ShortNameCodeTableForm::NewEntry()
{
    try {
        ui::CodeTableForm::NewEntry();
        // Comes after the base class has prepared the new entry, so that the typing starts in the
        // short name.
        m_shortBox->setFocus();
    } catch (const std::exception& error) {
        ui::showFailure(error, m_short.errorTitle, MsgIcon::Critical);
    }
}

void ShortNameCodeTableForm::EditEntry()
{
    try {
        // The base class's EditEntry is not called; the mode is set directly. The scroll bar is
        // disabled so that the shown row cannot change under the edit, and SaveEntry enables it
        // again.
        PendingOperation = Editing;
        SetOprnButtons(PendingOperation);
        hsMove->setEnabled(false);
    } catch (const std::exception& error) {
        ui::showFailure(error, m_short.errorTitle, MsgIcon::Critical);
    }
}

void ShortNameCodeTableForm::CancelEntry()
{
    try {
        ui::CodeTableForm::CancelEntry();
    } catch (const std::exception& error) {
        ui::showFailure(error, m_short.errorTitle, MsgIcon::Critical);
    }
}

void ShortNameCodeTableForm::DeleteEntry()
{
    if (MsgBox(m_short.deleteQuestion, MsgButtons::YesNo, m_short.deleteIcon, m_short.deleteTitle)
        == ui::MsgAnswer::Yes) {
        // DeleteRecord reports its own failure; the list is read again either way.
        // A list that cannot be read ends the deletion: its failure has been
        // reported, and showing a position would only report it a second time.
        modMain::DeleteRecord(modMain::gcnMain(), m_short.deleteTable, record().columns().keyColumn, shownId());
        // A negative result means the list could not be read. Otherwise the window goes back to
        // the first position.
        if (LoadIdList() >= 0)
            moveTo(hsMove->minimum());
    }
    // Reset whether the question was answered with Yes or No.
    PendingOperation = NothingPending;
}

// Stops at the first failure, the name before the short name, and puts the focus in the box
// concerned, so one message appears at a time.
bool ShortNameCodeTableForm::checkTexts(bool editing)
{
    const QString name = nameBox()->text();
    const QString shortName = m_shortBox->text();
    // An edited row must not clash with itself: saving row 4 with its name unchanged passes
    // because id 4 is left out of the search. A new row has no id to leave out, so an invalid
    // QVariant is passed.
    const QVariant except = editing ? QVariant(shownId()) : QVariant();
    const QString nameColumn = record().columns().nameColumn;
    if (name.trimmed().isEmpty()) {
        say(m_short.nameBlank);
        nameBox()->setFocus();
        return false;
    }
    if (record().valueInUse(nameColumn, name, except)) {
        say(editing ? m_short.nameTakenEdit : m_short.nameTakenNew);
        nameBox()->setFocus();
        nameBox()->selectAll();
        return false;
    }
    if (shortName.trimmed().isEmpty()) {
        say(editing ? m_short.shortBlankEdit : m_short.shortBlankNew);
        m_shortBox->setFocus();
        return false;
    }
    if (record().valueInUse(m_short.shortColumn, shortName, except)) {
        say(m_short.shortTaken);
        m_shortBox->setFocus();
        return false;
    }
    return true;
}

void ShortNameCodeTableForm::textTakenAtSave(const QString& column)
{
    (void)column;
    // Runs the checks again to get the message that fits the text. Only if they all pass now does
    // the general duplicate message appear, so the user sees one message and not two.
    if (checkTexts(PendingOperation == Editing))
        MsgBox(QString::fromLatin1(db::kDuplicateDataMessage), MsgButtons::Ok, MsgIcon::Exclamation, m_short.errorTitle);
}

void ShortNameCodeTableForm::SaveEntry()
{
    try {
        if (PendingOperation == Adding) {
            if (!checkTexts(false))
                return;
            SaveNewRecord();
            // PendingOperation tells whether the entry was finished; only then does the focus go
            // to New, ready for the next one.
            if (PendingOperation == NothingPending)
                cmdOprn[New]->setFocus();
        } else if (PendingOperation == Editing) {
            // With an empty table there is nothing to save.
            if (record().listedKeys().isEmpty())
                return;
            if (!checkTexts(true))
                return;
            SaveEditedRecord();
        } else {
            return;
        }
    } catch (const std::exception& error) {
        ui::showFailure(error, m_short.errorTitle, MsgIcon::Critical);
        return;
    }
    hsMove->setEnabled(true);
}

} // namespace academic

#include "moc_short_name_code_table.cpp"
