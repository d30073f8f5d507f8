#pragma once

#include "stock/issue_form.h"

namespace kitchen {

// "Item Issue Details": the kitchen's consumption notes. The store issue
// window's family member for the kitchen: a numbered note with its date and
// one line per kitchen item, each within what the kitchen holds of it on the
// note's date. Edit chooses a note of the picker's date from the list.
class frmKitchenConsumption : public stock::IssueForm {
    Q_OBJECT
public:
    explicit frmKitchenConsumption(QWidget* parent = nullptr);

    // The add button: a second line of an item adds to its first line,
    // checked on the item's total.
    void cmdAddFlex_Click() override;
};

} // namespace kitchen
