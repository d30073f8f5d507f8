#pragma once

#include "quiet_messages.h"

#include "platform/report/report_control.h"
#include "platform/report/report_preview.h"
#include "shell/mod_main.h"

#include <benchmark/benchmark.h>

namespace bench {

// Each iteration prints a card through `print`, which is handed a report
// control on the program's connection and returns the preview it opened; the
// preview is closed again. The counter "pages" is the last preview's page
// count. The run fails at the first print without a preview or with a message.
template <class Print>
void measureCardPrint(benchmark::State& state, Print print)
{
    QuietMessages messages;
    int pages = 0;
    for (auto _ : state) {
        report::ReportControl control(modMain::gcnMain());
        report::ReportPreview* preview = print(control);
        if (!preview || !messages.last.isEmpty()) {
            state.SkipWithError(messages.last.isEmpty() ? "no preview" : qPrintable(messages.last));
            delete preview;
            break;
        }
        pages = preview->pageCount();
        delete preview;
    }
    state.counters["pages"] = pages;
}

} // namespace bench
