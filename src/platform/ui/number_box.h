#pragma once

#include "platform/ui/typed_number.h"

#include <QString>

#include <optional>

class QWidget;

namespace ui {

// What a box the user types a number into takes: a whole number, a decimal
// or an amount, from `smallest` to `largest` in units of 10^-places, and the
// window's own words for a number below the smallest, when it has any.
struct NumberBox {
    enum class Reading { WholeNumber, Decimal, Amount };

    Reading reading = Reading::WholeNumber;
    int places = 0;
    qint64 smallest = 0;
    qint64 largest = 0;
    QString belowSmallest;

    static NumberBox wholeNumber(qint64 smallest, qint64 largest, const QString& belowSmallest = {});
    static NumberBox decimal(const DecimalColumn& column, const QString& belowSmallest = {});
    // An amount of a money column (NUMERIC(12,2)), from 0 or, where the
    // window takes one, below it too.
    static NumberBox amount(bool belowZeroTaken = false, const QString& belowSmallest = {});

    // Why the text cannot be stored, or empty: no number, a fraction in a
    // whole number, below the smallest or beyond the largest.
    QString refusal(const QString& text) const;
};

// Marks a line edit, or an editable combo box, as a box of typed numbers of
// the kind given. Its window's save refuses what typedNumberRefusal says,
// and the sweep of every window finds the box by this mark.
void takesNumbers(QWidget* box, const NumberBox& kind);
// The kind a box was marked with; none for a box of no typed numbers.
std::optional<NumberBox> numbersTakenBy(const QWidget* box);
// Why the text the box shows cannot be stored, or empty.
QString typedNumberRefusal(const QWidget* box);

} // namespace ui
