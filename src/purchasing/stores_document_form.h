#pragma once

#include "platform/db/database_fwd.h"
#include "purchasing/purchase_lookups.h"
#include "purchasing/quantity_line.h"
#include "stores/save_refused.h"
#include "platform/ui/message_box.h"
#include "platform/ui/operation_row.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <any>
#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace purchasing {

// A save the member refused for a reason the user can mend (thrown by its
// SaveNote or DeleteNote): the window shows the text with its own title and
// keeps the mode and the entries for correction.
using SaveRefused = stores::SaveRefused;

// The stores document window: one document (a header and item lines) at a
// time, created, found, edited, saved and deleted through a row of action
// buttons that follow the window's mode (browsing, adding, editing). An
// item entry row stands over the line grid, the newest line on top; a pop-up
// item list follows what is typed in the code and name boxes; Delete or a
// right click takes a line out. Saving and deleting are one transaction each
// (the member's), and the window refuses to close while work is pending.
//
// A member gives its captions and titles, puts its own header fields and
// entry boxes in place, and answers the hooks below.
//
// A document chosen by its date (useNoteList) needs little more: the base
// answers the header hooks for its number box and date picker, lists the
// day's documents for Edit and deletes through the member's records; a
// member with header fields of its own overrides a hook and calls the base's.
// With the quantity entry (useQuantityEntry) a line's quantity must be above 0
// and, with every line of the same item on the document, within the quantity
// available when the item was entered; the lines are kept as QuantityLine
// values beside the grid.
class StoresDocumentForm : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        QString caption;
        QString title;                  // of the message boxes
        QStringList buttonCaptions;     // cmdOprn 0..5 and any further ones
        bool editInIdleStates = true;   // whether ActionButtons::NothingShown enables Edit
        QString itemNotFound = QStringLiteral("Item not found. Verify Item Code!");
        QString saveFailed = QStringLiteral("Unexpected error occured. Entries not saved!");
        QString deleteQuestion;
        QString deleteFailed;
        // Enter on a code no item has (an empty item list) says so and selects
        // the code for retyping, instead of leaving the line entry.
        bool unknownCodeRefused = false;
        // The question of Enter in the quantity box on an item the grid holds.
        QString updateQuantityQuestion = QStringLiteral("Do you want to update quantity ?");
        QString noNotesInList = QStringLiteral("No items in the list");
        int quantityColumn = 3; // the line grid's quantity column
        QString deleteTitle; // of the delete messages; empty: `title`
        QString closeTitle;  // of the close guard; empty: `title`
        // An item list that finds nothing is hidden rather than shown empty.
        bool hideEmptyItemList = false;

    };
    // The messages of a purchase invoice window, the stores' or the kitchen's;
    // the member adds its caption, title and buttons.
    static Settings purchaseInvoiceSettings();

    using Mode = ui::EntryMode;
    static constexpr Mode Browsing = Mode::Browsing;
    static constexpr Mode Adding = Mode::Adding;
    static constexpr Mode Editing = Mode::Editing;

    // Which of the buttons New, Edit, Delete, Save, Cancel and Exit are on;
    // further buttons are the member's.
    enum class ActionButtons {
        // A document being entered or edited: Save and Cancel.
        Entering,
        // No document shown (opening, a new one cancelled, a save done): New,
        // Exit, and Edit unless the settings leave it off.
        NothingShown,
        // A stored document shown: New, Edit, Delete and Exit.
        DocumentShown,
    };

    // The index in cmdOprn of the first button a member adds after Exit.
    static constexpr int FirstOwnButton = 6;

    explicit StoresDocumentForm(Settings settings, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    // The stored document on display (0 for none): Delete, Edit and the reading back act on it.
    int loadedNote() const { return m_loaded; }

    // The document's lines as a member inserted them with their typed values
    // (insertLine(row, cells, line)); Save takes the document's lines from here.
    // The typed value of the line of `row`, as insertLine kept it.
    template <class Line>
    Line& typedLine(int row)
    {
        return std::any_cast<Line&>(m_lineValues[row]);
    }
    // Keeps `line` as the typed value of the line of `row`.
    template <class Line>
    void setTypedLine(int row, Line line)
    {
        m_lineValues[row] = std::move(line);
    }
    // The typed values of the grid's lines, top to bottom.
    template <class Line>
    QVector<Line> typedLines() const
    {
        QVector<Line> lines;
        for (const std::any& line : m_lineValues)
            lines << std::any_cast<const Line&>(line);
        return lines;
    }

    // The controls the family shares.
    ui::OperationRow cmdOprn;
    QGroupBox* fmeHeader = nullptr;
    QGroupBox* fmeDetail = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* TxtItemName = nullptr;
    QLabel* lblUnit = nullptr;
    QLineEdit* txtQty = nullptr;
    QTableWidget* flxDetail = nullptr;
    QTableWidget* flxItem = nullptr;

    // The actions, as the buttons run them.
    void NewDocument();
    void EditDocument();
    void DeleteDocument();
    void SaveDocument();
    // In editing: the document read again, its buttons DocumentShown;
    // otherwise NothingShown and everything cleared. A member whose Cancel
    // differs overrides it.
    virtual void CancelAction();

    void SetActionButtons(ActionButtons state);
    void ClearAll();

    // ---- documents chosen by date through their list (members that call useNoteList) ----
    // Where such documents are kept: the numbers dated on a day, and a stored
    // document's removal.
    struct NoteRecords {
        std::function<QVector<int>(db::Database&, const QDate&)> numbersOn;
        std::function<void(db::Database&, int)> remove;
    };
    // Shown by Edit in place of the number box: the numbers of the documents of the picker's date.
    QComboBox* dbcNote = nullptr;
    // Refills the list from the documents of the picker's date.
    void LoadNoteList();
    // A click in the list: the document of that entry is shown (showStoredNote);
    // an empty list (or no entry) says so.
    void NoteListClicked(int index);

    // ---- the quantity entry (members that call useQuantityEntry) ----
    struct QuantityEntry {
        QString availableCaption; // above the available quantity; empty: no label
        QString totalTitle;       // of the message refusing a total above the stock; empty: `title`
        int lineDecimals = -1;    // a line's quantity: -1 as few decimals as it needs, else that many
        // The add button adds a second line of an item to its first line,
        // checked on the item's total, instead of adding a line of its own.
        bool addJoinsLines = false;
    };
    // The available quantity of the item in the entry row, above the quantity box.
    QLabel* txtAvailQty = nullptr;
    // The add button at the end of the entry row.
    QPushButton* cmdAddFlex = nullptr;
    // Enter in the quantity box: the quantity check, then a new line, or, for
    // an item the grid already holds, the update question and the quantity added.
    void QuantityEntered();
    // The add button: the quantity check (counting the item's lines already
    // on the grid), then a line when code, name and unit are filled.
    virtual void cmdAddFlex_Click();
    Decimal availableQuantity() const;

protected:
    // ---- what a member answers ----
    // The base's answers serve a document chosen by date: the date picker
    // and the entry follow the lock.
    virtual void LockEntry(bool locked);
    // The number cleared, the date proposed, the list refilled and hidden.
    virtual void ClearHeader();
    // The base empties code, name, unit and quantity and hides the item list.
    virtual void ClearItemEntry();
    // The base asks for one line at least.
    virtual bool ValidateNote();
    // Writes the shown document in one transaction (a new one in mode 1, the
    // shown one in mode 2); throws on failure, having written nothing.
    virtual void SaveNote() = 0;
    // Deletes the shown document in one transaction; throws on failure. The
    // base removes the loaded document through the NoteRecords.
    virtual void DeleteNote();
    // Shows the stored document again (the Cancel of an edit); the base shows the loaded one.
    virtual void ViewHeader();
    // Typing in the code or name box lists nothing unless the member looks items up.
    virtual QVector<ItemRow> SearchItemsByCode(const QString& /*typed*/) { return {}; }
    virtual QVector<ItemRow> SearchItemsByName(const QString& /*typed*/) { return {}; }
    // Enter in the code box matched the item list's first row.
    virtual void AcceptItem(const ItemRow& /*item*/) {}
    // Enter in the code box: a member that looks codes up itself answers true;
    // otherwise the item list's first row decides.
    virtual bool CodeEntered() { return false; }
    // Enter in an empty list with a code that is not four characters long.
    virtual void LeaveLineEntry() {}
    // A row of the item list was chosen by a click or Enter.
    virtual void ItemChosen(const ItemRow& item);
    // A line is about to leave the grid (its amount leaves the totals).
    virtual void LineRemoving(int /*row*/) {}
    // The grid's lines changed: one was taken out.
    virtual void LinesChanged() {}
    // After a successful save, delete, cancel, New or Edit; the base's keep a
    // document chosen by date in step with its list.
    virtual void AfterSave();
    virtual void AfterDelete();
    virtual void AfterCancel(bool /*wasEditing*/) {}
    virtual void AfterNew();
    virtual void AfterEdit();
    // Documents chosen by date: the member's display of a stored one.
    virtual void showStoredNote(int /*number*/) {}
    // The quantity entry: the item code a new line keeps; by default the
    // typed code read as an id.
    virtual int lineCode() const;

    // ---- what the base offers its members ----
    void setMode(Mode mode) { m_mode = mode; }
    void setLoaded(int number) { m_loaded = number; }
    // The number a save writes under: 0 for a new document.
    int numberToSave() const { return m_mode == Editing ? m_loaded : 0; }
    const Settings& settings() const { return m_settings; }
    ui::MsgAnswer message(const QString& text, ui::MsgButtons buttons = ui::MsgButtons::Ok,
                          ui::MsgIcon icon = ui::MsgIcon::Information);
    // A check that refuses the document: says why and puts the focus where
    // it can be mended; always false.
    bool refuse(const QString& text, QWidget* focus);
    // A purchase document names a vendor looked up by its number (Enter in
    // its box) and holds one line at least; refused as `refuse` does otherwise.
    bool vendorAndLinesGiven(QLineEdit* vendorBox, const QLineEdit* vendorName, int vendorId);
    // An item code as the entry row and the lines show it ("0012").
    static QString fourDigitCode(int code);
    // Places an entry box under its caption in the entry row, left to right.
    void addEntryColumn(const QString& caption, QWidget* box, int width);
    // The entry row of a purchase invoice, the stores' or the kitchen's: item
    // code, name, unit, quantity, then the given discount, rate and amount
    // boxes, with the widths of those seven in that order.
    void addInvoiceEntryColumns(QWidget* discount, QWidget* rate, QWidget* amount, const QVector<int>& widths);
    // The line grid's columns: their widths (0 hides one), and those whose
    // numbers stand right-aligned.
    void setLineColumns(const QVector<int>& widths, const QVector<int>& numberColumns);
    // Inserts a line on top of the grid from the texts of its columns.
    void insertLine(int row, const QStringList& cells);
    // The same, the line kept beside the grid as a typed value: Save takes
    // the document's lines from these values, never from the cells' text.
    template <class Line>
    void insertLine(int row, const QStringList& cells, Line line)
    {
        insertLine(row, cells);
        setTypedLine(row, std::move(line));
    }
    QString cell(int row, int column) const;
    QVector<int> lineItemCodes() const; // the numbers in column 0
    // The rows of an item look-up for the item list; a look-up that fails lists nothing.
    static QVector<ItemRow> listedItems(const std::function<QVector<ItemRow>(db::Database&)>& lookUp);
    // Puts the item's code, name and unit in the entry row without a look-up
    // of what the boxes now hold.
    void showEntryItem(const ItemRow& item);
    void showItemList(const QVector<ItemRow>& rows);
    void hideItemList();
    void removeLine(int row);
    // The number box and the date picker whose day selects the documents of
    // the list, kept by `records`; the list (dbcNote, which the member lays
    // out beside the number box) takes the number box's place while editing.
    void useNoteList(QLineEdit* numberBox, QDateEdit* datePicker, NoteRecords records);
    // Number and date of the document shown.
    void showNumberAndDate(int number, const QDate& date);
    // Shows the list (true) or the number box (false).
    void showNoteList(bool shown);
    // The quantity entry: Enter in the quantity box and the add button check
    // the quantity and add or update the item's line; with a caption, the
    // available-quantity label stands above the quantity box.
    void useQuantityEntry(QuantityEntry entry);
    void showAvailableQuantity(Decimal quantity);
    // A stored line shown on top of the grid, its quantity as `quantityText` writes it.
    void showQuantityLine(const QuantityLine& line, const QString& code, const QString& quantityText);
    // The add button alone, for members without a quantity.
    void useAddButton();

    QVBoxLayout* headerLayout = nullptr; // the member's header fields go here
    QHBoxLayout* buttonRow = nullptr;
    QVBoxLayout* belowDetail = nullptr;  // totals and report frames go here

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter in the code box: unless the member's CodeEntered looks the code up
    // itself, the typed code must be the item list's first row (then
    // AcceptItem); with an empty list a code that is not four characters long
    // leaves the line entry.
    void codeEntered();
    void chooseListRow(int row);
    // The dated document's number shown by the list's choice or Cancel.
    void showNote(int number);

    // The quantity entry.
    // The check of the typed quantity, given the quantity of the item that the
    // grid's lines already hold (0 on the path that asks to update an existing
    // line); says why on refusal.
    bool CheckQty(Decimal alreadyOnLines);
    // Puts the entry row on top of the grid as a new line.
    void AddLine();
    // Yes to the update question: the typed quantity added to the line of `row`.
    void UpdateLineQuantity(int row);
    // The line of `row` with the typed quantity added, as a line shows it.
    void addToLineQuantity(int row, Decimal typed);
    QString lineQuantity(Decimal qty) const;
    // The entry row's item code as a number.
    int entryCode() const;
    // The first line whose column 0 holds the code (as a number); -1 for none.
    int lineOfItem(int code) const;
    // The sum of the quantities over the lines of the item.
    Decimal linesQuantity(int code) const;

    Settings m_settings;
    Mode m_mode = Browsing;
    QVBoxLayout* m_detailLayout = nullptr;
    QLineEdit* m_numberBox = nullptr;
    QDateEdit* m_notePicker = nullptr;
    QVector<int> m_notes;
    NoteRecords m_noteRecords;
    int m_loaded = 0;
    QuantityEntry m_quantityEntry;
    QHBoxLayout* m_entryCaptions = nullptr;
    QHBoxLayout* m_entryBoxes = nullptr;
    QVector<ItemRow> m_items;
    QVector<int> m_numberColumns;
    // One value per row of the line grid, kept in step with its rows.
    QVector<std::any> m_lineValues;
};

} // namespace purchasing
