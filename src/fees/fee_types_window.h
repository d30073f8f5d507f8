#pragma once

#include "platform/ui/code_table_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace fees {

class FeeTypes;

// "Fee Setup": the fee types of the older fee scheme, one at a time, with
// their number of payments, ledger account and two flags.
class frmFeeTypes : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmFeeTypes(QWidget* parent = nullptr);

    QLineEdit* txtFeeId = nullptr;
    QLineEdit* txtFeeName = nullptr;
    QLineEdit* Text1 = nullptr;       // number of payments
    QLabel* lblFields3 = nullptr;     // "Account :"
    QComboBox* cmbACC = nullptr;      // the account's name, picked from the list
    QCheckBox* chkInstl = nullptr;    // "Discount"
    QCheckBox* chkOne = nullptr;      // "One Time Payment"

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
    FeeTypes& feeType();

    bool confirmDelete() override;
    bool ValidateEntry() override;
    void clearExtraFields() override;
    void showExtraFields() override;
    void fillExtraFields() override;
    void lockExtraFields(bool locked) override;
    void afterShowRecordAt(int position) override;

private:
    // LoadAccounts: the accounts offered, read once at opening.
    void LoadAccounts();

    // The account the fee type shown names: the words shown for it (its
    // name, or those of an account gone under an earlier release) and the
    // number a save keeps while they stay.
    QString m_shownAccountWords;
    QVariant m_shownAccount;
};

} // namespace fees
