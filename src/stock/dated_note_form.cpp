/*
 * Carries a note chosen by its date from the date picker to the display and back to its records.
 * The number in m_loaded ties the steps together: showing or saving a note sets it, deleting and
 * reading back use it, and clearing the header or finishing a delete returns it to 0. A member
 * class calls useDatedNote while it builds its header, and supplies showStoredNote and the
 * functions in NoteRecords. Quantities pass through the text the grid shows and are read back from
 * it, so a line's value and its cell agree.
 */
#include "stock/dated_note_form.h"

#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/signed_in_year.h"
#include "stores/stock_floor.h"
#include "stores/stock_quantities.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace stock {

// Without quantity texts m_quantityTexts stays empty: lines then show as few decimals as they
// need, and a refused total appears under the form's own title.
DatedNoteForm::DatedNoteForm(Settings settings, NoteRecords records, QWidget* parent)
    : StoresDocumentForm(std::move(settings), parent), m_records(std::move(records))
{
}

DatedNoteForm::DatedNoteForm(Settings settings, NoteRecords records, QuantityTexts texts, QWidget* parent)
    : StoresDocumentForm(std::move(settings), parent), m_records(std::move(records)), m_quantityTexts(std::move(texts))
{
}

QVector<int> DatedNoteForm::NotesOn(const QDate& day)
{
    return m_records.numbersOn(modMain::gcnMain(), day);
}

// Both pointers are null until this call, and LockEntry, ClearHeader and showNumberAndDate use
// them unchecked, so it has to come before any of those runs.
void DatedNoteForm::useDatedNote(QLineEdit* numberBox, QDateEdit* datePicker)
{
    m_number = numberBox;
    m_date = datePicker;
    useNoteList(numberBox, datePicker);
}

DatedNoteForm::Settings DatedNoteForm::transferNoteSettings(const QString& caption, const QString& saveCaption,
                                                            const QString& deleteQuestion)
{
    Settings s;
    s.caption = caption;
    s.title = QStringLiteral("Goods  Transfer Note");
    s.buttonCaptions = {QStringLiteral("New"), QStringLiteral("Edit"),   QStringLiteral("Delete"),
                        saveCaption,           QStringLiteral("Cancel"), QStringLiteral("Close")};
    s.deleteQuestion = deleteQuestion;
    s.deleteFailed = QStringLiteral("The transfer note was not deleted.");
    s.hideEmptyItemList = true;
    return s;
}

DatedNoteForm::TransferNoteHeader DatedNoteForm::startTransferNoteHeader()
{
    TransferNoteHeader header;
    header.grid = new QGridLayout;
    headerLayout->addLayout(header.grid);
    header.number = new QLineEdit(fmeHeader);
    header.number->setObjectName(QStringLiteral("txtGTNNo"));
    header.number->setReadOnly(true);
    header.number->setFixedWidth(90);
    header.date = shell::proposedDatePicker(fmeHeader);
    header.date->setObjectName(QStringLiteral("dtpGTN"));
    return header;
}

// The member adds its own fields between startTransferNoteHeader and this call. The four cells
// here fill row 0 of the grid, so those fields belong in row 1 or below. Until this call the form
// does not know the number box and the date picker.
void DatedNoteForm::finishTransferNoteHeader(const TransferNoteHeader& header, const QString& numberLabel,
                                             const QString& dateLabel)
{
    useDatedNote(header.number, header.date);
    dbcNote->setObjectName(QStringLiteral("dbcGTN"));
    dbcNote->setFixedWidth(90);
    auto* number = new QHBoxLayout;
    number->addWidget(header.number);
    number->addWidget(dbcNote);
    header.grid->addWidget(new QLabel(numberLabel, fmeHeader), 0, 0);
    header.grid->addLayout(number, 0, 1);
    header.grid->addWidget(new QLabel(dateLabel, fmeHeader), 0, 2);
    header.grid->addWidget(header.date, 0, 3);
}

// Padding only fills up to six places: 42 is shown as 000042, while 1234567 keeps its seven
// digits.
void DatedNoteForm::showSavedTransferNote(int number, bool adding)
{
    m_loaded = number;
    if (adding)
        m_number->setText(QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')));
}

void DatedNoteForm::showNumberAndDate(int number, const QDate& date)
{
    m_loaded = number;
    m_number->setText(QString::number(number));
    // Setting the date would otherwise emit the picker's change signals, and whatever listens to
    // them would run while the note is still being put on display.
    const QSignalBlocker block(m_date);
    m_date->setDate(date);
}

void DatedNoteForm::LockEntry(bool locked)
{
    m_date->setEnabled(!locked);
    fmeDetail->setEnabled(!locked);
}

void DatedNoteForm::ClearHeader()
{
    m_number->clear();
    {
        const QSignalBlocker block(m_date);
        m_date->setDate(shell::proposedDate());
    }
    // The blocked picker announced no change, so the list is loaded by hand, and only after the
    // date is set, for it belongs to the picker's day.
    LoadNoteList();
    showNoteList(false);
    m_loaded = 0;
}

bool DatedNoteForm::ValidateNote()
{
    if (flxDetail->rowCount() == 0) {
        message(QStringLiteral("Atleast one item should be in item details!"));
        txtCode->setFocus();
        return false;
    }
    return true;
}

// With no note on display nothing is removed. The number is not reset here but in AfterDelete, so
// it still names the note if the removal throws.
void DatedNoteForm::DeleteNote()
{
    if (m_loaded != 0)
        m_records.remove(modMain::gcnMain(), m_loaded);
}

// m_loaded is left as it is, so the note just saved stays the one that Delete and the reading back
// act on.
void DatedNoteForm::AfterSave()
{
    LoadNoteList();
    showNoteList(false);
}

void DatedNoteForm::AfterDelete()
{
    m_loaded = 0;
    LoadNoteList();
}

void DatedNoteForm::AfterNew()
{
    showNoteList(false);
    txtCode->setFocus();
}

void DatedNoteForm::AfterEdit()
{
    LoadNoteList();
}

// Reads the note on display from its records again, through NoteChosen, so a failure ends in the
// same message box.
void DatedNoteForm::ViewHeader()
{
    if (m_loaded != 0)
        NoteChosen(m_loaded);
}

// An exception from showStoredNote stops here and is told to the user; what was already put on
// display before it stays there.
void DatedNoteForm::NoteChosen(int number)
{
    try {
        showStoredNote(number);
    } catch (const std::exception& error) {
        ui::MsgBox(QStringLiteral("ViewHeader") + QString::fromUtf8(error.what()));
    }
}

int DatedNoteForm::entryCode() const
{
    return ui::typedIdOf(txtCode->text()).value_or(0);
}

// Text that does not read as an id gives 0. CheckQty and the totals go by the entry code, while a
// member may override this one to keep another code in its lines.
int DatedNoteForm::lineCode() const
{
    return ui::typedIdOf(txtCode->text().trimmed()).value_or(0);
}

// With lineDecimals 2 a quantity of 1.5 is written 1.50; with -1, or without quantity texts, it is
// written 1.5.
QString DatedNoteForm::lineQuantity(Decimal qty) const
{
    const int decimals = m_quantityTexts ? m_quantityTexts->lineDecimals : -1;
    return decimals < 0 ? purchasing::quantityText(qty) : qty.toString(decimals);
}

// The stock test counts what the note's lines already hold: with 10 available and 7 on the lines,
// 3 more pass and 4 are refused. When nothing is available the whole entry is cleared, since no
// quantity could pass; when only the total is too high the entry stays, with the quantity selected
// for retyping.
bool DatedNoteForm::CheckQty(Decimal alreadyOnLines)
{
    const Decimal qty = purchasing::typedQuantity(txtQty->text());
    const Decimal available = availableQuantity();
    const QString insufficient = QString::fromLatin1(kInsufficientStock);
    // A pasted text that is no plain number (a date) is no quantity.
    if (qty <= Decimal() || !purchasing::quantityBoxRefusal(txtQty->text()).isEmpty()) {
        message(QStringLiteral("Invalid Transfer Quantity!"), ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtQty->setFocus();
        return false;
    }
    if (available <= Decimal()) {
        message(insufficient, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        ClearItemEntry();
        txtCode->setFocus();
        return false;
    }
    if (plus(qty, alreadyOnLines) > available) {
        message(insufficient, ui::MsgButtons::Ok, ui::MsgIcon::Exclamation);
        txtQty->setFocus();
        txtQty->selectAll();
        return false;
    }
    return true;
}

void DatedNoteForm::showQuantityLine(const IssueLine& line, const QString& code, const QString& quantityText)
{
    // The line keeps the quantity as shown, as the note is saved again.
    IssueLine shown = line;
    shown.qty = purchasing::typedQuantity(quantityText);
    insertLine(0, {code, line.itemName, line.unit, quantityText}, shown);
}

void DatedNoteForm::AddLine()
{
    const QString shown = lineQuantity(purchasing::typedQuantity(txtQty->text()));
    // The empty Decimal is only a placeholder: showQuantityLine replaces it with the value read
    // from the shown text. The boxes must be read before ClearItemEntry empties them.
    showQuantityLine({lineCode(), TxtItemName->text().trimmed(), lblUnit->text().trimmed(), Decimal()},
                     txtCode->text().trimmed(), shown);
    ClearItemEntry();
    txtCode->setFocus();
}

void DatedNoteForm::addToLineQuantity(int row, Decimal typed)
{
    IssueLine& line = typedLine<IssueLine>(row);
    const QString shown = lineQuantity(plus(line.qty, typed));
    // The sum is stored as the cell shows it, not as calculated, so later additions start from the
    // figure the user sees.
    line.qty = purchasing::typedQuantity(shown);
    flxDetail->item(row, settings().quantityColumn)->setText(shown);
}

// The typed quantity is added to the line and does not replace it. With 10 available and lines of
// 4 and 3 for the item, typing 3 on the first makes it 7 and the total 10; typing 4 would make 11,
// so the line stays at 4.
void DatedNoteForm::UpdateLineQuantity(int row)
{
    const Decimal typed = purchasing::typedQuantity(txtQty->text());
    // Every line of the item counts against what is available.
    if (plus(linesQuantity(entryCode(), settings().quantityColumn), typed) > availableQuantity()) {
        const QString totalTitle = m_quantityTexts ? m_quantityTexts->totalTitle : QString();
        ui::MsgBox(QStringLiteral("Total quantity exceed available stock. Quantity can't be updated!"),
                   ui::MsgButtons::Ok, ui::MsgIcon::Information, totalTitle.isEmpty() ? settings().title : totalTitle);
        return;
    }
    addToLineQuantity(row, typed);
}

} // namespace stock

#include "moc_dated_note_form.cpp"
