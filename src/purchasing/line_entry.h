#pragma once

// The parts of a purchase document's header and line entry that the purchase
// order, the purchase invoice and the kitchen's purchase invoice windows build
// alike: the pop-up lists under their boxes, the number boxes that act on
// Enter, the line amount beside the rate and the shown document number.

#include "purchasing/purchase_amounts.h"
#include "purchasing/purchase_lookups.h"

#include <QString>
#include <QVector>

#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace purchasing {

// A hidden read-only list of whole rows without headers, shown under a box
// while its text is typed; `hiddenColumn` (if any) holds a value not shown.
QTableWidget* popupList(QWidget* parent, int columns, int hiddenColumn = -1);

// Shows the list under the box, `width` wide and eight rows high, over the
// window's other controls.
void placeUnder(QTableWidget* list, QWidget* box, QWidget* window, int width);

// The keys of a pop-up list under its box: Down in the box moves into the
// shown list, Escape in the list (and in the box: while the list is shown, or
// always with `escapeFromHiddenList`) hides it, Enter in the list runs `pick`
// with the current row.
void attachPopupKeys(QLineEdit* box, QTableWidget* list, std::function<void(int row)> pick,
                     bool escapeFromHiddenList);

// The vendors in the list, the id before the name (`idFirst`) or after it.
void fillVendorList(QTableWidget* list, const QVector<VendorRow>& vendors, bool idFirst);

// A box that runs `entered` on Enter; every other key is typed as usual.
void onEnter(QLineEdit* box, std::function<void()> entered);

// A box that takes signed numbers only and runs `entered` on Enter.
void onNumberEnter(QLineEdit* box, std::function<void()> entered);

// The number boxes of a purchase line (ui::takesNumbers), checked in order:
// the first whose text cannot be taken is refused with why, in a box titled
// `title`, and gets the focus with its text selected. True when every box can
// be taken.
bool lineBoxesTaken(const QVector<QLineEdit*>& boxes, const QString& title);

// The boxed line amount of the entry row, right-aligned; `shaded` greys it.
QLabel* lineAmountLabel(QWidget* parent, bool shaded);

// The entry row's amount follows its quantity, rate and discount boxes as
// they are typed: the quantity at the rate less the line's discount (none
// for a row without a discount box, nullptr).
void followLineAmount(QLabel* amount, QLineEdit* qty, QLineEdit* rate, QLineEdit* discount);

// The sum of the amounts a column of the line grid shows.
Money columnTotal(const QTableWidget* grid, int column);

// A document number as the number box shows it: six digits.
QString documentNumberText(int number);

} // namespace purchasing
