/*
 * Turns typed quantities and amounts into scaled integers, computes invoice figures from them and
 * words the refusals of values that cannot be stored. Box text is checked by the refusal
 * functions, then converted by the typed functions. Saving an invoice runs the charge and line
 * checks first, and only then landedCost for each line, because its division relies on them. The
 * functions share no state; they share the column limits and one rounding helper.
 */
#include "purchasing/purchase_amounts.h"

#include "platform/ui/typed_number.h"

#include <stdexcept>

namespace purchasing {

namespace {

// Products are formed at this width because they can outgrow 64 bits: the largest quantity's units
// times the largest amount's cents is about 10^27.
__extension__ typedef __int128 Wide;

// a / b rounded to the nearest whole number, halves away from zero.
qint64 roundedQuotient(Wide a, Wide b)
{
    if (b == 0)
        throw std::domain_error("division by zero");
    const bool negative = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    // Integer division truncates, so half the divisor is added first, with everything doubled to
    // keep an odd b exact: 5 / 2 gives (10 + 2) / 4 = 3. Both signs were removed above so that -5
    // / 2 gives -3.
    const Wide q = (2 * a + b) / (2 * b);
    return qint64(negative ? -q : q);
}

// The refusal of a value below zero or beyond the largest a column holds.
template <typename Number>
QString rangeRefusal(Number value, Number largest, const QString& largestText)
{
    if (value < Number())
        return QStringLiteral("The number entered cannot be below 0.");
    if (value > largest)
        return QStringLiteral("The number entered is out of range: the field holds numbers from 0 to %1.").arg(largestText);
    return {};
}

} // namespace

Decimal largestQuantity()
{
    return Decimal::fromUnits(999999999999990LL); // 99,999,999,999.999
}

Money largestAmount()
{
    return Money::fromCents(999999999999LL); // 9,999,999,999.99
}

ui::NumberBox quantityBoxKind()
{
    // The limit is passed in thousandths, the box's last decimal, so the units of ten-thousandths
    // are divided by 10.
    return ui::NumberBox::decimal({3, 0, largestQuantity().units() / (Decimal::kScale / 1000)});
}

ui::NumberBox amountBoxKind()
{
    return ui::NumberBox::decimal({2, 0, largestAmount().cents()});
}

QString quantityBoxRefusal(const QString& text)
{
    return quantityBoxKind().refusal(text);
}

QString amountBoxRefusal(const QString& text)
{
    return amountBoxKind().refusal(text);
}

QString lineValuesRefusal(Decimal qty, Money rate, Money discount)
{
    QString refusal = rangeRefusal(qty, largestQuantity(), largestQuantity().toString(3));
    // The first refusal stands: quantity, then rate, then discount.
    for (const Money amount : {rate, discount})
        if (refusal.isEmpty())
            refusal = rangeRefusal(amount, largestAmount(), largestAmount().toString());
    return refusal;
}

Decimal typedQuantity(const QString& text)
{
    constexpr qint64 kUnitsPerThousandth = Decimal::kScale / 1000;
    const qint64 thousandths = ui::decimalOf(text, 3).value_or(0);
    // Beyond every column (and 64 bits of units): refused by the boxes' checks.
    if (thousandths > largestQuantity().units() || thousandths < -largestQuantity().units())
        return Decimal();
    return Decimal::fromUnits(thousandths * kUnitsPerThousandth);
}

Money typedAmount(const QString& text)
{
    return ui::amountOf(text).value_or(Money());
}

QString quantityText(Decimal quantity)
{
    return quantity.toShortString();
}

QVariant quantitySqlValue(Decimal quantity)
{
    return quantity.toString(3);
}

Money times(Decimal quantity, Money rate)
{
    // Units are ten-thousandths, so dividing by the scale leaves cents: 2.5 × 1.01 is 25000 × 101
    // / 10000 = 252.5, rounded to 2.53.
    return Money::fromCents(roundedQuotient(Wide(quantity.units()) * rate.cents(), Decimal::kScale));
}

Money lineAmount(Decimal quantity, Money rate, Money discount, Money salesTax, Money exciseDuty)
{
    return times(quantity, rate) + salesTax + exciseDuty - discount;
}

bool Charges::spreadsAnything() const
{
    const Money zero;
    // These must stay the same charges landedCost spreads: invoiceRefusal relies on this to stop a
    // zero total before it becomes a divisor.
    return salesTax != zero || exciseDuty != zero || otherCharges != zero || surcharge != zero
        || turnoverTax != zero || resaleTax != zero || discount != zero;
}

QString chargesRefusal(const Charges& charges, Money Charges::*signedCharge)
{
    for (Money Charges::*charge : {&Charges::salesTax, &Charges::exciseDuty, &Charges::otherCharges, &Charges::surcharge,
                                   &Charges::turnoverTax, &Charges::resaleTax, &Charges::vat, &Charges::discount})
        if (charge != signedCharge && charges.*charge < Money())
            return QStringLiteral("A charge or discount of the invoice cannot be below 0.");
    return {};
}

Money grandTotal(Money invoiceTotal, const Charges& c, Money lineDiscounts)
{
    // With lines totalling 95.00 after discounts of 5.00, and a discount of 8.00, only 3.00 more
    // comes off, giving 92.00.
    return invoiceTotal + c.salesTax + c.exciseDuty + c.otherCharges + c.surcharge + c.turnoverTax + c.resaleTax
        + c.vat - (c.discount - lineDiscounts);
}

Decimal landedCost(Money rate, const Charges& c, Money invoiceTotal)
{
    // Rate and charges in cents; a share in ten-thousandths is c × rate × 100 / total.
    auto share = [&](Money charge) -> qint64 {
        // Returning early lets an invoice without charges total zero; otherwise roundedQuotient
        // would throw.
        if (charge.cents() == 0)
            return 0;
        return roundedQuotient(Wide(charge.cents()) * rate.cents() * 100, invoiceTotal.cents());
    };
    // A rate of 10.00 with 5.00 sales tax on a 300.00 invoice gives 100000 + 1667 units, or
    // 10.1667.
    const qint64 units = rate.cents() * 100 + share(c.salesTax) + share(c.exciseDuty) + share(c.otherCharges)
        - share(c.discount) + share(c.surcharge) + share(c.turnoverTax) + share(c.resaleTax);
    return Decimal::fromUnits(units);
}

} // namespace purchasing
