/*
 * Turns typed text into numbers and amounts, with zero for text that cannot be read or does not
 * fit, and words the refusal of a whole number, empty when it is accepted.
 */
#include "vehicles/vehicle_numbers.h"

#include "platform/ui/typed_number.h"

#include <limits>

namespace vehicles {

int typedNumber(const QString& text)
{
    const qint64 value = ui::wholeNumberOf(text).value_or(0);
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return int(value);
}

QString wholeNumberRefusal(const QString& text, qint64 smallest, qint64 largest)
{
    const std::optional<qint64> value = ui::wholeNumberOf(text);
    if (!value)
        return ui::amountRefusal(text);
    // For 0 to 99999, "-3" gets the non-negative message and "100000" the one below.
    if (*value < 0 && smallest == 0)
        return QString::fromLatin1(kNonNegativeMessage);
    if (*value < smallest || *value > largest)
        return QStringLiteral("The number is too large.");
    return {};
}

Money moneyOf(const QString& text)
{
    bool ok = false;
    const Money amount = Money::fromTextRounded(text, &ok);
    return ok ? amount : Money();
}

} // namespace vehicles
