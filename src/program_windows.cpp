/*
 * Sets up the input behaviour shared by the windows, then fills the window registry from the
 * subsystems. Registering stores factories and builds no window: a widget is made when its name is
 * first asked for. A subsystem whose call is absent here leaves its names without a factory, even
 * where a menu shows them.
 */
#include "program_windows.h"

#include "platform/ui/date_typing.h"
#include "platform/ui/open_editor_commit.h"

#include "academic/windows.h"
#include "achievements/windows.h"
#include "admission/windows.h"
#include "assessment/windows.h"
#include "attendance/windows.h"
#include "code_tables/windows.h"
#include "fees/windows.h"
#include "kitchen/windows.h"
#include "lesson_plans/windows.h"
#include "library/windows.h"
#include "medical/windows.h"
#include "purchasing/windows.h"
#include "report_cards/windows.h"
#include "school_year/windows.h"
#include "shell/window_names.h"
#include "shell/windows.h"
#include "sick_bay/windows.h"
#include "staff/windows.h"
#include "stock/windows.h"
#include "stores/windows.h"
#include "student_reports/windows.h"
#include "students/windows.h"
#include "timetable/windows.h"
#include "transport/windows.h"
#include "vehicles/windows.h"

void registerProgramWindows()
{
    // In every window a button press first commits a grid's open cell editor.
    ui::commitCellEditorsBeforeButtons();
    // Every window's date boxes take dates typed with their separators.
    ui::acceptTypedDates();
    // A declared name is known but has no factory yet. If no later call registers it, isKnown
    // gives true, isBuilt gives false and instanceOf returns nullptr.
    shell::declareWindows();
    // Names must differ across the subsystems: registering one a second time replaces the earlier
    // factory without any report.
    shell::registerWindows();
    school_year::registerWindows();
    code_tables::registerWindows();
    academic::registerWindows();
    students::registerWindows();
    assessment::registerWindows();
    admission::registerWindows();
    staff::registerWindows();
    attendance::registerWindows();
    report_cards::registerWindows();
    library::registerWindows();
    fees::registerWindows();
    timetable::registerWindows();
    lesson_plans::registerWindows();
    achievements::registerWindows();
    medical::registerWindows();
    sick_bay::registerWindows();
    stores::registerWindows();
    purchasing::registerWindows();
    stock::registerWindows();
    kitchen::registerWindows();
    vehicles::registerWindows();
    transport::registerWindows();
    student_reports::registerWindows();
}
