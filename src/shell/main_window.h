#pragma once

#include "platform/report/report_fwd.h"
#include "shell/menu_tree.h"

#include <QHash>
#include <QSet>
#include <QLabel>
#include <QMainWindow>
#include <functional>
#include <memory>

class QMdiArea;
class QMenu;
class QToolBar;
class QAction;

namespace shell {

// The property of a tool bar button naming the menu item it stands for.
inline constexpr const char* kToolBarMenuItem = "menuItem";

// The program's main window: the MDI frame with the menu tree, the tool bar
// and the status bar. Menu rights are applied here at sign-in and log-off.
class mdiORVIK : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiORVIK(QWidget* parent = nullptr);
    ~mdiORVIK() override;

    static mdiORVIK* instance();

    QMdiArea* mdiArea() const { return m_mdiArea; }

    // Every menu control of the given name (the five Window items share one).
    QList<QAction*> menuControls(const QString& name) const;
    QAction* menuControl(const QString& name) const;
    QStringList menuControlNames() const;
    // The context menus other windows show at the mouse pointer.
    QMenu* popupMenu(const QString& name) const;

    // Rights: shows the menus of the signed-in user (typedUserName as typed at sign-in).
    void SetUserOptions(const QString& typedUserName);
    void ShowMenu(const QString& userType);
    void ShowSeparator();
    void LogOffUser();

    // Opens a window by its registered name in the given way.
    QWidget* openWindow(const QString& windowName, ShowMode mode = ShowMode::Modeless,
                        bool reportFailure = false, const QString& caption = QString());
    // Closes every open window through its own close path; false when one of
    // them stayed open (a window with a change pending keeps itself open).
    bool CloseAllWindows();

    // A command of a context menu item, provided by the window that shows it.
    void setCommandHandler(const QString& controlName, std::function<void()> handler);
    // Runs the click of a menu control as the user's click would.
    void clickMenu(const QString& name, int index = 0);

    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString& text);

    QToolBar* toolBar() const { return m_toolBar; }
    void tbrORVIK_ButtonClick(int buttonIndex);

    // Prints the student listings of the Reports menu.
    const std::unique_ptr<report::ReportControl> rptGeneral;

    // Shows the main window after a sign-in: the year goes into the status bar.
    void MDIForm_Activate();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyMenuRights(const QSet<QString>& listed, const QSet<QString>& granted);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void menuClicked(const MenuItemDef& item, int index);
    void runCommand(const QString& name, int index, const QString& caption);
    void mnuWin_Click(int index);
    void notAvailable(const QString& caption);
    void refreshWindowList();
    void startAccounts();
    void printStudentListing(const QString& reportLiteral);
    void printSetup();
    void login();
    // The windows a signed-in user opened, those standing outside the frame
    // (report previews) included; false when one of them stayed open.
    bool closeSessionWindows();

    QMdiArea* m_mdiArea = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_panels[5] = {};
    QHash<QString, QList<QAction*>> m_controls;
    QStringList m_controlOrder;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, std::function<void()>> m_commands;
    QList<QAction*> m_windowListActions;
    bool m_exiting = false;
};

} // namespace shell
