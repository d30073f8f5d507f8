#pragma once

#include "platform/records/code_table_record.h"
#include "platform/ui/message_box.h"
#include "platform/ui/operation_row.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <exception>
#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace ui {

// A message of the window's own: its text and title (information icon).
struct WindowMessage {
    QString text;
    QString title;
};

// A short name beside the id (the rooms, the subjects): a second text that,
// like the name, is required and unique (trimmed, without regard to case)
// before every save, each refusal in the window's own words. Such a window
// also has plain buttons (New, Edit, Remove, Save, Cancel, Close), Edit
// unlocks both boxes and Delete asks its question whatever is shown, New puts
// the focus into the short name, and a refused or failed Save leaves the
// scroll bar as the entry had it.
struct CodeTableShortName {
    QString column;           // empty: no short name
    QString boxName;
    QString label = QStringLiteral("Short Name:");
    int maxLength = 5;
    WindowMessage nameBlank;
    WindowMessage nameTakenNew;
    WindowMessage nameTakenEdit;
    WindowMessage shortBlankNew;
    WindowMessage shortBlankEdit;
    WindowMessage shortTaken;
    // Title of the failures of Save (critical icon) and of a text stored meanwhile.
    QString errorTitle;
};

// What a member of the code-table window family sets: its names, texts and the
// few behaviours in which the members differ. The texts are shown exactly as given.
struct CodeTableWindowSettings {
    QString windowName;       // object name, e.g. "frmCaste"
    QString caption;          // the window's caption
    QString bannerTitle;      // the banner's title; empty: the caption
    QString messageTitle;     // title of the window's own message boxes; empty: the caption
    QString idLabel = QStringLiteral("ID:");
    QString nameLabel;
    QString idBoxName;        // object names of the two boxes, e.g. "txtCasteId"
    QString nameBoxName;
    int nameMaxLength = 0;    // 0: no limit
    QString blankMessage;     // shown when Save finds the name blank
    // Edit puts the keyboard focus into the name box (New always puts it into the first box).
    bool focusNameOnEntry = true;
    // The scroll bar is disabled while adding or editing (until a Save attempt).
    bool freezeScrollBarInEntry = true;
    // Failures while showing a position are passed over silently; otherwise
    // they are shown with the window's title.
    bool ignorePositionFailures = true;
    // With no row listed, showing a position empties the boxes instead of
    // leaving the last row's values standing.
    bool clearWhenNoneListed = false;
    bool showBanner = true;
    // The operation buttons stand in a column at the right instead of a row at the bottom.
    bool buttonsInColumn = false;
    // The window's own message after the record class reported a failed save;
    // empty: the record's own report is all the user sees.
    QString insertFailedMessage = QStringLiteral("Unable to insert record!");
    QString updateFailedMessage = QStringLiteral("Unable to update record!");
    QString pendingMessage = QStringLiteral("Pending operations found. Either save or cancel changes made!");
    QString pendingTitle;     // empty: the message title
    // The question of Delete.
    QString deleteQuestion = QStringLiteral("Delete (Y/N)?");
    MsgIcon deleteIcon = MsgIcon::Information;
    QString deleteTitle;      // empty: the program's
    CodeTableShortName shortName;
};

// The settings that every code table names: its window and caption, the
// labels and object names of its id and name boxes, and the message when Save
// finds the name blank.
CodeTableWindowSettings codeTableWindowSettings(const char* window, const char* caption, const char* idLabel,
                                                const char* nameLabel, const char* idBox, const char* nameBox,
                                                const char* blankMessage);

// The code-table window: one row of a small table at a time (an id and a
// name), the operation buttons cmdOprn (0 New, 1 Edit, 2 Delete, 3 Save,
// 4 Cancel, 5 Exit) and the scroll bar hsMove, whose value is the position of
// the shown row in the list of ids. It works through a CodeTableRecord.
//
// A member:
//  1. passes its CodeTableWindowSettings to the constructor;
//  2. gives its record class in createRecord() (called when the window first
//     needs the record, not in the constructor);
//  3. attaches its key filters to nameBox() (e.g. upper-casing);
//  4. adds further boxes to fieldGrid() or body() if it has any;
//  5. ends its constructor with Form_Load().
//
// Hooks (all protected and virtual): every step below can be replaced whole;
// the small ones exist for members that add fields and checks:
//  - clearExtraFields / showExtraFields / fillExtraFields / lockExtraFields:
//    the member's further boxes in ClearFields, ShowRecord, FillRecord and LockName;
//  - ValidateEntry: the checks before saving (the reference checks only the
//    blank name: checkNameNotBlank); use record().valueInUse() for duplicates;
//  - afterShowRecordAt: what a member reads besides the row at each move;
//  - afterSave(key, inserted): right after the record was written, before the
//    window shows it (e.g. statements of the member's own tables);
//  - confirmDelete / deleteShownRecord: the question and the deletion of Delete;
//  - cmdOprn_Click: further buttons added with addOperationButton (index 6 on).
// Further columns of the record go through CodeTableColumns::extraColumns and
// record().field()/setField(); further statements in the record's transaction
// through CodeTableRecord::writeDependents.
class CodeTableForm : public QDialog {
    Q_OBJECT
public:
    enum ButtonIndex { New = 0, Edit = 1, Delete = 2, Save = 3, Cancel = 4, Exit = 5 };
    // PendingOperation: nothing pending, adding, editing.
    static constexpr EntryMode NothingPending = EntryMode::Browsing;
    static constexpr EntryMode Adding = EntryMode::Adding;
    static constexpr EntryMode Editing = EntryMode::Editing;

    explicit CodeTableForm(CodeTableWindowSettings settings, QWidget* parent = nullptr);
    ~CodeTableForm() override;

    QWidget* Picture1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;
    // 2 the id's label, 0 the name's; 1 is left for a member's further box.
    QLabel* lblFields[3] = {};
    QScrollBar* hsMove = nullptr;
    QWidget* pctToolBtn = nullptr;
    OperationRow cmdOprn;

    QLineEdit* idBox() const { return m_idBox; }
    QLineEdit* nameBox() const { return m_nameBox; }
    // The short name's box; nullptr without one (CodeTableShortName).
    QLineEdit* shortBox() const { return m_shortBox; }
    const CodeTableWindowSettings& settings() const { return m_settings; }
    EntryMode pendingOperation() const { return PendingOperation; }
    records::CodeTableRecord& record();

    virtual void cmdOprn_Click(int index);
    void hsMove_Change(int value);

protected:
    // Opens the window's data: browsing, boxes cleared, the id list loaded and
    // the first listed row shown. Members call it last in their constructor.
    void Form_Load();
    virtual std::unique_ptr<records::CodeTableRecord> createRecord() = 0;

    QWidget* body() const { return m_body; }
    QGridLayout* fieldGrid() const { return m_grid; }
    // A further button after Exit; its index is passed to cmdOprn_Click.
    int addOperationButton(const QString& caption, const QString& toolTip);

    virtual void NewEntry();
    virtual void EditEntry();
    virtual void DeleteEntry();
    virtual void SaveEntry();
    virtual void CancelEntry();
    virtual void SaveNewRecord();
    virtual void SaveEditedRecord();
    virtual bool ValidateEntry();
    // The save found the text of a unique column (CodeTableColumns::uniqueColumns)
    // stored meanwhile by another workstation: the entry stays open, and the
    // window says so as its checks before saving would (by default it runs
    // ValidateEntry again).
    virtual void textTakenAtSave(const QString& column);
    // Adding or editing: only Save and Cancel enabled, name unlocked; browsing
    // the other way round. Touches the buttons 0 to 5 only.
    virtual void SetOprnButtons(EntryMode mode);
    virtual void LockName(bool locked);
    virtual void ClearFields();
    virtual void ShowRecord();
    virtual void FillRecord();
    virtual void ShowRecordAt(int position);
    // After ShowRecordAt tried a position of a non-empty list (shown or not):
    // for boxes that follow the shown row but are not read with it.
    virtual void afterShowRecordAt(int position) { (void)position; }
    // Reloads the ids and the scroll bar's range; the number of listed rows,
    // -1 when the list could not be read (the failure has been shown).
    virtual int LoadIdList();

    virtual void clearExtraFields() {}
    virtual void showExtraFields() {}
    virtual void fillExtraFields() {}
    virtual void lockExtraFields(bool locked) { (void)locked; }
    virtual void afterSave(const QVariant& key, bool inserted)
    {
        (void)key;
        (void)inserted;
    }
    virtual bool confirmDelete();
    virtual void deleteShownRecord();

    // The blank-name check of the reference: message, focus, false.
    bool checkNameNotBlank();
    // The shown row's key: the id the id box's whole text holds, 0 when it
    // holds none (the trimmed name when the name is the key).
    virtual QVariant shownKey() const;
    int shownId() const;
    // Sets the scroll bar and shows that position, also when it stood there already.
    void moveTo(int position);
    // ui::showFailure under the window's message title.
    void showFailure(const std::exception& error, MsgIcon icon = MsgIcon::Exclamation);
    QString messageTitle() const;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

    EntryMode PendingOperation = NothingPending;

private:
    // FillRecord, its failure shown; false when it failed.
    bool fillRecordShowingFailure();
    // The checks of a window with a short name; false (after its message) when one fails.
    bool checkTexts(bool editing);
    // Save in a window with a short name.
    void saveWithShortName();
    CodeTableWindowSettings m_settings;
    std::unique_ptr<records::CodeTableRecord> m_record;
    QWidget* m_body = nullptr;
    QGridLayout* m_grid = nullptr;
    QLineEdit* m_idBox = nullptr;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_shortBox = nullptr;
};

} // namespace ui
