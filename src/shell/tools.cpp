#include "shell/tools.h"

#include "platform/ui/message_box.h"

#include <QProcess>
#include <QStandardPaths>

namespace Tools {

void OpenCalculator()
{
    // The desktop's own calculator, whichever of the usual ones is installed.
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return;
    }
    ui::MsgBox(QStringLiteral("No calculator program could be started on this computer."), ui::MsgButtons::Ok,
               ui::MsgIcon::Information);
}

} // namespace Tools
