#pragma once

#include "stores/stores_record.h"

#include "platform/db/bound_query.h"
#include "platform/ui/message_box.h"
#include "platform/ui/operation_row.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStatusBar;
class QTableView;

namespace ui {
class LookupCombo;
class QueryTableModel;
}

namespace stores {

// What a member of the stores record window family sets: names, texts and the
// few behaviours in which members differ. Texts are shown exactly as given.
struct StoresWindowSettings {
    QString windowName;          // object name, e.g. "frmLocation"
    QString caption;             // the window's caption
    QString messageTitle;        // title of the window's message boxes
    QString codeLabel = QStringLiteral("Code:");
    QString nameLabel = QStringLiteral("Name:");
    QString nameMissingMessage;  // Save with a blank name box (the default check)
    QString notFoundMessage;     // a code looked up that no row has
    QString deleteQuestion;      // asked before Delete, followed by a line break and "Do you wish to continue?"
    int codeDigits = 0;          // codes shown with this many digits ("000"); 0: plain digits
    int firstButtonIndex = 0;    // the index tbrOprn_Click gives New (the others follow)
    bool codeKeyFilter = true;   // the code box takes only digits, one sign and one point
    bool upperCaseName = true;   // names are stored in capitals as typed
    // The look-up grid under the code box (Down arrow, double click).
    bool lookupGrid = false;
    // The grid lists the rows whose names begin with the code box's text and
    // shows itself at any key typed there (a name search).
    bool gridFollowsTyping = false;
    QStringList gridHeadings;     // the grid's two column headings
    // The code is text kept as typed (a record with a text key): New offers
    // none, Enter while adding asks newCodeAccepted.
    bool textCode = false;
    // Told when a typed code is refused at Save as one another row holds
    // (another workstation stored it after the window's check); empty: the
    // database's refusal is shown.
    QString codeTakenMessage;
    // A status line under the buttons: "Ready...", "New record...",
    // "Edit record...", "Record saved...".
    bool statusLine = false;
};

// The toolbar record window of the stores masters: six picture buttons along
// the bottom (tbrOprn: New, Edit, Delete, Save, Cancel, Exit), the scroll bar
// hsMove over the record numbers, the code box txtCode in which Enter looks a
// code up, an optional look-up grid flxStatus under it, the name box txtName
// and the member's further fields. It works through one StoresRecord, created
// anew at every opening, and its mode is the record's Action (0 browsing,
// 1 adding, 2 editing). Closing while adding or editing is refused.
//
// A member:
//  1. passes its StoresWindowSettings to the constructor;
//  2. gives its record in createRecord();
//  3. adds its fields with addField() (and widgets beside the code box with codeRow());
//  4. implements showFields / fillFields / blankFields / lockFields for them;
//  5. ends its constructor with Form_Load().
// Hooks: ValidateFields (the default refuses a blank name), newCodeText (what
// New offers in the code box), beforeSave (last step before the record is
// written), lookupQuery (the grid's rows: code, name).
class StoresRecordForm : public QWidget {
    Q_OBJECT
public:
    enum Button { New = 0, Edit = 1, Delete = 2, Save = 3, Cancel = 4, Exit = 5 };

    ~StoresRecordForm() override;

    ui::OperationRow tbrOprn;
    QScrollBar* hsMove = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QTableView* flxStatus = nullptr;
    QVector<QLabel*> lblFields;
    QStatusBar* sbrStatus = nullptr; // only with settings().statusLine
    // The "Type:" row of two options, in members that add it (addTypeOptions).
    QWidget* fmeType = nullptr;
    QRadioButton* optType[2] = {};

    const StoresWindowSettings& settings() const { return m_settings; }
    // The window's record; only valid when loading did not fail.
    StoresRecord& record() const { return *m_record; }
    bool loadFailed() const { return m_loadFailed; }
    int Action() const { return m_record ? m_record->Action() : 0; }

    // index as the member numbers its buttons (settings().firstButtonIndex for New).
    void tbrOprn_Click(int index);
    void hsMove_Change(int value);
    // Enter in the code box while browsing: finds the typed code.
    void LookUpCode();
    // Shows the look-up grid filled (Down arrow, double click).
    void ShowLookupGrid();
    // Takes the grid's current row (click, Enter): its code is looked up.
    void PickFromGrid();

protected:
    StoresRecordForm(StoresWindowSettings settings, QWidget* parent = nullptr);

    // Creates the record, sets the scroll bar and shows the first row. A
    // failure marks the window, which says so and closes when it is shown.
    void Form_Load();
    virtual std::unique_ptr<StoresRecord> createRecord() = 0;

    // A further row of fields: its label (added to lblFields) and widget.
    QLabel* addField(const QString& label, QWidget* field);
    // The "Type:" row of two options in a frame (fmeType, optType0 and
    // optType1), stacked or side by side; a click on an option runs `clicked`
    // with its index.
    void addTypeOptions(const QStringList& captions, Qt::Orientation orientation, std::function<void(int index)> clicked);
    // The Group and Unit rows of an item window (dbcGroup, dbcUnit).
    void addGroupAndUnitFields(ui::LookupCombo*& group, ui::LookupCombo*& unit);
    // Fills them from their lists; they follow later changes to the groups,
    // categories and units. Throws when a list cannot be read.
    void listGroupsAndUnits(ui::LookupCombo* group, const db::BoundQuery& groups, ui::LookupCombo* unit,
                            const db::BoundQuery& units);
    // The row of the code box, for widgets beside it.
    QHBoxLayout* codeRow() const { return m_codeRow; }
    // Where Enter in the name box sends the focus (nullptr: nowhere).
    void setNameEnterTarget(QWidget* target) { m_nameEnterTarget = target; }

    virtual void BeginNew();
    virtual void BeginEdit();
    virtual void DeleteCurrent();
    virtual void SaveChanges();
    virtual void CancelChanges();
    virtual bool ValidateFields();
    virtual void ShowRecord();
    virtual void FieldsToRecord();
    virtual void BlankFields();
    virtual void LockFields(bool locked);
    // browsing: New, Edit, Delete, Exit and the scroll bar; otherwise Save and Cancel.
    virtual void EnableButtons(bool browsing);
    void SetScrollRange();
    void SyncScrollBar();

    virtual void showFields() = 0;
    virtual void fillFields() = 0;
    virtual void blankFields() = 0;
    virtual void lockFields(bool locked) = 0;
    // The code New offers; the default is the record's NewCode.
    virtual QString newCodeText();
    // After the checks, before the fields go into the record (a code drawn at saving).
    virtual void beforeSave() {}
    // Shows a code the window offers (at New, or drawn at saving): saved
    // unchanged, it goes to the next free code when another workstation has
    // stored a row under it meanwhile, and the user is told.
    void showOfferedCode(const QString& code);
    // Enter in the code box while adding (text codes): true lets the focus go
    // on to the name box; false keeps it in the code box.
    virtual bool newCodeAccepted() { return true; }
    // The grid's rows (code, name) for the code box's text.
    virtual db::BoundQuery lookupQuery(const QString& typed) const;

    QString formatCode(qint64 code) const;
    // The code box as a whole number (fractions rounded, halves to even);
    // nothing when it holds none.
    std::optional<qint64> typedCode() const;
    void showFailure(const std::exception& error);
    // Shows the text on the status line, when the window has one.
    void setStatusText(const QString& text);
    ui::MsgAnswer message(const QString& text, ui::MsgButtons buttons = ui::MsgButtons::Ok,
                          ui::MsgIcon icon = ui::MsgIcon::Information);
    // Says why the record cannot be saved and puts the cursor where the fault
    // is; false, for ValidateFields to return.
    bool refuse(const QString& text, QWidget* focus);
    void hideLookupGrid();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillLookupGrid();
    // Moves the scroll bar to the value and shows that record, also when it stood there.
    void showAt(int value);

    StoresWindowSettings m_settings;
    std::unique_ptr<StoresRecord> m_record;
    bool m_loadFailed = false;
    bool m_failureShown = false;
    QGridLayout* m_fields = nullptr;
    QHBoxLayout* m_codeRow = nullptr;
    QWidget* m_nameEnterTarget = nullptr;
    ui::QueryTableModel* m_gridModel = nullptr;
    // The code the window last offered in the code box.
    QString m_offeredCode;
};

} // namespace stores
