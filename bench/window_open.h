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

// Runs `measure(window, messages)` on a window made once `open()` has readied
// the school and set up by `choose(window)`; when that fails, the run is
// skipped with `reason` instead.
template <class Window, class Open, class Choose, class Measure>
void measureChosenWindow(benchmark::State& state, Open open, Choose choose, const char* reason, Measure measure)
{
    open();
    QuietMessages messages;
    Window window;
    if (setUpOrSkip(state, choose(window), reason))
        measure(window, messages);
}

// Each iteration shows the next of `count` entries (students) with
// `pick(index)`; the run fails when a message was shown or `shownRows()` is
// not `expected` at the end.
template <class Pick, class ShownRows>
void measurePicks(benchmark::State& state, const QuietMessages& messages, int count, Pick pick, ShownRows shownRows,
                  int expected)
{
    int next = 0;
    for (auto _ : state)
        pick(next++ % count);
    const int rows = shownRows();
    if (!messages.last.isEmpty() || rows != expected)
        state.SkipWithError(qPrintable(QStringLiteral("%1 subjects loaded: ").arg(rows) + messages.last));
}

// Each iteration readies the next of `count` entries (students) untimed with
// `ready(index)`, then times `save()`, which tells whether it saved. How many did.
template <class Ready, class Save>
int measureSaves(benchmark::State& state, int count, Ready ready, Save save)
{
    int next = 0;
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ready(next++ % count);
        state.ResumeTiming();
        saved += save() ? 1 : 0;
    }
    return saved;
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
