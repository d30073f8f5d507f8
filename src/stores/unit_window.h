#pragma once

#include "stores/stores_record_form.h"
#include "stores/unit.h"

class QLineEdit;

namespace ui {
class LookupCombo;
}

namespace stores {

// "Unit of Meassure": the units, simple or compound. A compound unit names
// its small unit from the list of formal names and how many of it make one.
class frmUnit : public StoresRecordForm {
    Q_OBJECT
public:
    explicit frmUnit(QWidget* parent = nullptr);

    QLineEdit* txtDesc = nullptr;
    ui::LookupCombo* cmbUnit = nullptr;
    QLineEdit* txtFactor = nullptr;

    Unit& unit() const { return static_cast<Unit&>(record()); }
    bool ValidInput() { return ValidateFields(); }
    void optType_Click(int index);

protected:
    std::unique_ptr<StoresRecord> createRecord() override;
    bool ValidateFields() override;
    void showFields() override;
    void fillFields() override;
    void blankFields() override;
    void lockFields(bool locked) override;

private:
    bool compound() const;
    // The small unit and factor follow the type and the lock.
    void followType();
    bool m_locked = true;
};

} // namespace stores
