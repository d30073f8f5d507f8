// The id-and-name boxes of the record navigator, and the window made of them alone
// (declared in master_form.h).
#include "platform/ui/master_form.h"

#include "platform/db/code_references.h"
#include "platform/db/database.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/message_box.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/shown_words.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace ui {

using records::MasterRecord;

// Builds the boxes inside body() from the settings, then tells the master form which table,
// columns, lookup and behaviour they stand for. It reads no row itself: Form_Load does that
// afterwards. Settings that contradict each other throw, so the caller must be ready for a failure
// here.
void MasterForm::useCodeNavigator(db::Database& database, CodeNavigatorSettings given)
{
    // The settings are kept for the window's life because showRow, clearForNew and saveRow read
    // column names, options and converters from them. From here on the moved-from parameter must
    // not be read.
    m_navigatorSettings = std::move(given);
    const CodeNavigatorSettings& settings = m_navigatorSettings;
    CodeNavigatorBoxes& boxes = m_navigator;
    setObjectName(settings.windowName);
    setWindowTitle(settings.caption);

    boxes.Picture1 = new QFrame(body());
    boxes.Picture1->setObjectName(QStringLiteral("Picture1"));
    ui::paintBanner(boxes.Picture1);
    auto* stripLayout = new QHBoxLayout(boxes.Picture1);
    boxes.Label3 = new QLabel(settings.titleStrip, boxes.Picture1);
    boxes.Label3->setObjectName(QStringLiteral("Label3"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    boxes.Label3->setFont(titleFont);
    boxes.Label3->setAlignment(Qt::AlignCenter);
    stripLayout->addWidget(boxes.Label3);

    const bool hasLookup = !settings.foreignKey.isEmpty();
    const bool hasValue = !settings.valueColumn.isEmpty();
    // The lookup list and the value box would both stand in grid row 2, beside the one third
    // label, so only one of them may be set.
    if (hasLookup && hasValue)
        throw db::DbError::other(QStringLiteral("A navigator shows a foreign key or a further value, not both."));
    const QString labels[3] = {settings.idLabel, settings.nameLabel,
                               hasValue ? settings.valueLabel : settings.lookupLabel};
    auto* grid = new QGridLayout;
    // The third label is made only when a third box follows it. An id-and-name window therefore
    // has labels 0 and 1 and fills grid rows 0 and 1.
    for (int i = 0; i < (hasLookup || hasValue ? 3 : 2); ++i) {
        boxes.lblDegree[i] = new QLabel(labels[i], body());
        boxes.lblDegree[i]->setObjectName(QStringLiteral("lblDegree%1").arg(i));
        boxes.lblDegree[i]->setFont(QFont(QStringLiteral("Tahoma"), boxes.lblDegree[i]->font().pointSize()));
        boxes.lblDegree[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(boxes.lblDegree[i], i, 0);
    }
    // Only a value column brings a third line edit. The later methods test txtFields[2], and
    // likewise lookupBox and Frame1, to learn which parts this window has.
    for (int i = 0; i < (hasValue ? 3 : 2); ++i) {
        boxes.txtFields[i] = new QLineEdit(body());
        boxes.txtFields[i]->setObjectName(QStringLiteral("txtFields%1").arg(i));
    }
    // The id is made by the window, never typed.
    boxes.txtFields[0]->setEnabled(false);
    boxes.txtFields[0]->setMaximumWidth(90);
    boxes.txtFields[1]->setReadOnly(true);
    boxes.txtFields[1]->setMinimumWidth(220);
    if (settings.nameMaxLength > 0)
        boxes.txtFields[1]->setMaxLength(settings.nameMaxLength);
    grid->addWidget(boxes.txtFields[0], 0, 1, Qt::AlignLeft);
    grid->addWidget(boxes.txtFields[1], 1, 1);
    if (hasValue) {
        boxes.txtFields[2]->setReadOnly(true);
        boxes.txtFields[2]->setAlignment(Qt::AlignRight);
        grid->addWidget(boxes.txtFields[2], 2, 1);
    }
    if (hasLookup) {
        boxes.lookupBox = new LookupCombo(body());
        boxes.lookupBox->setObjectName(settings.lookupBoxName);
        choosesEntry(boxes.lookupBox, settings.foreignKey, settings.lookupTable);
        boxes.lookupBox->setEditable(settings.lookupEditable);
        // Text typed into an editable list must not become a new entry of it. saveRow later
        // compares the typed text with the entry that is chosen.
        if (settings.lookupEditable)
            boxes.lookupBox->setInsertPolicy(QComboBox::NoInsert);
        grid->addWidget(boxes.lookupBox, 2, 1);
    }
    // Further text boxes start in grid row 2, the row that a lookup list or a value box would
    // take.
    if (!settings.textBoxes.isEmpty() && (hasLookup || hasValue))
        throw db::DbError::other(QStringLiteral("A navigator with further text boxes has no third box."));
    // Names and rows continue after the id and the name: the first further box is txtFields2 in
    // row 2, the second txtFields3 in row 3.
    for (int i = 0; i < settings.textBoxes.size(); ++i) {
        const NavigatorTextBox& textBox = settings.textBoxes.at(i);
        db::checkedIdentifier(textBox.column);
        auto* label = new QLabel(textBox.label, body());
        label->setObjectName(QStringLiteral("lblDegree%1").arg(i + 2));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QWidget* box = nullptr;
        if (textBox.multiLine) {
            auto* lines = new QPlainTextEdit(body());
            lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Tab moves on to the next box instead of putting a tab character into the text.
            lines->setTabChangesFocus(true);
            lines->setReadOnly(true);
            lines->setMaximumHeight(80);
            box = lines;
        } else {
            auto* line = new QLineEdit(body());
            line->setReadOnly(true);
            box = line;
        }
        box->setObjectName(QStringLiteral("txtFields%1").arg(i + 2));
        // Longer text than the column holds is cut as it is typed.
        limitText(box, textBox.maxLength);
        feedsColumn(box, settings.table, textBox.column);
        grid->addWidget(label, i + 2, 0);
        grid->addWidget(box, i + 2, 1);
        // This list runs parallel to settings.textBoxes. showRow and saveRow pair a box with its
        // column by index alone, so both must keep the same order and length.
        boxes.textBoxes << box;
        boxes.textBoxLabels << label;
    }
    if (!settings.optionColumn.isEmpty()) {
        db::checkedIdentifier(settings.optionColumn);
        boxes.Frame1 = new QGroupBox(settings.optionFrameCaption, body());
        boxes.Frame1->setObjectName(QStringLiteral("Frame1"));
        auto* row = new QHBoxLayout(boxes.Frame1);
        // A button's position in optionButtons is also its index in settings.options, which is how
        // a choice is turned into a stored value and back. The object names count from 1, so index
        // 0 is Option1.
        for (int i = 0; i < settings.options.size(); ++i) {
            auto* option = new QRadioButton(settings.options.at(i).caption, boxes.Frame1);
            option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
            row->addWidget(option);
            boxes.optionButtons << option;
        }
        chooseOption(settings.optionAtOpening);
        boxes.Frame1->setEnabled(false);
        // The frame goes below the further text boxes and spans both columns: with two of them in
        // rows 2 and 3 it stands in row 4.
        grid->addWidget(boxes.Frame1, 2 + int(settings.textBoxes.size()), 0, 1, 2);
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(boxes.Picture1);
    layout->addLayout(grid);
    layout->addStretch();

    cmdAdd->setToolTip(QStringLiteral("Click to Add a new Record"));
    cmdEdit->setToolTip(QStringLiteral("Click to Edit the record"));
    cmdDelete->setToolTip(QStringLiteral("Click to Delete the Record"));
    cmdUpdate->setToolTip(QStringLiteral("Click to Save the Record"));
    cmdCancel->setToolTip(QStringLiteral("Click to Cancel the entry"));

    lblStatus->setAutoFillBackground(true);
    QPalette statusPalette = lblStatus->palette();
    statusPalette.setColor(QPalette::Window, Qt::white);
    lblStatus->setPalette(statusPalette);
    lblStatus->setFrameShape(QFrame::Box);

    setIdBox(boxes.txtFields[0]);
    // Only the columns that have a box in this window are listed, following the same conditions
    // under which the boxes were made. A new kind of box needs its column added here as well as in
    // showRow and saveRow.
    QStringList columns{settings.idColumn, settings.nameColumn};
    if (hasLookup)
        columns << settings.foreignKey;
    if (hasValue)
        columns << settings.valueColumn;
    for (const NavigatorTextBox& textBox : settings.textBoxes)
        columns << textBox.column;
    if (boxes.Frame1)
        columns << settings.optionColumn;
    setTable(database, settings.table, settings.idColumn, columns);
    feedsColumn(boxes.txtFields[1], settings.table, settings.nameColumn);
    if (!settings.rowFilter.sql.isEmpty())
        setRowFilter(settings.rowFilter.sql, settings.rowFilter.params);
    if (hasLookup) {
        db::checkedIdentifier(settings.lookupName);
        setLookup(settings.foreignKey, settings.lookupTable, settings.lookupKey, {settings.lookupName});
        record().keepRowsWithoutLookup(settings.lookupKeepsOrphans);
        // The key of each entry has to arrive as its item data: showRow looks the row's foreign
        // key up there, and saveRow stores it from there.
        boxes.lookupBox->setSource(
            database, MasterRecord::lookupQuery(settings.lookupTable, settings.lookupKey, settings.lookupName));
    }
    setBehaviour(settings.behaviour);
    if (settings.buttonsInColumn)
        arrangeButtonColumn(cmdAdd, cmdEdit);
    setExitAction(settings.exitAction);
}

// Fills the lookup list before the first row is positioned, because showRow can only choose an
// entry that is already in the list. A failure in either step is shown and goes no further, so the
// window still opens.
void MasterForm::Form_Load()
{
    CodeNavigatorBoxes& boxes = m_navigator;
    try {
        if (boxes.lookupBox) {
            LoadLookup();
            // No entry is chosen until a row is shown.
            boxes.lookupBox->setCurrentIndex(-1);
        }
        InitialPosition();
    } catch (const std::exception& error) {
        showError(error);
    }
}

// Reads the list again and leaves its first entry chosen, or none when the list is empty. A caller
// that wants no choice, as Form_Load does, has to reset the index afterwards. Without a lookup box
// it does nothing.
void MasterForm::LoadLookup()
{
    CodeNavigatorBoxes& boxes = m_navigator;
    if (!boxes.lookupBox)
        return;
    boxes.lookupBox->refill();
    if (boxes.lookupBox->count() > 0)
        boxes.lookupBox->setCurrentIndex(0);
}

void MasterForm::showRow(const QSqlRecord& row)
{
    // The id box exists only after useCodeNavigator has run. A master form that lays out its own
    // boxes has none, and this method and its neighbours then leave it alone.
    if (!m_navigator.txtFields[0])
        return;
    CodeNavigatorBoxes& boxes = m_navigator;
    const CodeNavigatorSettings& settings = m_navigatorSettings;
    boxes.txtFields[0]->setText(row.value(settings.idColumn).toString());
    boxes.txtFields[1]->setText(row.value(settings.nameColumn).toString());
    if (boxes.txtFields[2]) {
        const QVariant stored = row.value(settings.valueColumn);
        // A window may show a stored value in another form through valueText. saveRow turns the
        // typed text back with storedValue, so the two converters have to agree.
        boxes.txtFields[2]->setText(settings.valueText ? settings.valueText(stored) : stored.toString());
    }
    for (int i = 0; i < boxes.textBoxes.size(); ++i)
        setBoxText(boxes.textBoxes.at(i), row.value(settings.textBoxes.at(i).column).toString());
    if (boxes.Frame1) {
        const QVariant stored = row.value(settings.optionColumn);
        // Starts from the choice for a null or unknown stored value. Stored text is trimmed before
        // it is compared, so with options stored as "M" and "F" a padded "F " gives index 1. A
        // negative result leaves the buttons as they are.
        int chosen = settings.optionForOther;
        for (int i = 0; i < settings.options.size(); ++i)
            if (!stored.isNull() && stored.toString().trimmed() == settings.options.at(i).stored.toString())
                chosen = i;
        if (chosen >= 0)
            chooseOption(chosen);
    }
    if (!boxes.lookupBox)
        return;
    // The entry of the row's own key: several entries may carry the same name.
    const qlonglong key = row.value(settings.foreignKey).toLongLong();
    int index = -1;
    for (int i = 0; i < boxes.lookupBox->count() && index < 0; ++i)
        if (boxes.lookupBox->itemData(i).toLongLong() == key)
            index = i;
    // When no entry carries the key, the name that came with the row is tried instead. If that is
    // not found either, findText gives -1 and the list shows no choice.
    if (index < 0)
        index = boxes.lookupBox->findText(row.value(settings.lookupName).toString());
    boxes.lookupBox->setCurrentIndex(index);
}

// Empties the entry boxes for a new row but leaves the id box as it is, since saveRow reads the
// new row's id from what is shown. clearRow empties the id too.
void MasterForm::clearForNew()
{
    if (!m_navigator.txtFields[0])
        return;
    CodeNavigatorBoxes& boxes = m_navigator;
    const CodeNavigatorSettings& settings = m_navigatorSettings;
    boxes.txtFields[1]->clear();
    if (boxes.txtFields[2])
        boxes.txtFields[2]->clear();
    for (QWidget* box : boxes.textBoxes)
        setBoxText(box, QString());
    // A negative optionAtNew keeps the option of the row shown before, so the new row starts with
    // that choice.
    if (boxes.Frame1 && settings.optionAtNew >= 0)
        chooseOption(settings.optionAtNew);
    if (boxes.lookupBox)
        boxes.lookupBox->setCurrentIndex(-1);
}

void MasterForm::clearRow()
{
    if (!m_navigator.txtFields[0])
        return;
    CodeNavigatorBoxes& boxes = m_navigator;
    boxes.txtFields[0]->clear();
    clearForNew();
}

// Opens or locks the boxes for typing. Text boxes become read-only rather than disabled, so their
// text can still be selected and copied while browsing. The id box is not touched and stays
// disabled in both modes.
void MasterForm::setEntryMode(bool entry)
{
    if (!m_navigator.txtFields[0])
        return;
    CodeNavigatorBoxes& boxes = m_navigator;
    boxes.txtFields[1]->setReadOnly(!entry);
    if (boxes.txtFields[2])
        boxes.txtFields[2]->setReadOnly(!entry);
    if (boxes.lookupBox)
        boxes.lookupBox->setEnabled(entry);
    for (QWidget* box : boxes.textBoxes) {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->setReadOnly(!entry);
        else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
            lines->setReadOnly(!entry);
    }
    if (boxes.Frame1)
        boxes.Frame1->setEnabled(entry);
    if (entry)
        boxes.txtFields[1]->setFocus();
}

// Reads a further text box of either kind, single-line or multi-line. A null box or one of another
// type gives an empty string, as qobject_cast then yields null.
QString MasterForm::boxText(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (auto* lines = qobject_cast<const QPlainTextEdit*>(box))
        return lines->toPlainText();
    return QString();
}

void MasterForm::setBoxText(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
}

// The index fits settings.options, and -1 means that no button is checked; saveRow stores
// noOptionStored in that case.
int MasterForm::chosenOption() const
{
    const CodeNavigatorBoxes& boxes = m_navigator;
    for (int i = 0; i < boxes.optionButtons.size(); ++i)
        if (boxes.optionButtons.at(i)->isChecked())
            return i;
    return -1;
}

// Checks the button at the index. An index outside the list, such as the -1 of chosenOption,
// clears the whole choice instead.
void MasterForm::chooseOption(int index)
{
    CodeNavigatorBoxes& boxes = m_navigator;
    if (index < 0 || index >= boxes.optionButtons.size()) {
        // No option chosen: the group lets go of its choice for a moment.
        for (QRadioButton* option : boxes.optionButtons) {
            // Qt ignores setChecked(false) on the checked button of an exclusive group, so
            // exclusiveness is lifted around the call and put back at once.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        return;
    }
    boxes.optionButtons.at(index)->setChecked(true);
}

// Collects the boxes into two parallel lists of columns and values, then inserts or updates
// according to the mode. False means that nothing was written and the entry goes on; an unusable
// lookup choice or a failed write leaves as an exception instead.
bool MasterForm::saveRow()
{
    if (!m_navigator.txtFields[0])
        return false;
    CodeNavigatorBoxes& boxes = m_navigator;
    const CodeNavigatorSettings& settings = m_navigatorSettings;
    const QString name = boxes.txtFields[1]->text();
    if (name.isEmpty()) {
        MsgBox(settings.emptyNamePrompt, MsgButtons::Ok, MsgIcon::None, settings.emptyNameTitle);
        // Keeps the boxes open after the message and puts the focus back on the name.
        setEntryMode(true);
        return false;
    }
    QStringList columns{settings.idColumn, settings.nameColumn};
    QVariantList values{shownId(), name};
    // In an editable list the text can differ from the choice: with "Physics" chosen and "Phys"
    // typed, the index still points at Physics. Storing its key would save an entry the user no
    // longer sees, so the save stops here.
    if (boxes.lookupBox) {
        // A typed text counts only when it is the text of the entry chosen.
        if (boxes.lookupBox->currentIndex() < 0
            || boxes.lookupBox->currentText() != boxes.lookupBox->itemText(boxes.lookupBox->currentIndex()))
            throw db::DbError::other(QStringLiteral("No entry of the list is chosen."));
        columns << settings.foreignKey;
        values << boxes.lookupBox->currentData();
    }
    if (boxes.txtFields[2]) {
        const QString typed = boxes.txtFields[2]->text();
        columns << settings.valueColumn;
        values << (settings.storedValue ? settings.storedValue(typed) : QVariant(typed));
    }
    for (int i = 0; i < boxes.textBoxes.size(); ++i) {
        columns << settings.textBoxes.at(i).column;
        values << boxText(boxes.textBoxes.at(i));
    }
    if (boxes.Frame1) {
        const int chosen = chosenOption();
        columns << settings.optionColumn;
        values << (chosen >= 0 ? settings.options.at(chosen).stored : settings.noOptionStored);
    }
    // The newRowColumns go only into an insert, so editing a row later does not reset them. The
    // update passes m_rowShown along with the boxes' values, so that member must still belong to
    // the row on screen.
    if (isAdding())
        insertShownRow(columns + settings.newRowColumns, values + settings.newRowValues);
    else if (isEditing())
        record().updateRow(columns, values, m_rowShown);
    return true;
}

// Chooses the words for a failed save. Refusals, and windows without the navigator boxes, go
// through showError; other failures get one fixed sentence that leaves out the error's own text.
void MasterForm::saveFailed(const std::exception& error)
{
    // A refusal in the list's words says why and what to do: the window's
    // own words would hide them.
    if (!m_navigator.txtFields[0] || dynamic_cast<const db::CodeRefusal*>(&error)) {
        showError(error);
        return;
    }
    MsgBox(QStringLiteral("Unable to Update the Record"));
}

// Builds and loads the window in one go. Virtual calls made from here reach the overrides of this
// class at the deepest, not those of a class derived from it, because that part does not exist
// yet.
CodeNavigatorForm::CodeNavigatorForm(db::Database& database, CodeNavigatorSettings settings, QWidget* parent)
    : MasterForm(parent)
{
    useCodeNavigator(database, std::move(settings));
    Form_Load();
}

// Fills in the texts and names that a plain id-and-name window needs; the caller sets lookups,
// options or further boxes on the result. The arguments are read as Latin-1, so UTF-8 text outside
// ASCII would come out garbled.
CodeNavigatorSettings navigatorSettings(const char* window, const char* caption, const char* heading,
                                        const char* table, const char* idColumn, const char* nameColumn,
                                        const char* idLabel, const char* nameLabel, const char* emptyPrompt,
                                        const char* endOfListTitle)
{
    CodeNavigatorSettings settings;
    settings.windowName = QString::fromLatin1(window);
    settings.caption = QString::fromLatin1(caption);
    settings.titleStrip = QString::fromLatin1(heading);
    settings.table = QString::fromLatin1(table);
    settings.idColumn = QString::fromLatin1(idColumn);
    settings.nameColumn = QString::fromLatin1(nameColumn);
    settings.idLabel = QString::fromLatin1(idLabel);
    settings.nameLabel = QString::fromLatin1(nameLabel);
    settings.emptyNamePrompt = QString::fromLatin1(emptyPrompt);
    settings.behaviour.endOfListTitle = QString::fromLatin1(endOfListTitle);
    return settings;
}

} // namespace ui
