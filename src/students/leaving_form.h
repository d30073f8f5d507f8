#pragma once

#include "platform/ui/lookup_combo.h"
#include "platform/ui/operation_row.h"

#include <QString>
#include <QWidget>
#include <exception>
#include <optional>

class QFrame;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace students {

// What a window of students leaving the roll configures.
struct LeavingFormSettings {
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

// The window of students who leave the roll (transfer certificates,
// drop-outs): a class and a division of the signed-in year, the pick list of
// their students, and the New / Edit / Save / Cancel buttons with their two
// states, idle and editing.
class LeavingForm : public QWidget {
    Q_OBJECT
public:
    ~LeavingForm() override;

    QFrame* headingBar = nullptr;
    QLabel* headingLabel = nullptr;
    ui::LookupCombo* dbcClass = nullptr;     // item data: the class id
    ui::LookupCombo* dbcDivision = nullptr;
    QPushButton* cmdList = nullptr;
    QWidget* pctToolBtn = nullptr;
    // A button the window lacks is null.
    enum OperationButton { NewButton = 0, EditButton, SaveButton, CancelButton, PrintButton, ExitButton };
    ui::OperationRow cmdOprn;

    // 0 idle, 2 editing.
    int editMode() const { return m_editMode; }

    void dbcClass_Click();
    void dbcDivision_Click();
    void cmdList_Click();
    void cmdOprn_Click(int index);
    // Browsing: New, Edit, Print and Exit; entering: Save and Cancel, and
    // Print when asked.
    virtual void SetButtons(ui::EntryMode mode, bool printWhileEntering = false);

protected:
    LeavingForm(const LeavingFormSettings& settings, QWidget* parent);

    // The student the pick list handed back.
    struct PickedStudent {
        QString rollNo;
        QString admnNo;
        QString name;
    };

    const LeavingFormSettings& settings() const { return m_settings; }
    // A caption of the member's field grid.
    QLabel* fieldLabel(const char* text);
    // The member's field grid, its first row holding the class and division
    // in columns 0 to 3.
    QGridLayout* makeFieldGrid();
    // Lays the window out: the heading, the body the member built, the buttons.
    void finishLayout(QLayout* body);

    void FillDivisions();
    int classId() const;
    QString className() const;
    QString divisionText() const;
    void clearClass();

    // Shows the students of the chosen class and division of the signed-in
    // year; the roll number goes into rollBox. Nothing when the user cancels.
    std::optional<PickedStudent> pickStudent(QLineEdit* rollBox);

    // The member's steps.
    // The box that receives the roll number chosen in the student list.
    virtual QLineEdit* rollBox() const = 0;
    virtual void ClearEntry() = 0;
    virtual void saveEntry() = 0;
    virtual void printEntry() {}
    virtual void studentPicked(const PickedStudent& student) = 0;
    // Enables or disables what may only be changed while editing.
    virtual void setEditing(bool editing) = 0;
    virtual void cancelEntry();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void enterEditing();
    void leaveEditing();

    LeavingFormSettings m_settings;
    int m_editMode = 0;
    QMetaObject::Connection m_hostFinished;
};

} // namespace students
