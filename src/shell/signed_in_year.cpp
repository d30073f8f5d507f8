/*
 * Proposes dates that fit the signed-in academic year and selects that year in a list. The shorter
 * calls lead to proposedDate(day), which reads the year's bounds from the database and falls back
 * on the day when they cannot be had. A modMain::gnYearId of 0 or below counts as no year.
 */
#include "shell/signed_in_year.h"

#include "platform/clock.h"
#include "platform/ui/lookup_combo.h"
#include "shell/academic_years.h"
#include "shell/mod_main.h"
#include "platform/ui/form_widgets.h"

#include <QDateEdit>

#include <exception>

namespace shell {

QDateEdit* proposedDatePicker(QWidget* parent)
{
    QDateEdit* picker = ui::makeDatePicker(parent);
    picker->setDate(proposedDate());
    return picker;
}

QDate proposedDate()
{
    return proposedDate(platform::today());
}

QDate proposedDate(const QDate& day)
{
    const QDate given = day.isValid() ? day : platform::today();
    if (modMain::gnYearId <= 0)
        return given;
    try {
        const auto year = academic_years::daysOfYear(modMain::gcnMain(), modMain::gnYearId);
        if (!year || !year->from.isValid())
            return given;
        // Both ends belong to the year, and an invalid end leaves it open. For 2024-04-01 to
        // 2025-03-31, the day 2025-03-31 stays and 2025-04-01 becomes 2024-04-01.
        if (given >= year->from && (!year->to.isValid() || given <= year->to))
            return given;
        return year->from;
    } catch (const std::exception&) {
        // Without the year's days the window still opens, on the day given.
        return given;
    }
}

bool selectSignedInYear(ui::LookupCombo& years)
{
    if (modMain::gnYearId <= 0 || years.indexOfId(modMain::gnYearId) < 0)
        return false;
    return years.selectId(modMain::gnYearId);
}

} // namespace shell
