#pragma once

#include "kitchen/kitchen_item_record.h"
#include "stores/stores_record_form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class LookupCombo;
}

namespace kitchen {

// "Items": the kitchen's item master. The code is typed by the user; Enter in
// it finds an item while browsing and refuses a code in use while adding. The
// cost, the three further tax figures, the tax group and the service mark
// are kept in boxes the window does not show.
class frmShopItems : public stores::StoresRecordForm {
    Q_OBJECT
public:
    explicit frmShopItems(QWidget* parent = nullptr);

    QPlainTextEdit* txtDescription = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtCost = nullptr;
    QLineEdit* txtKGST = nullptr;
    QLineEdit* txtAST = nullptr;
    QLineEdit* txtCST = nullptr;
    QLineEdit* txtST = nullptr;
    QLineEdit* txtOpeningStock = nullptr;
    QLineEdit* txtTax = nullptr;
    ui::LookupCombo* dbcGroup = nullptr;
    ui::LookupCombo* dbcUnit = nullptr;
    ui::LookupCombo* dbcTaxGroup = nullptr;
    QCheckBox* chkService = nullptr;

    ShopItems& items() const { return static_cast<ShopItems&>(record()); }

protected:
    std::unique_ptr<stores::StoresRecord> createRecord() override;
    bool ValidateFields() override;
    void ShowRecord() override;
    void BeginNew() override;
    bool newCodeAccepted() override;
    void showFields() override;
    void fillFields() override;
    void blankFields() override;
    void lockFields(bool locked) override;
    db::BoundQuery lookupQuery(const QString& typed) const override;

private:
    QLineEdit* numberBox(const char* name, bool shown);
};

} // namespace kitchen
