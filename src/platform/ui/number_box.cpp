/*
 * Stores what a number box accepts as dynamic properties on the widget itself, then reads them
 * back to judge the text it shows. takesNumbers has to mark a box first, since an unmarked one
 * gives an empty refusal. Limits are whole numbers in units of 10^-places, so an amount is
 * compared in cents.
 */
#include "platform/ui/number_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>

namespace ui {

namespace {

const char* const kReading = "numberReading";
const char* const kPlaces = "numberPlaces";
const char* const kSmallest = "numberSmallest";
const char* const kLargest = "numberLargest";
const char* const kBelowSmallest = "numberBelowSmallest";

// Any other kind of widget yields an empty text, which a marked box's kind then judges like typed
// text.
QString shownText(const QWidget* box)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return {};
}

// Counted in cents: twelve digits, the last two after the point, so 9,999,999,999.99.
constexpr qint64 kLargestCents = 999999999999LL; // NUMERIC(12,2)

} // namespace

NumberBox NumberBox::wholeNumber(qint64 smallest, qint64 largest, const QString& belowSmallest)
{
    return {Reading::WholeNumber, 0, smallest, largest, belowSmallest};
}

NumberBox NumberBox::decimal(const DecimalColumn& column, const QString& belowSmallest)
{
    return {Reading::Decimal, column.places, column.smallest, column.largest, belowSmallest};
}

NumberBox NumberBox::amount(bool belowZeroTaken, const QString& belowSmallest)
{
    return {Reading::Amount, 2, belowZeroTaken ? -kLargestCents : 0, kLargestCents, belowSmallest};
}

QString NumberBox::refusal(const QString& text) const
{
    switch (reading) {
    case Reading::WholeNumber:
        return wholeNumberRefusal(text, smallest, largest, belowSmallest);
    case Reading::Decimal:
        return decimalRefusal(text, places, smallest, largest, belowSmallest);
    case Reading::Amount:
        break;
    }
    if (QString refused = amountRefusal(text); !refused.isEmpty())
        return refused;
    // amountRefusal has already passed the text, so only the lower limit is left to compare. With
    // a smallest of 0, an amount of -5 cents falls through to the message below.
    if (amountOf(text).value_or(platform::Money()).cents() >= smallest)
        return {};
    return belowSmallest.isEmpty() ? QStringLiteral("The number entered cannot be below 0.") : belowSmallest;
}

void takesNumbers(QWidget* box, const NumberBox& kind)
{
    if (!box)
        return;
    // The enum goes in as an int, which numbersTakenBy casts back. Marking a box again overwrites
    // all five properties.
    box->setProperty(kReading, int(kind.reading));
    box->setProperty(kPlaces, kind.places);
    box->setProperty(kSmallest, kind.smallest);
    box->setProperty(kLargest, kind.largest);
    box->setProperty(kBelowSmallest, kind.belowSmallest);
}

std::optional<NumberBox> numbersTakenBy(const QWidget* box)
{
    // The reading doubles as the mark. WholeNumber is stored as 0, so the test is whether the
    // property exists, not whether it is nonzero.
    if (!box || !box->property(kReading).isValid())
        return std::nullopt;
    return NumberBox{NumberBox::Reading(box->property(kReading).toInt()), box->property(kPlaces).toInt(),
                     box->property(kSmallest).toLongLong(), box->property(kLargest).toLongLong(),
                     box->property(kBelowSmallest).toString()};
}

QString typedNumberRefusal(const QWidget* box)
{
    const std::optional<NumberBox> kind = numbersTakenBy(box);
    return kind ? kind->refusal(shownText(box)) : QString();
}

} // namespace ui
