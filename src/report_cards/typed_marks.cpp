#include "report_cards/typed_marks.h"

#include "platform/ui/typed_number.h"

namespace report_cards {

namespace {

constexpr int kMarkPlaces = 2;
constexpr qint64 kLargestMarkHundredths = 9999999;  // NUMERIC(7,2)

} // namespace

QString markRefusal(const QString& text)
{
    return ui::decimalRefusal(text, kMarkPlaces, 0, kLargestMarkHundredths);
}

double typedMark(const QString& text)
{
    return ui::decimalValueOf(text, kMarkPlaces);
}

} // namespace report_cards
