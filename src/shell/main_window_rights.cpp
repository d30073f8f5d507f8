// The main window's menu items as the signed-in user's rights allow them.
#include "shell/main_window.h"

#include "platform/db/db_error.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/menu_rights.h"
#include "shell/user_account.h"

#include <QAction>

namespace shell {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

// The order of steps matters. Both database reads come before any control is touched. The top
// menus are then shown as a baseline, applyMenuRights hides the listed ones the type lacks, and
// ShowSeparator runs last because it reads the visibility the earlier steps leave behind.
void mdiORVIK::SetUserOptions(const QString& typedUserName)
{
    // A user whose type is missing or null gets none of the governed items.
    const std::optional<UserAccount> user = UserAccount::findByName(modMain::gcnMain(), typedUserName);
    QString type;
    if (user && !user->typeIsNull)
        type = user->type;
    const MenuRights rights = MenuRights::of(modMain::gcnMain(), type);

    menuControl(QStringLiteral("mnuSetup"))->setVisible(true);
    menuControl(QStringLiteral("mnuLogin"))->setEnabled(false);
    menuControl(QStringLiteral("mnuLogoff"))->setEnabled(true);
    for (const char* name : {"mnuAccounts", "mnuReports", "mnuSetupFeeType", "mnuVhcl", "mnuSetupLibrary",
                             "mnuItemsetup", "mnuStud", "mnuActFeeReceipt", "mnuItemsAc", "mnuActLibrary",
                             "mnuVehicle", "mnuAKitchen"})
        menuControl(QString::fromLatin1(name))->setVisible(true);

    // Surrounding blanks are dropped but case counts: " admin " enables these five items, "Admin"
    // does not. The name only greys them; if the menu table lists them, applyMenuRights still
    // decides whether they are seen.
    const bool isAdmin = typedUserName.trimmed() == QLatin1String("admin");
    for (const char* name : {"mnuNewUser", "mnuUser", "mnuOrphanRows", "mnuSchoolinfo", "mnuAcademicYear"})
        menuControl(QString::fromLatin1(name))->setEnabled(isAdmin);

    applyMenuRights(rights.listed, rights.granted);
    ShowSeparator();
}

// Applies a type's rights without the baseline of SetUserOptions, and leaves the separators as
// they are.
void mdiORVIK::ShowMenu(const QString& userType)
{
    const MenuRights rights = MenuRights::of(modMain::gcnMain(), userType);
    applyMenuRights(rights.listed, rights.granted);
}

void mdiORVIK::applyMenuRights(const QSet<QString>& listed, const QSet<QString>& granted)
{
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        const QString key = menuNameKey(it.key());
        // A name absent from the menu table is not governed, so its controls keep the visibility
        // they had.
        if (!listed.contains(key))
            continue;
        const bool show = granted.contains(key);
        // One name can stand for several controls, as mnuWin does in the menu tree, and they
        // change together.
        for (QAction* control : it.value())
            control->setVisible(show);
    }
    // A toolbar button is usable exactly when the governed item it stands for is.
    for (QAction* button : m_toolBar->actions()) {
        const QString key = menuNameKey(button->property(kToolBarMenuItem).toString());
        if (!key.isEmpty() && listed.contains(key))
            button->setEnabled(granted.contains(key));
    }
}

void mdiORVIK::ShowSeparator()
{
    // A name without a control counts as hidden. The flag read is the action's own, so an item
    // inside a hidden menu can still count as visible.
    auto visible = [this](const char* name) {
        QAction* control = menuControl(QString::fromLatin1(name));
        return control && control->isVisible();
    };
    auto anyVisible = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (visible(name))
                return true;
        return false;
    };
    // With mnuSetupFeeType visible, a single visible item such as mnuTerms is enough to show this
    // separator; with mnuSetupFeeType hidden it goes, whatever the others are.
    menuControl(QStringLiteral("mnuSetupSP2"))
        ->setVisible(visible("mnuSetupFeeType")
                     && anyVisible({"mnuGroups", "mnuSetupClass", "mnuSetupDivsion", "mnuClassDivision",
                                    "mnuSetupSubject", "mnuSetupClassSub", "mnuClassPeriod", "mnuSubjectTeachers",
                                    "mnuClassTeacher", "mnuTerms", "mnuExamTypes", "mnuTimeTable"}));
    menuControl(QStringLiteral("mnuActSP1"))
        ->setVisible(visible("mnuActMarkSheet")
                     && anyVisible({"mnuEnq", "mnuActAdmn", "mnuMedicalRecord", "mnuActPromotion", "mnuActTrans",
                                    "mnuProficiency", "mnuAttendance", "mnuChangeAdmno"}));
}

void mdiORVIK::LogOffUser()
{
    if (MsgBox(QStringLiteral("This will close current user session. Are you sure?"), MsgButtons::YesNo,
               MsgIcon::Information, QStringLiteral("User Log Off"))
        != MsgAnswer::Yes)
        return;
    // The next user must not find the windows of this one. Each closes as on
    // quitting; one that keeps a pending change open leaves the session as it is.
    if (!closeSessionWindows())
        return;
    QAction* login = menuControl(QStringLiteral("mnuLogin"));
    login->setVisible(true);
    login->setEnabled(true);
    // Login is already enabled here, so a failed rights query still leaves it available. ShowMenu
    // reads before it changes anything, so the menus then stay as they were.
    try {
        // The text is passed as a user type, so listed items stay visible only where the tables
        // grant them to that type.
        ShowMenu(QStringLiteral("Log Off Status"));
    } catch (const db::DbError& error) {
        ui::showFailure(error, QString(), MsgIcon::None);
    }
}

} // namespace shell
