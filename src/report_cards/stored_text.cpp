/*
 * Trims stored texts by moving two indexes inward past the plain spaces at either end, so a text
 * of nothing but spaces comes out empty.
 */
#include "report_cards/stored_text.h"

namespace report_cards {

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString trimmedText(const QVariant& value)
{
    return value.isNull() ? QString() : trimBlanks(value.toString());
}

} // namespace report_cards
