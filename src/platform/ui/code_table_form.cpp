/*
 * Shows the rows of a code table one at a time, using the scroll bar's value as a position in the
 * record class's list of keys. The constructor builds the boxes and buttons, and Form_Load then
 * reads the list and shows position 0. New and Edit set PendingOperation, by which Save chooses
 * between insert and update and closeEvent refuses to close. ShowRecord copies the record into the
 * boxes and FillRecord copies them back. A window with a short name box checks and saves along a
 * path of its own.
 */
#include "platform/ui/code_table_form.h"

#include "platform/db/db_error.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/master_form.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/shown_words.h"
#include "platform/db/id_limits.h"
#include "platform/ui/typed_number.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

using records::CodeTableRecord;
using records::RecordResult;

CodeTableForm::CodeTableForm(CodeTableWindowSettings settings, QWidget* parent)
    : QDialog(parent), m_settings(std::move(settings))
{
    setObjectName(m_settings.windowName);
    setWindowTitle(m_settings.caption);
    QFont windowFont = font();
    windowFont.setFamily(QStringLiteral("Tahoma"));
    setFont(windowFont);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ui::paintBanner(Picture1);
    auto* bannerLayout = new QHBoxLayout(Picture1);
    Label3 = new QLabel(m_settings.bannerTitle.isEmpty() ? m_settings.caption : m_settings.bannerTitle, Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bannerFont(QStringLiteral("Arial"));
    bannerFont.setPointSize(14);
    bannerFont.setBold(true);
    Label3->setFont(bannerFont);
    Label3->setAlignment(Qt::AlignCenter);
    bannerLayout->addWidget(Label3);
    Picture1->setVisible(m_settings.showBanner);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::HLine);
    Image1->setFrameShadow(QFrame::Sunken);
    Image1->setVisible(m_settings.showBanner);

    m_body = new QWidget(this);
    m_grid = new QGridLayout(m_body);
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The label numbers do not follow the layout: 2 belongs to the id, 0 to the name and 1 to the
    // short name, which only some windows have.
    lblFields[2] = new QLabel(m_settings.idLabel, m_body);
    lblFields[2]->setObjectName(QStringLiteral("lblFields2"));
    m_idBox = new QLineEdit(m_body);
    m_idBox->setObjectName(m_settings.idBoxName);
    // The id is made by the record class, never typed.
    m_idBox->setReadOnly(true);
    QFont idFont = m_idBox->font();
    idFont.setBold(true);
    m_idBox->setFont(idFont);
    m_idBox->setMaximumWidth(90);
    lblFields[0] = new QLabel(m_settings.nameLabel, m_body);
    lblFields[0]->setObjectName(QStringLiteral("lblFields0"));
    m_nameBox = new QLineEdit(m_body);
    m_nameBox->setObjectName(m_settings.nameBoxName);
    if (m_settings.nameMaxLength > 0)
        m_nameBox->setMaxLength(m_settings.nameMaxLength);
    m_nameBox->setMinimumWidth(220);
    for (QLabel* label : {lblFields[2], lblFields[0]}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(label == lblFields[2] ? m_idBox : m_nameBox);
    }
    m_grid->addWidget(lblFields[2], 0, 0);
    m_grid->addWidget(m_idBox, 0, 1, Qt::AlignLeft);
    m_grid->addWidget(lblFields[0], 1, 0);
    m_grid->addWidget(m_nameBox, 1, 1);
    m_grid->setColumnStretch(1, 1);
    // The short name box exists only when its column is configured. Later methods test m_shortBox
    // not just to reach the box but to choose the other captions, checks and save path of such
    // windows.
    if (const CodeTableShortName& shortName = m_settings.shortName; !shortName.column.isEmpty()) {
        m_shortBox = new QLineEdit(m_body);
        m_shortBox->setObjectName(shortName.boxName);
        m_shortBox->setMaxLength(shortName.maxLength);
        m_shortBox->setAlignment(Qt::AlignCenter);
        m_shortBox->setMaximumWidth(90);
        lblFields[1] = new QLabel(shortName.label, m_body);
        lblFields[1]->setObjectName(QStringLiteral("lblFields1"));
        lblFields[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblFields[1]->setBuddy(m_shortBox);
        // The id and the short name share the first row; the name has the row below.
        m_grid->addWidget(lblFields[1], 0, 2);
        m_grid->addWidget(m_shortBox, 0, 3, Qt::AlignLeft);
        // The name box is taken out and added again because a widget's span in a grid is fixed
        // when it is added. It now covers columns 1 to 3, below the id and the short name.
        m_grid->removeWidget(m_nameBox);
        m_grid->addWidget(m_nameBox, 1, 1, 1, 3);
    }

    hsMove = new QScrollBar(Qt::Horizontal, this);
    hsMove->setObjectName(QStringLiteral("hsMove"));
    // A provisional range, which LoadIdList replaces with the real positions once there are keys.
    hsMove->setRange(0, db::kLargestSmallId);
    hsMove->setSingleStep(1);
    hsMove->setPageStep(1);
    connect(hsMove, &QScrollBar::valueChanged, this, &CodeTableForm::hsMove_Change);

    pctToolBtn = new QWidget(this);
    pctToolBtn->setObjectName(QStringLiteral("pctToolBtn"));
    // Both kinds of layout are held as QBoxLayout so that the code below can add a stretch to
    // either. addOperationButton casts the layout back to the same type.
    QBoxLayout* buttons = m_settings.buttonsInColumn ? static_cast<QBoxLayout*>(new QVBoxLayout(pctToolBtn))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(pctToolBtn));
    buttons->setContentsMargins(0, 0, 0, 0);
    struct ButtonText {
        const char* caption;
        const char* toolTip;
        QStyle::StandardPixmap icon;
        OperationRow::Role role;
    };
    using Role = OperationRow::Role;
    // The order matters: a button's place here becomes its index in cmdOprn, and cmdOprn_Click
    // switches on that index. The other captions for short name windows are assigned by the same
    // index.
    const ButtonText texts[] = {
        {"&New", "Click to Add a new Record", QStyle::SP_FileIcon, Role::New},
        {"&Edit", "Click to Edit the record", QStyle::SP_FileDialogDetailedView, Role::Edit},
        {"&Delete", "Click to Delete the Record", QStyle::SP_TrashIcon, Role::Delete},
        {"&Save", "Click to Save the Record", QStyle::SP_DialogSaveButton, Role::Save},
        {"&Cancel", "Click to Cancel the entry", QStyle::SP_DialogCancelButton, Role::Cancel},
        {"E&xit", "", QStyle::SP_DialogCloseButton, Role::Exit},
    };
    for (const ButtonText& text : texts) {
        QPushButton* button = addCommandButton(pctToolBtn, buttons, "cmdOprn", QString::fromLatin1(text.caption),
                                               text.icon);
        button->setObjectName(QStringLiteral("cmdOprn%1").arg(cmdOprn.size()));
        button->setToolTip(QString::fromLatin1(text.toolTip));
        const int index = cmdOprn.append(button, text.role);
        // The index is captured by value, as each button must keep its own after the loop has
        // moved on.
        connect(button, &QPushButton::clicked, this, [this, index] { cmdOprn_Click(index); });
    }
    if (m_settings.buttonsInColumn)
        buttons->addStretch();
    if (m_shortBox) {
        // Windows with a short name use their own captions, in the order of the buttons made
        // above, so index 2 reads Remove instead of Delete. They show no tips and no icons.
        const char* captions[] = {"&New", "&Edit", "&Remove", "&Save", "&Cancel", "C&lose"};
        for (int i = 0; i < 6; ++i) {
            cmdOprn[i]->setText(QString::fromLatin1(captions[i]));
            cmdOprn[i]->setToolTip(QString());
            cmdOprn[i]->setIcon(QIcon());
        }
    }

    auto* fields = new QVBoxLayout;
    fields->addWidget(Picture1);
    fields->addWidget(Image1);
    fields->addWidget(m_body);
    fields->addWidget(hsMove);
    if (m_settings.buttonsInColumn) {
        auto* outer = new QHBoxLayout(this);
        outer->addLayout(fields, 1);
        outer->addWidget(pctToolBtn);
    } else {
        auto* outer = new QVBoxLayout(this);
        outer->addLayout(fields);
        outer->addStretch();
        outer->addWidget(pctToolBtn);
    }

    // Id box, name box, the buttons from New to Exit, then the scroll bar.
    setTabChain({m_idBox, m_nameBox, cmdOprn.newButton(), cmdOprn.editButton(), cmdOprn.deleteButton(),
                 cmdOprn.saveButton(), cmdOprn.cancelButton(), cmdOprn.exitButton(), hsMove});
    // The window starts locked. Form_Load sets the same mode again through SetOprnButtons, which
    // also locks the extra fields.
    cmdOprn.setMode(EntryMode::Browsing);
    m_nameBox->setReadOnly(true);
    if (m_shortBox)
        m_shortBox->setReadOnly(true);
}

CodeTableForm::~CodeTableForm() = default;

// Creates the record object on first use and keeps it for later calls. Code that must not create
// it, such as the const shownKey, has to test m_record itself.
CodeTableRecord& CodeTableForm::record()
{
    if (!m_record) {
        m_record = createRecord();
        // The name box and the member's further boxes named after columns take their lengths.
        feedsColumn(m_nameBox, m_record->columns().table, m_record->columns().nameColumn);
        feedsTable(this, m_record->columns().table);
    }
    return *m_record;
}

// Message boxes take the window's caption when no title of their own is set.
QString CodeTableForm::messageTitle() const
{
    return m_settings.messageTitle.isEmpty() ? m_settings.caption : m_settings.messageTitle;
}

// Adds a button behind the existing ones and returns its index. cmdOprn_Click has no case for such
// an index here, so the member has to handle it.
int CodeTableForm::addOperationButton(const QString& caption, const QString& toolTip)
{
    auto* row = static_cast<QBoxLayout*>(pctToolBtn->layout());
    QPushButton* button = new QPushButton(caption, pctToolBtn);
    button->setObjectName(QStringLiteral("cmdOprn%1").arg(cmdOprn.size()));
    // In a dialog, Enter can press an auto-default button; this one should run only when it is
    // meant.
    button->setAutoDefault(false);
    button->setToolTip(toolTip);
    // The size is read before the button is appended, so it is the new button's own place: after
    // six buttons it goes to position 6, ahead of the stretch of a button column.
    row->insertWidget(cmdOprn.size(), button);
    const int index = cmdOprn.append(button);
    connect(button, &QPushButton::clicked, this, [this, index] { cmdOprn_Click(index); });
    return index;
}

void CodeTableForm::Form_Load()
{
    // A named local object, so the busy pointer lasts until the function ends, also when an
    // exception leaves it.
    BusyPointer busy;
    SetOprnButtons(EntryMode::Browsing);
    ClearFields();
    LoadIdList();
    // Needed because LoadIdList sets the range with signals blocked and so shows nothing by
    // itself.
    ShowRecordAt(0);
}

void CodeTableForm::cmdOprn_Click(int index)
{
    switch (index) {
    case New: NewEntry(); break;
    case Edit: EditEntry(); break;
    case Delete: DeleteEntry(); break;
    case Save: SaveEntry(); break;
    case Cancel: CancelEntry(); break;
    case Exit: close(); break;
    default: break;
    }
}

void CodeTableForm::hsMove_Change(int value)
{
    ShowRecordAt(value);
}

// Shows a position and keeps the scroll bar in step with it. Going from 2 to 5 changes the bar,
// and its signal shows the row through hsMove_Change. If the bar already stands at 5 no signal
// comes, so the row is shown directly; that happens, for example, when the first row is deleted
// and position 0 has a new row.
void CodeTableForm::moveTo(int position)
{
    if (hsMove->value() != position) {
        hsMove->setValue(position);
        if (hsMove->value() == position)
            return; // shown by the scroll bar's change
    }
    ShowRecordAt(position);
}

void CodeTableForm::showFailure(const std::exception& error, MsgIcon icon)
{
    ui::showFailure(error, messageTitle(), icon);
}

// Returns the number of listed keys, 0 for an empty table, or -1 when the list could not be read,
// in which case the failure has already been shown. An empty list leaves the scroll bar's range as
// it was.
int CodeTableForm::LoadIdList()
{
    try {
        const QVariantList keys = record().listedKeys();
        if (!keys.isEmpty()) {
            // The caller shows the position it wants; the range alone shows nothing.
            const QSignalBlocker quiet(hsMove);
            // Five keys give positions 0 to 4. A bar that stood at 5 is pulled back to 4, which
            // would run hsMove_Change if signals were not blocked.
            hsMove->setRange(0, int(keys.size()) - 1);
        }
        return int(keys.size());
    } catch (const std::exception& error) {
        showFailure(error);
        return -1;
    }
}

// Asks the record class for the keys at each call, so a position is judged against the list it
// returns now, not against the one that set the scroll bar's range.
void CodeTableForm::ShowRecordAt(int position)
{
    QVariantList keys;
    try {
        keys = record().listedKeys();
    } catch (const std::exception& error) {
        if (!m_settings.ignorePositionFailures)
            showFailure(error, MsgIcon::Critical);
        return;
    }
    // Without keys, the setting decides whether the boxes are emptied or keep what they show.
    // afterShowRecordAt is not called in this case.
    if (keys.isEmpty()) {
        if (m_settings.clearWhenNoneListed)
            ClearFields();
        return;
    }
    try {
        // A position outside the list changes nothing in the boxes: with five keys, 5 is already
        // too far.
        if (position >= 0 && position < keys.size()) {
            record().findRecord(keys.at(position));
            ShowRecord();
        }
    } catch (const std::exception& error) {
        if (!m_settings.ignorePositionFailures)
            showFailure(error, MsgIcon::Critical);
    }
    // Runs after a position outside the list and after a failed read too, so an override cannot
    // take it that the boxes show the row at this position.
    afterShowRecordAt(position);
}

// Shows the row the record object holds, so findRecord must have succeeded before. The extra
// fields come last, when the id and the names are already in their boxes.
void CodeTableForm::ShowRecord()
{
    m_idBox->setText(record().id().toString());
    m_nameBox->setText(record().name().toString());
    if (m_shortBox)
        m_shortBox->setText(record().field(m_settings.shortName.column).toString());
    showExtraFields();
}

// Copies the boxes into the record object without saving anything. Blanks around the names are
// dropped here. For a new entry the id box has been emptied, so id 0 goes in and the record class
// makes the real one.
void CodeTableForm::FillRecord()
{
    record().setId(shownId());
    record().setName(m_nameBox->text().trimmed());
    if (m_shortBox)
        record().setField(m_settings.shortName.column, m_shortBox->text().trimmed());
    fillExtraFields();
}

void CodeTableForm::ClearFields()
{
    m_idBox->clear();
    m_nameBox->clear();
    if (m_shortBox)
        m_shortBox->clear();
    clearExtraFields();
}

// Sets the buttons and the lock of the boxes from one mode. It does not change PendingOperation;
// callers set that themselves, and the two have to be kept in step.
void CodeTableForm::SetOprnButtons(EntryMode mode)
{
    cmdOprn.setMode(mode);
    LockName(!isEntering(mode));
}

void CodeTableForm::LockName(bool locked)
{
    m_nameBox->setReadOnly(locked);
    if (m_shortBox)
        m_shortBox->setReadOnly(locked);
    lockExtraFields(locked);
}

// The key by which a delete or an update finds its row. Tables keyed by name take it from the name
// box, trimmed in the same way as FillRecord does; the others use the id.
QVariant CodeTableForm::shownKey() const
{
    if (m_record && m_record->nameIsKey())
        return m_nameBox->text().trimmed();
    return shownId();
}

// Gives 0 when the id box is empty or holds no usable id. DeleteEntry and EditEntry read that 0 as
// no row being shown.
int CodeTableForm::shownId() const
{
    return typedIdOf(m_idBox->text()).value_or(0);
}

bool CodeTableForm::checkNameNotBlank()
{
    if (!m_nameBox->text().trimmed().isEmpty())
        return true;
    MsgBox(m_settings.blankMessage, MsgButtons::Ok, MsgIcon::Information, messageTitle());
    m_nameBox->setFocus();
    return false;
}

// Windows with a short name check both texts, also against the stored rows. The others only ask
// that the name is not blank.
bool CodeTableForm::ValidateEntry()
{
    return m_shortBox ? checkTexts(PendingOperation == Editing) : checkNameNotBlank();
}

// Checks the name first and then the short name, each for being blank and then for being in use.
// It stops at the first problem, so the user gets one message and the focus lands on the box it is
// about.
bool CodeTableForm::checkTexts(bool editing)
{
    const CodeTableShortName& texts = m_settings.shortName;
    const auto say = [](const WindowMessage& message) {
        MsgBox(message.text, MsgButtons::Ok, MsgIcon::Information, message.title);
    };
    const QString name = m_nameBox->text();
    const QString shortName = m_shortBox->text();
    // While editing, the row's own id is passed as the exception. Saving row 7 with its name
    // unchanged would otherwise find that name in row 7 itself and refuse it.
    const QVariant except = editing ? QVariant(shownId()) : QVariant();
    if (name.trimmed().isEmpty()) {
        say(texts.nameBlank);
        m_nameBox->setFocus();
        return false;
    }
    if (record().valueInUse(record().columns().nameColumn, name, except)) {
        say(editing ? texts.nameTakenEdit : texts.nameTakenNew);
        m_nameBox->setFocus();
        m_nameBox->selectAll();
        return false;
    }
    if (shortName.trimmed().isEmpty()) {
        say(editing ? texts.shortBlankEdit : texts.shortBlankNew);
        m_shortBox->setFocus();
        return false;
    }
    if (record().valueInUse(texts.column, shortName, except)) {
        say(texts.shortTaken);
        m_shortBox->setFocus();
        return false;
    }
    return true;
}

// Called when the save itself reports a text as taken although the checks had passed, as can
// happen when another user stores it in between. PendingOperation is still set, so ValidateEntry
// checks the entry as new or edited, just as before.
void CodeTableForm::textTakenAtSave(const QString& column)
{
    (void)column;
    // The checks before saving now find the text stored and say so in the
    // window's own words; one that does not check it gets the program's message.
    if (ValidateEntry())
        MsgBox(QString::fromLatin1(db::kDuplicateDataMessage), MsgButtons::Ok, MsgIcon::Exclamation,
               m_shortBox ? m_settings.shortName.errorTitle : messageTitle());
}

void CodeTableForm::NewEntry()
{
    ClearFields();
    PendingOperation = Adding;
    LockName(false);
    SetOprnButtons(PendingOperation);
    // Moving the bar would run ShowRecordAt and overwrite what is being typed. SaveEntry,
    // saveWithShortName and CancelEntry enable it again.
    if (m_settings.freezeScrollBarInEntry)
        hsMove->setEnabled(false);
    // What the user types next goes into the first box, never into whatever
    // the disabled New button would hand the focus to.
    if (m_shortBox)
        m_shortBox->setFocus();
    else
        m_nameBox->setFocus();
}

void CodeTableForm::EditEntry()
{
    PendingOperation = Editing;
    SetOprnButtons(PendingOperation);
    if (m_settings.freezeScrollBarInEntry)
        hsMove->setEnabled(false);
    // SetOprnButtons has just set the lock from the mode, so this decision must come after it. An
    // id of 0 means no row is on screen and the boxes are locked again. Windows with a short name
    // are opened anyway; their save checks for an empty table instead.
    if (shownId() != 0 || m_shortBox) {
        LockName(false);
        if (m_settings.focusNameOnEntry)
            m_nameBox->setFocus();
    } else {
        // Nothing is shown: only Save and Cancel can be used.
        LockName(true);
    }
}

bool CodeTableForm::confirmDelete()
{
    return MsgBox(m_settings.deleteQuestion, MsgButtons::YesNo, m_settings.deleteIcon, m_settings.deleteTitle)
        == MsgAnswer::Yes;
}

void CodeTableForm::deleteShownRecord()
{
    record().deleteRow(shownKey());
}

void CodeTableForm::DeleteEntry()
{
    if (shownId() == 0 && !m_shortBox)
        return;
    if (confirmDelete()) {
        // A failed delete is shown but does not end the method: the list is read again and the
        // first row shown, as after a successful one.
        try {
            deleteShownRecord();
        } catch (const std::exception& error) {
            showFailure(error);
        }
        // With nothing left to show, the deleted row must not stay on screen. A
        // window with a short name stops at a list that cannot be read: its
        // failure has been shown, and showing a position would show it again.
        const int listed = LoadIdList();
        if (listed == 0)
            ClearFields();
        else if (listed > 0 || !m_shortBox)
            moveTo(hsMove->minimum());
    }
    PendingOperation = NothingPending;
}

void CodeTableForm::SaveEntry()
{
    // Short name windows go their own way because their checks query the table and can throw;
    // saveWithShortName catches that and shows it under the window's error title.
    if (m_shortBox) {
        saveWithShortName();
        return;
    }
    if (PendingOperation == Adding && ValidateEntry()) {
        SaveNewRecord();
        LockName(true);
    } else if (PendingOperation == Editing && ValidateEntry()) {
        SaveEditedRecord();
        LockName(true);
    }
    hsMove->setEnabled(true);
}

void CodeTableForm::saveWithShortName()
{
    try {
        if (PendingOperation == Adding) {
            if (!checkTexts(false))
                return;
            SaveNewRecord();
            // SaveNewRecord returns nothing, so the reset PendingOperation is the sign that the
            // row was stored. After a refusal the focus stays where the message left it.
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
        // Also catches failures of the duplicate checks and of reading the key list, not only
        // those of the save. The entry stays pending, so the user can try again or cancel.
        ui::showFailure(error, m_settings.shortName.errorTitle, MsgIcon::Critical);
        return;
    }
    hsMove->setEnabled(true);
}

// Returns false when the boxes could not be copied into the record; the message has then been
// shown and the caller just stops.
bool CodeTableForm::fillRecordShowingFailure()
{
    // A member's extra fields may look values up (an account by its name);
    // a failure there is shown and the entry stays open.
    try {
        FillRecord();
        record().setShownChoices(chosenEntriesByColumn(this));
        return true;
    } catch (const std::exception& error) {
        showFailure(error, MsgIcon::Critical);
        return false;
    }
}

// Inserts the entry and, once it is stored, shows it as the last row. Each early return leaves
// PendingOperation at Adding, so the window still refuses to close and Save can be used again.
void CodeTableForm::SaveNewRecord()
{
    if (!fillRecordShowingFailure())
        return;
    RecordResult result = record().insertRecord();
    // Rows still naming the key the entry takes become its rows: asked
    // first, and asked again where other rows name it by the time of the
    // answer. No saves nothing, and the entry stays open.
    while (!result.namingRows().isEmpty()) {
        if (MsgBox(result.question(), MsgButtons::YesNo, MsgIcon::Question, messageTitle()) != MsgAnswer::Yes)
            return;
        // The agreement covers just the rows named in this question. If the next try reports rows
        // again, the loop asks again instead of taking the first answer for them.
        record().agreeToNamingRows(result.namingRows());
        result = record().insertRecord();
    }
    // Tested before isError, so a taken text gets its own message instead of the general one for a
    // failed insert.
    if (!result.takenColumn().isEmpty()) {
        textTakenAtSave(result.takenColumn());
        return;
    }
    if (result.isError()) {
        if (!m_settings.insertFailedMessage.isEmpty())
            MsgBox(m_settings.insertFailedMessage, MsgButtons::Ok, MsgIcon::Exclamation, messageTitle());
        return;
    }
    // Passes on the value that the insert returned, or the name when it returned none. This
    // happens before the list is reloaded and before another row can replace the one in the record
    // object.
    afterSave(result.value().isValid() ? result.value() : record().name(), true);
    // The list must be read before the move, because the bar's maximum still belongs to the old
    // one: with five rows it is 4, and only after reloading does it become 5, the new row's
    // position.
    LoadIdList();
    // Ids only grow, so the new row is the last listed one.
    moveTo(hsMove->maximum());
    SetOprnButtons(EntryMode::Browsing);
    PendingOperation = NothingPending;
}

// Updates the row found by shownKey. As with a new row, a refusal returns early and leaves
// PendingOperation at Editing. On success the scroll bar keeps its position, since the number of
// rows has not changed.
void CodeTableForm::SaveEditedRecord()
{
    if (!fillRecordShowingFailure())
        return;
    const QVariant key = shownKey();
    const RecordResult result = record().updateRecord(key);
    if (!result.takenColumn().isEmpty()) {
        textTakenAtSave(result.takenColumn());
        return;
    }
    if (result.isError()) {
        if (!m_settings.updateFailedMessage.isEmpty())
            MsgBox(m_settings.updateFailedMessage, MsgButtons::Ok, MsgIcon::Exclamation, messageTitle());
        return;
    }
    afterSave(key, false);
    // The boxes keep the name as typed; the list is not reloaded.
    SetOprnButtons(EntryMode::Browsing);
    PendingOperation = NothingPending;
}

void CodeTableForm::CancelEntry()
{
    PendingOperation = NothingPending;
    // Emptied first because ShowRecordAt may leave the boxes alone, for instance with an empty
    // table and clearWhenNoneListed off. The cancelled text would then stay on screen.
    ClearFields();
    SetOprnButtons(EntryMode::Browsing);
    hsMove->setEnabled(true);
    // Brings back the row at the bar's position, read anew from the table rather than from
    // anything kept since the entry began.
    ShowRecordAt(hsMove->value());
}

// Refuses to close while an entry is pending, whether the request comes from Exit, the close box
// or reject, as these all arrive here as a close event.
void CodeTableForm::closeEvent(QCloseEvent* event)
{
    if (PendingOperation != NothingPending) {
        MsgBox(m_settings.pendingMessage, MsgButtons::Ok, MsgIcon::Information,
               m_settings.pendingTitle.isEmpty() ? messageTitle() : m_settings.pendingTitle);
        event->ignore();
        // Inside an MDI area the sub-window carries the minimized or maximized state, so that one
        // is restored. A free-standing window clears the two flags on itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->showNormal();
        else
            setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        return;
    }
    event->accept();
    // Calls QWidget's handler and not QDialog's, because QDialog::closeEvent calls reject(), which
    // here asks to close once more.
    QWidget::closeEvent(event);
}

void CodeTableForm::keyPressEvent(QKeyEvent* event)
{
    // Escape is no command of these windows: closing goes through Exit or the close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog's own version would hide the window directly. Going through close() makes the check for
// a pending entry in closeEvent apply here too.
void CodeTableForm::reject()
{
    close();
}

// Fills in the names and texts such a window needs at least; the other settings keep their
// defaults until the caller changes them. The arguments are read as Latin-1.
CodeTableWindowSettings codeTableWindowSettings(const char* window, const char* caption, const char* idLabel,
                                                const char* nameLabel, const char* idBox, const char* nameBox,
                                                const char* blankMessage)
{
    CodeTableWindowSettings settings;
    settings.windowName = QString::fromLatin1(window);
    settings.caption = QString::fromLatin1(caption);
    settings.idLabel = QString::fromLatin1(idLabel);
    settings.nameLabel = QString::fromLatin1(nameLabel);
    settings.idBoxName = QString::fromLatin1(idBox);
    settings.nameBoxName = QString::fromLatin1(nameBox);
    settings.blankMessage = QString::fromLatin1(blankMessage);
    return settings;
}

} // namespace ui

#include "moc_code_table_form.cpp"
