#pragma once

#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QFrame;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace students {

// What a window of students leaving the roll configures.
struct LeavingSettings {
    QString windowName;
    QString caption;
    QString heading;
    QString headingFrameName;
    QString headingLabelName;
    QString messageTitle;     // "Class should be selected first" and the window's own refusals
    QString failureTitle;     // failures shown with their description
    QString noStudentsTitle;  // "No Data found" of the student list
    bool hasPrint = false;    // button 4
    // SetButtons also sets Print and Exit; otherwise Exit is never disabled.
    bool buttonsIncludeExit = false;
    // The student list offers only students still on the roll.
    bool activeStudentsOnly = false;
};

// The student the pick list handed back.
struct PickedStudent {
    QString rollNo;
    QString admnNo;
    QString name;
    // The words a save compares with the pupil the number names by then.
    QString firstName;
};

// What a leaving window does at each step of its entry.
struct LeavingSteps {
    // The box that receives the roll number chosen in the student list.
    std::function<QLineEdit*()> rollBox;
    std::function<void()> clearEntry;
    std::function<void()> saveEntry;
    std::function<void()> printEntry = [] {};
    std::function<void(const PickedStudent&)> studentPicked;
    // Enables or disables what may only be changed while editing.
    std::function<void(bool)> setEditing;
    // Cancel beyond clearing the entry and the class (LeavingControls::cancelEntry).
    std::function<void()> afterCancel = [] {};
};

// The parts the windows of students who leave the roll (transfer
// certificates, drop-outs) share: the heading, a class and a division of the
// signed-in year, the pick list of their students, and the New / Edit / Save /
// Cancel buttons with their two states, idle and editing. The window lays the
// parts out among its own boxes and gives its steps.
class LeavingControls : public QObject {
    Q_OBJECT
public:
    // A button the window lacks is null.
    enum OperationButton { NewButton = 0, EditButton, SaveButton, CancelButton, PrintButton, ExitButton };

    // Makes the parts under `window` and the buttons into `buttons`.
    LeavingControls(QWidget* window, const LeavingSettings& settings, ui::OperationRow& buttons, LeavingSteps steps);
    ~LeavingControls() override;

    QFrame* headingBar = nullptr;
    QLabel* headingLabel = nullptr;
    ui::LookupCombo* dbcClass = nullptr;     // item data: the class id
    ui::LookupCombo* dbcDivision = nullptr;
    QPushButton* cmdList = nullptr;
    QWidget* pctToolBtn = nullptr;

    const LeavingSettings& settings() const { return m_settings; }
    // 0 idle, 2 editing.
    int editMode() const { return m_editMode; }

    void dbcClass_Click();
    void dbcDivision_Click();
    void cmdList_Click();
    void cmdOprn_Click(int index);
    // Browsing: New, Edit, Print and Exit; entering: Save and Cancel, and
    // Print when asked.
    void SetButtons(ui::EntryMode mode, bool printWhileEntering = false);

    // A caption of the window's field grid.
    QLabel* fieldLabel(const char* text);
    // The window's field grid, its first row holding the class and division
    // in columns 0 to 3.
    QGridLayout* makeFieldGrid();
    // Lays the window out: the heading, the buttons, the body the window built.
    void finishLayout(QLayout* body);

    void FillDivisions();
    int classId() const;
    QString className() const;
    QString divisionText() const;
    void clearClass();

    // Shows the students of the chosen class and division of the signed-in
    // year; the roll number goes into rollBox. Nothing when the user cancels.
    std::optional<PickedStudent> pickStudent(QLineEdit* rollBox);
    // Clears the entry and the class and ends editing.
    void cancelEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterEditing();
    void leaveEditing();
    // Shown modally inside a dialog made for it, the window leaves that dialog
    // when the dialog is closed, so that the dialog never deletes a window
    // that is still wired to it.
    void followHostDialog();

    QWidget* m_window;
    LeavingSettings m_settings;
    ui::OperationRow& m_buttons;
    LeavingSteps m_steps;
    int m_editMode = 0;
    QMetaObject::Connection m_hostFinished;
};

// What a leaving window holds of the shared parts: the buttons and the
// controls, which make the class and division (dbcClass, dbcDivision) and the
// student list (cmdList).
struct LeavingWindowParts {
    using enum LeavingControls::OperationButton;
    ui::OperationRow cmdOprn;
    LeavingControls* leaving = nullptr;
};

} // namespace students
