#pragma once

#include "platform/db/database_fwd.h"
#include "platform/ui/lookup_combo.h"
#include "platform/records/master_record.h"
#include "platform/ui/record_window_controls.h"
#include "platform/ui/typed_number.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <QWidget>
#include <exception>
#include <functional>
#include <limits>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QSqlRecord;
class QToolButton;

namespace ui {

// Where the members of the record navigator differ in behaviour. The defaults
// are those of the first member, the assessment terms.
struct NavigatorBehaviour {
    // New ids beyond this are refused with "Overflow" (16-bit members: db::kLargestSmallId).
    int largestId = std::numeric_limits<int>::max();
    // Non-empty: a failing Next or Previous shows "No Further Records" or
    // "No Previous Record" under this title (information icon) instead of the error.
    QString endOfListTitle;
    // After a new row is saved: back to the first row (true) or the new row stays shown.
    bool reloadAfterInsert = true;
    // After Delete the status reads " <id> Records", the id being the first row
    // of the list as last loaded by InitialPosition (its last row once Next ran past the end).
    bool deleteStatusFromList = false;
    // When Delete leaves the table empty, the boxes are emptied and the status reads "No Records".
    bool clearWhenDeletedLast = false;
    // After Delete the status reads " <n> Records", n the rows left.
    bool deleteStatusCountsRows = false;
    // The rows are read into a snapshot at opening, after a new row is saved,
    // on Cancel and after a delete, and the moves walk it: Next past the last
    // row and Previous before the first say so (under endOfListTitle) and show
    // the last or first row. New leaves the id box empty until Save takes the
    // next free id; Delete shows the last row and leaves the status alone.
    bool snapshot = false;
    // The buttons that cannot be used in a mode are hidden, not only disabled.
    bool hidesUnusableButtons = false;
    // The navigation keys act while any control of the window has the focus;
    // when false, only while the window itself has it.
    bool keysFromControls = true;
};

// A further text box of the id-and-name navigator, for one more column.
struct NavigatorTextBox {
    QString column;
    QString label;
    int maxLength = 0;      // 0: no limit
    bool multiLine = false; // several lines with a vertical scroll bar
};

// One option of the navigator's option group and the value it stores.
struct NavigatorOption {
    QString caption;
    QVariant stored;
};

// What a member of the id-and-name navigator sets.
struct CodeNavigatorSettings {
    QString windowName;      // e.g. "frmState"
    QString caption;
    QString titleStrip;      // the title in the strip across the top
    QString table;
    QString idColumn;
    QString nameColumn;
    QString idLabel;
    QString nameLabel;
    int nameMaxLength = 0;   // 0: no limit
    QString emptyNamePrompt; // Save with an empty name box
    QString emptyNameTitle;  // its title; empty: the program's
    // At most one foreign key, chosen by name from a list filled from its table.
    QString foreignKey;      // empty: none
    QString lookupTable;
    QString lookupKey;
    QString lookupName;
    QString lookupLabel;
    QString lookupBoxName;   // e.g. "cmbCountry"
    // A third box, right-aligned, for one further column (not with a foreign key).
    QString valueColumn;     // empty: none
    QString valueLabel;
    // The further value as shown, and as written from the text typed; unset: the text itself.
    std::function<QString(const QVariant& stored)> valueText;
    std::function<QVariant(const QString& typed)> storedValue;
    // The list of the foreign key also takes typing; a typed text that is not
    // one of its entries is refused on Save.
    bool lookupEditable = false;
    // Rows whose foreign key names no row of the lookup table are walked too,
    // with no entry of the list chosen.
    bool lookupKeepsOrphans = false;
    // Further text boxes after the name, each for one more column, named
    // txtFields<n> from 2 on (not with a further value).
    QVector<NavigatorTextBox> textBoxes;
    // A group of option buttons in a frame for one column: the row's stored
    // value chooses its option (compared as text); a value of no option
    // chooses optionForOther, or keeps the choice shown when that is -1.
    // Save stores the chosen option's value, or noOptionStored when none is
    // chosen. The frame can be used only while a row is entered.
    QString optionColumn;    // empty: none
    QString optionFrameCaption;
    QVector<NavigatorOption> options;
    int optionAtOpening = -1; // chosen when the window opens; -1: none
    int optionAtNew = -1;     // chosen by New; -1: the choice of the row shown stays
    int optionForOther = -1;
    QVariant noOptionStored;
    // Only the rows this condition keeps are walked (its sql, its values bound);
    // a new row is written with these further columns and values, so that it is kept.
    db::BoundQuery rowFilter;
    QStringList newRowColumns;
    QVariantList newRowValues;
    NavigatorBehaviour behaviour;
    // The buttons stand in a column at the right (MasterForm::arrangeButtonColumn),
    // Update in the place of Add and Cancel in that of Edit.
    bool buttonsInColumn = false;
    // What Exit does before the window closes (MasterForm::setExitAction).
    std::function<void()> exitAction;
};

// The settings that every id-and-name navigator names: its window, captions,
// table and columns, labels, the prompt for an empty name and the title of
// its end-of-list messages (empty: the program's).
CodeNavigatorSettings navigatorSettings(const char* window, const char* caption, const char* heading,
                                        const char* table, const char* idColumn, const char* nameColumn,
                                        const char* idLabel, const char* nameLabel, const char* emptyPrompt,
                                        const char* endOfListTitle);

// The boxes of a window of an id and a name (MasterForm::useCodeNavigator):
// txtFields[0] (the id, never editable), txtFields[1] (the name) and
// txtFields[2] (the further value, when there is one), under the labels
// lblDegree[0..2], below the title strip Picture1 with Label3.
struct CodeNavigatorBoxes {
    QWidget* Picture1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblDegree[3] = {};
    QLineEdit* txtFields[3] = {};
    // The further text boxes (QLineEdit or QPlainTextEdit), in the settings' order.
    QVector<QWidget*> textBoxes;
    QVector<QLabel*> textBoxLabels;
    // The option group: its frame and buttons (Option1, Option2, ...).
    QGroupBox* Frame1 = nullptr;
    QVector<QRadioButton*> optionButtons;
    // The list of the foreign key; nullptr when the table has none.
    LookupCombo* lookupBox = nullptr;
};

// A record navigator over one small table keyed by a whole number: one row at
// a time in the member's boxes, the buttons New, Edit, Delete, Save, Cancel and
// Exit in a button bar, and First, Previous, Next and Last around a status line.
// Every move queries the table afresh in key order, starting from the id shown,
// unless the member keeps a snapshot of its rows (NavigatorBehaviour::snapshot).
// Members give the table, show a row, prepare and write an entry; the base keeps
// the two modes (browse, entry), the moves, the keys and the status texts. The
// statements on the table are its MasterRecord's (record()).
//
// Hooks for members: setLookup (one foreign key read by name through a join),
// setBehaviour (NavigatorBehaviour), clearRow (empty every box), saveFailed (the
// message of a failed Save), moveFailed, showError, NextId, deleteShownRow,
// SetButtons.
//
// A table of an id and a name (and at most one foreign key chosen from a list,
// or one further value, further text boxes, a group of options) needs no boxes
// of the member's own: useCodeNavigator lays them out from its settings, and
// the hooks then show, clear and write them. CodeNavigatorForm below is that
// window with nothing of its own; a member with code of its own derives from
// MasterForm, calls useCodeNavigator and replaces what it must.
class MasterForm : public QWidget, public RecordWindowControls {
    Q_OBJECT
public:
    explicit MasterForm(QWidget* parent = nullptr);
    ~MasterForm() override;

    QWidget* pctToolBtn = nullptr;

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdUpdate_Click() override;
    void cmdCancel_Click() override;
    void cmdDelete_Click() override;
    // Exit, the button or Esc while browsing: the exit action first, then the
    // window closes. Closing by the title bar's close box skips the action.
    void cmdClose_Click();
    // What Exit does before closing, such as making the opener refill its list.
    void setExitAction(std::function<void()> action) { m_exitAction = std::move(action); }
    // The moves and InitialPosition may be replaced by members that walk the
    // table with queries of their own.
    void cmdFirst_Click() override;
    void cmdPrevious_Click() override;
    void cmdNext_Click() override;
    void cmdLast_Click() override;

    // Shows the first row with the status "First Record"; an empty table changes nothing.
    virtual void InitialPosition();

    // The id-and-name boxes; empty (no txtFields[0]) unless the member uses them.
    const CodeNavigatorBoxes& navigator() const { return m_navigator; }
    // The text of a further text box of the id-and-name boxes, and setting it.
    static QString boxText(const QWidget* box);
    static void setBoxText(QWidget* box, const QString& text);

protected:
    // The table walked, its key column and the columns a row shows (the key among them).
    void setTable(db::Database& database, const QString& table, const QString& keyColumn, const QStringList& columns);
    // Rows are read joined to a lookup table on foreignKey = lookupKey (rows whose
    // lookup row is missing are not shown); lookupColumns of it join the row's columns.
    void setLookup(const QString& foreignKey, const QString& lookupTable, const QString& lookupKey,
                   const QStringList& lookupColumns);
    // Only the rows this condition keeps (its values bound) are walked.
    void setRowFilter(const QString& condition, const QVariantList& values);
    // Also arranges the buttons again: the behaviour may hide those that cannot be used.
    void setBehaviour(const NavigatorBehaviour& behaviour);
    // The buttons stand in a column at the right, plain (no pictures, no tool
    // tips), captioned &Add, &Edit, &Delete and Cl&ose; &Update and &Cancel take
    // the places of two of them while a row is entered. Buttons that cannot be
    // used are hidden (hidesUnusableButtons).
    void arrangeButtonColumn(QPushButton* updatePlace, QPushButton* cancelPlace);
    const NavigatorBehaviour& behaviour() const { return m_behaviour; }
    // The box that shows the key; the shown id is the id its whole text holds
    // (ui::typedIdOf), 0 when it holds none.
    void setIdBox(QLineEdit* box);
    // The area above the button bar where the member lays out its boxes.
    QWidget* body() const { return m_body; }
    db::Database& database() const { return m_record.database(); }
    QString tableName() const { return m_record.table(); }
    QString keyColumn() const { return m_record.keyColumn(); }
    records::MasterRecord& record() { return m_record; }
    int shownId() const;
    // Writes the new row through record().insertRow (the key first among the
    // columns; an empty id box takes the next free key) and shows the key it
    // was stored under.
    void insertShownRow(const QStringList& columns, const QVariantList& values);
    // Save of a member's own boxes: while adding the row is inserted as
    // insertShownRow does, while editing the shown row is updated.
    void writeShownRow(const QStringList& columns, const QVariantList& values);

    // The window of an id and a name: its boxes laid out in body() from the
    // settings, its caption, object name, table, lookup, filter and behaviour set.
    void useCodeNavigator(db::Database& database, CodeNavigatorSettings settings);
    // Opening: the list filled and left without a choice, then the first row shown;
    // a failure is shown and leaves the window usable.
    void Form_Load();
    // Fills the list of the foreign key from the lookup table in id order, each entry carrying its id.
    void LoadLookup();
    // The option of the group chosen (-1: none), and choosing one (-1: none).
    int chosenOption() const;
    void chooseOption(int index);

    // The hooks below work on the id-and-name boxes; a member with boxes of its
    // own replaces showRow, clearForNew and saveRow, and the others as it needs.
    virtual void showRow(const QSqlRecord& row);
    // Empties the member's boxes for a new row (the id box is already filled).
    virtual void clearForNew();
    // Checks and writes the entry; false when it was refused and the entry stays open.
    virtual bool saveRow();
    // Unlocks the member's boxes for an entry (and gives the first one the focus), or locks them.
    virtual void setEntryMode(bool entry);
    // Empties every box, the id's included (Cancel and Delete, as the behaviour asks).
    virtual void clearRow();
    // A Save that failed with an error: the entry stays open.
    virtual void saveFailed(const std::exception& error);

    // Browse mode when true: New, Edit, Delete, Exit and the moves enabled; Save and Cancel when false.
    virtual void SetButtons(bool browse);
    // The largest id plus one, 1 for an empty table.
    virtual int NextId();
    // Deletes the row of the shown id.
    virtual void deleteShownRow();
    // The row shown is one the member keeps from being changed: Edit and Delete do nothing.
    virtual bool fixedRowShown() const { return false; }
    // Shows a failure through ui::showFailure, under the program's title.
    virtual void showError(const std::exception& error);
    // A move that failed: the error is shown, then Last (after Next) or First (after Previous).
    virtual void moveFailed(bool forward, const std::exception& error);

private:
    // Reads one move's row; shows the row found, returns false when there is none.
    bool showRowAt(records::MasterRecord::Move move, int* id = nullptr);
    // The snapshot's row a move lands on; -1 when there is none.
    int snapshotRowAt(records::MasterRecord::Move move) const;

    records::MasterRecord m_record;
    NavigatorBehaviour m_behaviour;
    // The list as InitialPosition loaded it: its first and last id, and where it stands.
    QVariant m_listFirst;
    QVariant m_listLast;
    bool m_listAtLast = false;
    // The rows of a navigator that keeps a snapshot, and the one shown.
    QVector<QSqlRecord> m_snapshot;
    int m_snapshotRow = -1;
    // The row shown last, as it was read: its update names the entry read.
    QSqlRecord m_rowShown;
    QLineEdit* m_idBox = nullptr;
    QWidget* m_body = nullptr;
    CodeNavigatorBoxes m_navigator;
    CodeNavigatorSettings m_navigatorSettings;
    std::function<void()> m_exitAction;
    // A key being handed to a control (NavigatorBehaviour::keysFromControls).
    bool m_forwardingKey = false;
};

// The window of a table of an id and a name with nothing of its own beyond
// its settings (the lists of the medical and sick-bay codes, of staff
// qualifications, hobbies, languages): made with its settings, it reads its
// first row at once. What the window adds (key filters, its look) is done to
// it after it is made.
class CodeNavigatorForm final : public MasterForm {
    Q_OBJECT
public:
    CodeNavigatorForm(db::Database& database, CodeNavigatorSettings settings, QWidget* parent = nullptr);
};

} // namespace ui
