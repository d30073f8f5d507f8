#include "program_windows.h"

#include "academic/windows.h"
#include "admission/windows.h"
#include "assessment/windows.h"
#include "attendance/windows.h"
#include "code_tables/windows.h"
#include "library/windows.h"
#include "fees/windows.h"
#include "report_cards/windows.h"
#include "school_year/windows.h"
#include "shell/window_names.h"
#include "shell/windows.h"
#include "staff/windows.h"
#include "students/windows.h"

void registerProgramWindows()
{
    shell::declareWindows();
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
}
