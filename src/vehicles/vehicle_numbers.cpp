#include "vehicles/vehicle_numbers.h"

#include "platform/ui/typed_number.h"

#include <QRegularExpression>
#include <limits>

namespace vehicles {

int wholeNumber(const QString& text)
{
    const double value = ui::roundHalfEven(ui::leadingValue(text));
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return int(value);
}

bool fitsSmallInt(const QString& text)
{
    const double value = ui::roundHalfEven(ui::leadingValue(text));
    return value <= 32767 && value >= -32768;
}

bool fitsInt(const QString& text)
{
    const double value = ui::roundHalfEven(ui::leadingValue(text));
    return value <= std::numeric_limits<int>::max() && value >= std::numeric_limits<int>::min();
}

Money moneyOf(const QString& text)
{
    // A whole amount, thousands set apart or not, is read whole.
    bool whole = false;
    const Money typed = Money::fromTextRounded(text, &whole);
    if (whole)
        return typed;
    static const QRegularExpression leading(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*"));
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    const QString number = leading.match(compact).captured(0);
    bool ok = false;
    const Money amount = Money::fromTextRounded(number, &ok);
    return ok ? amount : Money();
}

} // namespace vehicles
