#pragma once

#include "stores/decimal.h"
#include "platform/money.h"
#include "platform/ui/number_box.h"

#include <QString>
#include <QVariant>
#include <QVector>

namespace purchasing {

using platform::Money;
using stores::Decimal;

// Quantities are kept to three decimals, amounts to the cent and the landed
// unit cost to four decimals; every rounding takes halves away from zero, and
// nothing passes through floating point.

// The quantity a box's whole text holds, rounded to three decimals
// (ui::decimalOf); 0 when it holds none, which the boxes' checks refuse first.
Decimal typedQuantity(const QString& text);
// The amount a box's whole text holds, thousands set apart or not
// ("1,200.50"), rounded to the cent; 0 when it holds none.
Money typedAmount(const QString& text);
// What the columns of quantities (NUMERIC(14,3)) and amounts (NUMERIC(12,2)) hold at most.
Decimal largestQuantity();
Money largestAmount();
// The quantity boxes (NUMERIC(14,3)) and amount boxes (NUMERIC(12,2)) of
// the stores' documents, from 0.
ui::NumberBox quantityBoxKind();
ui::NumberBox amountBoxKind();
// Why the text of a number box on a purchase line cannot be taken, or an
// empty text: no number (a pasted date such as "31/02/2025", letters after
// the digits), below zero, or beyond its column. A blank box is 0.
QString quantityBoxRefusal(const QString& text);
QString amountBoxRefusal(const QString& text);
// Why a purchase line's stored values cannot be taken (below zero, or beyond
// their columns), or an empty text.
QString lineValuesRefusal(Decimal qty, Money rate, Money discount);

// A quantity as shown: as few decimals as it needs, at most three ("10", "2.5").
QString quantityText(Decimal quantity);
// The quantity bound for a NUMERIC(14,3) column.
QVariant quantitySqlValue(Decimal quantity);

// quantity × rate, rounded to the cent.
Money times(Decimal quantity, Money rate);
// A line's amount: quantity × rate + sales tax + excise duty − discount.
Money lineAmount(Decimal quantity, Money rate, Money discount, Money salesTax = Money(), Money exciseDuty = Money());

// The sum of the lines' amounts: an invoice's or an order's total.
template <class Line>
Money amountsTotal(const QVector<Line>& lines)
{
    Money total;
    for (const Line& line : lines)
        total += line.amount();
    return total;
}

// The charges and discounts of an invoice.
struct Charges {
    Money salesTax, exciseDuty, otherCharges, surcharge, turnoverTax, resaleTax, vat, discount;
    // Whether anything is to be spread over the lines' costs (VAT is not spread).
    bool spreadsAnything() const;
};

// Why the charges and discounts of an invoice cannot be taken (one below
// zero), or an empty text; `signedCharge` is one that may be below zero
// (a round off), or none.
QString chargesRefusal(const Charges& charges, Money Charges::*signedCharge = nullptr);

// The grand total: the invoice total (the lines' amounts, their discounts
// already taken off) plus every charge and tax, less whatever Disc Received
// holds beyond the lines' own discounts, so a line's discount counts once.
Money grandTotal(Money invoiceTotal, const Charges& charges, Money lineDiscounts);

// The landed cost of one unit: the rate raised by the charges in proportion
// to the invoice total, each share rounded to four decimals; VAT is not
// spread and the discount lowers the cost. The invoice total must not be 0
// while anything is spread (the save refuses such an invoice first).
Decimal landedCost(Money rate, const Charges& charges, Money invoiceTotal);

// Why an invoice cannot be saved, or an empty text: the refusal of its first
// line whose values cannot be taken, else `nothingToSpreadOver` when its lines
// add up to 0.00 and it has charges to spread over them.
template <class Line>
QString invoiceRefusal(const QVector<Line>& lines, Money invoiceTotal, const Charges& charges,
                       const QString& nothingToSpreadOver)
{
    for (const Line& line : lines)
        if (QString refusal = lineValuesRefusal(line.qty, line.rate, line.discount); !refusal.isEmpty())
            return refusal;
    if (invoiceTotal == Money() && charges.spreadsAnything())
        return nothingToSpreadOver;
    return {};
}

} // namespace purchasing
