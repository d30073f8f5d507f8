#pragma once

#include "platform/ui/bound_data_form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace stores {

// "Vendor": the vendors, one row at a time with the boxes bound to its
// columns, and the button that opens a vendor's ledger account.
class frmVendor : public ui::BoundDataForm {
    Q_OBJECT
public:
    explicit frmVendor(QWidget* parent = nullptr);

    // 0 id, 1 name, 3 e-mail, 4 fax, 5 phone, 6 mobile, 11 the ledger account.
    QLineEdit* txtFields[12] = {};
    // The address and the remarks take several lines.
    QPlainTextEdit* txtAddress = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QLabel* lblLabels[8] = {};
    QToolButton* cmdCreateLedger = nullptr;

    void cmdCreateLedger_Click();

protected:
    int NextId() override;
    bool checkBeforeWrite() override;
    void beforeWrite() override;
    void afterWrite() override;
    void setEntryMode(bool entry) override;
    void SetButtons(bool browse) override;
    bool confirmDelete() override;
    void adoPrimaryRS_MoveComplete() override;

private:
    // Reads the rows again and shows the same row (after the ledger account changed it).
    void rereadShownRow();
    bool m_rereadAfterWrite = false;
};

} // namespace stores
