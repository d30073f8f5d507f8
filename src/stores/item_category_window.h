#pragma once

#include "stores/item_category.h"
#include "stores/stores_record_form.h"

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace stores {

// "Category": the item categories, each of one type, with the button that
// opens the category's ledger account in the accounts.
class frmItemCategory : public StoresRecordForm {
    Q_OBJECT
public:
    explicit frmItemCategory(QWidget* parent = nullptr);

    QLineEdit* txtAccountCode = nullptr;
    QToolButton* cmdCreateLedger = nullptr;

    ItemCategory& category() const { return static_cast<ItemCategory&>(record()); }
    void cmdCreateLedger_Click();
    void optType_Click(int index);

protected:
    std::unique_ptr<StoresRecord> createRecord() override;
    bool ValidateFields() override;
    void showFields() override;
    void fillFields() override;
    void blankFields() override;
    void lockFields(bool locked) override;
};

// The captions of the two type options of the category and group windows:
// "Services && Preprocessed Items" (type I) and "Processed Items" (type P).
QStringList categoryTypeCaptions();
// The type letter of the chosen option.
QString chosenCategoryType(QRadioButton* const (&options)[2]);
// Selects the option of a type letter; neither for any other letter.
void showCategoryType(QRadioButton* (&options)[2], const QString& type);

} // namespace stores
