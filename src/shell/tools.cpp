#include "shell/tools.h"

#include "platform/ui/message_box.h"
#include "shell/mod_main.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace Tools {

namespace {

QPointer<QProcess> g_calculator;

bool running()
{
    return g_calculator && g_calculator->state() != QProcess::NotRunning;
}

} // namespace

qint64 calculatorProcessId()
{
    return running() ? g_calculator->processId() : 0;
}

void OpenCalculator()
{
    // Qt cannot bring another program's window to the front on every desktop,
    // so a calculator that still runs is left as it is rather than doubled.
    if (running())
        return;

    QString program;
    QStringList arguments;
    const QString configured = modMain::gsCalculator.trimmed();
    if (!configured.isEmpty()) {
        arguments = QProcess::splitCommand(configured);
        const QString name = arguments.isEmpty() ? configured : arguments.takeFirst();
        program = QStandardPaths::findExecutable(name);
        if (program.isEmpty()) {
            ui::inform(QStringLiteral("The calculator \"%1\" named in database.ini cannot be found on this computer.")
                     .arg(name));
            return;
        }
    } else {
        for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
            program = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!program.isEmpty())
                break;
        }
        if (program.isEmpty()) {
            ui::inform(QStringLiteral("No calculator program is installed on this computer."));
            return;
        }
    }

    // Never parented nor deleted while it runs: like one started from the desktop,
    // the calculator stays open when this program ends.
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        ui::inform(QStringLiteral("The calculator \"%1\" cannot be started: %2").arg(program, process->errorString()));
        delete process;
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    g_calculator = process;
}

} // namespace Tools
