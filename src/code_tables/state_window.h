#pragma once

#include "platform/ui/master_form.h"

class QComboBox;

namespace code_tables {

// "State": the states of each country, table State (nStateId, tstateName,
// nCounID). The country is chosen by name from cmbCountry, filled from Country;
// a state whose country row is missing is not shown. A child window of the main
// window, opened from the admission window without waiting. Cancel empties the
// boxes before the first state is shown again.
class frmState : public ui::MasterForm {
    Q_OBJECT
public:
    explicit frmState(QWidget* parent = nullptr);

    QComboBox* cmbCountry = nullptr;

    void cmdCancel_Click() override;
};

} // namespace code_tables
