/*
 * Converts between month numbers and English names through one shared list, whose positions start
 * at 0 while months start at 1.
 */
#include "platform/month_names.h"

namespace platform {

const QStringList& monthNames()
{
    static const QStringList names{"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    return names;
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? monthNames().at(month - 1) : QString();
}

int monthNumber(const QString& name)
{
    // The match is exact: "March" gives 2 + 1 = 3, while "march" is not found (-1) and gives 0.
    return int(monthNames().indexOf(name)) + 1;
}

} // namespace platform
