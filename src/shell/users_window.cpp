/*
 * Adds users and changes existing ones, with a name, a password typed twice and a type picked from
 * the stored ones. The window starts ready for a new user, showing a proposed id in a disabled
 * box; Edit enables that box, and Enter in it loads the user with the typed id. The flag m_editing
 * decides whether Save adds a row or rewrites one. Save checks the boxes, leaves the name check
 * and the write to UserAccount::save, and returns the window to the new-user state once a row is
 * stored. The id and the list of types are read again when the user comes back from another child
 * window.
 */
#include "shell/users_window.h"

#include "platform/ui/click_label.h"
#include "platform/ui/column_limits.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_number.h"
#include "shell/mod_main.h"
#include "shell/shared_procedures.h"
#include "shell/user_account.h"
#include "shell/user_types.h"
#include "platform/ui/standard_icon.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

namespace shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Key codes the filters below look for or answer with. kNothing stands in for an Enter that was
// already acted on, kCancel for a key that is refused: the type box lets 9 (Tab) and 27 (Esc)
// through and answers a typed "A" (65) with 0.
constexpr int kEnter = 13;
constexpr int kNothing = 1;
constexpr int kCancel = 0;

// Selecting the text lets the next keystroke replace it, so a refused entry can simply be typed
// over.
void selectAll(QLineEdit* box)
{
    box->setFocus();
    box->selectAll();
}

} // namespace

frmUserEntry::frmUserEntry(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUserEntry"));
    setWindowTitle(QStringLiteral("User Entry"));

    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Label3 = label("Label3", "User ID");
    txtUserID = box("txtUserID");
    QFont bold = txtUserID->font();
    bold.setBold(true);
    txtUserID->setFont(bold);
    // A new user's id is proposed, not chosen, so the box stays disabled until Edit is clicked.
    txtUserID->setEnabled(false);
    Label7 = label("Label7", "User Name");
    txtUserName = box("txtUserName");
    ui::feedsColumn(txtUserName, QStringLiteral("Users"), QStringLiteral("uName"));
    Label5 = label("Label5", "Password");
    txtPassword = box("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    Label6 = label("Label6", " Confirm Password");
    txtCPassword = box("txtCPassword");
    txtCPassword->setEchoMode(QLineEdit::Password);
    Label8 = label("Label8", "User Type");
    cmbType = new ui::LookupCombo(this);
    // The type is stored by its name: the name is the entry's id.
    cmbType->setSource(modMain::gcnMain(), user_types::namesQuery(), 0, 0);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    // Editable only so that a user's type shows even when it is no longer listed;
    // the text itself is never typed.
    cmbType->setEditable(true);
    cmbType->lineEdit()->setReadOnly(true);
    cmbType->setInsertPolicy(QComboBox::NoInsert);

    Picture2 = new QFrame(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFrameShape(QFrame::StyledPanel);
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setStyleHint(QFont::Serif);
    serif.setPointSizeF(font().pointSizeF() * 1.15);
    // The position of a caption is the index that Label4_Click switches on, so both must change
    // together.
    const char* captions[3] = {"Save", "Cancel", "Edit"};
    auto* links = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Label4[i] = new ui::ClickLabel(QString::fromLatin1(captions[i]), Picture2);
        Label4[i]->setObjectName(QStringLiteral("Label4_%1").arg(i));
        Label4[i]->setFont(serif);
        Label4[i]->setStyleSheet(QStringLiteral("color: blue"));
        connect(Label4[i], &ui::ClickLabel::clicked, this, [this, i] { Label4_Click(i); });
        links->addWidget(Label4[i]);
    }
    Label1 = new QLabel(QStringLiteral("Click on Save to Save"), Picture2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Click Cancel  to Close"), Picture2);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* panel = new QVBoxLayout(Picture2);
    panel->addLayout(links);
    panel->addWidget(Label1);
    panel->addWidget(Label2);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(ui::standardIcon(style(), QStyle::SP_DialogApplyButton).pixmap(40, 40));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* grid = new QGridLayout;
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(txtUserID, 0, 1);
    grid->addWidget(Label7, 1, 0);
    grid->addWidget(txtUserName, 1, 1);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(txtPassword, 2, 1);
    grid->addWidget(Label6, 3, 0);
    grid->addWidget(txtCPassword, 3, 1);
    grid->addWidget(Label8, 4, 0);
    grid->addWidget(cmbType, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Picture2);
    layout->addStretch();

    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, txtCPassword);
    setTabOrder(txtCPassword, cmbType);

    // Enter moves on as Tab does, while other keys pass unchanged. The name and the password box
    // share this filter; the confirmation has its own, which names the type box as the target.
    auto enterToTab = [](int key) {
        if (key != kEnter)
            return key;
        modMain::EnterToTab(key);
        return kNothing;
    };
    ui::attachKeyFilter(txtUserName, enterToTab);
    ui::attachKeyFilter(txtPassword, enterToTab);
    ui::attachKeyFilter(txtCPassword, [this](int key) {
        modMain::EnterToFocus(key, cmbType);
        return key;
    });
    // A type is picked from the list, never typed.
    ui::attachKeyFilter(cmbType, [](int key) { return key == 9 || key == 27 ? key : kCancel; });
    // Enter in the id box loads the user. The box takes keys only in edit mode, being disabled
    // otherwise.
    ui::attachKeyFilter(txtUserID, [this](int key) {
        if (key != kEnter)
            return key;
        txtUserID_KeyPress();
        return kNothing;
    });

    // Starts with no type shown, so that Checked() asks for one instead of letting a first entry
    // slip in unnoticed.
    cmbType->setEditText(QString());
}

void frmUserEntry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window can be shown many times, but the set-up below must run once: a second connection
    // would refresh the window twice on each switch.
    if (m_activationWatched)
        return;
    m_activationWatched = true;
    Form_Activate();
    // Inside the main window the window is brought up to date whenever the user
    // switches to it from another child window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
        // The last active window is kept in shared storage because it must outlive this method and
        // be updated by the lambda. It starts as this window, which was just brought up to date.
        auto lastActive = std::make_shared<QMdiSubWindow*>(sub);
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub, lastActive](QMdiSubWindow* active) {
            // Qt reports null when no child window is active, for instance when the whole program
            // loses the focus. Skipping it keeps the last window: this one, null, this one again
            // brings no refresh, while this one, another, this one does.
            if (!active)
                return;
            if (active == sub && *lastActive != sub)
                Form_Activate();
            *lastActive = active;
        });
    }
}

// A failure to read the next id is shown, and the types are loaded all the same.
void frmUserEntry::Form_Activate()
{
    txtUserName->setFocus();
    try {
        NextUserId();
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
    }
    LoadUserTypes();
}

void frmUserEntry::LoadUserTypes()
{
    // Must be read before the entries are cleared. With a removed type "CLERK" showing, the refill
    // no longer finds it and the index becomes -1, yet the text is put back and "CLERK" stays
    // visible.
    const QString shown = cmbType->currentText();
    const QSignalBlocker quiet(cmbType);
    cmbType->clearEntries();
    try {
        cmbType->refill();
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
    }
    // Reading the list again keeps the type already chosen.
    cmbType->setCurrentIndex(int(cmbType->findText(shown, Qt::MatchExactly)));
    // Comes after setCurrentIndex, which rewrites the edit line of an editable combo and blanks it
    // for index -1.
    cmbType->setEditText(shown);
}

// May throw; both callers catch the failure themselves so that their remaining steps still run.
void frmUserEntry::NextUserId()
{
    txtUserID->setText(QString::number(UserAccount::nextId(modMain::gcnMain())));
}

// Text that cannot be read as an id becomes -1. The lookup then finds no user, and a save while
// editing ends as NoSuchUser.
int frmUserEntry::typedId() const
{
    return ui::typedIdOf(txtUserID->text()).value_or(-1);
}

void frmUserEntry::Label4_Click(int index)
{
    switch (index) {
    case 0: Save(); break;
    case 1: close(); break;
    case 2: EnterEditMode(); break;
    default: break;
    }
}

// Only prepares the choice of a user: the other boxes keep their contents until Enter in the id
// box loads a row.
void frmUserEntry::EnterEditMode()
{
    txtUserID->setEnabled(true);
    selectAll(txtUserID);
    m_editing = true;
}

// An unknown id leaves the other boxes untouched and selects the id for retyping.
void frmUserEntry::txtUserID_KeyPress()
{
    try {
        const std::optional<UserAccount> user = UserAccount::findById(modMain::gcnMain(), typedId());
        if (!user) {
            MsgBox(QStringLiteral("User Not Found"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("User"));
            selectAll(txtUserID);
            return;
        }
        txtUserName->setText(user->uName);
        // Only a hash of the password is kept: it cannot be shown, a new one is typed.
        txtPassword->clear();
        // Trimmed because the list holds trimmed names and the search is exact. A type no longer
        // listed gives index -1, and the text set afterwards still shows it; a user without a type
        // gets an empty box.
        const QString type = user->type.trimmed();
        cmbType->setCurrentIndex(int(cmbType->findText(type, Qt::MatchExactly)));
        cmbType->setEditText(type);
        txtUserName->setFocus();
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
    }
}

// Stops at the first problem, so one message appears at a time. The four empty-box checks come
// first and put the focus on the box concerned; the comparison and the length check can then count
// on both passwords being filled.
bool frmUserEntry::Checked()
{
    const QString title = QStringLiteral("User");
    if (cmbType->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Select UserType"));
        cmbType->setFocus();
        return false;
    }
    if (txtUserName->text().isEmpty()) {
        MsgBox(QStringLiteral("Enter UserName"), MsgButtons::Ok, MsgIcon::Information, title);
        txtUserName->setFocus();
        return false;
    }
    if (txtPassword->text().isEmpty()) {
        MsgBox(QStringLiteral("Enter Password"), MsgButtons::Ok, MsgIcon::Information, title);
        txtPassword->setFocus();
        return false;
    }
    if (txtCPassword->text().isEmpty()) {
        MsgBox(QStringLiteral("Retype Password"), MsgButtons::Ok, MsgIcon::Information, title);
        txtCPassword->setFocus();
        return false;
    }
    if (txtPassword->text().trimmed() != txtCPassword->text().trimmed()) {
        MsgBox(QStringLiteral("Passsword Mismatch"), MsgButtons::Ok, MsgIcon::Information, title);
        return false;
    }
    // Counts the characters as typed, blanks included: ten pass, eleven are refused.
    if (txtPassword->text().size() > 10 || txtCPassword->text().size() > 10) {
        MsgBox(QStringLiteral("Length should be 10 Characters"));
        return false;
    }
    return true;
}

// Copies the boxes first, then saves, then reports. The window is emptied only after a stored row;
// after a refusal or a failure the entry and the mode stay, so the user can correct it and save
// again.
void frmUserEntry::Save()
{
    if (!Checked())
        return;
    // The confirmation, exactly as typed, is the password sign-in will expect.
    const QString plain = txtCPassword->text();
    const QString name = txtUserName->text();
    const QString type = cmbType->currentText();
    // For a new user this is the proposed id, and the row may be stored under another one; when
    // editing, it names the row to rewrite.
    const int id = typedId();
    using Outcome = UserAccount::SaveOutcome;
    Outcome outcome = Outcome::NoSuchUser;
    try {
        // No message is shown while the name check and the write run.
        outcome = UserAccount::save(modMain::gcnMain(), id, name, plain, type, m_editing);
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
        return;
    }
    switch (outcome) {
    case Outcome::NameTaken:
        MsgBox(QStringLiteral("User already exists!"), MsgButtons::Ok, MsgIcon::Information,
               m_editing ? QStringLiteral("Update User") : QStringLiteral("New User"));
        selectAll(txtUserName);
        return;
    // Reached when editing, for an id without a row or one that could not be read. A taken name is
    // reported before this, as save() checks the name first.
    case Outcome::NoSuchUser:
        MsgBox(QStringLiteral("User Not Found"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Update User"));
        selectAll(txtUserID);
        return;
    case Outcome::Updated:
        MsgBox(QStringLiteral("User Updated"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Update User"));
        break;
    case Outcome::Created:
        MsgBox(QStringLiteral("User Created"), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("New User"));
        break;
    }
    readyForNextUser();
}

// Brings the window back to its opening state. The boxes are emptied even when the next id cannot
// be read, so that the stored user's password does not remain in them.
void frmUserEntry::readyForNextUser()
{
    txtUserName->setFocus();
    try {
        NextUserId();
    } catch (const std::exception& error) {
        modMain::ShowFailure(error);
    }
    txtCPassword->clear();
    txtPassword->clear();
    txtUserName->clear();
    // Both calls are needed: the index drops the chosen entry, and the text drops a type that was
    // shown without being listed.
    cmbType->setCurrentIndex(-1);
    cmbType->setEditText(QString());
    // The flag and the disabled id box go together: with the flag left on, the next Save would
    // rewrite a row instead of adding one.
    m_editing = false;
    txtUserID->setEnabled(false);
}

} // namespace shell

#include "moc_users_window.cpp"
