/*
 * Builds report paths under the program folder and starts report previews, turning exceptions from
 * the set-up or the run into a message and a null result.
 */
#include "shell/report_launch.h"

#include "platform/report/report_control.h"
#include "platform/report/report_error.h"
#include "platform/ui/failure.h"
#include "platform/ui/message_box.h"
#include "shell/mod_main.h"
#include "shell/preview_parent_window.h"

namespace shell {

QString reportFilePath(const QString& literal)
{
    QString folder = modMain::programFolder();
    // The literal brings its own leading backslash, so separators at the folder's end go first:
    // "C:\App\" and "\Reports\a.rpt" give "C:\App\Reports\a.rpt".
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder + literal;
}

report::ReportPreview* launchReport(report::ReportControl& control, const QString& failureTitle)
{
    try {
        control.setDataSource(modMain::gsDsn);
        control.setWindowState(report::ReportControl::WindowState::Maximised);
        control.setWindowParent(previewWindow());
        return control.run();
    } catch (const report::ReportError& error) {
        ui::MsgBox(error.description(), ui::MsgButtons::Ok, ui::MsgIcon::Critical, failureTitle);
    } catch (const std::exception& error) {
        ui::showFailure(error, failureTitle, ui::MsgIcon::Critical);
    }
    return nullptr;
}

} // namespace shell
