#pragma once

#include "platform/ui/window_registry.h"
#include "shell/lov_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace bench {

// Outside the timing: the rows the open list-of-values popup lists (0 when
// none is open), the popup then cancelled and deleted.
inline int closeLovPopup(benchmark::State& state)
{
    state.PauseTiming();
    auto* popup = qobject_cast<shell::frmLov*>(ui::WindowRegistry::instance().openInstance(QStringLiteral("frmLov")));
    const int rows = popup ? popup->ListOfValues1->msfLOV->rowCount() : 0;
    if (popup)
        popup->ListOfValues1->cmdCancel_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
    return rows;
}

} // namespace bench
