#pragma once

#include "quiet_messages.h"

#include "platform/report/report_preview.h"

#include <QLatin1String>
#include <QString>
#include <benchmark/benchmark.h>

namespace bench {

// Each iteration opens the window and counts the entries of the list that
// `listOf` picks from it; the run fails when a message was shown or the list
// came up empty. `what` names the entries ("classes", "terms"); `args` are
// what the window is made with (a settings value), if anything.
template <class Window, class ListOf, class... Args>
void measureWindowOpen(benchmark::State& state, ListOf listOf, const char* what, const Args&... args)
{
    QuietMessages messages;
    int listed = 0;
    for (auto _ : state) {
        Window window(args...);
        listed = listOf(window)->count();
    }
    if (!messages.last.isEmpty() || listed == 0)
        state.SkipWithError(qPrintable(QStringLiteral("%1 %2 listed: ").arg(listed).arg(QLatin1String(what)) + messages.last));
}

// True when the window's set-up succeeded; otherwise the run is skipped with
// the reason, and false.
inline bool setUpOrSkip(benchmark::State& state, bool succeeded, const char* reason)
{
    if (!succeeded)
        state.SkipWithError(reason);
    return succeeded;
}

// Takes the preview an iteration made: its page count into `pages`, then
// deletes it. False, with the run skipped, when no preview came or a message
// was shown.
inline bool takePreviewPages(benchmark::State& state, const QuietMessages& messages, report::ReportPreview* preview,
                             int& pages)
{
    if (!preview || !messages.last.isEmpty()) {
        state.SkipWithError(messages.last.isEmpty() ? "no preview" : qPrintable(messages.last));
        delete preview;
        return false;
    }
    pages = preview->pageCount();
    delete preview;
    return true;
}

} // namespace bench
