/*
 * Ties window names to the code that builds them. One call to registerWindows hands the registry a
 * name and a small factory for each library window, and builds no window itself. Each run of a
 * factory makes a new window without a parent.
 */
#include "library/windows.h"

#include "library/book_issue_window.h"
#include "library/book_return_window.h"
#include "library/admission_return_window.h"
#include "library/book_report_window.h"
#include "library/code_table_windows.h"
#include "library/older_issue_window.h"
#include "library/title_window.h"
#include "platform/ui/window_registry.h"

namespace library {

void registerWindows()
{
    auto& registry = ui::WindowRegistry::instance();
    registry.registerWindow(QStringLiteral("frmBookSelect"), [] { return new frmBookSelect; });
    registry.registerWindow(QStringLiteral("frmReturnBook"), [] { return new frmReturnBook; });
    // Authors, publishers and categories share one class, CodeGridForm. Only the settings passed
    // in differ, and they are made afresh each time the factory runs.
    registry.registerWindow(QStringLiteral("frmAuthor"), [] { return new CodeGridForm(authorWindow()); });
    registry.registerWindow(QStringLiteral("frmPublisher"), [] { return new CodeGridForm(publisherWindow()); });
    registry.registerWindow(QStringLiteral("frmBookCategory"), [] { return new CodeGridForm(categoryWindow()); });
    registry.registerWindow(QStringLiteral("frmTitle"), [] { return new frmTitle; });
    // Opened by the book titles window's report button.
    registry.registerWindow(QStringLiteral("frmbookrpt"), [] { return new frmbookrpt; });
    // Opened by no menu item: the older issue window and the return by admission number.
    registry.registerWindow(QStringLiteral("frmBookIssue"), [] { return new frmBookIssue; });
    registry.registerWindow(QStringLiteral("frmBookReturn"), [] { return new frmBookReturn; });
}

} // namespace library
