#pragma once

#include "platform/ui/code_table_form.h"

class QLineEdit;
class QToolButton;

namespace stores {

class Supplier;

// "Supplier": the suppliers in id order, walked with the scroll bar, with the
// button that opens a supplier's ledger account in the accounts.
class frmSupplier : public ui::CodeTableForm {
    Q_OBJECT
public:
    explicit frmSupplier(QWidget* parent = nullptr);

    QLineEdit* txtSupplierId = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QLineEdit* txtPlace = nullptr;
    QLineEdit* txtPost = nullptr;
    QLineEdit* txtDistrict = nullptr;
    QLineEdit* txtPhone = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtFax = nullptr;
    QLineEdit* txtAccountCode = nullptr;
    QToolButton* cmdCreateLedger = nullptr;

    Supplier& supplier();
    void cmdCreateLedger_Click();

protected:
    std::unique_ptr<records::CodeTableRecord> createRecord() override;
    void clearExtraFields() override;
    void showExtraFields() override;
    void fillExtraFields() override;
    void lockExtraFields(bool locked) override;
    bool confirmDelete() override;
    void CancelEntry() override;

private:
    struct TextBox {
        QLineEdit* box;
        const char* column;
    };
    QVector<TextBox> m_texts;
};

} // namespace stores
