#include "academic/windows.h"
#include "admission/windows.h"
#include "assessment/windows.h"
#include "code_tables/windows.h"
#include "platform/ui/message_box.h"
#include "school_year/windows.h"
#include "students/windows.h"
#include "shell/windows.h"
#include "shell/startup.h"
#include "shell/window_names.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halverin"));
    ui::setApplicationTitle(QStringLiteral("Halverin"));
    shell::declareWindows();
    shell::registerWindows();
    school_year::registerWindows();
    code_tables::registerWindows();
    academic::registerWindows();
    students::registerWindows();
    assessment::registerWindows();
    admission::registerWindows();
    if (!shell::Main())
        return 1;
    return QApplication::exec();
}
