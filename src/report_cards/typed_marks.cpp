/*
 * Reads, checks and limits typed marks through one column rule, so the three functions agree on
 * what is a mark.
 */
#include "report_cards/typed_marks.h"

#include "platform/ui/typed_number.h"

namespace report_cards {

namespace {

// The bounds count hundredths: 9999999 is 99999.99.
constexpr ui::DecimalColumn kTypedMarkColumn{2, 0, 9999999};  // NUMERIC(7,2)

} // namespace

ui::NumberBox markBoxKind()
{
    return ui::NumberBox::decimal(kTypedMarkColumn);
}

QString markRefusal(const QString& text)
{
    return kTypedMarkColumn.refusal(text);
}

double typedMark(const QString& text)
{
    return kTypedMarkColumn.valueOf(text);
}

} // namespace report_cards
