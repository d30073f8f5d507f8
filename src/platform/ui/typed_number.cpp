#include "platform/ui/typed_number.h"

#include "platform/db/db_error.h"
#include "platform/money.h"

#include <cmath>
#include <limits>

namespace ui {

int leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            throw db::DbError::other(QStringLiteral("Overflow"));
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw db::DbError::other(QStringLiteral("Overflow"));
    return int(value);
}

double leadingValue(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            kept += c;
    qsizetype end = 0;
    if (end < kept.size() && (kept.at(end) == QLatin1Char('+') || kept.at(end) == QLatin1Char('-')))
        ++end;
    bool anyDigit = false;
    bool point = false;
    for (; end < kept.size(); ++end) {
        const QChar c = kept.at(end);
        if (c.isDigit() && c.unicode() < 128)
            anyDigit = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    return anyDigit ? kept.left(end).toDouble() : 0.0;
}

QString amountRefusal(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    bool ok = false;
    const platform::Money amount = platform::Money::fromTextRounded(text, &ok);
    if (!ok)
        return QStringLiteral("\"%1\" is not an amount: type digits with at most one decimal point.").arg(text.trimmed());
    const platform::Money largest = platform::Money::fromCents(999999999999LL);
    if (amount > largest || amount < -largest)
        return QStringLiteral("The number entered is out of range: the field holds numbers from %1 to %2.")
            .arg((-largest).toString(), largest.toString());
    return {};
}

std::optional<qint64> wholeNumberOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const qint64 cents = platform::Money::fromTextRounded(text, &ok).cents();
    if (!ok)
        return std::nullopt;
    const qint64 magnitude = cents < 0 ? -cents : cents;
    qint64 whole = magnitude / 100;
    const qint64 rest = magnitude % 100;
    if (rest > 50 || (rest == 50 && whole % 2 == 1))
        ++whole;
    return cents < 0 ? -whole : whole;
}

double roundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5)
        return floor + 1;
    if (rest < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

} // namespace ui
