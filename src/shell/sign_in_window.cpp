/*
 * Builds the sign-in dialog and takes the user from a typed name to the main window. An event
 * filter on the three inputs sends Enter in the name box to UserCheck and Enter in the other two
 * to SignIn. SignIn checks the name, the password and the year in that order and stops at the
 * first that fails. After that it fills the shared values in modMain, links the accounts and
 * brings the main window forward. The database connection has to be open before the dialog is
 * built, because the constructor already reads the years through it.
 */
#include "shell/sign_in_window.h"

#include "platform/accounts/accounts_link.h"
#include "platform/db/db_error.h"
#include "platform/ui/click_label.h"
#include "platform/ui/failure.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "shell/academic_years.h"
#include "shell/main_window.h"
#include "shell/mod_main.h"
#include "shell/orphan_rows_window.h"
#include "shell/password.h"
#include "shell/user_account.h"
#include "platform/ui/standard_icon.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

frmloginNew::frmloginNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmloginNew"));
    setWindowTitle(QStringLiteral("Login"));
    setModal(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    setFont(tahoma);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture2"));
    picture->setPixmap(ui::standardIcon(style(), QStyle::SP_DialogApplyButton).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmbAccademicYear = new ui::LookupCombo(this);
    // FillYears refills the list from this source, so it has to be set before the constructor's
    // last call.
    cmbAccademicYear->setSource(modMain::gcnMain(), academic_years::periodsQuery(), 0, 0);
    cmbAccademicYear->setObjectName(QStringLiteral("cmbAccademicYear"));
    cmbAccademicYear->setEditable(false);
    cmbAccademicYear->setMinimumWidth(160);

    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("User :"), this), txtUserName);
    form->addRow(new QLabel(QStringLiteral("Password:"), this), txtPassword);
    form->addRow(new QLabel(QStringLiteral("Year:"), this), cmbAccademicYear);

    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    lblOK = new ui::ClickLabel(QStringLiteral("O K"), this);
    lblOK->setObjectName(QStringLiteral("lblOK"));
    lblOK->setFont(buttonFont);
    lblCancel = new ui::ClickLabel(QStringLiteral("CANCEL"), this);
    lblCancel->setObjectName(QStringLiteral("lblCancel"));
    lblCancel->setFont(buttonFont);
    connect(lblOK, &ui::ClickLabel::clicked, this, &frmloginNew::lblOK_Click);
    connect(lblCancel, &ui::ClickLabel::clicked, this, &frmloginNew::lblCancel_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(lblOK);
    buttons->addWidget(lblCancel);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right);

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmbAccademicYear);
    // A filter on the inputs sees a key before the input does, so an Enter handled there does not
    // travel on to the dialog.
    for (QWidget* w : {static_cast<QWidget*>(txtUserName), static_cast<QWidget*>(txtPassword),
                       static_cast<QWidget*>(cmbAccademicYear)})
        w->installEventFilter(this);

    FillYears();
}

void frmloginNew::FillYears()
{
    // Emptied before the query, so entries of an earlier fill do not stay behind when the refill
    // throws.
    cmbAccademicYear->clearEntries();
    try {
        cmbAccademicYear->refill();
    } catch (const db::DbError& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
    }
    // The last entry is preselected; for an empty list the index is 0 - 1 = -1, which means no
    // selection.
    cmbAccademicYear->setCurrentIndex(int(cmbAccademicYear->count()) - 1);
}

void frmloginNew::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The available geometry leaves out the task bar. rect() starts at 0,0, so its centre is the
    // offset to take off: a 400 by 200 dialog on a screen centred at (960, 520) moves to (761,
    // 421).
    if (QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
    txtUserName->setFocus();
}

void frmloginNew::selectAllIn(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

bool frmloginNew::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtUserName || watched == txtPassword) {
            auto* box = static_cast<QLineEdit*>(watched);
            // Selecting is put off until the event loop runs again, because the box has still to
            // handle this focus event, and a mouse press that brought the focus would drop the
            // selection. With box as the context, the call is cancelled if the box is destroyed
            // first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key_Return is the main key, Key_Enter the one on the number pad.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtUserName && enter) {
        UserCheck();
        return true;
    }
    if ((watched == txtPassword || watched == cmbAccademicYear) && enter) {
        SignIn(false);
        return true;
    }
    if (watched == cmbAccademicYear) {
        // The year is chosen, never typed: only the arrow keys and the mouse change it.
        const bool moves = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Keys that carry text are swallowed, so typing "2" does not jump to another year. Arrow
        // keys carry none and pass; Escape and Tab do carry text and need the exemption to go on
        // closing the dialog and moving the focus.
        if (key->key() == Qt::Key_Delete || (!key->text().isEmpty() && !moves))
            return true;
    }
    return false;
}

void frmloginNew::UserCheck()
{
    bool found = false;
    try {
        found = UserAccount::findByName(modMain::gcnMain(), txtUserName->text()).has_value();
    } catch (const db::DbError&) {
        // A failed query is treated as an unknown name, with the same message.
        found = false;
    }
    if (found) {
        txtPassword->setFocus();
        return;
    }
    MsgBox(QStringLiteral("User Not Found"), MsgButtons::Ok, MsgIcon::Information);
    selectAllIn(txtUserName);
}

void frmloginNew::SignIn(bool fromOkLabel)
{
    const QString typedName = txtUserName->text();
    std::optional<UserAccount> user;
    // The name is looked up afresh, since UserCheck keeps no result and the text may have changed
    // or never been checked. A failed query leaves user empty, so nobody is signed in on an error.
    try {
        user = UserAccount::findByName(modMain::gcnMain(), typedName);
    } catch (const db::DbError&) {
        user.reset();
    }
    if (!user) {
        MsgBox(QStringLiteral(" User Not Found "), MsgButtons::Ok, MsgIcon::Information);
        selectAllIn(txtUserName);
        return;
    }

    bool needsRehash = false;
    if (!password::verify(user->pwd, txtPassword->text(), &needsRehash)) {
        MsgBox(fromOkLabel ? QStringLiteral(" Check User Name/Password") : QStringLiteral("Check User Name/Password"),
               MsgButtons::Ok, MsgIcon::Information);
        // After Enter in the password box its text is selected for retyping; with the focus in the
        // year list the cast gives null and nothing is selected.
        if (auto* box = qobject_cast<QLineEdit*>(focusWidget()))
            box->selectAll();
        return;
    }
    // This is the point where the typed password is known to be right and is at hand for making
    // the new hash.
    if (needsRehash) {
        try {
            UserAccount::storePasswordHash(modMain::gcnMain(), user->uid, txtPassword->text());
        } catch (const std::exception& error) {
            // Signing in goes on; the old form is replaced at the next sign-in.
            ui::showFailure(error, QString(), MsgIcon::None);
        }
    }

    // An invalid variant covers both a period that is not found and a failed query, so both take
    // the same way below.
    QVariant yearId;
    try {
        yearId = academic_years::idOfPeriod(modMain::gcnMain(), cmbAccademicYear->currentText());
    } catch (const db::DbError&) {
        yearId = QVariant();
    }

    mdiORVIK* main = mdiORVIK::instance();
    if (!yearId.isValid()) {
        // The password has been verified by now. The comparison is exact, so "Admin" gets the
        // message below instead of the year window.
        if (typedName == QLatin1String("admin")) {
            // The first year has to be entered before anyone can sign in for it.
            close();
            if (main)
                main->openWindow(QStringLiteral("frmAcademicYear"), ShowMode::Modeless, false,
                                 QStringLiteral("Academic Year"));
            return;
        }
        MsgBox(QStringLiteral(" Academic Year Doesn't  Exist,Contact Your administrator"), MsgButtons::Ok,
               MsgIcon::Information, QStringLiteral("Error"));
        return;
    }

    // From here on sign-in goes through: a database error from the user options or a failed
    // accounts link is shown without undoing it.
    modMain::gnYearId = yearId.toInt();
    if (main) {
        try {
            main->SetUserOptions(typedName);
        } catch (const db::DbError& error) {
            ui::showFailure(error, QString(), MsgIcon::None);
        }
    }
    modMain::gsAcademicYear = cmbAccademicYear->currentText();
    hide();
    LinkAccounts();
    // accept records the result. The close after it finds the dialog hidden, and QDialog rejects
    // on closing only while visible, so the result stands.
    accept();
    close();
    if (main) {
        main->show();
        main->activateWindow();
        main->MDIForm_Activate();
        tellOfOrphanRowsOnce(*main);
    }
}

void frmloginNew::LinkAccounts()
{
    // The connection is opened and handed to goAccounts before GetLocation and closed after it. An
    // exception is shown here and goes no further, so SignIn still reaches accept.
    try {
        modMain::goAccounts = std::make_shared<accounts::AccountsLink>();
        modMain::goAccountsConn = std::make_shared<accounts::AccountsConnection>(modMain::gcnMain());
        modMain::goAccountsConn->OpenConnection();
        modMain::goAccounts->SetConnection(modMain::goAccountsConn);
        modMain::goAccounts->GetLocation(modMain::gnLocCode, 0, 0);
        modMain::goAccountsConn->CloseConnection();
    } catch (const std::exception& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
    }
}

void frmloginNew::lblCancel_Click()
{
    reject();
}

} // namespace shell

#include "moc_sign_in_window.cpp"
