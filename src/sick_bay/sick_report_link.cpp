/*
 * Finds the open sick report window by its registered name and runs the caller's function on it,
 * with any failure shown instead of thrown.
 */
#include "sick_bay/sick_report_link.h"

#include "platform/ui/failure.h"
#include "platform/ui/window_link.h"

namespace sick_bay {

void withSickReport(void (*call)(SickReportLink&))
{
    ui::runShowingFailure(
        [call] {
            if (SickReportLink* report = ui::openLink<SickReportLink>(QStringLiteral("frmSickReport")))
                call(*report);
        },
        QStringLiteral("SICK REPORT"), ui::MsgIcon::Critical);
}

} // namespace sick_bay
