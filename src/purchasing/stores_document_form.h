#pragma once

#include "purchasing/purchase_lookups.h"
#include "platform/ui/message_box.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace purchasing {

// The stores document window: one document (a header and item lines) at a
// time, created, found, edited, saved and deleted through a row of action
// buttons that follow the window's mode (0 browsing, 1 new, 2 editing). An
// item entry row stands over the line grid, the newest line on top; a pop-up
// item list follows what is typed in the code and name boxes; Delete or a
// right click takes a line out. Saving and deleting are one transaction each
// (the member's), and the window refuses to close while work is pending.
//
// A member gives its captions and titles, puts its own header fields and
// entry boxes in place, and answers the hooks below.
class StoresDocumentForm : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        QString caption;
        QString title;                  // of the message boxes
        QStringList buttonCaptions;     // cmdOprn 0..5 and any further ones
        bool editInIdleStates = true;   // whether states 4 and 5 enable Edit
        QString itemNotFound = QStringLiteral("Item not found. Verify Item Code!");
        QString saveFailed = QStringLiteral("Unexpected error occured. Entries not saved!");
        QString deleteQuestion;
        QString deleteFailed;
    };

    enum Mode { Browsing = 0, Adding = 1, Editing = 2 };

    explicit StoresDocumentForm(Settings settings, QWidget* parent = nullptr);

    int mode() const { return m_mode; }

    // The controls the family shares.
    QVector<QPushButton*> cmdOprn;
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
    // In editing: the document read again, state 6; otherwise state 5 and
    // everything cleared. A member whose Cancel differs overrides it.
    virtual void CancelAction();

    void SetActionButtons(int state);
    void ClearAll();

protected:
    // ---- what a member answers ----
    virtual void LockEntry(bool locked) = 0;
    virtual void ClearHeader() = 0;
    // The base empties code, name, unit and quantity and hides the item list.
    virtual void ClearItemEntry();
    virtual bool ValidateNote() = 0;
    // Writes the shown document in one transaction (a new one in mode 1, the
    // shown one in mode 2); throws on failure, having written nothing.
    virtual void SaveNote() = 0;
    // Deletes the shown document in one transaction; throws on failure.
    virtual void DeleteNote() = 0;
    // Shows the stored document again (the Cancel of an edit).
    virtual void ViewHeader() = 0;
    virtual QVector<ItemRow> SearchItemsByCode(const QString& typed) = 0;
    virtual QVector<ItemRow> SearchItemsByName(const QString& typed) = 0;
    // Enter in the code box matched the item list's first row.
    virtual void AcceptItem(const ItemRow& item) = 0;
    // Enter in an empty list with a code that is not four characters long.
    virtual void LeaveLineEntry() {}
    // A row of the item list was chosen by a click or Enter.
    virtual void ItemChosen(const ItemRow& item);
    // A line is about to leave the grid (its amount leaves the totals).
    virtual void LineRemoving(int /*row*/) {}
    // The grid's lines changed: one was taken out.
    virtual void LinesChanged() {}
    // After a successful save, delete, cancel or New.
    virtual void AfterSave() {}
    virtual void AfterDelete() {}
    virtual void AfterCancel(bool /*wasEditing*/) {}
    virtual void AfterNew() {}
    virtual void AfterEdit() {}

    // ---- what the base offers its members ----
    void setMode(int mode) { m_mode = mode; }
    const Settings& settings() const { return m_settings; }
    ui::MsgAnswer message(const QString& text, ui::MsgButtons buttons = ui::MsgButtons::Ok,
                          ui::MsgIcon icon = ui::MsgIcon::Information);
    // Places an entry box under its caption in the entry row, left to right.
    void addEntryColumn(const QString& caption, QWidget* box, int width);
    // The line grid's columns: their widths (0 hides one), and those whose
    // numbers stand right-aligned.
    void setLineColumns(const QVector<int>& widths, const QVector<int>& numberColumns);
    // Inserts a line on top of the grid from the texts of its columns.
    void insertLine(int row, const QStringList& cells);
    QString cell(int row, int column) const;
    QVector<int> lineItemCodes() const; // the numbers in column 0
    void showItemList(const QVector<ItemRow>& rows);
    void hideItemList();
    void removeLine(int row);

    QVBoxLayout* headerLayout = nullptr; // the member's header fields go here
    QHBoxLayout* buttonRow = nullptr;
    QVBoxLayout* belowDetail = nullptr;  // totals and report frames go here

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Enter in the code box: by default the typed code must be the item list's
    // first row (then AcceptItem); with an empty list a code that is not four
    // characters long leaves the line entry. A member that looks items up
    // otherwise overrides it.
    virtual void CodeEntered();

private:
    void chooseListRow(int row);

    Settings m_settings;
    int m_mode = Browsing;
    QHBoxLayout* m_entryCaptions = nullptr;
    QHBoxLayout* m_entryBoxes = nullptr;
    QVector<ItemRow> m_items;
    QVector<int> m_numberColumns;
};

} // namespace purchasing
