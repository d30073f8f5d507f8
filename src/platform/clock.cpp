/*
 * Holds one process-wide pinned date that overrides the system clock while valid.
 */
#include "platform/clock.h"

namespace platform {

namespace {
QDate g_pinnedToday;
}

QDate today()
{
    return g_pinnedToday.isValid() ? g_pinnedToday : QDate::currentDate();
}

void pinToday(const QDate& date)
{
    g_pinnedToday = date;
}

} // namespace platform
