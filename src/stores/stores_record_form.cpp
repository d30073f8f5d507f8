/*
 * Runs a record-entry window on top of one StoresRecord, whose Action is the window's mode and
 * decides what the code box, the look-up grid and closing allow. The constructor builds and wires
 * the widgets without touching data; Form_Load then creates the record and shows the first row.
 * Button clicks pass through tbrOprn_Click to the Begin, Save, Cancel and Delete steps. ShowRecord
 * carries values from record to boxes, and FieldsToRecord carries them back just before
 * SaveRecord. The scroll bar's value is the record position, so code that has already moved the
 * record blocks the bar's signal while updating it. Set the Action before calling LockFields,
 * which reads it.
 */
#include "stores/stores_record_form.h"

#include "platform/db/db_error.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/failure.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/query_table_model.h"
#include "platform/ui/record_navigator.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace stores {

using ui::MsgAnswer;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kConnectionMessage = QStringLiteral(
    "Error: Unable to connect to the database. Verify that you are you are properly connected to the server!");
const QString kPendingMessage = QStringLiteral("Pending Operations found. Save or Cancel changes made!");

// The grid's code column, shown with the window's number of digits.
class CodeDelegate : public QStyledItemDelegate {
public:
    CodeDelegate(int digits, QObject* parent) : QStyledItemDelegate(parent), m_digits(digits) {}
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // Zero digits leaves the value as the model gives it, which is what text codes need:
        // toLongLong below turns text that is no number into 0.
        if (m_digits <= 0)
            return QStyledItemDelegate::displayText(value, locale);
        // The digits are a minimum width: with 3 digits, 7 shows as "007" and 1234 stays "1234",
        // the same form formatCode puts in the code box.
        return QStringLiteral("%1").arg(value.toLongLong(), m_digits, 10, QLatin1Char('0'));
    }

private:
    int m_digits;
};

} // namespace

// createRecord and the field hooks are not called here, because virtual calls made while the base
// is being built cannot reach the derived class. That is why loading is left to Form_Load at the
// end of the member's own constructor.
StoresRecordForm::StoresRecordForm(StoresWindowSettings settings, QWidget* parent)
    : QWidget(parent), m_settings(std::move(settings))
{
    setObjectName(m_settings.windowName);
    setWindowTitle(m_settings.caption);

    auto* layout = new QVBoxLayout(this);
    m_fields = new QGridLayout;
    layout->addLayout(m_fields);

    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setMaximumWidth(90);
    m_codeRow = new QHBoxLayout;
    m_codeRow->addWidget(txtCode);
    m_codeRow->addStretch();
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMinimumWidth(240);
    txtName->setMaxLength(50);
    for (const QString& text : {m_settings.codeLabel, m_settings.nameLabel}) {
        auto* label = new QLabel(text, this);
        // The size is read before the label is appended, so the code label becomes lblFields0 and
        // the name label lblFields1; addField goes on from lblFields2.
        label->setObjectName(QStringLiteral("lblFields%1").arg(lblFields.size()));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblFields << label;
    }
    lblFields[0]->setBuddy(txtCode);
    lblFields[1]->setBuddy(txtName);
    m_fields->addWidget(lblFields[0], 0, 0);
    m_fields->addLayout(m_codeRow, 0, 1);
    m_fields->addWidget(lblFields[1], 1, 0);
    m_fields->addWidget(txtName, 1, 1);
    m_fields->setColumnStretch(1, 1);
    layout->addStretch();

    hsMove = new QScrollBar(Qt::Horizontal, this);
    hsMove->setObjectName(QStringLiteral("hsMove"));
    hsMove->setSingleStep(1);
    hsMove->setPageStep(1);
    layout->addWidget(hsMove);
    // Connected before a record exists; hsMove_Change ignores changes until Form_Load has created
    // one.
    connect(hsMove, &QScrollBar::valueChanged, this, &StoresRecordForm::hsMove_Change);

    auto* buttons = new QHBoxLayout;
    struct ButtonText {
        const char* caption;
        QStyle::StandardPixmap icon;
        ui::OperationRow::Role role;
    };
    using Role = ui::OperationRow::Role;
    // The order must match the Button enum, because a button's place in this table is the number
    // tbrOprn_Click switches on.
    const ButtonText texts[] = {
        {"&New", QStyle::SP_FileIcon, Role::New},
        {"&Edit", QStyle::SP_FileDialogDetailedView, Role::Edit},
        {"&Delete", QStyle::SP_TrashIcon, Role::Delete},
        {"&Save", QStyle::SP_DialogSaveButton, Role::Save},
        {"&Cancel", QStyle::SP_DialogCancelButton, Role::Cancel},
        {"E&xit", QStyle::SP_DialogCloseButton, Role::Exit},
    };
    for (const ButtonText& text : texts) {
        // Taken before the append below, so it is this button's own position. With
        // firstButtonIndex 1, Save has index 3, is named tbrOprn4 and sends 4 to tbrOprn_Click,
        // which subtracts the 1 again.
        const int index = tbrOprn.size();
        QPushButton* button = ui::addCommandButton(this, buttons, "tbrOprn", QString::fromLatin1(text.caption), text.icon);
        button->setObjectName(QStringLiteral("tbrOprn%1").arg(index + m_settings.firstButtonIndex));
        connect(button, &QPushButton::clicked, this,
                [this, index] { tbrOprn_Click(index + m_settings.firstButtonIndex); });
        tbrOprn.append(button, text.role);
    }
    layout->addLayout(buttons);
    if (m_settings.statusLine) {
        sbrStatus = new QStatusBar(this);
        sbrStatus->setObjectName(QStringLiteral("sbrStatus"));
        sbrStatus->setSizeGripEnabled(false);
        layout->addWidget(sbrStatus);
    }

    // The grid is never added to the layout, so showing it does not push the other fields about;
    // ShowLookupGrid gives it its place. Without this setting flxStatus and m_gridModel stay null,
    // and code that uses them has to check flxStatus first.
    if (m_settings.lookupGrid) {
        // Laid over the boxes under the code box while it is shown.
        flxStatus = new QTableView(this);
        flxStatus->setObjectName(QStringLiteral("flxStatus"));
        m_gridModel = new ui::QueryTableModel(flxStatus);
        flxStatus->setModel(m_gridModel);
        // A view does not take ownership of its delegate, so the grid is passed as parent to have
        // the delegate deleted with it.
        flxStatus->setItemDelegateForColumn(0, new CodeDelegate(m_settings.codeDigits, flxStatus));
        flxStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
        flxStatus->setSelectionMode(QAbstractItemView::SingleSelection);
        flxStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
        flxStatus->verticalHeader()->hide();
        flxStatus->horizontalHeader()->setStretchLastSection(true);
        flxStatus->hide();
        flxStatus->installEventFilter(this);
        connect(flxStatus, &QTableView::clicked, this, [this] { PickFromGrid(); });
        txtCode->installEventFilter(this);
        // Refills on changes made by code as well as by typing, since textChanged fires for both.
        // PickFromGrid therefore hides the grid before it sets the code.
        connect(txtCode, &QLineEdit::textChanged, this, [this] {
            if (flxStatus->isVisible())
                fillLookupGrid();
        });
    }

    ui::attachKeyFilter(txtCode, [this](int key) {
        // Enter on a filled code box means "look up" while browsing. Returning here skips
        // EnterToFocus below, so the focus is not sent to the name box.
        if (key == 13 && !txtCode->text().isEmpty() && Action() == StoresRecord::Browsing) {
            hideLookupGrid();
            LookUpCode();
            return 0;
        }
        // For a new text code the member is asked before the focus moves on. The && order matters:
        // newCodeAccepted runs only for Enter, while adding, with a code typed.
        if (key == 13 && m_settings.textCode && Action() == StoresRecord::Adding && !txtCode->text().isEmpty()
            && !newCodeAccepted())
            return 0;
        if (m_settings.codeKeyFilter)
            key = modMain::SignedNumberKeyFilter(key, txtCode->text());
        modMain::EnterToFocus(key, txtName);
        return key;
    });
    ui::attachKeyFilter(txtName, [this](int key) {
        // The target is read at each key press, so a member may set it after this constructor has
        // run.
        if (m_nameEnterTarget)
            modMain::EnterToFocus(key, m_nameEnterTarget);
        return m_settings.upperCaseName ? modMain::UpperKey(key) : key;
    });
}

StoresRecordForm::~StoresRecordForm() = default;

QLabel* StoresRecordForm::addField(const QString& text, QWidget* field)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblFields%1").arg(lblFields.size()));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    lblFields << label;
    // Rows 0 and 1 hold code and name, so the first added field lands in row 2 and later ones
    // below it in the order of the calls.
    const int row = m_fields->rowCount();
    m_fields->addWidget(label, row, 0);
    m_fields->addWidget(field, row, 1);
    return label;
}

// Both buttons share fmeType as parent, which makes them exclude each other without a button
// group. The callback must not be empty, as it is called unchecked on a click.
void StoresRecordForm::addTypeOptions(const QStringList& captions, Qt::Orientation orientation,
                                      std::function<void(int index)> clicked)
{
    fmeType = new QWidget(this);
    fmeType->setObjectName(QStringLiteral("fmeType"));
    auto* layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                  fmeType);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        // value(i) gives an empty caption when the list is too short, where at(i) would fail.
        optType[i] = new QRadioButton(captions.value(i), fmeType);
        optType[i]->setObjectName(QStringLiteral("optType%1").arg(i));
        layout->addWidget(optType[i]);
        // clicked, unlike toggled, does not fire when code calls setChecked, so a member can show
        // a record's type without running the callback.
        connect(optType[i], &QRadioButton::clicked, this, [clicked, i] { clicked(i); });
    }
    if (orientation == Qt::Horizontal)
        layout->addStretch();
    addField(QStringLiteral("Type:"), fmeType);
}

// The two pointers are set for the caller, while the window owns the combos as their parent. They
// get a source and entries in listGroupsAndUnits, which needs both to exist.
void StoresRecordForm::addGroupAndUnitFields(ui::LookupCombo*& group, ui::LookupCombo*& unit)
{
    group = new ui::LookupCombo(this);
    group->setObjectName(QStringLiteral("dbcGroup"));
    ui::choosesEntry(group, QStringLiteral("GroupCode"), QStringLiteral("CategoryGroup"));
    addField(QStringLiteral("Group:"), group);
    unit = new ui::LookupCombo(this);
    unit->setObjectName(QStringLiteral("dbcUnit"));
    ui::choosesEntry(unit, QStringLiteral("UnitCode"), QStringLiteral("Unit"));
    addField(QStringLiteral("Unit:"), unit);
}

void StoresRecordForm::listGroupsAndUnits(ui::LookupCombo* group, const db::BoundQuery& groups, ui::LookupCombo* unit,
                                          const db::BoundQuery& units)
{
    group->setSource(modMain::gcnMain(), groups);
    group->refill();
    group->refillOn({QStringLiteral("CategoryGroup"), QStringLiteral("Category")});
    unit->setSource(modMain::gcnMain(), units);
    unit->refill();
    unit->refillOn({QStringLiteral("Unit")});
}

// Runs the virtual hooks, so the member's fields must already exist. Any standard exception, from
// creating the record to showing the first row, is only noted in m_loadFailed; the user is told in
// showEvent, once there is a window to show.
void StoresRecordForm::Form_Load()
{
    try {
        // The second written column is taken as the name column; a table that writes fewer than
        // two leaves the box with the length set in the constructor.
        m_record = createRecord();
        // The name box and the member's fields named after the table's columns take their lengths.
        if (m_record->table().writtenColumns.size() > 1)
            ui::feedsColumn(txtName, m_record->table().table, m_record->table().writtenColumns.at(1));
        ui::feedsTable(this, m_record->table().table);
        LockFields(true);
        // The range comes before SyncScrollBar, because a scroll bar clamps its value to the range
        // it has at that moment.
        SetScrollRange();
        m_record->RecMove(1);
        ShowRecord();
        SyncScrollBar();
        EnableButtons(true);
        setStatusText(QStringLiteral("Ready..."));
    } catch (const std::exception&) {
        m_loadFailed = true;
    }
}

void StoresRecordForm::setStatusText(const QString& text)
{
    if (sbrStatus)
        sbrStatus->showMessage(text);
}

// A window can be shown more than once, so m_failureShown keeps the message to a single time. The
// zero timer puts the message and the close off until control is back in the event loop, rather
// than closing the window inside its own show event.
void StoresRecordForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loadFailed && !m_failureShown) {
        m_failureShown = true;
        QTimer::singleShot(0, this, [this] {
            message(kConnectionMessage, MsgButtons::Ok, MsgIcon::Critical);
            close();
        });
    }
}

// The Exit button and the window's own close control both end up here, so one check covers them.
// Ignoring the event keeps the window open with what was typed.
void StoresRecordForm::closeEvent(QCloseEvent* event)
{
    if (Action() != StoresRecord::Browsing) {
        message(kPendingMessage);
        event->ignore();
        return;
    }
    event->accept();
}

MsgAnswer StoresRecordForm::message(const QString& text, MsgButtons buttons, MsgIcon icon)
{
    return ui::MsgBox(text, buttons, icon, m_settings.messageTitle);
}

bool StoresRecordForm::refuse(const QString& text, QWidget* focus)
{
    message(text);
    focus->setFocus();
    return false;
}

void StoresRecordForm::showFailure(const std::exception& error)
{
    ui::showFailure(error, m_settings.messageTitle);
}

void StoresRecordForm::tbrOprn_Click(int index)
{
    // After a failed load m_record may be null, and the steps below use it without checking.
    if (m_loadFailed)
        return;
    switch (index - m_settings.firstButtonIndex) {
    case New: BeginNew(); break;
    case Edit: BeginEdit(); break;
    case Delete: DeleteCurrent(); break;
    case Save: SaveChanges(); break;
    case Cancel: CancelChanges(); break;
    case Exit: close(); break;
    default: break;
    }
}

void StoresRecordForm::hsMove_Change(int value)
{
    if (!m_record)
        return;
    m_record->RecMove(value);
    ShowRecord();
}

// setValue signals only a real change, so an unchanged or clamped value needs the direct call.
// Adding the first row to an empty table shows this: SetScrollRange goes from 0..0 to 1..1 and
// silently moves the bar to 1, so showAt(1) finds it there already and calls hsMove_Change(1)
// itself.
void StoresRecordForm::showAt(int value)
{
    if (hsMove->value() != value) {
        hsMove->setValue(value);
        if (hsMove->value() == value)
            return; // shown by the scroll bar's change
    }
    hsMove_Change(value);
}

void StoresRecordForm::SetScrollRange()
{
    // A shrinking range can pull the value down, from 5 to 4 when the fifth row goes; unblocked,
    // that would move the record in the middle of the caller's work. Callers show the record and
    // sync the bar themselves.
    const QSignalBlocker quiet(hsMove);
    const int count = m_record->recordcount();
    hsMove->setRange(count > 0 ? 1 : 0, count);
}

void StoresRecordForm::SyncScrollBar()
{
    if (m_record->recordcount() <= 0)
        return;
    // The record already stands at this position, so the signal would only move and show it a
    // second time.
    const QSignalBlocker quiet(hsMove);
    hsMove->setValue(m_record->curposition());
}

QString StoresRecordForm::formatCode(qint64 code) const
{
    if (m_settings.codeDigits <= 0)
        return QString::number(code);
    return QStringLiteral("%1").arg(code, m_settings.codeDigits, 10, QLatin1Char('0'));
}

// Values must lie within plus or minus 2147483647, because FieldsToRecord narrows the result to
// int. A typed 2147483648 counts as no code at all: a look-up reports it as not found, and
// FieldsToRecord would store 0.
std::optional<qint64> StoresRecordForm::typedCode() const
{
    if (txtCode->text().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<qint64> value = ui::wholeNumberOf(txtCode->text());
    if (!value || *value > std::numeric_limits<qint32>::max() || *value < -qint64(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return value;
}

void StoresRecordForm::showOfferedCode(const QString& code)
{
    txtCode->setText(code);
    // Kept as text so that SaveChanges can tell an untouched offer from a code the user typed.
    m_offeredCode = code;
}

QString StoresRecordForm::newCodeText()
{
    if (m_settings.textCode)
        return QString();
    return formatCode(m_record->NewCode());
}

void StoresRecordForm::EnableButtons(bool browsing)
{
    tbrOprn.setMode(browsing ? ui::EntryMode::Browsing : ui::EntryMode::Editing);
    hsMove->setEnabled(browsing);
}

void StoresRecordForm::LockFields(bool locked)
{
    // Follows the mode rather than the argument: the code box stays open while browsing, for
    // look-ups, and while adding, and is closed while an existing row is edited. Callers must
    // therefore set the Action first.
    txtCode->setReadOnly(Action() == StoresRecord::Editing);
    txtName->setReadOnly(locked);
    lockFields(locked);
}

void StoresRecordForm::BlankFields()
{
    txtCode->clear();
    txtName->clear();
    blankFields();
    hideLookupGrid();
}

void StoresRecordForm::ShowRecord()
{
    txtCode->setText(m_settings.textCode ? m_record->CodeText() : formatCode(m_record->Code()));
    showFields();
}

void StoresRecordForm::FieldsToRecord()
{
    if (m_settings.textCode)
        m_record->setCodeText(txtCode->text());
    else
        m_record->setCode(int(typedCode().value_or(0)));
    fillFields();
}

bool StoresRecordForm::ValidateFields()
{
    // Returning false makes SaveChanges stop without a message when nothing is being added or
    // edited.
    if (Action() == StoresRecord::Browsing)
        return false;
    if (txtName->text().trimmed().isEmpty()) {
        message(m_settings.nameMissingMessage);
        txtName->setFocus();
        return false;
    }
    return true;
}

void StoresRecordForm::BeginNew()
{
    try {
        // Fetched before anything changes: if drawing the code throws, the window is still
        // browsing with its record on show.
        const QString code = newCodeText();
        m_record->setAction(StoresRecord::Adding);
        BlankFields();
        LockFields(false);
        EnableButtons(false);
        // Must follow BlankFields, which clears the code box.
        showOfferedCode(code);
        txtName->setFocus();
        setStatusText(QStringLiteral("New record..."));
    } catch (const std::exception& error) {
        showFailure(error);
    }
}

void StoresRecordForm::BeginEdit()
{
    // Nothing to edit in an empty table.
    if (m_record->recordcount() == 0)
        return;
    // Set before LockFields so that the code box becomes read-only.
    m_record->setAction(StoresRecord::Editing);
    hideLookupGrid();
    LockFields(false);
    EnableButtons(false);
    txtName->setFocus();
    setStatusText(QStringLiteral("Edit record..."));
}

void StoresRecordForm::DeleteCurrent()
{
    if (m_record->recordcount() == 0)
        return;
    if (message(m_settings.deleteQuestion + QLatin1Char('\n') + QStringLiteral("Do you wish to continue?"),
                MsgButtons::YesNo)
        != MsgAnswer::Yes)
        return;
    // The record shown is deleted, whatever has been typed into the code box since.
    m_record->RecMove(m_record->curposition());
    try {
        if (m_settings.textCode)
            m_record->DeleteText(m_record->CodeText());
        else
            m_record->Delete(m_record->Code());
    } catch (const std::exception& error) {
        showFailure(error);
    }
    // Runs after a failed delete too, so the window shows the record's state in either case. The
    // range is set before the bar is synced, or the new position could be clamped to the old
    // range.
    SetScrollRange();
    ShowRecord();
    SyncScrollBar();
}

void StoresRecordForm::SaveChanges()
{
    // Remembered because a failure has to restore this mode, and because the steps after a
    // successful save differ between adding and editing.
    const int was = Action();
    if (!ValidateFields())
        return;
    qint64 shownCode = 0;
    try {
        // Comes before FieldsToRecord so that a code it puts in the box is the one stored.
        beforeSave();
        FieldsToRecord();
        shownCode = m_record->Code();
        // Compares text, not numbers: an offered "007" left alone counts as offered, while "7"
        // typed over it counts as the user's own choice.
        m_record->setOfferedCode(!m_settings.textCode && !m_offeredCode.isEmpty() && txtCode->text() == m_offeredCode);
        m_record->setShownChoices(ui::chosenEntriesByColumn(this));
        m_record->SaveRecord();
    } catch (const std::exception& error) {
        // The table refused the row (a code another row holds): the window
        // stays in its mode with what was typed.
        m_record->setAction(was);
        // The pointer cast gives null for other kinds of exception, which then fall through to
        // showFailure. The special message is kept for a duplicate key while adding, in windows
        // that supply one.
        const auto* refusal = dynamic_cast<const db::DbError*>(&error);
        if (was == StoresRecord::Adding && refusal && refusal->kind() == db::DbError::Kind::DuplicateKey
            && !m_settings.codeTakenMessage.isEmpty()) {
            message(m_settings.codeTakenMessage);
            txtCode->setFocus();
            return;
        }
        showFailure(error);
        return;
    }
    // Has to come before LockFields(true) below, which reads the mode to reopen the code box for
    // look-ups.
    m_record->setAction(StoresRecord::Browsing);
    if (was == StoresRecord::Adding) {
        // The new row raises the count, so the range must grow before maximum() can give its
        // position. showAt then moves the record there, and the code it holds is compared with the
        // one shown at saving: 7 shown and 8 held brings up the message.
        SetScrollRange();
        showAt(hsMove->maximum());
        if (!m_settings.textCode && m_record->Code() != shownCode)
            message(QStringLiteral("Code %1 was taken by another user meanwhile: the entry is saved under code %2.")
                        .arg(formatCode(shownCode), formatCode(m_record->Code())));
    } else {
        ShowRecord();
    }
    LockFields(true);
    EnableButtons(true);
    setStatusText(QStringLiteral("Record saved..."));
}

void StoresRecordForm::CancelChanges()
{
    m_record->setAction(StoresRecord::Browsing);
    // A refused save can have left typed values in the record through FieldsToRecord, so the
    // record is moved to its own position again before it is shown.
    m_record->RecMove(m_record->curposition());
    ShowRecord();
    EnableButtons(true);
    LockFields(true);
    hideLookupGrid();
    setStatusText(QStringLiteral("Ready..."));
}

void StoresRecordForm::LookUpCode()
{
    // Kept so that a failed search can go back to the row that was on show.
    const int before = m_record->curposition();
    const std::optional<qint64> code = typedCode();
    // Text codes are searched exactly as typed, without trimming. For numeric codes an empty or
    // unusable entry skips Find and is treated as not found.
    const bool found = m_settings.textCode ? m_record->FindText(txtCode->text()) : (code && m_record->Find(*code));
    if (found) {
        // The search has already placed the record; without the blocker the bar's change would
        // move and show it once more.
        const QSignalBlocker quiet(hsMove);
        hsMove->setValue(m_record->curposition());
        ShowRecord();
        return;
    }
    message(m_settings.notFoundMessage);
    m_record->RecMove(before);
    ShowRecord();
}

// This default names no rows, so a window that turns the look-up grid on needs an override to list
// anything.
db::BoundQuery StoresRecordForm::lookupQuery(const QString& typed) const
{
    (void)typed;
    return {};
}

void StoresRecordForm::fillLookupGrid()
{
    if (!flxStatus)
        return;
    try {
        m_gridModel->setSource(modMain::gcnMain(), lookupQuery(txtCode->text().trimmed()), 0);
        m_gridModel->setHeadings(m_settings.gridHeadings);
        m_gridModel->refill();
    } catch (const std::exception&) {
        // A search that cannot run leaves the grid as it was.
    }
}

void StoresRecordForm::ShowLookupGrid()
{
    if (!flxStatus)
        return;
    fillLookupGrid();
    // Worked out at every showing, since the code box can move when the window is resized. The
    // grid is at least 300 wide: a name box of 240 gives 300, one of 420 gives 420.
    const QPoint below = txtCode->mapTo(this, QPoint(0, txtCode->height()));
    flxStatus->setGeometry(below.x(), below.y(), std::max(300, txtName->width()), 160);
    flxStatus->setColumnWidth(0, 110);
    flxStatus->show();
    // Siblings overlap in stacking order, so the grid is lifted above fields that the member added
    // after it was created.
    flxStatus->raise();
}

void StoresRecordForm::hideLookupGrid()
{
    if (flxStatus)
        flxStatus->hide();
}

void StoresRecordForm::PickFromGrid()
{
    // A pick while adding or editing would change the code of the row being written.
    if (!flxStatus || Action() != StoresRecord::Browsing)
        return;
    const QModelIndex current = flxStatus->currentIndex();
    if (!current.isValid())
        return;
    const QVariant code = m_gridModel->valueAt(current.row(), 0);
    // Hidden before the text is set; otherwise textChanged would refill a grid that is about to
    // go.
    hideLookupGrid();
    // Passes the pick on through the code box, where LookUpCode reads it: 7 becomes "007", which
    // typedCode turns back into 7.
    txtCode->setText(m_settings.textCode ? code.toString() : formatCode(code.toLongLong()));
    LookUpCode();
    txtName->setFocus();
}

bool StoresRecordForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCode && flxStatus) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Not consumed, so the line edit still handles the double click in its usual way.
            ShowLookupGrid();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Down) {
                if (!flxStatus->isVisible())
                    ShowLookupGrid();
                flxStatus->setFocus();
                // Gives the grid a current row when it has none, because PickFromGrid does nothing
                // without one and Enter would have no effect.
                if (!flxStatus->currentIndex().isValid() && m_gridModel->rowCount() > 0)
                    flxStatus->setCurrentIndex(m_gridModel->index(0, 0));
                return true;
            }
            // The filter runs before the box receives the key, so this first filling uses the old
            // text. Once the character arrives, textChanged finds the grid visible and fills it
            // again for the new text. Enter is left out because it starts a look-up.
            if (m_settings.gridFollowsTyping && !flxStatus->isVisible() && key->key() != Qt::Key_Return
                && key->key() != Qt::Key_Enter)
                ShowLookupGrid();
        }
    } else if (watched == flxStatus && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            PickFromGrid();
            // Consumed here so that the table does not also act on the Enter that made the pick.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace stores

#include "moc_stores_record_form.cpp"
