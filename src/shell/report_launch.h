#pragma once

#include "platform/report/report_fwd.h"

#include <QString>

namespace shell {

// The full path of a report file from the literal the windows use, such as
// "\Reports\rptHolidays.rpt".
QString reportFilePath(const QString& literal);

// The last steps every printing window takes: the data source, a maximised
// preview inside the preview parent window, and the run. A failure is shown
// with its own description, the critical icon and the given title; then no
// preview opens and nullptr comes back.
report::ReportPreview* launchReport(report::ReportControl& control, const QString& failureTitle);

} // namespace shell
