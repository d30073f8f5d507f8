/*
 * Runs the window in which classes are added, changed and deleted, on top of the shared code table
 * form. ShowRecord copies a Classes record into the widgets and FillRecord copies the widgets
 * back, so a field added to one belongs in the other too. SaveEntry passes through ValidateEntry
 * before it chooses the save for the pending operation. The break list is not part of ShowRecord:
 * LoadPeriods rebuilds it from the periods box and the stored breaks, so it has to run after the
 * record is on screen.
 */
#include "academic/class_master.h"

#include "academic/class_lists.h"
#include "academic/groups.h"
#include "platform/db/code_references.h"
#include "platform/db/kept_rows.h"
#include "platform/ui/failure.h"
#include "platform/ui/gone_codes.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/master_form.h"
#include "platform/ui/number_box.h"
#include "platform/ui/shown_words.h"
#include "platform/ui/typed_number.h"
#include "platform/ui/window_placement.h"
#include "shell/menu_tree.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace academic {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

const QString kClassMasterTitle = QStringLiteral("Class Setup");

ui::CodeTableWindowSettings classSettings()
{
    ui::CodeTableWindowSettings settings =
        ui::codeTableWindowSettings("frmClass", "Class Setup", "Class ID:", "Class:", "txtClassId", "txtClassName",
                                    "Class name can't be left blank!");
    settings.showBanner = false;
    settings.focusNameOnEntry = false;
    settings.freezeScrollBarInEntry = false;
    settings.ignorePositionFailures = false;
    settings.clearWhenNoneListed = true;
    settings.buttonsInColumn = true;
    return settings;
}

// The periods or days a list box shows, read whole; 0 for a text that is no
// such number, which ValidateEntry refuses before anything is stored.
int numberIn(const QString& text)
{
    // The range is checked on the 64-bit number before it is narrowed to int: "8" gives 8, while
    // "-3" and "2147483648" both give 0.
    const std::optional<qint64> number = ui::wholeNumberOf(text);
    return number && *number >= 0 && *number <= std::numeric_limits<qint32>::max() ? int(*number) : 0;
}

} // namespace

frmClass::frmClass(QWidget* parent) : ui::CodeTableForm(classSettings(), parent)
{
    txtClassId = idBox();
    txtClassName = nameBox();
    QWidget* fields = body();

    cmbCategory = new ui::LookupCombo(fields);
    cmbCategory->setSource(modMain::gcnMain(), levelListQuery());
    cmbCategory->setObjectName(QStringLiteral("cmbCategory"));
    ui::choosesEntry(cmbCategory, QStringLiteral("nLevelID"), QStringLiteral("Levels"));
    // A level added in the levels window is offered at once.
    cmbCategory->refillOn({QStringLiteral("Levels")});
    // Periods and days are chosen from their lists; the boxes take no typing.
    auto listOnly = [fields](const char* name, int first, int last) {
        auto* combo = new QComboBox(fields);
        combo->setObjectName(QString::fromLatin1(name));
        // An editable box with a read-only line can show a text its list lacks, such as the blank
        // set here or the "0" from ClearFields, while the user can still only pick from the list.
        combo->setEditable(true);
        combo->lineEdit()->setReadOnly(true);
        for (int n = first; n <= last; ++n)
            combo->addItem(QString::number(n));
        combo->setEditText(QString());
        return combo;
    };
    cmbNoPeriods = listOnly("cmbNoPeriods", 1, 17);
    cmbWeekDay = listOnly("cmbWeekDay", 4, 6);
    cmbNoPeriods->setMinimumWidth(80);
    cmbWeekDay->setMinimumWidth(80);
    // The range starts at 0 because ClearFields puts "0" into the periods box; ValidateEntry
    // refuses zero periods separately.
    for (QComboBox* box : {cmbNoPeriods, cmbWeekDay})
        ui::takesNumbers(box, ui::NumberBox::wholeNumber(0, std::numeric_limits<qint32>::max()));
    chkGroup = new QCheckBox(QStringLiteral("Has groups"), fields);
    chkGroup->setObjectName(QStringLiteral("chkGroup"));
    lstGroup = new QListWidget(fields);
    lstGroup->setObjectName(QStringLiteral("lstGroup"));
    lstGroup->setMaximumHeight(90);

    // cmdOprn_Click and lockExtraFields address this button as SetBreak, so the index handed out
    // must equal that constant. Adding another operation button before this one would shift it.
    // The cast to void keeps the variable used where Q_ASSERT compiles to nothing.
    const int setBreak = addOperationButton(QStringLiteral("S E T   B R E A K"), QString());
    Q_ASSERT(setBreak == SetBreak);
    (void)setBreak;
    // The button leaves the column of operation buttons because it is placed in the field grid
    // further down, below the periods note.
    pctToolBtn->layout()->removeWidget(cmdOprn[SetBreak]);

    fraBreaks = new QWidget(fields);
    fraBreaks->setObjectName(QStringLiteral("fraBreaks"));
    lstPeriods = new QListWidget(fraBreaks);
    lstPeriods->setObjectName(QStringLiteral("lstPeriods"));
    auto* breakLayout = new QVBoxLayout(fraBreaks);
    breakLayout->setContentsMargins(0, 6, 0, 0);
    breakLayout->addWidget(
        new QLabel(QStringLiteral("Select Periods after which breaks are to be set (include Lunch Break also)"), fraBreaks));
    breakLayout->addWidget(lstPeriods);

    QGridLayout* grid = fieldGrid();
    // The name box already has a cell in the grid; it is taken out and added again so that it
    // spans three columns like the category below it.
    grid->removeWidget(txtClassName);
    grid->addWidget(txtClassName, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Category:"), fields), 2, 0, Qt::AlignRight);
    grid->addWidget(cmbCategory, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Periods Per Day"), fields), 3, 0, Qt::AlignRight);
    grid->addWidget(cmbNoPeriods, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Days Per Week"), fields), 3, 2, Qt::AlignRight);
    grid->addWidget(cmbWeekDay, 3, 3);
    // A new school counts lessons only and loses its last lessons to the breaks.
    auto* periodsNote = new QLabel(QStringLiteral("Periods Per Day counts the rows of %1 from the first, breaks "
                                                  "included: 6 lessons and 2 breaks make 8. The class's subjects "
                                                  "fill 4 periods a day fewer: (8 - 4) x 5 days = 20 a week.")
                                       .arg(shell::menuPath("mnuClassPeriod")),
                                   fields);
    periodsNote->setObjectName(QStringLiteral("lblPeriodsNote"));
    periodsNote->setWordWrap(true);
    grid->addWidget(periodsNote, 4, 1, 1, 3);
    grid->addWidget(cmdOprn[SetBreak], 5, 1, 1, 3);
    grid->addWidget(chkGroup, 6, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Groups:"), fields), 7, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(lstGroup, 7, 1, 1, 3);
    grid->addWidget(fraBreaks, 8, 0, 1, 4);

    // Key 13 is Enter: once EnterToTab has been given it, the filter answers 0 in its place. Other
    // keys go on as UpperKey returned them.
    ui::attachKeyFilter(txtClassName, [](int key) {
        key = modMain::UpperKey(key);
        modMain::EnterToTab(key);
        return key == 13 ? 0 : key;
    });
    connect(chkGroup, &QCheckBox::toggled, this, [this] { chkGroup_Click(); });

    // Opening: the groups and levels are read once.
    try {
        // Each item carries its group's id as user data. ShowRecord ticks by that id and
        // FillRecord collects it, so the order and wording of the list do not matter to what is
        // stored.
        for (const Groups& group : Groups::Named(modMain::gcnMain())) {
            auto* item = new QListWidgetItem(group.GroupName.toString(), lstGroup);
            item->setData(Qt::UserRole, group.grouPiD);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        cmbCategory->refill();
        // No level is preselected, so the user has to choose one; ValidateEntry refuses an empty
        // category.
        cmbCategory->setCurrentIndex(-1);
    } catch (const std::exception& error) {
        showFailure(error);
    }
    // Comes after the lists are built and filled, because ShowRecord looks the level up in
    // cmbCategory and ticks the items of lstGroup.
    Form_Load();
    setListsEnabled(false);
}

std::unique_ptr<records::CodeTableRecord> frmClass::createRecord()
{
    return std::make_unique<Classes>(modMain::gcnMain());
}

// The cast is unchecked and holds only as long as createRecord makes a Classes object.
Classes& frmClass::classRecord()
{
    return static_cast<Classes&>(record());
}

void frmClass::centre()
{
    ui::centerInClientArea(this);
}

// Opens or shuts the three choices that belong to an entry in progress. The group box, the break
// list and its button are switched by lockExtraFields instead.
void frmClass::setListsEnabled(bool enabled)
{
    cmbCategory->setEnabled(enabled);
    cmbNoPeriods->setEnabled(enabled);
    cmbWeekDay->setEnabled(enabled);
}

// Showing or hiding the section changes the height the window needs, so it is resized first and
// then centred by its new size.
void frmClass::showBreakSection(bool shown)
{
    fraBreaks->setVisible(shown);
    adjustSize();
    centre();
}

// Asks isHidden rather than isVisible, because isVisible is also false while the window itself is
// not on screen.
bool frmClass::breakSectionShown() const
{
    return !fraBreaks->isHidden();
}

// Unticking the box clears the group ticks as well as shutting the list, so ticking it again
// starts with nothing chosen.
void frmClass::chkGroup_Click()
{
    if (chkGroup->isChecked()) {
        lstGroup->setEnabled(true);
        return;
    }
    for (int i = 0; i < lstGroup->count(); ++i)
        lstGroup->item(i)->setCheckState(Qt::Unchecked);
    lstGroup->setEnabled(false);
}

void frmClass::lockExtraFields(bool locked)
{
    chkGroup->setEnabled(!locked);
    lstPeriods->setEnabled(!locked);
    cmdOprn[SetBreak]->setEnabled(!locked);
}

void frmClass::ClearFields()
{
    // The chosen level and the break list stay as they were, but a level gone
    // under an earlier release, which no new class may take.
    ui::CodeTableForm::ClearFields();
    m_keptLevel.forget(cmbCategory);
    cmbWeekDay->setEditText(QString());
    cmbNoPeriods->setEditText(QStringLiteral("0"));
    chkGroup->setChecked(false);
    fraBreaks->setVisible(false);
    setListsEnabled(false);
    // Called directly because toggled is emitted only on a change: if the box was already
    // unticked, the line above would leave the group list as it was.
    chkGroup_Click();
    ui::removeGoneCodes(lstGroup);
}

// LoadPeriods reads the periods box and the shown id, so it can run only once the record has been
// put into the fields.
void frmClass::afterShowRecordAt(int position)
{
    (void)position;
    LoadPeriods();
}

void frmClass::ShowRecord()
{
    Classes& record = classRecord();
    txtClassId->setText(record.ClassID().toString());
    txtClassName->setText(record.ClassName().toString());
    const QVariant level = record.Category.isNull() ? QVariant() : levelName(modMain::gcnMain(), record.Category);
    m_keptLevel.forget(cmbCategory);
    // A level that is not in the list is shown by its name, or by its words
    // when gone under an earlier release, and saved again as it stands.
    const int listed = level.isValid() ? cmbCategory->findText(level.toString()) : -1;
    // Three cases meet here. A level found in the list is selected by its index. A category of
    // null or 0 means no level, and index -1 leaves the box blank. Any other category missing from
    // the list, say 9 with no row in Levels, makes the name invalid and is shown by its gone-code
    // words, with 9 kept for saving.
    if (listed < 0 && !record.Category.isNull() && record.Category.toInt() != 0)
        m_keptLevel.show(cmbCategory,
                         level.isValid() ? level.toString() : db::goneCodeName(QStringLiteral("Levels"), record.Category),
                         record.Category);
    else
        cmbCategory->setCurrentIndex(listed);
    cmbNoPeriods->setEditText(QString::number(record.NoPeriods));
    cmbWeekDay->setEditText(QString::number(record.WeekDays));
    chkGroup->setChecked(record.HasGroup);
    chkGroup_Click();
    // Gone groups added for the class shown before are taken out first, so they do not appear
    // under this one.
    ui::removeGoneCodes(lstGroup);
    for (int i = 0; i < lstGroup->count(); ++i) {
        QListWidgetItem* item = lstGroup->item(i);
        const bool ticked = record.HasGroup && record.Group.contains(item->data(Qt::UserRole).toInt());
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    // A group gone under an earlier release is shown ticked, and kept while it stays so.
    if (record.HasGroup)
        ui::runShowingFailure([&] {
            ui::addGoneCodes(lstGroup, QStringLiteral("Groups"),
                             Classes::GoneGroupsOf(modMain::gcnMain(), record.ClassID().toInt()));
        });
}

void frmClass::FillRecord()
{
    Classes& record = classRecord();
    record.setClassID(shownId());
    record.setClassName(txtClassName->text().trimmed());
    // Where ShowRecord put in a level that the list lacks, m_keptLevel still knows its id, so
    // saving does not lose it.
    record.Category = m_keptLevel.idOf(cmbCategory);
    record.NoPeriods = numberIn(cmbNoPeriods->currentText());
    record.WeekDays = numberIn(cmbWeekDay->currentText());
    record.HasGroup = chkGroup->isChecked();
    // The record object may still hold the groups of an earlier fill, so the shown ones are
    // collected afresh.
    record.ShownGroups.clear();
    if (record.HasGroup) {
        QList<int> groups;
        for (int i = 0; i < lstGroup->count(); ++i) {
            const QListWidgetItem* item = lstGroup->item(i);
            if (item->checkState() != Qt::Checked)
                continue;
            groups << item->data(Qt::UserRole).toInt();
            record.ShownGroups << db::ShownEntry{QStringLiteral("Groups"), item->data(Qt::UserRole), item->text()};
        }
        record.Group = groups;
    }
    QList<int> breaks;
    // Row i stands for the break after period i + 1, so ticks in rows 0 and 3 are stored as 1 and
    // 4. The list is read even while its section is hidden, which keeps the breaks of a class that
    // is edited without opening it.
    for (int i = 0; i < lstPeriods->count(); ++i)
        if (lstPeriods->item(i)->checkState() == Qt::Checked)
            breaks << i + 1;
    record.Breaks = breaks;
    // Comes last, when the fields above have their new values.
    record.storeProperties();
}

// Offers a break after each period but the last: 8 periods give 7 rows, First to Seventh. One
// period gives no row, since nothing follows it. The upper bound of 11 keeps the index within the
// ten names. The ticks come from the stored breaks, not from what was ticked before the call.
void frmClass::LoadPeriods()
{
    static const char* names[] = {"First Period",   "Second Period", "Third Period", "Fourth Period",
                                  "Fifth Period",   "Sixth Period",  "Seventh Period", "Eighth Period",
                                  "Ninth Period",   "Tenth Period"};
    lstPeriods->clear();
    const int periods = numberIn(cmbNoPeriods->currentText());
    if (periods >= 2 && periods <= 11)
        for (int i = 0; i < periods - 1; ++i) {
            auto* item = new QListWidgetItem(QString::fromLatin1(names[i]), lstPeriods);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    try {
        for (const int after : Classes::BreaksOf(modMain::gcnMain(), shownId())) {
            // A break after a period the class no longer has is not offered.
            if (after >= 1 && after <= lstPeriods->count())
                lstPeriods->item(after - 1)->setCheckState(Qt::Checked);
        }
    } catch (const std::exception&) {
        // The list stays without ticks.
    }
}

// Only the break button is handled here; the other indexes go to the shared form. Without a number
// of periods there would be no rows to offer, so the user is sent to that box first.
void frmClass::cmdOprn_Click(int index)
{
    if (index != SetBreak) {
        ui::CodeTableForm::cmdOprn_Click(index);
        return;
    }
    if (numberIn(cmbNoPeriods->currentText()) != 0) {
        showBreakSection(true);
        LoadPeriods();
    } else {
        MsgBox(QStringLiteral("Select No:of Periods per day and try!"), MsgButtons::Ok, MsgIcon::Information);
        cmbNoPeriods->setFocus();
    }
}

void frmClass::NewEntry()
{
    ui::CodeTableForm::NewEntry();
    // Comes after the shared part, because ClearFields shuts these lists and would undo an earlier
    // opening.
    setListsEnabled(true);
}

void frmClass::EditEntry()
{
    // ValidateEntry and SaveEntry read this state later: it decides whether the class's own name
    // is excepted and which save runs.
    PendingOperation = Editing;
    SetOprnButtons(PendingOperation);
    setListsEnabled(true);
}

// The checks run in a fixed order and stop at the first refusal, so the user gets one message at a
// time. Nothing is written here, and a failed lookup of the name counts as a refusal.
bool frmClass::ValidateEntry()
{
    try {
        // While editing, the class's own id is excepted, or saving it under an unchanged name
        // would be refused as a duplicate. A new class passes an invalid value and excepts
        // nothing.
        const QVariant except = PendingOperation == Editing ? QVariant(shownId()) : QVariant();
        if (record().valueInUse(QStringLiteral("sclassname"), txtClassName->text(), except)) {
            MsgBox(QStringLiteral("Classname already exists"));
            txtClassName->setFocus();
            txtClassName->selectAll();
            return false;
        }
    } catch (const std::exception& error) {
        showFailure(error);
        return false;
    }
    if (!checkNameNotBlank())
        return false;
    if (chkGroup->isChecked()) {
        bool any = false;
        for (int i = 0; i < lstGroup->count(); ++i)
            any = any || lstGroup->item(i)->checkState() == Qt::Checked;
        if (!any) {
            MsgBox(QStringLiteral("Group must contain atleast one item!"), MsgButtons::Ok, MsgIcon::Information, kClassMasterTitle);
            return false;
        }
    }
    if (cmbCategory->currentText().isEmpty()) {
        // An empty list has nothing to select: the user is told where levels are made.
        const QString noLevel = cmbCategory->count() > 0 ? QString()
                                : QStringLiteral("\nThere is no level yet: add one under %1.").arg(shell::menuPath("mnuLevel"));
        MsgBox(QStringLiteral("Select Category") + noLevel, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Category"));
        cmbCategory->setFocus();
        return false;
    }
    // An empty refusal means the box holds an acceptable number. The check matters because
    // numberIn would turn an unreadable text into 0 without a word.
    for (QComboBox* box : {cmbNoPeriods, cmbWeekDay}) {
        if (const QString refusal = ui::typedNumberRefusal(box); !refusal.isEmpty()) {
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Classes"));
            box->setFocus();
            return false;
        }
    }
    // Zero lies within the range given to the box in the constructor, so it needs a refusal of its
    // own.
    if (cmbNoPeriods->currentText() == QLatin1String("0")) {
        MsgBox(QStringLiteral("Select non-zero value"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Classes"));
        cmbNoPeriods->setFocus();
        return false;
    }
    return true;
}

void frmClass::SaveEntry()
{
    if (PendingOperation != Adding && PendingOperation != Editing)
        return;
    // On a refusal the operation stays pending and the lists stay open, so the user can correct
    // the entry and save again.
    if (!ValidateEntry())
        return;
    if (PendingOperation == Adding)
        SaveNewRecord();
    else
        SaveEditedRecord();
    setListsEnabled(false);
    // Hides the break section and, in doing so, fits and centres the window again.
    showBreakSection(false);
}

void frmClass::CancelEntry()
{
    ui::CodeTableForm::CancelEntry();
    centre();
}

void frmClass::DeleteEntry()
{
    if (MsgBox(QStringLiteral("Are You Sure(Y/N)"), MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Halverin"))
        == ui::MsgAnswer::Yes) {
        // The id is taken before anything is deleted or reloaded, while the window still shows the
        // class in question.
        const int id = shownId();
        try {
            Classes::DeleteClass(modMain::gcnMain(), id, modMain::gnYearId);
        } catch (const std::exception& error) {
            // Nothing of the class was deleted: while other rows name it, the
            // shared deletion's message says which.
            if (db::deletionRefusalReason(error).isEmpty())
                showFailure(error);
            else
                modMain::ShowUnableToDelete(error);
        }
        // Runs after a refused deletion too: the ids are read again and the window goes to the
        // first position.
        LoadIdList();
        moveTo(0);
    }
    // Reached whether the user answers yes or no, so no operation is left pending.
    PendingOperation = NothingPending;
}

} // namespace academic

#include "moc_class_master.cpp"
