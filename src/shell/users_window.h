#pragma once

#include "platform/ui/lookup_combo.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace ui {
class ClickLabel;
}

namespace shell {

// The people who may sign in: a new user gets the next id; "Edit" lets an
// existing user's id be typed, looked up with Enter and saved again. Users are
// never deleted. Passwords are stored as salted hashes, so a looked-up user's
// password is never shown and has to be typed again before saving.
class frmUserEntry : public QWidget {
    Q_OBJECT
public:
    explicit frmUserEntry(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtUserName = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* txtCPassword = nullptr;
    QLabel* Label8 = nullptr;
    ui::LookupCombo* cmbType = nullptr;
    QFrame* Picture2 = nullptr;
    // 0 Save, 1 Cancel, 2 Edit.
    ui::ClickLabel* Label4[3] = {};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    bool isEditing() const { return m_editing; }

    void LoadUserTypes();
    // Runs each time the window becomes the active one inside the main window.
    void Form_Activate();
    void Label4_Click(int index);
    // Enter in the id box.
    void txtUserID_KeyPress();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void NextUserId();
    void Save();
    void EnterEditMode();
    bool Checked();
    // The id typed in the id box, or -1 when the box holds no whole number.
    int typedId() const;
    void readyForNextUser();

    bool m_editing = false;
    bool m_activationWatched = false;
};

} // namespace shell
