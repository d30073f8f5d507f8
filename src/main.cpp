/*
 * Starts the program: the registrations are all made before shell::Main runs, and the event loop
 * begins only if that succeeds.
 */
#include "platform/ui/message_box.h"
#include "program_code_references.h"
#include "program_procedures.h"
#include "program_windows.h"
#include "shell/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halverin"));
    ui::setApplicationTitle(QStringLiteral("Halverin"));
    registerProgramProcedures();
    registerProgramCodeReferences();
    listRowsNamingNothingAtUpgrades();
    registerProgramWindows();
    if (!shell::Main())
        return 1;
    // Blocks until the event loop ends, so shell::End runs only after a successful start.
    const int code = QApplication::exec();
    shell::End();
    return code;
}
