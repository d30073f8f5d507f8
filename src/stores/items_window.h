#pragma once

#include "stores/items.h"
#include "stores/stores_record_form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class LookupCombo;
}

namespace stores {

// "Items": the stores items. The code box also searches items by the
// beginning of their names; a new item's code is drawn when it is saved.
class frmItems : public StoresRecordForm {
    Q_OBJECT
public:
    explicit frmItems(QWidget* parent = nullptr);

    QPushButton* cmdCodeDn = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtTax = nullptr;
    ui::LookupCombo* dbcGroup = nullptr;
    ui::LookupCombo* dbcUnit = nullptr;
    QTableView* Flexrecipecode() const { return flxStatus; }

    Items& items() const { return static_cast<Items&>(record()); }
    void cmdCodeDn_Click();

protected:
    std::unique_ptr<StoresRecord> createRecord() override;
    bool ValidateFields() override;
    void ShowRecord() override;
    void LockFields(bool locked) override;
    void showFields() override;
    void fillFields() override;
    void blankFields() override;
    void lockFields(bool locked) override;
    QString newCodeText() override { return QString(); }
    void beforeSave() override;
    db::BoundQuery lookupQuery(const QString& typed) const override;
};

} // namespace stores
