// The stores document window's documents chosen by date and its quantity entry.
#include "purchasing/stores_document_form.h"

#include "platform/ui/key_filter.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "shell/signed_in_year.h"
#include "stores/stock_floor.h"
#include "stores/stock_quantities.h"
#include "platform/ui/failure.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace purchasing {

// Lets a window pick stored documents by day and add item lines checked against available stock.
// useNoteList must run first for the date part: the picker's dateChanged then refills the list,
// and a choice goes through showNote to the member's showStoredNote. Without that call dbcNote
// stays null, and the list methods and ClearHeader do nothing. useQuantityEntry wires the other
// half, where Enter and the add button both pass CheckQty before a line is added or raised. Grid
// cells and typed line values are written together, because stock sums read the cells while
// typedLines reads the values.
void StoresDocumentForm::useNoteList(QLineEdit* numberBox, QDateEdit* datePicker, NoteRecords records)
{
    m_numberBox = numberBox;
    m_notePicker = datePicker;
    m_noteRecords = std::move(records);
    dbcNote = new QComboBox(numberBox->parentWidget());
    dbcNote->setObjectName(QStringLiteral("dbcNote"));
    dbcNote->setMinimumWidth(numberBox->minimumWidth());
    dbcNote->hide();
    connect(datePicker, &QDateEdit::dateChanged, this, [this] { LoadNoteList(); });
    connect(dbcNote, &QComboBox::activated, this, &StoresDocumentForm::NoteListClicked);
}

void StoresDocumentForm::showNoteList(bool shown)
{
    if (!dbcNote)
        return;
    dbcNote->setVisible(shown);
    m_numberBox->setVisible(!shown);
}

// m_notes and the combo entries are filled in the same order, so a combo index also addresses
// m_notes. If the look-up throws, both end up empty after the message, so no number of an earlier
// day can be chosen.
void StoresDocumentForm::LoadNoteList()
{
    if (!dbcNote)
        return;
    try {
        m_notes = m_noteRecords.numbersOn(modMain::gcnMain(), m_notePicker->date());
    } catch (const std::exception& error) {
        m_notes.clear();
        ui::showFailure(error, m_settings.title);
    }
    const QSignalBlocker block(dbcNote);
    dbcNote->clear();
    for (int number : m_notes)
        dbcNote->addItem(QString::number(number), number);
    // Adding the first entry to an empty combo makes it current, so the selection is removed
    // again; no document looks chosen until the user picks one.
    dbcNote->setCurrentIndex(-1);
}

void StoresDocumentForm::NoteListClicked(int index)
{
    if (index < 0 || index >= m_notes.size()) {
        ui::MsgBox(m_settings.noNotesInList);
        return;
    }
    dbcNote->setCurrentIndex(index);
    // The loaded number is not set here: it changes when the member's display calls
    // showNumberAndDate or setLoaded.
    showNote(m_notes.at(index));
}

// Catches what the display throws, since this runs from a Qt signal and an exception must not pass
// through Qt's event handling.
void StoresDocumentForm::showNote(int number)
{
    try {
        showStoredNote(number);
    } catch (const std::exception& error) {
        ui::MsgBox(QStringLiteral("ViewHeader") + QString::fromUtf8(error.what()));
    }
}

void StoresDocumentForm::showNumberAndDate(int number, const QDate& date)
{
    m_loaded = number;
    m_numberBox->setText(QString::number(number));
    // Without the blocker the new date would fire dateChanged, and the refill would drop the list
    // entry just chosen.
    const QSignalBlocker block(m_notePicker);
    m_notePicker->setDate(date);
}

// Members that never called useNoteList have no picker, hence the null test.
void StoresDocumentForm::LockEntry(bool locked)
{
    if (m_notePicker)
        m_notePicker->setEnabled(!locked);
    fmeDetail->setEnabled(!locked);
}

void StoresDocumentForm::ClearHeader()
{
    if (!dbcNote)
        return;
    m_numberBox->clear();
    {
        // The date is set silently and the list loaded once below. Relying on dateChanged would
        // skip the refill when the proposed date is already showing.
        const QSignalBlocker block(m_notePicker);
        m_notePicker->setDate(shell::proposedDate());
    }
    LoadNoteList();
    showNoteList(false);
    m_loaded = 0;
}

bool StoresDocumentForm::ValidateNote()
{
    if (flxDetail->rowCount() == 0)
        return refuse(QStringLiteral("Atleast one item should be in item details!"), txtCode);
    return true;
}

// With nothing loaded, or no remove function given, this returns normally without deleting, so the
// caller sees no failure.
void StoresDocumentForm::DeleteNote()
{
    if (m_loaded != 0 && m_noteRecords.remove)
        m_noteRecords.remove(modMain::gcnMain(), m_loaded);
}

void StoresDocumentForm::ViewHeader()
{
    if (m_loaded != 0)
        showNote(m_loaded);
}

// The reload brings a newly saved number into the list; m_loaded is left as the save set it.
void StoresDocumentForm::AfterSave()
{
    LoadNoteList();
    showNoteList(false);
}

void StoresDocumentForm::AfterDelete()
{
    m_loaded = 0;
    LoadNoteList();
}

void StoresDocumentForm::AfterNew()
{
    showNoteList(false);
    txtCode->setFocus();
}

void StoresDocumentForm::AfterEdit()
{
    LoadNoteList();
}

// Call it once, after the entry columns are in place, and not together with useAddButton, which it
// calls itself.
void StoresDocumentForm::useQuantityEntry(QuantityEntry entry)
{
    m_quantityEntry = std::move(entry);
    if (!m_quantityEntry.availableCaption.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(new QLabel(m_quantityEntry.availableCaption, fmeDetail));
        txtAvailQty = new QLabel(QStringLiteral("0"), fmeDetail);
        txtAvailQty->setObjectName(QStringLiteral("txtAvailQty"));
        txtAvailQty->setAlignment(Qt::AlignCenter);
        txtAvailQty->setFrameShape(QFrame::Box);
        txtAvailQty->setMinimumWidth(80);
        txtAvailQty->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
        row->addWidget(txtAvailQty);
        m_detailLayout->insertLayout(0, row);
    }
    useAddButton();
    ui::attachKeyFilter(txtQty, [this](int key) {
        key = modMain::SignedNumberKeyFilter(key, txtQty->text());
        // 13 is the Enter key; returning 0 reports it as consumed.
        if (key == 13) {
            QuantityEntered();
            return 0;
        }
        return key;
    });
    txtQty->installEventFilter(this);
}

void StoresDocumentForm::useAddButton()
{
    cmdAddFlex = new QPushButton(QStringLiteral("+"), fmeDetail);
    cmdAddFlex->setObjectName(QStringLiteral("cmdAddFlex"));
    cmdAddFlex->setToolTip(QStringLiteral("Add the line"));
    cmdAddFlex->setFixedWidth(24);
    // The button is appended, so a column added later would stand to its right. The caption row
    // gets spacing instead, as the button has no caption.
    m_entryBoxes->addWidget(cmdAddFlex);
    m_entryCaptions->addSpacing(26);
    connect(cmdAddFlex, &QPushButton::clicked, this, [this] { cmdAddFlex_Click(); });
}

void StoresDocumentForm::showAvailableQuantity(Decimal quantity)
{
    if (txtAvailQty)
        txtAvailQty->setText(quantity.toString(3));
}

// The label is the only store of this value, so checks work with the three decimals shown. Without
// a label the result is zero, which CheckQty refuses as insufficient.
Decimal StoresDocumentForm::availableQuantity() const
{
    return txtAvailQty ? typedQuantity(txtAvailQty->text()) : Decimal();
}

int StoresDocumentForm::entryCode() const
{
    return ui::typedIdOf(txtCode->text()).value_or(0);
}

int StoresDocumentForm::lineCode() const
{
    return ui::typedIdOf(txtCode->text().trimmed()).value_or(0);
}

// Codes are compared as numbers, so "0012" finds 12. New lines go on top, so the match is the
// item's newest line.
int StoresDocumentForm::lineOfItem(int code) const
{
    for (int row = 0; row < flxDetail->rowCount(); ++row)
        if (ui::typedIdOf(cell(row, 0)).value_or(0) == code)
            return row;
    return -1;
}

// Adds up whole units in 64-bit integers, so the sum has no floating-point rounding.
Decimal StoresDocumentForm::linesQuantity(int code) const
{
    qint64 units = 0;
    for (int row = 0; row < flxDetail->rowCount(); ++row)
        if (ui::typedIdOf(cell(row, 0)).value_or(0) == code)
            units += typedQuantity(cell(row, m_settings.quantityColumn)).units();
    return Decimal::fromUnits(units);
}

void StoresDocumentForm::QuantityEntered()
{
    // Without an item in the entry row nothing is added.
    if (txtCode->text().trimmed().isEmpty() || TxtItemName->text().trimmed().isEmpty())
        return;
    // Only the typed quantity is checked here; UpdateLineQuantity adds the lines already held.
    if (!CheckQty(Decimal()))
        return;
    const int row = lineOfItem(entryCode());
    if (row < 0) {
        AddLine();
        return;
    }
    if (message(m_settings.updateQuantityQuestion, ui::MsgButtons::YesNo, ui::MsgIcon::Information) !=
        ui::MsgAnswer::Yes)
        return;
    UpdateLineQuantity(row);
    ClearItemEntry();
    txtCode->setFocus();
}

void StoresDocumentForm::cmdAddFlex_Click()
{
    const int code = entryCode();
    // CheckQty comes first, so a bad quantity is reported even when code or name is empty.
    if (!CheckQty(linesQuantity(code)) || txtCode->text().trimmed().isEmpty() ||
        TxtItemName->text().trimmed().isEmpty())
        return;
    const int row = m_quantityEntry.addJoinsLines ? lineOfItem(code) : -1;
    if (row >= 0) {
        addToLineQuantity(row, typedQuantity(txtQty->text()));
        ClearItemEntry();
        txtCode->setFocus();
        return;
    }
    // Members that join lines may add an item without a unit; for others an empty unit leaves the
    // entry row as it is.
    if (m_quantityEntry.addJoinsLines || !lblUnit->text().trimmed().isEmpty())
        AddLine();
}

QString StoresDocumentForm::lineQuantity(Decimal qty) const
{
    return m_quantityEntry.lineDecimals < 0 ? quantityText(qty) : qty.toString(m_quantityEntry.lineDecimals);
}

bool StoresDocumentForm::CheckQty(Decimal alreadyOnLines)
{
    const Decimal qty = typedQuantity(txtQty->text());
    const Decimal available = availableQuantity();
    const QString insufficient = QString::fromLatin1(stock::kInsufficientStock);
    // A pasted text that is no plain number (a date) is no quantity.
    if (qty <= Decimal() || !ui::typedNumberRefusal(txtQty).isEmpty()) {
        message(QStringLiteral("Invalid Transfer Quantity!"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtQty->setFocus();
        return false;
    }
    // No quantity could pass for this item, so the whole entry is cleared, not just the quantity.
    if (available <= Decimal()) {
        message(insufficient, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        ClearItemEntry();
        txtCode->setFocus();
        return false;
    }
    // Reaching the limit exactly is allowed: with 10 available and 7 on lines, 3 passes and 4 is
    // refused.
    if (stock::plus(qty, alreadyOnLines) > available) {
        message(insufficient, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtQty->setFocus();
        txtQty->selectAll();
        return false;
    }
    return true;
}

void StoresDocumentForm::showQuantityLine(const QuantityLine& line, const QString& code, const QString& quantityText)
{
    // The line keeps the quantity as shown, as the document is saved again.
    QuantityLine shown = line;
    shown.qty = typedQuantity(quantityText);
    insertLine(0, {code, line.itemName, line.unit, quantityText}, shown);
}

// The zero quantity is a placeholder that showQuantityLine replaces with the value read from the
// text. The boxes must be read before ClearItemEntry empties them.
void StoresDocumentForm::AddLine()
{
    const QString shown = lineQuantity(typedQuantity(txtQty->text()));
    showQuantityLine({lineCode(), TxtItemName->text().trimmed(), lblUnit->text().trimmed(), Decimal()},
                     txtCode->text().trimmed(), shown);
    ClearItemEntry();
    txtCode->setFocus();
}

void StoresDocumentForm::addToLineQuantity(int row, Decimal typed)
{
    // The row's value must be a QuantityLine, otherwise the cast throws std::bad_any_cast.
    QuantityLine& line = typedLine<QuantityLine>(row);
    const QString shown = lineQuantity(stock::plus(line.qty, typed));
    // Reading the shown text back keeps the saved quantity equal to the cell, including any
    // rounding from lineDecimals.
    line.qty = typedQuantity(shown);
    flxDetail->item(row, m_settings.quantityColumn)->setText(shown);
}

// With 10 available, lines of 4 and 3 and 5 typed, CheckQty accepted 5 alone, but 7 + 5 = 12 is
// refused here and the line stays unchanged.
void StoresDocumentForm::UpdateLineQuantity(int row)
{
    const Decimal typed = typedQuantity(txtQty->text());
    // Every line of the item counts against what is available.
    if (stock::plus(linesQuantity(entryCode()), typed) > availableQuantity()) {
        const QString& title = m_quantityEntry.totalTitle;
        ui::MsgBox(QStringLiteral("Total quantity exceed available stock. Quantity can't be updated!"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, title.isEmpty() ? m_settings.title : title);
        return;
    }
    addToLineQuantity(row, typed);
}

} // namespace purchasing
