#pragma once

#include "platform/db/recordset.h"
#include "platform/ui/record_window_controls.h"

#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace db {
class Database;
class DbError;
}

namespace ui {

// A child window that shows one row at a time of a recordset of its own, with
// the row's columns bound to text boxes, a navigator strip at the bottom and
// the buttons Add, Edit, Update, Cancel, Delete, Refresh and Close.
// Members configure the query, the bindings and the checks of Update.
class BoundDataForm : public QWidget, public RecordWindowControls {
    Q_OBJECT
public:
    // Flag: a check box bound to a 1/0 integer column.
    enum class FieldKind { Text, Integer, Date, Flag };
    // The buttons of the button bar.
    enum class Command { Add, Edit, Update, Cancel, Delete, Refresh, Close };

    explicit BoundDataForm(QWidget* parent = nullptr);
    ~BoundDataForm() override;

    QPushButton* cmdRefresh = nullptr;
    QWidget* picStatBox = nullptr;

    db::Recordset* recordset() const { return rows(); }

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdUpdate_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;
    virtual void cmdRefresh_Click();
    virtual void cmdClose_Click();
    void cmdFirst_Click() override;
    void cmdPrevious_Click() override;
    void cmdNext_Click() override;
    void cmdLast_Click() override;

protected:
    // The area above the buttons where the member lays out its boxes.
    QWidget* body() const { return m_body; }
    QWidget* commandBar() const { return m_commandBar; }

    // Puts the buttons in this order in the button bar.
    void arrangeCommands(const QVector<Command>& order);
    // The captions New, Save and Exit (in place of Add, Update and Close), and
    // when asked the tips of the record buttons.
    void useNewSaveExitCaptions(bool withToolTips = true);
    // The navigator strip stands above the button bar instead of below it.
    void placeStatusAboveButtons();

    // Opens the recordset and shows its first row (part of the member's Form_Load).
    void openRecordset(db::Database& database, const QString& sql, const QString& table, const QStringList& keys);
    void bindField(QLineEdit* box, const QString& column, FieldKind kind = FieldKind::Text);
    // A box of several lines, bound to a text column.
    void bindField(QPlainTextEdit* box, const QString& column);
    // A check box, bound to a 1/0 integer column.
    void bindField(QCheckBox* box, const QString& column);
    // A date box, bound to a date column; typed into section by section, it is
    // never written back with the date it already shows.
    void bindField(QDateEdit* box, const QString& column);
    // Writes the bound boxes into the pending row.
    void copyBoxesToRow();
    void showCurrentRow();
    void clearBoxes();

    // Browse mode when true: the record buttons shown, the navigator enabled.
    virtual void SetButtons(bool browse);
    virtual int NextId() = 0;
    // Add for a member whose new row shows its id: the id is made first, so
    // that when it cannot be made no entry is begun. True once adding began.
    bool addWithNewId(QLineEdit* idBox);
    // For a member whose new row shows its id in the column: Update writes the
    // new row in a transaction that takes the id again under the key's lock,
    // keeping the shown one while no row holds it and otherwise the next free
    // one, so a key another workstation took meanwhile never fails the save.
    void claimIdOnSave(const QString& column, qlonglong largest);
    // The member's checks before a write; false keeps the window in its mode.
    virtual bool checkBeforeWrite() { return true; }
    // The member's checks that must see what other workstations stored: run
    // inside the write's transaction, under the locks they take, just before
    // the row is written. A refusal is thrown, and told by showError once the
    // transaction has been rolled back.
    virtual void checkInsideWrite() {}
    // Puts the member's own values into the pending row, after the bound boxes
    // and before the row is written, so they are saved in the same statement.
    virtual void beforeWrite() {}
    // Called with true when adding or editing starts, false when it ends.
    virtual void setEntryMode(bool entry) { (void)entry; }
    virtual void afterWrite() {}
    virtual void showError(const std::exception& error);

    // The row caption from the recordset's position, unless the member hides it.
    virtual void adoPrimaryRS_MoveComplete();

    // The rows the window shows and writes: its own recordset, unless a member
    // keeps them in a data class of its own (which then calls showCurrentRow
    // and adoPrimaryRS_MoveComplete after each move).
    virtual db::Recordset* rows() const { return adoPrimaryRS.get(); }
    // Delete: whether to go on (the default asks); the steps after the row is
    // gone (the default shows the next row, or the last); what to say when
    // there is no current row to delete.
    virtual bool confirmDelete();
    virtual void afterDelete();
    virtual void reportNoRowToDelete(const db::DbError& error);
    // A key pressed anywhere in the window, before the box it is meant for;
    // true keeps it from the box. The default runs the move keys while browsing.
    virtual bool previewKey(const QKeyEvent& key);

    void closeEvent(QCloseEvent* event) override;

    std::unique_ptr<db::Recordset> adoPrimaryRS;
    int m_savedBookmark = 0;
    // First and Last on an empty table say "No Records Present " instead of
    // the data layer's error.
    bool m_emptyEndsSayNoRecords = false;

private:
    void moveToEnd(const std::function<void()>& move);

    struct Binding {
        QWidget* box;
        QString column;
        FieldKind kind;
    };

    std::vector<Binding> m_bindings;
    db::Database* m_database = nullptr;
    QString m_table;
    QString m_claimedIdColumn;
    qlonglong m_claimedIdLimit = 0;
    QWidget* m_body = nullptr;
    QWidget* m_commandBar = nullptr;
};

} // namespace ui
