#pragma once

#include "shell/menu_tree.h"

#include <QList>
#include <QString>

#include <memory>

namespace shell {
class mdiORVIK;
}

namespace sweep {

// A window the sweeps open: by a menu item (its caption, how it is shown),
// or by its registered name alone.
struct Target {
    QString window;
    shell::ShowMode mode;
    QString caption;
};

// Every window a menu item opens, then every other registered window that
// opens without another window giving it what to show.
QList<Target> everyTarget();
// A test's rows, one for each of everyTarget(): window, mode and caption.
void addEveryTargetRows();
// Opens the window of a row as its menu item would; null when it did not open.
QWidget* openTarget(shell::mdiORVIK& main);

// The program as an office uses it: the main window at the size of the
// screen, the small school's administrator signed in to its second year.
std::unique_ptr<shell::mdiORVIK> signedInProgram();

// Processes what opening or changing a window left to do.
void settle();

// Closes every window but the main one.
void closeEverything(shell::mdiORVIK& main);

} // namespace sweep
