#pragma once

#include "platform/ui/master_form.h"

class QLineEdit;

namespace stores {

// "Item Details": the identified single items of the stores, walked in number
// order, each with its item and the location it was first placed at.
class frmItemDesc : public ui::MasterForm {
    Q_OBJECT
public:
    explicit frmItemDesc(QWidget* parent = nullptr);

    // 0 the particular's number, 1 its identification number.
    QLineEdit* txtFields[2] = {};
    ui::LookupCombo* cmbLoc = nullptr;
    ui::LookupCombo* cmbItem = nullptr;

protected:
    void showRow(const QSqlRecord& row) override;
    void clearForNew() override;
    bool saveRow() override;
    void setEntryMode(bool entry) override;
    void clearRow() override;
};

} // namespace stores
