#pragma once

#include "platform/ui/batch_grid_form.h"

namespace fees {

// "Class Fee Setup" (frmFeeSet): the fee of each fee type for a class in a
// year: Year and Class choose the key, the fee comes from the fee list, the
// currency from the currency list or typed.
ui::BatchGridForm* newFeeSetWindow(QWidget* parent = nullptr);

// "Fee Installment Plan Setup" (frmFeeInst): the invoicing terms of a year: a
// month from the month list and a description.
ui::BatchGridForm* newFeeInstWindow(QWidget* parent = nullptr);

} // namespace fees
