#pragma once

#include "purchasing/stores_document_form.h"
#include "stock/issue_data.h"

#include <QDate>
#include <functional>
#include <optional>

class QDateEdit;
class QGridLayout;
class QLineEdit;

namespace db {
class Database;
}

namespace stock {

using purchasing::Decimal;

// A stores document chosen by its date: a number box and a date picker whose
// day lists the documents for Edit, and the document on display. What every
// such member does with them stands here once; the member keeps its records
// and the header fields of its own.
//
// A note that takes quantities out of the stock (issues to staff, quantity
// transfer notes) gives its quantity texts: then a line's quantity must be
// above 0 and, with every line of the same item on the note, within the
// quantity available when the item was entered, and its lines are kept as
// typed IssueLine values beside the grid.
class DatedNoteForm : public purchasing::StoresDocumentForm {
    Q_OBJECT
public:
    // The note on display (0 for none): Delete, Edit and the reading back act on it.
    int loadedNote() const { return m_loaded; }

protected:
    struct QuantityTexts {
        QString totalTitle;    // of the message refusing a total above the stock
        int lineDecimals = -1; // a line's quantity: -1 as few decimals as it needs, else that many
    };
    // Where the member's notes are kept: the numbers dated on a day, and a
    // stored note's removal.
    struct NoteRecords {
        std::function<QVector<int>(db::Database&, const QDate&)> numbersOn;
        std::function<void(db::Database&, int)> remove;
    };
    DatedNoteForm(Settings settings, NoteRecords records, QWidget* parent);
    DatedNoteForm(Settings settings, NoteRecords records, QuantityTexts texts, QWidget* parent);

    // The number box and the date picker, laid out by the member.
    void useDatedNote(QLineEdit* numberBox, QDateEdit* datePicker);
    // The header grid of a goods transfer note with its number box and date
    // picker (txtGTNNo, dtpGTN), made before the member's own header fields so
    // that Tab reaches them first.
    struct TransferNoteHeader {
        QGridLayout* grid = nullptr;
        QLineEdit* number = nullptr;
        QDateEdit* date = nullptr;
    };
    // The settings both transfer notes share, under the member's caption, Save
    // caption and question before a delete.
    static Settings transferNoteSettings(const QString& caption, const QString& saveCaption,
                                         const QString& deleteQuestion);
    TransferNoteHeader startTransferNoteHeader();
    // Puts the number, with the list of the day's notes in its place for Edit,
    // and the date on the grid's first row under the member's labels.
    void finishTransferNoteHeader(const TransferNoteHeader& header, const QString& numberLabel,
                                  const QString& dateLabel);
    // The member's display of a stored note.
    virtual void showStoredNote(int number) = 0;
    QVector<int> NotesOn(const QDate& day) override;

    // The number a save writes under: 0 for a new note.
    int numberToSave() const { return mode() == Editing ? m_loaded : 0; }
    void setLoaded(int number) { m_loaded = number; }
    // A transfer note just saved: a new note's number is shown in six digits;
    // an edited one keeps its number as shown.
    void showSavedTransferNote(int number, bool adding);
    // Number and date of the note shown.
    void showNumberAndDate(int number, const QDate& date);

    void LockEntry(bool locked) override;
    void ClearHeader() override;
    bool ValidateNote() override;
    void DeleteNote() override;
    void AfterSave() override;
    void AfterDelete() override;
    void AfterNew() override;
    void AfterEdit() override;
    void ViewHeader() override;
    // Typing in the code or name box lists nothing unless the member looks items up.
    QVector<purchasing::ItemRow> SearchItemsByCode(const QString&) override { return {}; }
    QVector<purchasing::ItemRow> SearchItemsByName(const QString&) override { return {}; }
    void AcceptItem(const purchasing::ItemRow&) override {}
    void NoteChosen(int number) override;

    // ---- notes with quantities ----
    bool CheckQty(Decimal alreadyOnLines) override;
    void AddLine() override;
    void UpdateLineQuantity(int row) override;
    // The entry row's item code as a number.
    int entryCode() const;
    // The item code a new line keeps: by default the typed code read as an id.
    virtual int lineCode() const;
    // A stored line shown on top of the grid, its quantity as `quantityText` writes it.
    void showQuantityLine(const IssueLine& line, const QString& code, const QString& quantityText);
    // The line of `row` with the typed quantity added, as a line shows it.
    void addToLineQuantity(int row, Decimal typed);

private:
    QString lineQuantity(Decimal qty) const;
    QLineEdit* m_number = nullptr;
    QDateEdit* m_date = nullptr;
    int m_loaded = 0;
    NoteRecords m_records;
    std::optional<QuantityTexts> m_quantityTexts;
};

} // namespace stock
