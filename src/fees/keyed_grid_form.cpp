/*
 * Runs a grid of rows that belong to a key chosen in one or more combos, with the columns,
 * messages and lists taken from KeyedGridSettings and the storage left to a KeyedGridRecord.
 * Choosing the last missing part of the key loads the rows; New or Edit then opens them for
 * typing, and Save hands the whole grid back under the key it was loaded with. Three states steer
 * this: m_mode decides which buttons and editors work, m_loaded whether the grid shows stored rows
 * of m_loadedKey, and m_filling whether a cell change comes from code or from entry. While adding,
 * a marked blank line is kept at the end and becomes a real row once something is put into it.
 */
#include "fees/keyed_grid_form.h"

#include "platform/db/database.h"
#include "platform/money.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/entry_grid.h"
#include "platform/ui/failure.h"
#include "platform/ui/form_widgets.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "shell/lov_window.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>
#include <functional>

namespace fees {

namespace {

// A cell's value as the record reads it (hidden and picked ids).
constexpr int ValueRole = Qt::UserRole;
// Set on the first cell of the new-row line while nothing was put into it.
constexpr int NewRowLineRole = Qt::UserRole + 1;
constexpr int CellButtonWidth = 18;

// The strip at the cell's right edge, shared by painting and hit testing so that the two agree.
// QRect::right() is the last pixel inside, hence the + 1: a cell from x 0 with width 100 has
// right() 99, and the button covers 82 to 99.
QRect cellButtonRect(const QRect& cell)
{
    return QRect(cell.right() - CellButtonWidth + 1, cell.top(), CellButtonWidth, cell.height());
}

// Takes a money cell's text only when it is an amount its column holds; any
// other text may still be typed on the way to one.
class AmountValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        return ui::amountRefusal(text).isEmpty() ? Acceptable : Intermediate;
    }
};

} // namespace

// Cell editors in capitals, Enter to the next row, amounts checked, and the
// cell buttons of the columns with a list.
class KeyedGridDelegate : public QStyledItemDelegate {
public:
    // The grid is the parent and so deletes the delegate, which setItemDelegate would not do. It
    // must exist before the delegate is made.
    explicit KeyedGridDelegate(KeyedGridForm* form) : QStyledItemDelegate(form->dgdFeeType), m_form(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // Codes below 32 are control keys such as Backspace and pass unchanged; others become
        // capitals, so 97 (a) turns into 65 (A).
        ui::attachKeyFilter(editor, [](int code) { return code < 32 ? code : int(QChar(code).toUpper().unicode()); });
        // A text that is no amount is no value to save: Save refuses while the editor holds it.
        if (m_form->m_settings.columns.at(index.column()).money)
            editor->setValidator(new AmountValidator(editor));
        return editor;
    }

    // Writes the editor's text to the cell in capitals, with a money amount first rounded and put
    // in Money's own format. A blank money cell skips both the check and the rounding, so it stays
    // blank and does not become a zero.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString text = static_cast<QLineEdit*>(editor)->text().toUpper();
        if (m_form->m_settings.columns.at(index.column()).money && !text.trimmed().isEmpty()) {
            // The cell keeps what it held, and the user is told why, so no fee is left at 0 unseen.
            if (const QString refusal = ui::amountRefusal(text); !refusal.isEmpty()) {
                ui::MsgBox(refusal, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation, m_form->m_settings.title);
                return;
            }
            text = platform::Money::fromTextRounded(text.trimmed()).toString();
        }
        model->setData(index, text, Qt::EditRole);
    }

    // The button is only drawn over the cell, not a widget of its own; editorEvent turns a click
    // on the same rectangle into its action.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!hasButton(index))
            return;
        QStyleOptionButton button;
        button.rect = cellButtonRect(option.rect);
        button.text = QStringLiteral("...");
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (event->type() == QEvent::MouseButtonRelease && hasButton(index)
            && cellButtonRect(option.rect).contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            // cellButton_Click works on the grid's current row, so the clicked cell is made
            // current first.
            m_form->dgdFeeType->setCurrentCell(index.row(), index.column());
            m_form->cellButton_Click(index.column());
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Only money editors have a validator, and a line edit without one reports its
                // input as acceptable, so other columns pass this check.
                auto* editor = static_cast<QWidget*>(watched);
                // An amount refused stays in its editor to be corrected.
                if (auto* box = qobject_cast<QLineEdit*>(editor); box && !box->hasAcceptableInput()) {
                    ui::MsgBox(ui::amountRefusal(box->text()), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation,
                               m_form->m_settings.title);
                    box->setFocus();
                    return true;
                }
                // The commit comes before the move: when it fills the new-row line, the
                // itemChanged handler adds a fresh line below, and moveDown then has a row to go
                // to. Returning true keeps the base class from handling the same Enter again.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_form->moveDown();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    bool hasButton(const QModelIndex& index) const
    {
        // The buttons depend on the mode, which is why setMode repaints the grid.
        return m_form->m_mode != KeyedGridForm::Mode::Browsing && m_form->m_settings.columns.at(index.column()).pick;
    }

    KeyedGridForm* m_form;
};

// The parameters are moved from here on, so the body reads m_settings and not settings. The combos
// are built first, then the grid, then the command buttons, and setMode needs both of the latter.
KeyedGridForm::KeyedGridForm(KeyedGridSettings settings, std::unique_ptr<KeyedGridRecord> record, QWidget* parent)
    : QDialog(parent), m_settings(std::move(settings)), m_record(std::move(record))
{
    setObjectName(m_settings.windowName);
    setWindowTitle(m_settings.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    ui::paintBanner(Picture2);
    auto* stripLayout = new QHBoxLayout(Picture2);
    Label3 = ui::makeHeading(QStringLiteral("Label3"), m_settings.heading, Picture2, 1.4);
    stripLayout->addWidget(Label3);

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* keyLayout = new QHBoxLayout(Frame1);
    // The order of the selectors is the order of the key's values in chosenKey, and so of what the
    // record receives.
    for (const KeyedGridSelector& selector : m_settings.selectors) {
        auto* label = new QLabel(selector.label, Frame1);
        label->setObjectName(selector.labelName);
        auto* combo = new ui::LookupCombo(Frame1);
        combo->setObjectName(selector.comboName);
        combo->setMinimumWidth(160);
        combo->setSource(modMain::gcnMain(), selector.query);
        ui::runShowingFailure([combo] { combo->refill(); }, m_settings.title, ui::MsgIcon::Critical);
        // Filling a combo can leave an entry current, which would count as a chosen key part. This
        // is done before the signals are connected, as selector_Changed uses the grid and the grid
        // does not exist yet.
        combo->setCurrentIndex(-1);
        label->setBuddy(combo);
        keyLayout->addWidget(label);
        keyLayout->addWidget(combo);
        keyLayout->addSpacing(20);
        selectors << combo;
        if (selector.comboName == QLatin1String("dbcYear"))
            dbcYear = combo;
        else if (selector.comboName == QLatin1String("dbcClass"))
            dbcClass = combo;
        const int position = int(selectors.size()) - 1;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, position] { selector_Changed(position); });
        // Choosing the shown entry again brings the stored rows back after Cancel.
        connect(combo, &QComboBox::activated, this, [this, position] {
            if (!m_loaded)
                selector_Changed(position);
        });
    }
    keyLayout->addStretch();

    auto* grid = new ui::EntryGrid([this] { moveDown(); }, [this] {
        if (dgdFeeType->currentColumn() >= 0 && m_settings.columns.at(dgdFeeType->currentColumn()).pick)
            cellButton_Click(dgdFeeType->currentColumn());
    }, this);
    dgdFeeType = grid;
    dgdFeeType->setObjectName(QStringLiteral("dgdFeeType"));
    dgdFeeType->setColumnCount(int(m_settings.columns.size()));
    int shownWidth = 0;
    // Hidden columns are real columns that carry ids, but they add nothing to the width. Shown
    // columns of 100 and 200 give a minimum grid width of 360.
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const KeyedGridColumn& column = m_settings.columns.at(c);
        dgdFeeType->setHorizontalHeaderItem(c, new QTableWidgetItem(column.heading));
        dgdFeeType->setColumnWidth(c, column.width);
        dgdFeeType->setColumnHidden(c, column.hidden);
        if (!column.hidden)
            shownWidth += column.width;
    }
    dgdFeeType->horizontalHeader()->setStretchLastSection(true);
    dgdFeeType->setSelectionMode(QAbstractItemView::SingleSelection);
    dgdFeeType->setItemDelegate(new KeyedGridDelegate(this));
    dgdFeeType->setMinimumSize(shownWidth + 60, 240);
    // A change made by entry turns the new-row line into a real row by clearing the mark on its
    // first cell, and then a new line is added below. Clearing the mark sends itemChanged once
    // more; the second time the value is already the same, so it ends there. Changes made while
    // m_filling is set are left alone.
    connect(dgdFeeType, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_filling)
            return;
        if (QTableWidgetItem* first = dgdFeeType->item(item->row(), 0))
            first->setData(NewRowLineRole, QVariant());
        keepNewRowLineLast();
    });
    auto* gridBox = new QGroupBox(m_settings.gridCaption, this);
    auto* gridLayout = new QVBoxLayout(gridBox);
    gridLayout->addWidget(dgdFeeType);

    txtHidden = new QLineEdit(this);
    txtHidden->setObjectName(QStringLiteral("txtHidden"));
    txtHidden->hide();

    auto* Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* buttons = new QHBoxLayout(Picture1);
    ui::addGridCommandButtons(Picture1, buttons, cmdNew, cmdEdit, cmdDelete, cmdSave, cmdCancel);
    connect(cmdNew, &QPushButton::clicked, this, &KeyedGridForm::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &KeyedGridForm::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &KeyedGridForm::cmdDelete_Click);
    connect(cmdSave, &QPushButton::clicked, this, &KeyedGridForm::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &KeyedGridForm::cmdCancel_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture2);
    layout->addWidget(Frame1);
    layout->addWidget(gridBox, 1);
    layout->addWidget(Picture1);
    setMode(Mode::Browsing);
    // Done last because selecting the year fires selector_Changed, which may load rows at once
    // when the key has no other part, and that needs the finished grid and mode.
    for (int position = 0; position < m_settings.selectors.size(); ++position)
        if (m_settings.selectors.at(position).signedInYear)
            shell::selectSignedInYear(*selectors.at(position));
}

KeyedGridForm::~KeyedGridForm() = default;

bool KeyedGridForm::keyChosen() const
{
    for (const ui::LookupCombo* combo : selectors)
        if (combo->currentIndex() < 0)
            return false;
    return true;
}

QVariantList KeyedGridForm::chosenKey() const
{
    QVariantList key;
    for (const ui::LookupCombo* combo : selectors)
        key << combo->currentId();
    return key;
}

// Reacts to a new entry in the combo at this position. The rows are loaded only when the whole key
// is chosen; a part still blank before this one gets the focus instead, with a message if the
// settings have one.
void KeyedGridForm::selector_Changed(int index)
{
    if (selectors.at(index)->currentIndex() < 0) {
        clearRows();
        return;
    }
    for (int earlier = 0; earlier < index; ++earlier) {
        if (selectors.at(earlier)->currentIndex() >= 0)
            continue;
        if (!m_settings.earlierKeyMessage.isEmpty())
            ui::MsgBox(m_settings.earlierKeyMessage, ui::MsgButtons::Ok, ui::MsgIcon::Critical, m_settings.title);
        selectors.at(earlier)->setFocus();
        return;
    }
    if (!keyChosen()) {
        // The rows shown belong to a key no longer chosen.
        clearRows();
        return;
    }
    loadRows();
}

void KeyedGridForm::loadRows()
{
    ui::BusyPointer busy;
    // Cleared before reading, so a failed read leaves an empty grid that is not loaded, and not
    // rows of the former key under the new one.
    clearRows();
    const QVariantList key = chosenKey();
    QVector<QVariantList> rows;
    try {
        rows = m_record->readRows(key);
    } catch (const std::exception& error) {
        ui::showFailure(error, m_settings.title, ui::MsgIcon::Critical);
        return;
    }
    m_filling = true;
    for (const QVariantList& row : rows)
        addRow(row, false);
    m_filling = false;
    // Set before keepNewRowLineLast, which does nothing while the grid is not loaded. Delete and
    // Save use the key remembered here and not the combos.
    m_loaded = true;
    m_loadedKey = key;
    // Unsaved edits are gone; the state stays as it was.
    keepNewRowLineLast();
    if (dgdFeeType->rowCount() > 0)
        dgdFeeType->setCurrentCell(0, firstShownColumn());
}

// Empties the grid and forgets its key but leaves the mode alone, so a load during adding or
// editing stays in that mode.
void KeyedGridForm::clearRows()
{
    m_filling = true;
    dgdFeeType->setRowCount(0);
    m_filling = false;
    m_loaded = false;
    m_loadedKey.clear();
}

void KeyedGridForm::addRow(const QVariantList& values, bool newRowLine)
{
    // The former value is put back at the end, since loadRows calls this with m_filling already
    // set and must keep it set for its next row.
    const bool filling = m_filling;
    m_filling = true;
    const int row = dgdFeeType->rowCount();
    dgdFeeType->insertRow(row);
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const KeyedGridColumn& column = m_settings.columns.at(c);
        auto* item = new QTableWidgetItem;
        if (!column.typed)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        dgdFeeType->setItem(row, c, item);
        // value() answers an invalid QVariant past the end of the list, so an empty list makes a
        // row of blank cells.
        setCellValue(row, c, values.value(c));
    }
    // Marked while m_filling is still set; otherwise the itemChanged handler would clear the mark
    // at once.
    if (newRowLine)
        dgdFeeType->item(row, 0)->setData(NewRowLineRole, true);
    m_filling = filling;
}

// Keeps the raw value under ValueRole and shows its text, formatted as money in a money column. A
// null value shows as blank, also in a money column, where it would otherwise read as an amount.
void KeyedGridForm::setCellValue(int row, int column, const QVariant& value)
{
    QTableWidgetItem* item = dgdFeeType->item(row, column);
    QString text;
    if (!value.isNull() && value.isValid())
        text = m_settings.columns.at(column).money ? platform::Money::fromValue(value).toString() : value.toString();
    item->setData(ValueRole, value);
    item->setText(text);
}

QVariant KeyedGridForm::cellValue(int row, int column) const
{
    const KeyedGridColumn& settings = m_settings.columns.at(column);
    const QTableWidgetItem* item = dgdFeeType->item(row, column);
    // A hidden cell is read from ValueRole, where its id was put. A shown cell is read from its
    // text, because typing changes the text and leaves ValueRole at the old value. Blank text is
    // given as a null string.
    if (settings.hidden)
        return item->data(ValueRole);
    const QString text = item->text().trimmed();
    if (text.isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return text;
}

QVariantList KeyedGridForm::rowValues(int row) const
{
    QVariantList values;
    for (int c = 0; c < m_settings.columns.size(); ++c)
        values << cellValue(row, c);
    return values;
}

bool KeyedGridForm::isNewRowLine(int row) const
{
    const QTableWidgetItem* first = dgdFeeType->item(row, 0);
    return first && first->data(NewRowLineRole).toBool();
}

// Keeps one untouched line at the end while adding. With stored rows 0 to 2 the line is row 3;
// typing into it clears its mark, and the next call adds row 4.
void KeyedGridForm::keepNewRowLineLast()
{
    if (m_mode != Mode::Adding || !m_loaded)
        return;
    const int rows = dgdFeeType->rowCount();
    if (rows == 0 || !isNewRowLine(rows - 1))
        addRow({}, true);
}

void KeyedGridForm::dropNewRowLine()
{
    const int last = dgdFeeType->rowCount() - 1;
    if (last >= 0 && isNewRowLine(last)) {
        m_filling = true;
        dgdFeeType->removeRow(last);
        m_filling = false;
    }
}

// The one place where the mode changes, so that the buttons, the edit triggers and the new-row
// line follow it together. New stays enabled while adding, and Save is enabled exactly when the
// mode is not Browsing, which closeEvent relies on.
void KeyedGridForm::setMode(Mode mode)
{
    m_mode = mode;
    cmdNew->setEnabled(mode != Mode::Editing);
    cmdEdit->setEnabled(mode == Mode::Browsing);
    cmdDelete->setEnabled(mode == Mode::Browsing);
    cmdSave->setEnabled(mode != Mode::Browsing);
    cmdCancel->setEnabled(mode != Mode::Browsing);
    dgdFeeType->setEditTriggers(mode == Mode::Browsing
                                    ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    if (mode == Mode::Browsing)
        dropNewRowLine();
    dgdFeeType->viewport()->update();
}

int KeyedGridForm::firstShownColumn() const
{
    for (int c = 0; c < dgdFeeType->columnCount(); ++c)
        if (!dgdFeeType->isColumnHidden(c))
            return c;
    return 0;
}

void KeyedGridForm::commitTyping()
{
    // The cast holds because the constructor creates dgdFeeType as a ui::EntryGrid.
    static_cast<ui::EntryGrid*>(dgdFeeType)->commitTyping();
}

void KeyedGridForm::moveDown()
{
    const int row = dgdFeeType->currentRow();
    const int column = dgdFeeType->currentColumn() >= 0 ? dgdFeeType->currentColumn() : firstShownColumn();
    if (row + 1 < dgdFeeType->rowCount())
        dgdFeeType->setCurrentCell(row + 1, column);
}

// Answers whether the current row may be left: outside Browsing its required column must not be
// blank, or the user is told and sent back to the grid. Only the current row is looked at. With
// forButton set, an untouched new-row line passes.
bool KeyedGridForm::rowCheck(bool forButton)
{
    // First, so that the check sees text still in the cell's editor; a commit can also turn the
    // new-row line into a real row, which then needs its required column.
    commitTyping();
    if (m_mode == Mode::Browsing)
        return true;
    const int row = dgdFeeType->currentRow();
    if (row < 0 || row >= dgdFeeType->rowCount())
        return true;
    // The new-row line untouched is no row yet: it never keeps the user from a button.
    if (forButton && isNewRowLine(row))
        return true;
    if (!dgdFeeType->item(row, m_settings.requiredColumn)->text().trimmed().isEmpty())
        return true;
    ui::MsgBox(m_settings.requiredMessage, ui::MsgButtons::Ok, ui::MsgIcon::Critical);
    dgdFeeType->setFocus();
    return false;
}

bool KeyedGridForm::rowCheckedAndLoaded()
{
    if (!rowCheck(true))
        return false;
    if (!m_loaded) {
        if (!m_settings.notLoadedMessage.isEmpty())
            ui::MsgBox(m_settings.notLoadedMessage, ui::MsgButtons::Ok, ui::MsgIcon::Critical, m_settings.title);
        return false;
    }
    return true;
}

// Opens the column's list for the current row and writes the choice into the cell, and its id into
// the hidden id column when the pick has one. Nothing is written when the list is empty or left
// without a choice.
void KeyedGridForm::cellButton_Click(int column)
{
    const std::optional<KeyedGridPick>& pick = m_settings.columns.at(column).pick;
    const int row = dgdFeeType->currentRow();
    if (!pick || m_mode == Mode::Browsing || row < 0)
        return;
    // Leaving the grid for the list checks the row, and the list opens all the same.
    rowCheck(false);
    ui::runShowingFailure(
        [&] {
            {
                // Held in its own block so that the pointer is back to normal before the list
                // opens. This query only finds out whether there is a row to show.
                ui::BusyPointer busy;
                QSqlQuery rows = modMain::gcnMain().exec(pick->query.sql, pick->query.params);
                if (!rows.next()) {
                    ui::MsgBox(QStringLiteral("No Data found"), ui::MsgButtons::Ok, ui::MsgIcon::Critical, m_settings.title);
                    return;
                }
            }
            modMain::SetupLov(pick->query, pick->caption, pick->heading1, pick->heading2, pick->width1, pick->width2, 2, 1);
            txtHidden->clear();
            // The list leaves its choice in txtHidden and the id in gsLovSecond; both are emptied
            // first so that nothing from an earlier list is taken for this choice.
            modMain::goLovTarget = txtHidden;
            modMain::gsLovSecond.clear();
            if (shell::ShowLov(this) != QDialog::Accepted || txtHidden->text().isEmpty())
                return;
            const QString chosen = txtHidden->text();
            if (pick->idColumn >= 0) {
                const QVariant id = modMain::gsLovSecond.toInt();
                if (!pick->takenMessage.isEmpty()) {
                    for (int other = 0; other < dgdFeeType->rowCount(); ++other) {
                        if (ui::sameId(dgdFeeType->item(other, pick->idColumn)->data(ValueRole), id)) {
                            ui::MsgBox(pick->takenMessage, ui::MsgButtons::Ok, ui::MsgIcon::Critical, m_settings.title);
                            return;
                        }
                    }
                }
                // m_filling is not set here, so a pick counts as entry: picking on the new-row
                // line makes it a real row and, while adding, brings a new line below it.
                setCellValue(row, pick->idColumn, id);
            }
            setCellValue(row, column, chosen);
        },
        m_settings.title, ui::MsgIcon::Critical);
}

void KeyedGridForm::cmdNew_Click()
{
    if (!rowCheck(true))
        return;
    if (!keyChosen()) {
        ui::MsgBox(m_settings.addWithoutKeyMessage, ui::MsgButtons::Ok, ui::MsgIcon::Critical, m_settings.title);
        return;
    }
    // After Cancel the key is still chosen but its rows are gone, so New waits until they are
    // loaded again.
    if (!m_loaded)
        return;
    setMode(Mode::Adding);
    keepNewRowLineLast();
    // With three stored rows the new-row line is row 3, so row 2 becomes current; with none stored
    // the line itself is row 0 and becomes current.
    const int last = dgdFeeType->rowCount() - 1;
    // The last stored row is current; with none, the new-row line.
    dgdFeeType->setCurrentCell(last > 0 ? last - 1 : 0, firstShownColumn());
    dgdFeeType->setFocus();
}

void KeyedGridForm::cmdEdit_Click()
{
    if (!rowCheckedAndLoaded())
        return;
    setMode(Mode::Editing);
    dgdFeeType->setFocus();
}

void KeyedGridForm::cmdDelete_Click()
{
    if (!rowCheckedAndLoaded())
        return;
    const int row = dgdFeeType->currentRow();
    if (row < 0 || row >= dgdFeeType->rowCount() || isNewRowLine(row)) {
        ui::MsgBox(QStringLiteral("There are no records to delete"), ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to delete this record?"), ui::MsgButtons::YesNo, ui::MsgIcon::Question)
        != ui::MsgAnswer::Yes)
        return;
    try {
        // The row goes to the record as the grid holds it, hidden ids included, under the key it
        // was loaded with. The grid is reloaded only after the deletion succeeded.
        m_record->deleteRow(m_loadedKey, rowValues(row));
    } catch (const std::exception& error) {
        ui::showFailure(error, m_settings.title, ui::MsgIcon::Critical);
        return;
    }
    ui::MsgBox(QStringLiteral("Record Deleted Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, m_settings.title);
    loadRows();
}

void KeyedGridForm::cmdSave_Click()
{
    if (!rowCheck(true))
        return;
    if (!keyChosen() || !m_loaded) {
        ui::MsgBox(m_settings.saveWithoutKeyMessage, ui::MsgButtons::Ok, ui::MsgIcon::Critical, m_settings.title);
        return;
    }
    // Collects the whole grid, changed or not, without the untouched new-row line, which is no row
    // yet.
    QVector<QVariantList> rows;
    for (int row = 0; row < dgdFeeType->rowCount(); ++row)
        if (!isNewRowLine(row))
            rows << rowValues(row);
    try {
        ui::BusyPointer busy;
        m_record->saveRows(m_loadedKey, rows);
    } catch (const db::DbError& error) {
        ui::showFailure(error, m_settings.title, ui::MsgIcon::Critical);
        // A row the database's rules refuse: the entry is dropped, as Cancel does.
        if (error.kind() == db::DbError::Kind::DuplicateKey || error.kind() == db::DbError::Kind::IntegrityRule)
            cmdCancel_Click();
        return;
    } catch (const std::exception& error) {
        // Nothing was written: the rows stay open to be corrected and saved again.
        ui::showFailure(error, m_settings.title, ui::MsgIcon::Critical);
        return;
    }
    dgdFeeType->scrollToBottom();
    // Back to Browsing only after the record has saved; this also removes the new-row line. The
    // rows stay loaded, so Edit or New can follow without choosing the key again.
    setMode(Mode::Browsing);
    ui::MsgBox(QStringLiteral("Record Saved Successfully"), ui::MsgButtons::Ok, ui::MsgIcon::Information, m_settings.title);
}

void KeyedGridForm::cmdCancel_Click()
{
    if (!rowCheck(true))
        return;
    // The combos keep their entries, so choosing the shown one again brings the stored rows back.
    clearRows();
    setMode(Mode::Browsing);
}

void KeyedGridForm::closeEvent(QCloseEvent* event)
{
    // Save is enabled in both adding and editing, so the window stays open until the entry is
    // saved or cancelled.
    if (cmdSave->isEnabled()) {
        ui::MsgBox(m_settings.closeRefusal, ui::MsgButtons::Ok, ui::MsgIcon::Critical);
        event->ignore();
        return;
    }
    clearRows();
    event->accept();
    // QDialog's own closeEvent would call reject(), which here calls close() again; going to
    // QWidget's avoids that circle.
    QWidget::closeEvent(event);
}

// Escape reaches a dialog as reject(). Sending it through close() lets closeEvent refuse it during
// an entry, just as for the window's close button.
void KeyedGridForm::reject()
{
    close();
}

} // namespace fees

#include "moc_keyed_grid_form.cpp"
