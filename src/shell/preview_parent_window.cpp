/*
 * Builds the window that hosts report previews and fetches its shared instance, through the main
 * window when there is one.
 */
#include "shell/preview_parent_window.h"

#include "platform/ui/window_registry.h"
#include "shell/main_window.h"

#include <QMdiArea>

namespace shell {

report::PreviewHost* newPreviewWindow()
{
    auto* window = new report::PreviewHost;
    window->setWindowTitle(QString());
    window->setPreferredSize([]() -> QSize {
        // As large as the main window's inner area, less a small border.
        if (mdiORVIK* main = mdiORVIK::instance())
            return main->mdiArea()->viewport()->size() - QSize(13, 13);
        return {800, 600};
    });
    return window;
}

QWidget* previewWindow()
{
    if (mdiORVIK* main = mdiORVIK::instance())
        return main->openWindow(QStringLiteral("frmStmt"));
    // Without a main window the registry is asked directly; its answer may be null, which callers
    // must expect.
    QWidget* window = ui::WindowRegistry::instance().instanceOf(QStringLiteral("frmStmt"));
    if (window)
        window->show();
    return window;
}

} // namespace shell
