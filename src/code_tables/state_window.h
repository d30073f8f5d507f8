#pragma once

#include "platform/ui/master_form.h"

class QComboBox;

namespace code_tables {

// "State": the states of each country, table State (nStateId, tstateName,
// nCounID). The country is chosen by name from cmbCountry, filled from Country;
// a state whose country row is missing is not shown. A child window of the main
// window, opened from the admission window without waiting.
class frmState : public ui::CodeNavigatorForm {
    Q_OBJECT
public:
    explicit frmState(QWidget* parent = nullptr);

    QComboBox* cmbCountry = nullptr;

    void LoadCountry() { LoadLookup(); }
};

} // namespace code_tables
