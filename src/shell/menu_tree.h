#pragma once

#include <QString>
#include <vector>

namespace shell {

enum class MenuAction {
    Submenu,    // a top menu or an item that holds further items
    NoAction,   // clicking does nothing
    NoHandler,  // has no click handler at all
    OpenWindow, // shows the window named in `target`
    Command,    // runs the main window's command of the same control name
};

enum class ShowMode {
    Modeless,       // a child window inside the main window
    ModelessNormal, // the same, restored to normal size
    Modal,          // a modal dialog
    ModalOwned,     // a modal dialog owned by the main window
};

// One menu control of the main window, in tree order.
struct MenuItemDef {
    int level;           // 0 for a top menu
    const char* caption; // "-" for a separator
    const char* name;    // the control name that the rights tables store
    bool visible;
    bool enabled;
    MenuAction action;
    // OpenWindow: the window opened. Command: the window that gives the
    // command when it is built, built unseen when it has not been yet.
    const char* target = nullptr;
    ShowMode mode = ShowMode::Modeless;
    bool reportsOpenFailure = false; // a failure while showing is reported with its description
};

const std::vector<MenuItemDef>& menuTree();

// The way to a menu item as a user reads it, its menus' captions and its own
// without their access keys or closing dots, joined by ", " ("Setup, Level"),
// for the messages that send the user there; empty for an unknown control name.
QString menuPath(const char* controlName);

// Every window the menu tree or other windows name.
QStringList knownWindowNames();

} // namespace shell
