/*
 * Builds the MDI frame from the table menuTree() and turns menu clicks, tool bar clicks and close
 * events into windows, commands and prints. A menu click reaches menuClicked, which opens a
 * registered window through openWindow or passes the item's name to runCommand; there the built-in
 * names are tried first and the handlers given to setCommandHandler last. openWindow takes windows
 * from ui::WindowRegistry and shows them as modal dialogs or inside m_mdiArea, so CloseAllWindows
 * walks both the area and the registry. The flag m_exiting is shared by the Exit command and
 * closeEvent: once it is set, the frame closes without asking.
 */
#include "shell/main_window.h"

#include "platform/db/database.h"
#include "platform/report/report_control.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/window_registry.h"
#include "shell/mod_main.h"
#include "shell/payroll_copy.h"
#include "shell/print_setup.h"
#include "shell/report_launch.h"
#include "shell/sign_in_window.h"
#include "shell/tools.h"
#include "platform/ui/standard_icon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace shell {

using ui::MsgAnswer;
using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The frame that instance() returns: set at the start of the constructor, null before that and
// after that frame is destroyed.
mdiORVIK* g_instance = nullptr;

// Turns a menu caption into text fit for a message: "Save && &Close..." becomes "Save & Close".
QString plainCaption(const char* caption)
{
    QString text = QString::fromLatin1(caption);
    // A doubled ampersand stands for a real one, so it is parked as \x01 before the single
    // mnemonic marks are removed, and put back afterwards. Removing the marks first would lose it.
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

mdiORVIK::mdiORVIK(QWidget* parent)
    : QMainWindow(parent), rptGeneral(std::make_unique<report::ReportControl>(modMain::gcnMain()))
{
    // Set before the menus and bars are built, so that code reached during the building already
    // finds the frame through instance().
    g_instance = this;
    setObjectName(QStringLiteral("mdiORVIK"));
    setWindowTitle(QStringLiteral("Halverin 1.0"));
    setWindowIcon(ui::standardIcon(style(), QStyle::SP_ComputerIcon));
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    resize(1024, 720);
}

mdiORVIK::~mdiORVIK()
{
    // A frame built later has taken over g_instance, so an older one being destroyed must leave
    // the pointer alone.
    if (g_instance == this)
        g_instance = nullptr;
}

mdiORVIK* mdiORVIK::instance()
{
    return g_instance;
}

void mdiORVIK::buildMenus()
{
    // The bar is filled before it joins the window, which lays itself out once
    // for the whole menu tree rather than again at each menu added. Its style
    // sheet speaks of the bar alone: the menus belong to the window, not to the
    // bar, so that none of them is styled through the sheet as it is made.
    auto* bar = new QMenuBar(this);
    // Narrow item margins: every menu of the administrator fits a 1366-pixel bar, captions whole.
    bar->setStyleSheet(QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 3px; }"));
    // parents[n] is the menu that receives items of level n. A submenu of level 0 fills
    // parents[1], and one of level 1 fills parents[2]. The table must therefore list a submenu
    // before its items, and an item joins the latest submenu one level up. With 8 slots, a submenu
    // may stand at level 6 at the deepest, where it fills parents[7].
    QVector<QMenu*> parents(8, nullptr);
    int windowIndex = 0;
    for (const MenuItemDef& item : menuTree()) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromLatin1(item.caption);
        QAction* control = nullptr;
        if (item.level == 0 && item.action == MenuAction::Submenu) {
            QMenu* menu = new QMenu(caption, this);
            bar->addMenu(menu);
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            parents[1] = menu;
            control = menu->menuAction();
        } else if (item.level == 0) {
            control = bar->addAction(caption);
        } else if (item.action == MenuAction::Submenu) {
            QMenu* menu = parents[item.level]->addMenu(caption);
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            parents[item.level + 1] = menu;
            control = menu->menuAction();
        } else if (qstrcmp(item.caption, "-") == 0) {
            control = parents[item.level]->addSeparator();
        } else {
            control = parents[item.level]->addAction(caption);
        }
        control->setObjectName(name);
        control->setVisible(item.visible);
        control->setEnabled(item.enabled);
        // Tested before m_controls[name] below, because that operator creates the entry. A name
        // shared by several controls so enters the order list once, at its first appearance.
        if (!m_controls.contains(name))
            m_controlOrder << name;
        m_controls[name] << control;

        // The items named mnuWin are told apart by their order in the table: the first gets 0, the
        // second 1, and so on. mnuWin_Click chooses the arrangement by this number, so reordering
        // these items in the table changes what they do.
        const int index = name == QLatin1String("mnuWin") ? windowIndex++ : 0;
        // The handlers keep a reference to the table entry, not a copy, so the entries of
        // menuTree() must live as long as the window. A submenu has no click of its own; if it
        // names a target, that window opens when the submenu is about to drop down.
        if (item.action != MenuAction::Submenu)
            connect(control, &QAction::triggered, this, [this, &item, index] { menuClicked(item, index); });
        else if (item.target && m_menus.contains(name))
            connect(m_menus.value(name), &QMenu::aboutToShow, this, [this, &item] {
                openWindow(QString::fromLatin1(item.target), item.mode, false, plainCaption(item.caption));
            });
    }
    setMenuBar(bar);
    // The list of open windows is rebuilt whenever this menu is about to show, so opening or
    // closing a window needs no update of the menu.
    if (QMenu* windowMenu = m_menus.value(QStringLiteral("mnuWindow")))
        connect(windowMenu, &QMenu::aboutToShow, this, &mdiORVIK::refreshWindowList);
}

void mdiORVIK::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("tbrORVIK"));
    m_toolBar->setObjectName(QStringLiteral("tbrORVIK"));
    m_toolBar->setMovable(false);
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DriveHDIcon, QStyle::SP_ComputerIcon,
                                               QStyle::SP_ArrowForward, QStyle::SP_MessageBoxQuestion};
    for (int i = 0; i < 4; ++i) {
        QAction* button = m_toolBar->addAction(ui::standardIcon(style(), pictures[i]), QString());
        button->setData(i == 1 ? QStringLiteral("CALC") : QString());
        // The menu item the button stands for: the rights govern both alike.
        button->setProperty(kToolBarMenuItem, i == 1 ? QStringLiteral("mnuToolCalc") : QString());
        button->setToolTip(i == 1 ? QStringLiteral("Calculator") : QString());
        // A governed button is off until a sign-in gives the rights that govern it.
        button->setEnabled(button->property(kToolBarMenuItem).toString().isEmpty());
        // The button passes its position, which tbrORVIK_ButtonClick uses as an index into the
        // tool bar's actions. An action or separator inserted ahead of the buttons would shift
        // that match.
        connect(button, &QAction::triggered, this, [this, i] { tbrORVIK_ButtonClick(i); });
    }
}

void mdiORVIK::buildStatusBar()
{
    // The date is read once, while the frame is being built, so gdWorkingDate must be set before
    // then; a later change shows only through setStatusPanelText(5, ...). The second panel stays
    // empty until MDIForm_Activate writes the year.
    const QString texts[5] = {QStringLiteral("For Help press F1"), QString(), QStringLiteral("CAPS"),
                              QStringLiteral("NUM"), modMain::gdWorkingDate.toString(QStringLiteral("dd/MM/yyyy"))};
    for (int i = 0; i < 5; ++i) {
        m_panels[i] = new QLabel(texts[i], this);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setMinimumWidth(i == 0 || i == 1 ? 160 : 60);
        // The | binds tighter than the ?:, so the first two panels are left-aligned and vertically
        // centred and the rest are centred.
        m_panels[i]->setAlignment(i >= 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        // The first panel has stretch 1 and takes the spare width; the others are permanent
        // widgets, kept at the right end, where temporary status messages do not cover them.
        if (i == 0)
            statusBar()->addWidget(m_panels[i], 1);
        else
            statusBar()->addPermanentWidget(m_panels[i]);
    }
}

QList<QAction*> mdiORVIK::menuControls(const QString& name) const
{
    return m_controls.value(name);
}

QAction* mdiORVIK::menuControl(const QString& name) const
{
    // value() gives an empty list for an unknown name and adds nothing to the hash, so the caller
    // gets null. Where several controls share the name, the first in table order is returned.
    const QList<QAction*> controls = m_controls.value(name);
    return controls.isEmpty() ? nullptr : controls.first();
}

QStringList mdiORVIK::menuControlNames() const
{
    return m_controlOrder;
}

QMenu* mdiORVIK::popupMenu(const QString& name) const
{
    return m_menus.value(name);
}

QString mdiORVIK::statusPanelText(int panel) const
{
    // Panels are counted from 1 for callers and from 0 in m_panels: panel 2 is m_panels[1]. A
    // number outside 1 to 5 reads as an empty string, and setStatusPanelText ignores it.
    return panel >= 1 && panel <= 5 ? m_panels[panel - 1]->text() : QString();
}

void mdiORVIK::setStatusPanelText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 5)
        m_panels[panel - 1]->setText(text);
}

void mdiORVIK::MDIForm_Activate()
{
    setStatusPanelText(2, modMain::gsAcademicYear);
}

bool mdiORVIK::event(QEvent* event)
{
    // The year is written again at each activation of the window, so a year changed meanwhile
    // appears when the user comes back to the frame. The event still goes on to QMainWindow, which
    // does its own work with it.
    if (event->type() == QEvent::WindowActivate)
        MDIForm_Activate();
    return QMainWindow::event(event);
}

void mdiORVIK::tbrORVIK_ButtonClick(int buttonIndex)
{
    const QList<QAction*> buttons = m_toolBar->actions();
    // The method is public and can be called without a click, so the range and the enabled state
    // are checked here too; a button switched off by the rights does nothing either way.
    if (buttonIndex < 0 || buttonIndex >= buttons.size() || !buttons.at(buttonIndex)->isEnabled())
        return;
    if (buttons.at(buttonIndex)->data().toString() == QLatin1String("CALC"))
        Tools::OpenCalculator();
}

void mdiORVIK::setCommandHandler(const QString& controlName, std::function<void()> handler)
{
    // A second handler for the same name replaces the first. What the handler captures must stay
    // valid for as long as it is registered, because runCommand calls it at any later click. A
    // name that runCommand handles itself never gets as far as this table.
    m_commands.insert(controlName, std::move(handler));
}

void mdiORVIK::clickMenu(const QString& name, int index)
{
    const QList<QAction*> controls = m_controls.value(name);
    // trigger() takes the same path as a user's click, so an item that has been disabled does
    // nothing. An unknown name gives an empty list and an index past the end is ignored.
    if (index >= 0 && index < controls.size())
        controls.at(index)->trigger();
}

void mdiORVIK::notAvailable(const QString& caption)
{
    MsgBox(QStringLiteral("\"%1\" is not available in this version of the program.").arg(caption), MsgButtons::Ok,
           MsgIcon::Information);
}

void mdiORVIK::menuClicked(const MenuItemDef& item, int index)
{
    switch (item.action) {
    case MenuAction::OpenWindow:
        openWindow(QString::fromLatin1(item.target), item.mode, item.reportsOpenFailure, plainCaption(item.caption));
        break;
    case MenuAction::Command:
        // A command a window gives once it is built: that window is built, unseen, first.
        if (item.target && !m_commands.contains(QString::fromLatin1(item.name))
            && ui::WindowRegistry::instance().isBuilt(QString::fromLatin1(item.target)))
            ui::WindowRegistry::instance().instanceOf(QString::fromLatin1(item.target));
        runCommand(QString::fromLatin1(item.name), index, plainCaption(item.caption));
        break;
    case MenuAction::NoAction:
    case MenuAction::NoHandler:
        // An item of work this program does not do (the payroll's own items among them).
        MsgBox(QStringLiteral("\"%1\" is not part of this program.").arg(plainCaption(item.caption)), MsgButtons::Ok,
               MsgIcon::Information);
        break;
    case MenuAction::Submenu:
        break;
    }
}

void mdiORVIK::runCommand(const QString& name, int index, const QString& caption)
{
    // The built-in names come first, then the registered handlers; a name found in neither ends in
    // the "not available" message.
    if (name == QLatin1String("mnuLogin")) {
        login();
    } else if (name == QLatin1String("mnuLogoff")) {
        LogOffUser();
    } else if (name == QLatin1String("mnuExit")) {
        // Ends the program at once: no question, no window's closing handler.
        m_exiting = true;
        // m_exiting is already set at this point, so a close event that reaches the frame while
        // the program ends is accepted without the question.
        QCoreApplication::exit(0);
    } else if (name == QLatin1String("mnuFilePrnSetup")) {
        printSetup();
    } else if (name == QLatin1String("mnuAccounts")) {
        startAccounts();
    } else if (name == QLatin1String("mnuToolCalc")) {
        Tools::OpenCalculator();
    } else if (name == QLatin1String("mnuUpdateEmployee")) {
        mnuUpdateEmployee_Click();
    } else if (name == QLatin1String("mnuToolBackup")) {
        CloseAllWindows();
        openWindow(QStringLiteral("frmBackup"), ShowMode::Modal, false, caption);
    } else if (name == QLatin1String("mnuWin")) {
        mnuWin_Click(index);
    } else if (name == QLatin1String("mnuHandicaped")) {
        // A named local lives to the end of this branch and so spans the whole print call; an
        // unnamed temporary would be gone before it started.
        ui::BusyPointer busy;
        printStudentListing(QStringLiteral("\\Reports\\rptHandicaped.rpt"));
    } else if (name == QLatin1String("mnuExservice")) {
        printStudentListing(QStringLiteral("\\Reports\\rptExservice.rpt"));
    } else if (auto handler = m_commands.find(name); handler != m_commands.end()) {
        handler.value()();
    } else {
        notAvailable(caption);
    }
}

// The two student listings of the Reports menu print what their report files select.
void mdiORVIK::printStudentListing(const QString& reportLiteral)
{
    // Both listings share the one report control, so the file must be set before each launch, or
    // the previous listing's file would be used.
    rptGeneral->setReportFileName(reportFilePath(reportLiteral));
    launchReport(*rptGeneral, QStringLiteral("GENERAL REPORT"));
}

void mdiORVIK::login()
{
    auto* dialog = new frmloginNew(this);
    // The dialog deletes itself when it closes, so the pointer must not be used after runModal.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    ui::runModal(dialog);
}

void mdiORVIK::printSetup()
{
    PrintSetup(this);
}

void mdiORVIK::startAccounts()
{
    const QString program = QDir(modMain::programFolder()).filePath(QStringLiteral("Brava/tolq.exe"));
    // The started program runs independently and goes on after this one ends. The result tells
    // only whether it could be started.
    if (!QProcess::startDetached(program, {}))
        MsgBox(QStringLiteral("The accounting program %1 could not be started.").arg(QDir::toNativeSeparators(program)),
               MsgButtons::Ok, MsgIcon::Information);
}

// Shows a registered window in the given mode, as a modal dialog or inside the MDI area. Returns
// null when the name is not built, when the registry gives no window, or when a standard exception
// was caught and shown to the user.
QWidget* mdiORVIK::openWindow(const QString& windowName, ShowMode mode, bool reportFailure, const QString& caption)
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    if (!registry.isBuilt(windowName)) {
        notAvailable(caption.isEmpty() ? windowName : caption);
        return nullptr;
    }
    try {
        // Must be asked before instanceOf, which may create the window; afterwards a new window
        // could not be told from one that was already open.
        const bool wasOpen = registry.openInstance(windowName) != nullptr;
        QWidget* window = registry.instanceOf(windowName);
        if (!window)
            return nullptr;
        // The size a window gave itself, kept when its layout asks for less.
        const QSize asked = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
        if (mode == ShowMode::Modal || mode == ShowMode::ModalOwned) {
            auto* dialog = qobject_cast<QDialog*>(window);
            if (!dialog) {
                // A plain widget cannot be run modally by itself, so it is put into a dialog
                // without margins that takes over its title and is deleted on closing.
                dialog = new QDialog(this);
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                dialog->setWindowTitle(window->windowTitle());
                auto* layout = new QVBoxLayout(dialog);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(window);
                // The window closing itself ends the dialog; once the dialog has ended
                // (its close box included) the window goes with it and must not call back.
                const QMetaObject::Connection closing = connect(window, &QObject::destroyed, dialog, &QDialog::accept);
                connect(dialog, &QDialog::finished, dialog, [closing] { QObject::disconnect(closing); });
            } else if (dialog->parentWidget() != this) {
                // The window flags are passed along because setParent with a parent alone resets
                // them, and the dialog would become a child area inside the frame instead of a
                // window of its own.
                dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
            }
            // The remembered size belongs to the window itself. When a wrapper dialog stands
            // around it, an invalid QSize() is passed instead.
            ui::fitToWorkArea(dialog, dialog == window ? asked : QSize());
            ui::centerInClientArea(dialog);
            ui::runModal(dialog);
            return window;
        }
        // A window already in the MDI area has its frame as parent. That frame is reused, so
        // opening the same window again brings it forward rather than adding a second frame.
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        if (!sub) {
            sub = m_mdiArea->addSubWindow(window);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            ui::fitToWorkArea(window, asked);
            // A window that closes itself takes its frame with it.
            connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        }
        // ModelessNormal also brings a minimised or maximised frame back to its normal size; plain
        // show() leaves that state as it is.
        if (mode == ShowMode::ModelessNormal)
            sub->showNormal();
        else
            sub->show();
        window->show();
        // Only a newly opened window is centred; one that was already open keeps the place the
        // user gave it.
        if (!wasOpen)
            ui::centerInClientArea(window);
        m_mdiArea->setActiveSubWindow(sub);
        sub->raise();
        return window;
    } catch (const std::exception& error) {
        // reportFailure decides only how the failure is shown, with a title and the critical icon
        // or with neither. The message appears and null is returned in both cases.
        if (reportFailure)
            ui::showFailure(error, QStringLiteral("HALVERIN"), MsgIcon::Critical);
        else
            ui::showFailure(error, QString(), MsgIcon::None);
        return nullptr;
    }
}

bool mdiORVIK::CloseAllWindows()
{
    bool allClosed = true;
    // close() stands to the left of && so that it is called for every window. With allClosed
    // first, one refusal would stop the remaining windows from being asked at all.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList())
        allClosed = sub->close() && allClosed;
    // A window inside the frame has had its close event through its frame: asked
    // again it would repeat a pending change's message.
    for (QWidget* window : ui::WindowRegistry::instance().openInstances())
        if (window != this && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            allClosed = window->close() && allClosed;
    return allClosed;
}

bool mdiORVIK::closeSessionWindows()
{
    bool allClosed = CloseAllWindows();
    // Run after CloseAllWindows to catch top-level windows that the MDI area and the registry do
    // not hold. The type test leaves out menus, popups and tool tips, and the frame is skipped
    // because closing it would bring up the question whether to quit.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window != this && window->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            allClosed = window->close() && allClosed;
    }
    return allClosed;
}

void mdiORVIK::mnuWin_Click(int index)
{
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    const QSize area = m_mdiArea->viewport()->size();
    // Tiling shares the area among the visible, unminimised windows only. Cases 2 to 4 do not use
    // this list.
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* w : windows)
        if (w->isVisible() && !w->isMinimized())
            shown << w;
    switch (index) {
    case 0: // one above the other, each the full width
    case 1: { // side by side, each the full height
        if (shown.isEmpty())
            return;
        const int n = int(shown.size());
        for (int i = 0; i < n; ++i) {
            // A maximised window is first put back to normal, so that the geometry set next is the
            // one it shows.
            shown[i]->showNormal();
            // The position is multiplied before it is divided, so rounding does not add up from
            // window to window. Three windows in an area 600 high stand at 0, 200 and 400, each
            // 200 high; in one 100 high they stand at 0, 33 and 66, each 33 high, with one pixel
            // left at the bottom.
            if (index == 0)
                shown[i]->setGeometry(0, i * area.height() / n, area.width(), area.height() / n);
            else
                shown[i]->setGeometry(i * area.width() / n, 0, area.width() / n, area.height());
        }
        break;
    }
    case 2:
        m_mdiArea->cascadeSubWindows();
        break;
    case 3: { // minimised windows in a row along the bottom
        int x = 0;
        for (QMdiSubWindow* w : windows) {
            if (!w->isMinimized())
                continue;
            // x grows by the width of each minimised window already placed, so the next one starts
            // where the last one ends.
            w->move(x, area.height() - w->height());
            x += w->width();
        }
        break;
    }
    case 4:
        CloseAllWindows();
        break;
    default:
        break;
    }
}

void mdiORVIK::refreshWindowList()
{
    QMenu* windowMenu = m_menus.value(QStringLiteral("mnuWindow"));
    // Only the entries added by the previous call are removed; the fixed items of the menu stay.
    // removeAction merely detaches an action, so it is deleted as well.
    for (QAction* action : m_windowListActions) {
        windowMenu->removeAction(action);
        action->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    // The separator is kept in the same list as the window entries, so the next call removes it
    // too and no lone separator is left once no window is open.
    m_windowListActions << windowMenu->addSeparator();
    int number = 1;
    for (QMdiSubWindow* sub : windows) {
        // The number carries the mnemonic: the first window reads "&1 Title" and can be picked
        // with the 1 key.
        QAction* action = windowMenu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()));
        action->setCheckable(true);
        action->setChecked(sub == m_mdiArea->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, sub] { m_mdiArea->setActiveSubWindow(sub); });
        m_windowListActions << action;
    }
}

void mdiORVIK::closeEvent(QCloseEvent* event)
{
    // The decision to end has already been taken, by the Exit command or by an earlier Yes, so the
    // question is not put again.
    if (m_exiting) {
        event->accept();
        return;
    }
    if (MsgBox(QStringLiteral("Quit(Y/N)?"), MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Halverin"))
        != MsgAnswer::Yes) {
        event->ignore();
        return;
    }
    // Set before the windows are closed and before quit(), which can itself send the frame another
    // close event; that event then takes the short way out above.
    m_exiting = true;
    CloseAllWindows();
    event->accept();
    QCoreApplication::quit();
}

} // namespace shell

#include "moc_main_window.cpp"
