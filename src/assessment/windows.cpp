/*
 * Registers a factory for each assessment window under the window's name. Every call of a factory
 * builds a new window. The windows for simple id and text tables share SetupBoundForm and differ
 * only in the settings passed to it, while the others have classes of their own.
 */
#include "assessment/windows.h"

#include "assessment/code_windows.h"
#include "assessment/exam_types_window.h"
#include "assessment/grading_window.h"
#include "assessment/levels_window.h"
#include "assessment/mark_target_window.h"
#include "assessment/reception_master_window.h"
#include "platform/ui/window_registry.h"

namespace assessment {

void registerWindows()
{
    ui::WindowRegistry& registry = ui::WindowRegistry::instance();
    // The settings function is called inside the lambda, so the settings are built with each
    // window and not at registration.
    registry.registerWindow(QStringLiteral("frmExamTypes"), [] { return new SetupBoundForm(examTypesWindow()); });
    registry.registerWindow(QStringLiteral("frmGrading"), [] { return new frmGrading; });
    registry.registerWindow(QStringLiteral("frmLevels"), [] { return new frmLevels; });
    registry.registerWindow(QStringLiteral("frmMarkTarget"), [] { return new frmMarkTarget; });
    registry.registerWindow(QStringLiteral("frmReceptionMstr"), [] { return new frmReceptionMstr; });
    registry.registerWindow(QStringLiteral("frmComments"), [] { return new SetupBoundForm(commentsWindow()); });
    // Opened from the achievements window's discipline and level lists.
    registry.registerWindow(QStringLiteral("frmDiscipline"), [] { return new SetupBoundForm(disciplineWindow()); });
    registry.registerWindow(QStringLiteral("frmDisciplineLevel"), [] { return new SetupBoundForm(disciplineLevelWindow()); });
}

} // namespace assessment
