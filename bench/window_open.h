#pragma once

#include "quiet_messages.h"
#include "statement_count.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLatin1String>
#include <QString>
#include <benchmark/benchmark.h>
#include <memory>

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

// A new window set up by `setUp` (true when the set-up succeeded); nullptr,
// the run skipped with the reason, when it failed.
template <class Window, class SetUp>
std::unique_ptr<Window> setUpWindowOrSkip(benchmark::State& state, SetUp setUp, const char* reason)
{
    auto window = std::make_unique<Window>();
    if (!setUpOrSkip(state, setUp(*window), reason))
        return nullptr;
    return window;
}

// A pick by the user of the entry at that place: the entry chosen and its
// click handler run.
inline void pickAt(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The same for the entry with that text (index -1 when it is not listed).
inline void pickText(QComboBox* list, const QString& text)
{
    pickAt(list, list->findText(text));
}

// Each iteration picks the next of the list's first `entries` entries, round
// and round, so that the sheet of each loads in turn.
inline void pickInTurn(benchmark::State& state, QComboBox* list, int entries)
{
    int next = 0;
    for (auto _ : state)
        pickAt(list, next++ % entries);
}

// Each iteration saves the sheet of the next of the list's first `entries`
// entries through its window: untimed, the entry is picked, `edit` clicked
// and `fill` run; timed, `save` clicked. Returns how many saves `saved`
// counted. The untimed statements are left out of `statements`, when given.
template <class Fill, class Saved>
int saveInTurn(benchmark::State& state, QComboBox* list, int entries, QAbstractButton* edit, QAbstractButton* save,
               Fill fill, Saved saved, StatementCount* statements = nullptr)
{
    int next = 0;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (statements)
            statements->pause();
        pickAt(list, next++ % entries);
        edit->click();
        fill();
        if (statements)
            statements->resume();
        state.ResumeTiming();
        save->click();
        count += saved() ? 1 : 0;
    }
    return count;
}

} // namespace bench
