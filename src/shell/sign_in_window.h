#pragma once

#include "platform/ui/lookup_combo.h"

#include <QDialog>

class QLineEdit;
class QLabel;

namespace ui {
class ClickLabel;
}

namespace shell {

// The sign-in window: user name, password and the academic year to work in.
class frmloginNew : public QDialog {
    Q_OBJECT
public:
    explicit frmloginNew(QWidget* parent = nullptr);

    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    ui::LookupCombo* cmbAccademicYear = nullptr;
    ui::ClickLabel* lblOK = nullptr;
    ui::ClickLabel* lblCancel = nullptr;

    // Enter in the user-name box: tells the user at once whether the name exists.
    void UserCheck();
    // Enter in the password box or the year list, or a click on "O K".
    void SignIn(bool fromOkLabel = false);
    void lblOK_Click() { SignIn(true); }
    void lblCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillYears();
    void LinkAccounts();
    void selectAllIn(QLineEdit* box);
};

} // namespace shell
