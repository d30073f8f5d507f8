#pragma once

#include "fees/keyed_grid_form.h"

namespace fees {

// The fee of each fee type for a class in a year: Year and Class choose the
// key, the fee comes from the fee list, the currency from the currency list or
// typed.
class frmFeeSet : public KeyedGridForm {
    Q_OBJECT
public:
    explicit frmFeeSet(QWidget* parent = nullptr);
    ui::LookupCombo* dbcYear = nullptr;
    ui::LookupCombo* dbcClass = nullptr;
};

// The invoicing terms of a year: a month from the month list and a description.
class frmFeeInst : public KeyedGridForm {
    Q_OBJECT
public:
    explicit frmFeeInst(QWidget* parent = nullptr);
    ui::LookupCombo* dbcYear = nullptr;
};

} // namespace fees
