#pragma once

#include "platform/ui/bound_data_form.h"

class QDateTimeEdit;
class QLabel;
class QLineEdit;

namespace kitchen {

// "KitchenProduction": the breakfasts, lunches and dinners produced and eaten,
// one row at a time. The date picker over the date box keeps the time of day
// at which Add was pressed; Delete asks nothing.
class frmKitchenProduction : public ui::BoundDataForm {
    Q_OBJECT
public:
    explicit frmKitchenProduction(QWidget* parent = nullptr);

    QLineEdit* txtFields[7] = {};
    QLabel* lblLabels[7] = {};
    QDateTimeEdit* dtpDate = nullptr;
    QLineEdit* txtRowId = nullptr; // the hidden key

    void cmdAdd_Click() override;

protected:
    int NextId() override;
    void setEntryMode(bool entry) override;
    void beforeWrite() override;
    bool confirmDelete() override { return true; }
    void adoPrimaryRS_MoveComplete() override;

private:
    void showPickedDate();
};

} // namespace kitchen
