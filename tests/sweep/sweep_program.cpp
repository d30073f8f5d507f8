/*
 * Lists the windows a sweep visits, turns them into test rows, and opens and closes them around
 * one signed-in main window. A test calls signedInProgram first, addEveryTargetRows in its data
 * function and openTarget in the test that owns those rows, because openTarget fetches their
 * columns by name. closeEverything then leaves the main window alone for the next row.
 */
#include "sweep/sweep_program.h"

#include "platform/ui/window_registry.h"
#include "shell/main_window.h"
#include "support/sign_in_fixture.h"
#include "support/test_support.h"
#include "sweep/sweep_school.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTest>

namespace sweep {

namespace {

// Windows the program opens only from another window, with what that window
// gives them; opened bare they have nothing to show. (The grid window stands
// on its own: it shows its grid opened bare.)
const QSet<QString>& openedByOthers()
{
    static const QSet<QString> names{QStringLiteral("frmLov")};
    return names;
}

} // namespace

QList<Target> everyTarget()
{
    QList<Target> targets;
    QSet<QString> seen;
    for (const shell::MenuItemDef& item : shell::menuTree()) {
        if (item.action != shell::MenuAction::OpenWindow || !item.target)
            continue;
        const QString name = QString::fromLatin1(item.target);
        // A window found under two menu items is listed once, with the mode and caption of the
        // first.
        if (seen.contains(name))
            continue;
        seen.insert(name);
        QString caption = QString::fromLatin1(item.caption);
        caption.remove(QLatin1Char('&'));
        targets.append({name, item.mode, caption});
    }
    // Registered windows come after the menu's, so a name in both keeps its menu caption; the
    // others use their name as caption.
    for (const QString& name : ui::WindowRegistry::instance().knownNames())
        if (!seen.contains(name) && ui::WindowRegistry::instance().isBuilt(name) && !openedByOthers().contains(name)) {
            seen.insert(name);
            targets.append({name, shell::ShowMode::Modeless, name});
        }
    return targets;
}

void addEveryTargetRows()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    for (const Target& target : everyTarget())
        QTest::newRow(qPrintable(target.window)) << target.window << int(target.mode) << target.caption;
}

QWidget* openTarget(shell::mdiORVIK& main)
{
    QFETCH(QString, window);
    QFETCH(int, mode);
    QFETCH(QString, caption);
    return main.openWindow(window, shell::ShowMode(mode), false, caption);
}

std::unique_ptr<shell::mdiORVIK> signedInProgram()
{
    openSmallSchool();
    testsupport::addUser(900, QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("ADMIN"));
    auto main = std::make_unique<shell::mdiORVIK>();
    main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    main->show();
    if (!QTest::qWaitForWindowExposed(main.get()))
        return nullptr;
    testsupport::MessageLog log;
    testsupport::signIn(QStringLiteral("admin"), QStringLiteral("a"), QStringLiteral("2021-2022"));
    closeEverything(*main);
    return main;
}

void settle()
{
    // Laying out one widget can post layout requests for others, so a single pass may leave nested
    // layouts unfinished.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    QCoreApplication::processEvents();
}

void closeEverything(shell::mdiORVIK& main)
{
    testsupport::MessageLog log;
    main.CloseAllWindows();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &main && window->isVisible())
            window->close();
    // processEvents alone may leave deleteLater requests pending, so they are sent by name;
    // otherwise closed windows could live on into the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace sweep
