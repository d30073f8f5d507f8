#include "shell/signed_in_year.h"

#include "platform/clock.h"
#include "platform/ui/lookup_combo.h"
#include "shell/academic_years.h"
#include "shell/mod_main.h"

#include <exception>

namespace shell {

QDate proposedDate()
{
    const QDate today = platform::today();
    if (modMain::gnYearId <= 0)
        return today;
    try {
        const auto year = academic_years::daysOfYear(modMain::gnYearId);
        if (!year || !year->from.isValid())
            return today;
        if (today >= year->from && (!year->to.isValid() || today <= year->to))
            return today;
        return year->from;
    } catch (const std::exception&) {
        // Without the year's days the window still opens, on today.
        return today;
    }
}

bool selectSignedInYear(ui::LookupCombo& years)
{
    if (modMain::gnYearId <= 0 || years.indexOfId(modMain::gnYearId) < 0)
        return false;
    return years.selectId(modMain::gnYearId);
}

} // namespace shell
